/*
 * Checks RaceKey parsing and formatting. Parse takes the 12-digit short form (eight date digits,
 * two venue digits, two race digits) or the 16-digit long form, which adds the meeting and its day
 * before the race number. Both forms name the same race and compare equal. Every failure gives an
 * empty result instead of a throw, and FromParts and Of apply the same checks to pieces.
 */
#include "codes/race_key.h"

#include <gtest/gtest.h>

namespace harbrook {
namespace {

TEST(RaceKey, ParsesBothFormsAndFormatsEveryText) {
  // The text splits as the eight date digits, venue "06" and race "05"; the race number is read as
  // 5.
  const auto key = RaceKey::Parse("202301050605");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Text(), "202301050605");
  EXPECT_EQ(key->DateKey(), "20230105");
  EXPECT_EQ(key->DateFolder(), "2023/20230105/");
  EXPECT_EQ(key->Venue(), "06");
  EXPECT_EQ(key->Race(), 5);
  EXPECT_EQ(key->RaceText(), "05");
  EXPECT_EQ(key->Day(), (Date{2023, 1, 5}));
  EXPECT_EQ(key->LongText(), "202301050605");
  EXPECT_TRUE(key->Meeting().empty());

  // The long form carries the meeting and its day and names the same race.
  const auto longKey = RaceKey::Parse("2023010506010205");
  ASSERT_TRUE(longKey);
  EXPECT_EQ(longKey->Text(), "202301050605");
  EXPECT_EQ(longKey->Meeting(), "01");
  EXPECT_EQ(longKey->MeetingDay(), "02");
  EXPECT_EQ(longKey->LongText(), "2023010506010205");
  // The two keys compare equal even though only one of them holds a meeting.
  EXPECT_EQ(*longKey, *key);
  // ParseShort accepts only the 12-digit form.
  EXPECT_FALSE(RaceKey::ParseShort("2023010506010205"));
  EXPECT_EQ(RaceKey::ParseShort("202301050605"), key);
}

TEST(RaceKey, RefusesWhatNamesNoRace) {
  // Wrong lengths, letters, spaces, path characters and impossible calendar dates are all refused.
  for (const char* bad : {"", "20230105060", "2023010506055", "2023010506x5", "20230105 605", "../../x1234",
                          "202302290605",      // no 29 February in 2023
                          "202313010605",      // no month 13
                          "202301000605",      // no day 0
                          "20230105060102x5",  // long form with a letter
                          "-20230105060"})
    EXPECT_FALSE(RaceKey::Parse(bad)) << bad;
  EXPECT_TRUE(RaceKey::Parse("202402290605"));  // a leap day
}

TEST(RaceKey, BuiltFromCheckedParts) {
  EXPECT_EQ(RaceKey::FromParts("20230105", "06", "11")->Text(), "202301050611");
  EXPECT_FALSE(RaceKey::FromParts("20230105", "6", "11"));
  EXPECT_FALSE(RaceKey::FromParts("20230105", "06", "1a"));
  // A meeting given without its day is refused.
  EXPECT_FALSE(RaceKey::FromParts("20230105", "06", "11", "01", ""));  // a meeting without its day
  EXPECT_EQ(RaceKey::Of(Date{2023, 1, 5}, "06", 9)->Text(), "202301050609");
  // A race number of 100 does not fit in two digits.
  EXPECT_FALSE(RaceKey::Of(Date{2023, 1, 5}, "06", 100));
  EXPECT_FALSE(RaceKey::Of(Date{2023, 2, 30}, "06", 1));
}

TEST(RaceKey, OrdersAsItsText) {
  EXPECT_LT(*RaceKey::Parse("202301050611"), *RaceKey::Parse("202301050612"));
  // Venue digits come before race digits, so venue 05 race 12 sorts ahead of venue 06 race 01.
  EXPECT_LT(*RaceKey::Parse("202301050512"), *RaceKey::Parse("202301050601"));
}

TEST(DateKey, EightDigitsOfARealDate) {
  EXPECT_EQ(ParseDateKey("20230105"), (Date{2023, 1, 5}));
  EXPECT_FALSE(ParseDateKey("2023010"));
  EXPECT_FALSE(ParseDateKey("20230231"));
  EXPECT_FALSE(ParseDateKey("2023-1-5"));
  EXPECT_FALSE(ParseDateKey("202301051"));
  EXPECT_EQ(DateKey(Date{2023, 1, 5}), "20230105");
  EXPECT_EQ(DateFolder(Date{2023, 1, 5}), "2023/20230105/");
}

}  // namespace
}  // namespace harbrook
