/*
 * Checks the newspaper page's text helpers against literal inputs. It covers the interval text
 * between two dates and how that text looks in its cell for a given run, the stacking of that text
 * one piece per line, lucky marks and generation values. It also covers number, mark, corner,
 * grouping and short-date formats. Each test calls the helpers directly, so no store or settings
 * are involved.
 */
#include "newspaper/news_text.h"

#include <gtest/gtest.h>

#include "newspaper/jv_news.h"
#include "platform/clock.h"

namespace harbrook {
namespace {

// "yyyy/mm/dd" of the day `days` before 2025/08/03.
std::string DaysBefore(long days) {
  // AddDays with a negative count walks back from the fixed race day: DaysBefore(45) gives
  // 2025/06/19.
  Date d = Date{2025, 8, 3}.AddDays(-days);
  return FormatDate(DateTime{d}, "yyyy/mm/dd");
}

TEST(NewsText, IntervalsAsTheIntervalColumnShowsThem) {
  constexpr Rgb kNone = kBlack, kBlue = 0x0000FF, kRed = 0xFF0000, kMagenta = 0xFF00FF;
  // Each row gives the days back from the race day, which run the interval precedes, the expected
  // interval text, its displayed form, the foreground colour and boldness.
  struct Case {
    long days;
    int run;  // 1: the interval before the last run
    const char* kankaku;
    const char* shown;
    Rgb colour;
    bool bold;
  } cases[] = {
      {7, 1, "連闘", "連闘", kMagenta, false},
      {7, 2, "連闘", "連闘", kNone, false},
      {14, 1, "1週", "１週", kNone, false},
      {45, 1, "1ヶ月", "１ヶ月", kNone, false},
      {60, 1, "1ヶ月半", "１ヶ月半", kNone, false},
      {100, 1, "2ヶ月半", "２ヶ月半", kNone, false},
      {140, 1, "4ヶ月", "４ヶ月", kBlue, false},
      {140, 2, "4ヶ月", "４ヶ月", kBlue, false},
      {322, 1, "10ヶ月", "10ヶ月", kRed, true},  // two digits stay half-width
      {400, 1, "1年", "１年", kRed, true},
      {400, 3, "1年", "１年", kBlue, false},
      {500, 1, "1年4ヶ月", "１年４ヶ月", kRed, true},
      {0, 1, "", "", kNone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.days) + " days, run " + std::to_string(c.run));
    // The earlier date goes first and the race day second; the zero-day row passes the race day
    // twice and expects the empty text.
    const std::string k = IntervalText(DaysBefore(c.days), "2025/08/03");
    EXPECT_EQ(k, c.kankaku);
    // The look depends on the run as well as the text: 1年 is red and bold before run 1 but blue
    // before run 3, and 連闘 is magenta only for run 1.
    IntervalLook look = IntervalCell(k, c.run);
    EXPECT_EQ(look.text, c.shown);
    // An uncoloured look is mapped to kNone, which equals kBlack, so a kNone row expects a cell
    // that is not coloured at all.
    EXPECT_EQ(look.coloured ? look.fore : kNone, c.colour);
    EXPECT_EQ(look.bold, c.bold);
  }
  // A race day earlier than the other date, an impossible month and an empty date each give the
  // empty text, as zero days does.
  EXPECT_EQ(IntervalText("2025/08/03", "2025/07/27"), "");  // not later
  EXPECT_EQ(IntervalText("2025/13/01", "2025/08/03"), "");  // unreadable
  EXPECT_EQ(IntervalText("", "2025/08/03"), "");
}

TEST(NewsText, IntervalColumnStacksItsCharacters) {
  // Each full-width character takes its own line, while the half-width pair 10 stays together on
  // one line.
  EXPECT_EQ(StackedText("１ヶ月半"), "１\nヶ\n月\n半");
  EXPECT_EQ(StackedText("10ヶ月"), "10\nヶ\n月");
  EXPECT_EQ(StackedText("連闘"), "連\n闘");
  EXPECT_EQ(StackedText(""), "");
}

TEST(NewsText, LuckyMarks) {
  // With 5 as the first value, 2 and 8 are bracketed and 3 is set between dashes; a first value of
  // 0 or empty gives nothing.
  EXPECT_EQ(LuckyMark("5", "2"), "(2)");
  EXPECT_EQ(LuckyMark("5", "8"), "(8)");
  EXPECT_EQ(LuckyMark("5", "3"), "-3-");
  EXPECT_EQ(LuckyMark("0", "2"), "");
  EXPECT_EQ(LuckyMark("", "2"), "");
  EXPECT_EQ(LuckyMark("5", ""), "    ");
  EXPECT_EQ(LuckyMark("5", "", ""), "");  // the pedigree page's form
}

TEST(NewsText, GenerationValues) {
  // Results carry two decimals; four blanks stand for no value, as for equal years, the 49-year
  // gap to 1970 or an empty year.
  EXPECT_EQ(GenerationCycle("2019", "2010"), "0.00");
  EXPECT_EQ(GenerationCycle("2019", "2012"), "1.50");
  EXPECT_EQ(GenerationCycle("2019", "2018"), "0.00");
  EXPECT_EQ(GenerationCycle("2019", "2017"), "0.25");
  EXPECT_EQ(GenerationCycle("2019", "1971"), "1.75");  // 48 years: the last one counted
  EXPECT_EQ(GenerationCycle("2019", "1970"), "    ");
  EXPECT_EQ(GenerationCycle("2019", "2019"), "    ");
  EXPECT_EQ(GenerationCycle("", "2010"), "    ");
  EXPECT_EQ(GenerationCycle("2019", ""), "    ");
}

TEST(NewsText, TablesAndFormats) {
  // Zero gives a full-width blank, one digit goes full-width and two digits stay half-width, as
  // the interval text does with 10ヶ月.
  EXPECT_EQ(FullWidthNumber(0), "　");
  EXPECT_EQ(FullWidthNumber(3), "３");
  EXPECT_EQ(FullWidthNumber(12), "12");
  EXPECT_EQ(MarkText(1), "◎");
  EXPECT_EQ(MarkText(4), "△");
  EXPECT_EQ(MarkText(5), "５");
  EXPECT_EQ(MarkText(11), "11");
  // Corner numbers are padded to two digits, and zero gives two blanks.
  EXPECT_EQ(CornerText(0), "  ");
  EXPECT_EQ(CornerText(7), "07");
  EXPECT_EQ(CornerText(16), "16");
  // Zero groups to the empty text, so GroupedUnit(0, ...) leaves the unit alone.
  EXPECT_EQ(Grouped(0), "");
  EXPECT_EQ(Grouped(1500), "1,500");
  EXPECT_EQ(Grouped(1234567), "1,234,567");
  EXPECT_EQ(GroupedUnit(0, "万円"), "万円");
  EXPECT_EQ(GroupedUnit(750, "万円"), "750万円");
  // Below 1 the leading zero is dropped, so 0.5 gives .50.
  EXPECT_EQ(IndexText(10), "10.00");
  EXPECT_EQ(IndexText(0.5), ".50");
  EXPECT_EQ(PrizePerStartText(1234.56), "1,234.6万");
  EXPECT_EQ(ShortDate("2021/04/05", ","), "21,04,05");
  EXPECT_EQ(ShortDate("2025/08/03"), "250803");
  // An all-zero date gives the empty text.
  EXPECT_EQ(ShortDate("0000/00/00"), "");
}

}  // namespace
}  // namespace harbrook
