#pragma once
// RaceKey: which race a record, a file or a command means. A race is named by its day, its venue
// code and its race number: the race key yyyymmddJJRR (12 digits), the form file names and the
// week's race list use. JV-Link's realtime requests also know a long form yyyymmddJJKKHHRR, with
// the meeting (KK, 回) and the day of the meeting (HH, 日) in between; both name the same race.
//
// A key is parsed and checked once, here (digits only, a real calendar date), and every text made
// from it is formatted here. Code that holds a RaceKey never cuts or joins key texts itself.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace harbrook {

class RaceKey {
 public:
  // The race key (12 digits) or the long form (16 digits). Nothing for anything else: other
  // characters, another length, a date that is not in the calendar.
  static std::optional<RaceKey> Parse(std::string_view text);
  // Only the race key (12 digits): the form file names, the race lists and jvtool's RACEKEY use.
  static std::optional<RaceKey> ParseShort(std::string_view text);
  // A key from its parts as records hold them: the date key yyyymmdd, the venue code (two digits)
  // and the race number (two digits); the meeting and day (two digits each) may be left empty.
  static std::optional<RaceKey> FromParts(std::string_view dateKey, std::string_view venue, std::string_view race,
                                          std::string_view meeting = {}, std::string_view day = {});
  // A key from a day, a venue code (two digits) and a race number 0 to 99.
  static std::optional<RaceKey> Of(const Date& date, std::string_view venue, int race);

  const Date& Day() const { return date_; }
  std::string DateKey() const;                       // yyyymmdd
  std::string DateFolder() const;                    // yyyy/yyyymmdd/ (the race day's folder below a store tree)
  std::string Venue() const;                         // JJ
  int Race() const;                                  // the race number
  std::string RaceText() const;                      // RR, two digits
  const std::string& Text() const { return text_; }  // yyyymmddJJRR
  // The meeting (KK) and its day (HH) when the key came with them; empty otherwise.
  const std::string& Meeting() const { return meeting_; }
  const std::string& MeetingDay() const { return meetingDay_; }
  // yyyymmddJJKKHHRR when the meeting and day are known, else Text().
  std::string LongText() const;

  // Keys compare as their 12-character texts: the meeting and day name no other race.
  friend bool operator==(const RaceKey& a, const RaceKey& b) { return a.text_ == b.text_; }
  friend std::strong_ordering operator<=>(const RaceKey& a, const RaceKey& b) { return a.text_ <=> b.text_; }

 private:
  RaceKey() = default;

  Date date_;
  std::string text_;  // yyyymmddJJRR
  std::string meeting_, meetingDay_;
};

// A date key yyyymmdd: eight digits of a real date. Nothing otherwise.
std::optional<Date> ParseDateKey(std::string_view text);
// yyyymmdd of a date.
std::string DateKey(const Date& date);
// yyyy/yyyymmdd/: the folder of a race day below a store tree.
std::string DateFolder(const Date& date);

}  // namespace harbrook
