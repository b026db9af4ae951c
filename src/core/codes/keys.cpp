/*
 * Builds start keys and the date, weekday and time texts for the lists and status line from
 * JV-Data fields, and checks whether field texts are all digits or all letters and digits.
 */
#include "codes/keys.h"

#include "codes/bytefield.h"

namespace harbrook {

std::string StartKey(std::string_view dateKey, std::string_view hhmm) {
  return std::string(dateKey) + std::string(hhmm);
}

std::string ListDate(std::string_view k) {
  // A key shorter than eight characters comes back unchanged instead of being cut past its end.
  if (k.size() < 8) return std::string(k);
  return std::string(k.substr(0, 4)) + "/" + std::string(k.substr(4, 2)) + "/" + std::string(k.substr(6, 2));
}

std::string WeekdayName(const Date& d) {
  // Indexed by Weekday(), so the order needs Weekday() to give 0 for Sunday.
  static const char* kNames[] = {"日", "月", "火", "水", "木", "金", "土"};
  if (!d.Valid()) return {};
  return kNames[d.Weekday()];
}

std::string StatusDate(const Date& d) {
  if (!d.Valid()) return {};
  return FormatDate(DateTime{d}, "yy年m月d日") + "(" + WeekdayName(d) + ")";
}

std::string StartTimeText(std::string_view hhmm) {
  // Joins the first two and the last two characters: "0945" gives "09:45".
  return std::string(hhmm.substr(0, 2)) + ":" + std::string(hhmm.size() >= 2 ? hhmm.substr(hhmm.size() - 2) : hhmm);
}

std::string RaceNumberText(std::string_view rr) { return std::string(rr) + "R"; }

bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsAlnum(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

}  // namespace harbrook
