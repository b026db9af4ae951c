/*
 * Checks the calendar helpers: weekday numbers, adding a day across a leap February, formatting
 * with date tokens, and parsing that refuses dates and times that cannot exist.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace harbrook {
namespace {

TEST(Date, WeekdaysAndFormats) {
  EXPECT_EQ((Date{2023, 9, 2}).Weekday(), 6);  // a Saturday
  EXPECT_EQ((Date{2026, 12, 13}).Weekday(), 0);
  EXPECT_EQ((Date{2024, 2, 28}).AddDays(1), (Date{2024, 2, 29}));
  DateTime t{{2023, 8, 5}, 15, 40, 7};
  EXPECT_EQ(FormatDate(t, "yyyymmddhhnn"), "202308051540");
  EXPECT_EQ(FormatDate(t, "yymmdd"), "230805");
  // Characters that are not tokens, such as these digits, are copied into the result as they
  // stand.
  EXPECT_EQ(FormatDate(t, "yyyy0101000000"), "20230101000000");
  EXPECT_EQ(FormatDate(t, "yy年m月d日"), "23年8月5日");
}

TEST(Date, ParsingRefusesImpossibleDates) {
  DateTime t;
  EXPECT_TRUE(ParseDateTime("202308051540", t));
  EXPECT_EQ(t.hour, 15);
  EXPECT_FALSE(ParseDateTime("20230230", t));
  EXPECT_FALSE(ParseDateTime("202308052460", t));
  EXPECT_FALSE(ParseDateTime("2023ab05", t));
  EXPECT_FALSE(Date::Parse("20231301").Valid());
}

}  // namespace
}  // namespace harbrook
