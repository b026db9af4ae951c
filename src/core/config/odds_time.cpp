/*
 * Turns the odds-time choice, stored as three list indexes, into clock times and list labels.
 * kFirstHour ties OdzHour index 0 to 07 o'clock, and kStep ties each minute index to a multiple of
 * 5 minutes. RequestedOddsTime clamps every index again before use, so a choice built by hand
 * cannot leave its list.
 */
#include "config/odds_time.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"

namespace harbrook {
namespace {

constexpr int kFirstHour = 7, kStep = 5;

// Example: Steps(0, 55, 5) yields the 12 labels "00" to "55", matching OdzMinute's indexes 0 to
// 11.
std::vector<std::string> Steps(int from, int to, int step, const char* tail = "") {
  std::vector<std::string> out;
  for (int v = from; v <= to; v += step) out.push_back(TwoDigits(v) + tail);
  return out;
}

// The clock time hh:mm as minutes; -1 when it is not one.
int Minutes(std::string_view hhmm) {
  // Only the exact five-character form is accepted: "09:30" gives 570, while "9:30" and "24:00"
  // give -1.
  if (hhmm.size() != 5 || hhmm[2] != ':' || !IsDigits(hhmm.substr(0, 2)) || !IsDigits(hhmm.substr(3, 2))) return -1;
  const int h = ParseInt(hhmm.substr(0, 2)), m = ParseInt(hhmm.substr(3, 2));
  return h < 24 && m < 60 ? h * 60 + m : -1;
}

}  // namespace

OddsTimeChoice OddsTimeAt(int hour, int minute) {
  // Division truncates, so 09:37 gives {1, 2, 7, 0}, which is the same choice as 09:35.
  return {1, static_cast<int16_t>(hour - kFirstHour), static_cast<int16_t>(minute / kStep), 0};
}

// Example: 47 minutes gives OdzStart 9, which is 45 minutes before the start.
OddsTimeChoice OddsTimeBefore(int minutes) { return {2, 0, 0, static_cast<int16_t>(minutes / kStep)}; }

// Any other OdzTime value, including 0, falls through to the empty string that asks for the latest
// odds.
std::string RequestedOddsTime(const OddsTimeChoice& choice, std::string_view xDate, std::string_view startTime) {
  if (choice.OdzTime == 1) {
    const int hour = std::clamp<int>(choice.OdzHour, 0, ini::kOdzHour.last) + kFirstHour;
    const int minute = kStep * std::clamp<int>(choice.OdzMinute, 0, ini::kOdzMinute.last);
    return std::string(xDate) + TwoDigits(hour) + TwoDigits(minute);
  }
  if (choice.OdzTime == 2) {
    // Example: a start of "10:15" (615) with OdzStart 18 gives 525, so the result is xDate +
    // "0845".
    const int start = Minutes(startTime);
    if (start < 0) return "";
    // Before midnight the earliest snapshot is the nearest one there is.
    const int t = std::max(start - kStep * std::clamp<int>(choice.OdzStart, 0, ini::kOdzStart.last), 0);
    return std::string(xDate) + TwoDigits(t / 60) + TwoDigits(t % 60);
  }
  return "";
}

std::vector<std::string> OdzHourList() { return Steps(kFirstHour, kFirstHour + ini::kOdzHour.last, 1); }
std::vector<std::string> OdzMinuteList() { return Steps(0, kStep * ini::kOdzMinute.last, kStep); }
std::vector<std::string> OdzStartList() { return Steps(0, kStep * ini::kOdzStart.last, kStep, " 分前"); }

OddsTimeChoice LoadOddsTime(const SettingsFile& file) {
  return {file.Int(ini::kOdzTime), file.Int(ini::kOdzHour), file.Int(ini::kOdzMinute), file.Int(ini::kOdzStart)};
}

// The three detail indexes are written before OdzTime, which selects among them.
void StoreOddsTime(SettingsFile& file, const OddsTimeChoice& choice) {
  file.SetInt(ini::kOdzHour, choice.OdzHour);
  file.SetInt(ini::kOdzMinute, choice.OdzMinute);
  file.SetInt(ini::kOdzStart, choice.OdzStart);
  file.SetInt(ini::kOdzTime, choice.OdzTime);
}

}  // namespace harbrook
