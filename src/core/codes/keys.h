#pragma once
// Start keys and the date and time texts the lists show, built from JV-Data fields; race keys are
// RaceKey's (codes/race_key.h).
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace harbrook {

std::string StartKey(std::string_view dateKey, std::string_view hhmm);  // yyyymmdd & hhmm
std::string ListDate(std::string_view dateKey);                         // yyyy/mm/dd
std::string WeekdayName(const Date& d);                                 // 日 月 火 水 木 金 土
std::string StatusDate(const Date& d);                                  // yy年m月d日(土)
std::string StartTimeText(std::string_view hhmm);                       // hh:mm
std::string RaceNumberText(std::string_view rr);                        // 05R

// True when every character is an ASCII digit (and there is at least one).
bool IsDigits(std::string_view s);
// True when every character is an ASCII letter or digit (and there is at least one).
bool IsAlnum(std::string_view s);

}  // namespace harbrook
