/*
 * Checks key and display helpers: a start key is the date digits followed by the time digits,
 * list, time and race texts put separators or a suffix into the digits, a default Date gives an
 * empty status text, and the digit and alphanumeric checks reject empty text and path characters.
 */
#include "codes/keys.h"

#include <gtest/gtest.h>

namespace harbrook {
namespace {

TEST(Keys, StartKeysAndListTexts) {
  EXPECT_EQ(StartKey("20230105", "0950"), "202301050950");
  EXPECT_EQ(ListDate("20230105"), "2023/01/05");
  EXPECT_EQ(StartTimeText("0950"), "09:50");
  EXPECT_EQ(RaceNumberText("05"), "05R");
}

TEST(Keys, DateTexts) {
  EXPECT_EQ(WeekdayName(Date{2023, 9, 2}), "土");
  EXPECT_EQ(WeekdayName(Date{2023, 9, 3}), "日");
  EXPECT_EQ(StatusDate(Date{2023, 9, 2}), "23年9月2日(土)");
  EXPECT_EQ(StatusDate(Date{}), "");
}

TEST(Keys, CharacterChecks) {
  EXPECT_TRUE(IsDigits("2023"));
  EXPECT_FALSE(IsDigits("../"));
  EXPECT_FALSE(IsDigits(""));
  EXPECT_TRUE(IsAlnum("A4"));
  EXPECT_FALSE(IsAlnum("A\\"));
}

}  // namespace
}  // namespace harbrook
