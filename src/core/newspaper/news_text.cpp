/*
 * Small text helpers for the newspaper and pedigree cells: intervals between run dates,
 * lucky-number marks, generation values, lookups for digits, marks and corners, number formats,
 * short dates and vertical stacking. Each function works only on its arguments, and dates count
 * only in the "yyyy/mm/dd" form that SlashDate checks.
 */
#include "newspaper/news_text.h"

#include <cmath>
#include <cstdio>

#include "codes/number.h"
#include "platform/clock.h"
#include "platform/utf8.h"

namespace harbrook {

namespace {

const char* const kFullDigits[] = {"　", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// "yyyy/mm/dd" as a date; invalid when the text is not one.
Date SlashDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '/' || s[7] != '/') return {};
  // Rebuilt as yyyymmdd so Date::Parse decides whether the date exists.
  return Date::Parse(std::string(s.substr(0, 4)) + std::string(s.substr(5, 2)) + std::string(s.substr(8, 2)));
}

// Half-width in a monospaced Japanese font: ASCII and the half-width katakana block.
bool HalfWidth(std::string_view ch) {
  // A single UTF-8 byte is ASCII.
  if (ch.size() == 1) return true;
  // U+FF61 to U+FF9F: EF BD A1 .. EF BE 9F.
  return ch.size() == 3 && static_cast<unsigned char>(ch[0]) == 0xEF &&
         ((static_cast<unsigned char>(ch[1]) == 0xBD && static_cast<unsigned char>(ch[2]) >= 0xA1) ||
          static_cast<unsigned char>(ch[1]) == 0xBE);
}

}  // namespace

std::string IntervalText(std::string_view earlier, std::string_view later) {
  Date a = SlashDate(earlier), b = SlashDate(later);
  if (!a.Valid() || !b.Valid()) return {};
  long d = b.DaysSinceEpoch() - a.DaysSinceEpoch();
  if (d <= 0) return {};
  if (d <= 12) return "連闘";
  if (d <= 19) return "1週";
  if (d <= 26) return "2週";
  if (d <= 33) return "3週";
  if (d <= 38) return "4週";
  if (d <= 51) return "1ヶ月";
  // Past 51 days the count uses whole weeks less one, at 4.35 weeks a month: 84 days gives 12
  // weeks, 11, 2 months with 3 weeks over, so "2ヶ月半"; 70 days gives 2 months with 1 over, "2ヶ月".
  long weeks = d / 7;
  long a1 = weeks - 1;
  long months = static_cast<long>(a1 / 4.35);
  if (a1 <= 52) {
    std::string t = std::to_string(months) + "ヶ月";
    if (a1 - static_cast<long>(months * 4.35) > 2) t += "半";
    return t;
  }
  // Beyond 52 weeks only years and whole months show: 500 days gives 70, then 16 months, "1年4ヶ月";
  // exactly 12 months gives "1年".
  std::string t;
  if (months / 12 > 0) t += std::to_string(months / 12) + "年";
  if (months % 12 > 0) t += std::to_string(months % 12) + "ヶ月";
  return t;
}

std::string LuckyMark(std::string_view race, std::string_view horse, std::string_view emptyHorse) {
  if (horse.empty()) return std::string(emptyHorse);
  if (race.size() != 1 || race[0] < '1' || race[0] > '9') return {};
  // Groups by (digit - 1) mod 3, so 1, 4 and 7 share group 0: race "4" with horse "7" gives "(7)",
  // horse "5" gives "-5-", and a two-digit horse number never matches.
  int group = (race[0] - '1') % 3;
  bool same = horse.size() == 1 && horse[0] >= '1' && horse[0] <= '9' && (horse[0] - '1') % 3 == group;
  return (same ? "(" : "-") + std::string(horse) + (same ? ")" : "-");
}

std::string GenerationCycle(std::string_view younger, std::string_view elder) {
  long i = static_cast<long>(ParseNumber(younger)) - static_cast<long>(ParseNumber(elder)) - 1;
  // E.g. 2010 against 2000 gives i = 9, 9 mod 8 = 1, "0.25"; a one-year gap gives "0.00".
  if (i < 0 || i > 47) return "    ";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(i % 8) * 0.25);
  return buf;
}

std::string FullWidthNumber(int n) {
  if (n >= 0 && n <= 9) return kFullDigits[n];
  return n < 0 ? std::string() : std::to_string(n);
}

std::string MarkText(int k) {
  static const char* const kMarks[] = {"　", "◎", "○", "▲", "△"};
  if (k >= 0 && k <= 4) return kMarks[k];
  return FullWidthNumber(k);
}

std::string CornerText(int n) {
  if (n == 0) return "  ";
  if (n >= 1 && n <= 9) return "0" + std::to_string(n);
  return std::to_string(n);
}

std::string Grouped(double value) {
  // Rounds to the nearest whole number first, so anything under 0.5 in size is empty as well.
  long long n = std::llround(value);
  return n == 0 ? std::string() : GroupDigits(n);
}

std::string GroupedUnit(double value, std::string_view unit) { return Grouped(value) + std::string(unit); }

std::string IndexText(double value) { return DecimalText(value, 2); }

std::string PrizePerStartText(double value) {
  // Works in rounded tenths: 1234.56 gives 12346, "1,234.6万"; 0.44 gives 4 tenths and no whole
  // part, ".4万".
  long long tenths = std::llround(value * 10);
  long long whole = tenths / 10;
  std::string head = whole == 0 ? std::string(tenths < 0 ? "-" : "") : GroupDigits(whole);
  return head + "." + std::to_string((tenths < 0 ? -tenths : tenths) % 10) + "万";
}

std::string ShortDate(std::string_view date, std::string_view sep) {
  if (!SlashDate(date).Valid()) return {};
  std::string s(sep);
  // Keeps only the last two digits of the year.
  return std::string(date.substr(2, 2)) + s + std::string(date.substr(5, 2)) + s + std::string(date.substr(8, 2));
}

std::string StackedText(std::string_view s) {
  std::string out, half;
  int halfCount = 0;
  auto flushHalf = [&] {
    if (half.empty()) return;
    if (!out.empty()) out += '\n';
    out += half;
    half.clear();
    halfCount = 0;
  };
  for (size_t i = 0; i < s.size();) {
    const auto n = static_cast<size_t>(Utf8CharLength(s, i));
    std::string_view ch = s.substr(i, n);
    i += n;
    if (HalfWidth(ch)) {
      // Half-width characters pair up and a third starts a new line, so "ABC" gives "AB" and "C".
      if (halfCount == 2) flushHalf();
      half += ch;
      ++halfCount;
      continue;
    }
    flushHalf();
    if (!out.empty()) out += '\n';
    out += ch;
  }
  flushHalf();
  return out;
}

}  // namespace harbrook
