#pragma once
// The small texts of the newspaper and pedigree pages: intervals between runs, lucky marks,
// generation values, the number tables and number formats the page cells use. The pages are laid
// out for a monospaced font, so widths are CP932 bytes (FixLeft, FixRight, ByteMid).
#include <string>
#include <string_view>

namespace harbrook {

// The interval from an earlier to a later date (both "yyyy/mm/dd"): "連闘", "1週" ... "4週",
// "1ヶ月", "2ヶ月半", "1年3ヶ月"; empty when the later date is not later or a date is unreadable.
std::string IntervalText(std::string_view earlier, std::string_view later);

// The horse's lucky number t beside the race's r: "(t)" when both fall in one of the groups 1-4-7,
// 2-5-8, 3-6-9, else "-t-"; empty when r is not 1 to 9. An empty t gives emptyHorse.
std::string LuckyMark(std::string_view race, std::string_view horse, std::string_view emptyHorse = "    ");

// The generation value of a younger and an elder birth year: "0.00" to "1.75" in steps of 0.25,
// repeating every eight years; four spaces when the gap is outside 1 to 48 years.
std::string GenerationCycle(std::string_view younger, std::string_view elder);

// The full-width number table: 0 "　", 1 to 9 "１" to "９", 10 to 36 "10" to "36" (others: the
// plain number, negatives empty).
std::string FullWidthNumber(int n);
// The marks table: 0 "　", 1 "◎", 2 "○", 3 "▲", 4 "△", 5 to 9 "５" to "９", then as FullWidthNumber.
std::string MarkText(int k);
// A corner position: 0 two spaces, 1 to 36 "01" to "36" (others: the plain number).
std::string CornerText(int n);

// Number formats. "#,###": grouped whole number, empty for 0. "#,###万円", "#,###万": the same
// followed by the unit (the unit alone for 0). "#.#0": two decimals, no leading zero below 1 (".50").
// "#,###.0万": grouped, one decimal, then 万.
std::string Grouped(double value);
std::string GroupedUnit(double value, std::string_view unit);
std::string IndexText(double value);
std::string PrizePerStartText(double value);

// A date "yyyy/mm/dd" as "yymmdd" or "yy,mm,dd" (sep ","); empty when it is not a valid date.
std::string ShortDate(std::string_view date, std::string_view sep = "");

// Text for a column one character wide: every full-width character on a line of its own, runs of
// up to two half-width characters together ("10ヶ月" gives "10", "ヶ", "月" on three lines).
std::string StackedText(std::string_view utf8);

}  // namespace harbrook
