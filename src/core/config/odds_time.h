#pragma once
// The odds reading time: which stored snapshot of the odds a race is shown with. The choice is kept
// as three list indexes in [Option] of the settings file; this is the one place that says what they
// mean:
//   OdzTime    0 "最新" the latest odds, 1 "指定時間" a clock time, 2 "発走前" minutes before the start
//   OdzHour    0 to 9: 07 to 16 o'clock          OdzMinute  0 to 11: minute 00 to 55 in steps of 5
//   OdzStart   0 to 18: 0 to 90 minutes before the start, in steps of 5
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ini_keys.h"

namespace harbrook {

struct OddsTimeChoice {
  int16_t OdzTime = 0, OdzHour = 0, OdzMinute = 0, OdzStart = 0;
};

// The choice of a clock time hh:mm (07:00 to 16:55, minutes a multiple of 5) and of minutes before
// the start (0 to 90, a multiple of 5); the caller checks the ranges.
OddsTimeChoice OddsTimeAt(int hour, int minute);
OddsTimeChoice OddsTimeBefore(int minutes);

// The snapshot time YYYYMMDDhhmm to read the odds at (empty: the latest). startTime is "hh:mm";
// a start time that cannot be read asks for the latest odds.
std::string RequestedOddsTime(const OddsTimeChoice& choice, std::string_view xDate, std::string_view startTime);

// The lists the indexes choose from: "07" to "16", "00" to "55", "00 分前" to "90 分前".
std::vector<std::string> OdzHourList();
std::vector<std::string> OdzMinuteList();
std::vector<std::string> OdzStartList();

// The four keys read (each held to its list) and written.
OddsTimeChoice LoadOddsTime(const SettingsFile& file);
void StoreOddsTime(SettingsFile& file, const OddsTimeChoice& choice);

}  // namespace harbrook
