/*
 * Converts calendar dates to a count of days from 1970-01-01 and back, so AddDays and Weekday are
 * plain arithmetic on that count. It also parses yyyymmdd texts with an optional hhnn or hhnnss,
 * formats by pattern, and reads the system clock as local time.
 */
#include "platform/clock.h"

#include <cctype>
#include <ctime>

#include "platform/os.h"

namespace harbrook {
namespace {

// Every fourth year except centuries not divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12; Valid checks the month before calling this.
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
std::string Pad(int v, int width) {
  std::string s = std::to_string(v);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}
// Reads n digits starting at from; false when the text is too short or a character is not a digit.
bool Digits(const std::string& s, size_t from, size_t n, int& out) {
  if (s.size() < from + n) return false;
  out = 0;
  for (size_t i = from; i < from + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

bool Date::Valid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Howard Hinnant's days_from_civil.
long Date::DaysSinceEpoch() const {
  // Years count from March, so February's leap day ends a year. For 1970-01-01: y 1969, era 4, yoe
  // 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  long y = year - (month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date Date::FromDays(long z) {
  // Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, so month 1, day 1 and year 1969 + 1
  // = 1970.
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return Date{static_cast<int>(y + (m <= 2 ? 1 : 0)), m, d};
}

int Date::Weekday() const {
  long d = DaysSinceEpoch();
  // Adding 7 keeps negative day counts in range: day -1 gives (-1 + 7 + 4) % 7 = 3, Wednesday.
  return static_cast<int>(((d % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

Date Date::Parse(const std::string& s) {
  Date d;
  // Only the first 8 characters are read, so ParseDateTime can pass its whole text; a failure
  // gives Date{}, whose year 0 is invalid.
  if (s.size() < 8 || !Digits(s, 0, 4, d.year) || !Digits(s, 4, 2, d.month) || !Digits(s, 6, 2, d.day)) return Date{};
  return d.Valid() ? d : Date{};
}

bool ParseDateTime(const std::string& text, DateTime& out) {
  DateTime t;
  t.date = Date::Parse(text);
  if (!t.date.Valid()) return false;
  if (text.size() == 8) {
    out = t;
    return true;
  }
  // Only 8, 12 or 14 characters are accepted; out is left as it was on any failure.
  if (text.size() != 12 && text.size() != 14) return false;
  if (!Digits(text, 8, 2, t.hour) || !Digits(text, 10, 2, t.minute) || t.hour > 23 || t.minute > 59) return false;
  if (text.size() == 14 && (!Digits(text, 12, 2, t.second) || t.second > 59)) return false;
  out = t;
  return true;
}

std::string FormatDate(const DateTime& t, const std::string& p) {
  std::string out;
  size_t i = 0;
  auto starts = [&](const char* tok) { return p.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
  while (i < p.size()) {
    // Longer tokens are tried first, so yyyy is not read as two yy nor mm as two m; a single h or
    // n is copied as text.
    if (starts("yyyy")) {
      out += Pad(t.date.year, 4);
      i += 4;
    } else if (starts("yy")) {
      out += Pad(t.date.year % 100, 2);
      i += 2;
    } else if (starts("mm")) {
      out += Pad(t.date.month, 2);
      i += 2;
    } else if (starts("m")) {
      out += std::to_string(t.date.month);
      i += 1;
    } else if (starts("dd")) {
      out += Pad(t.date.day, 2);
      i += 2;
    } else if (starts("d")) {
      out += std::to_string(t.date.day);
      i += 1;
    } else if (starts("hh")) {
      out += Pad(t.hour, 2);
      i += 2;
    } else if (starts("nn")) {
      out += Pad(t.minute, 2);
      i += 2;
    } else if (starts("ss")) {
      out += Pad(t.second, 2);
      i += 2;
    } else {
      out += p[i];
      i += 1;
    }
  }
  return out;
}

DateTime SystemClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  os::LocalTime(now, local);
  // tm counts years from 1900 and months from 0.
  return DateTime{Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min,
                  local.tm_sec};
}

}  // namespace harbrook
