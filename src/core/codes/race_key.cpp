/*
 * Checks and formats race keys. Each key is built through FromParts, which checks the date with
 * ParseDateKey and the two-digit parts before storing the 12-character text. The accessors then
 * cut fixed positions from that text and rely on this check. The meeting and day are kept beside
 * the text, not in it, so they never affect equality or ordering.
 */
#include "codes/race_key.h"

#include "codes/bytefield.h"
#include "codes/keys.h"

namespace harbrook {
namespace {

bool TwoDigitPart(std::string_view s) { return s.size() == 2 && IsDigits(s); }

}  // namespace

std::optional<Date> ParseDateKey(std::string_view text) {
  // Length and digits are checked first, so Date::Parse only sees eight digits; it then rejects
  // dates not in the calendar.
  if (text.size() != 8 || !IsDigits(text)) return std::nullopt;
  const Date d = Date::Parse(std::string(text));
  if (!d.Valid()) return std::nullopt;
  return d;
}

std::string DateKey(const Date& date) { return FormatDate(DateTime{date}, "yyyymmdd"); }

std::string DateFolder(const Date& date) {
  const std::string key = DateKey(date);
  return key.substr(0, 4) + "/" + key + "/";
}

std::optional<RaceKey> RaceKey::Parse(std::string_view text) {
  if (text.size() == 12) return FromParts(text.substr(0, 8), text.substr(8, 2), text.substr(10, 2));
  // The long form is date, venue, meeting at 10, day at 12 and race at 14, so the race is taken
  // from the end.
  if (text.size() == 16)
    return FromParts(text.substr(0, 8), text.substr(8, 2), text.substr(14, 2), text.substr(10, 2), text.substr(12, 2));
  return std::nullopt;
}

std::optional<RaceKey> RaceKey::ParseShort(std::string_view text) {
  return text.size() == 12 ? Parse(text) : std::nullopt;
}

std::optional<RaceKey> RaceKey::FromParts(std::string_view dateKey, std::string_view venue, std::string_view race,
                                          std::string_view meeting, std::string_view day) {
  const std::optional<Date> date = ParseDateKey(dateKey);
  if (!date || !TwoDigitPart(venue) || !TwoDigitPart(race)) return std::nullopt;
  // If only one of meeting and day is given, this still counts as with-meeting and then fails the
  // two-digit check, so both must be given or neither.
  const bool withMeeting = !meeting.empty() || !day.empty();
  if (withMeeting && (!TwoDigitPart(meeting) || !TwoDigitPart(day))) return std::nullopt;
  RaceKey k;
  k.date_ = *date;
  k.text_.reserve(12);
  // The text is always 12 characters, since each part has passed its length check.
  k.text_.append(dateKey).append(venue).append(race);
  if (withMeeting) {
    k.meeting_ = std::string(meeting);
    k.meetingDay_ = std::string(day);
  }
  return k;
}

std::optional<RaceKey> RaceKey::Of(const Date& date, std::string_view venue, int race) {
  // The range check keeps the race within two digits; the venue is checked by FromParts.
  if (!date.Valid() || race < 0 || race > 99) return std::nullopt;
  return FromParts(harbrook::DateKey(date), venue, TwoDigits(race));
}

std::string RaceKey::DateKey() const { return text_.substr(0, 8); }
std::string RaceKey::DateFolder() const { return text_.substr(0, 4) + "/" + DateKey() + "/"; }
std::string RaceKey::Venue() const { return text_.substr(8, 2); }
// Reads the two checked digits directly: "05" gives 5.
int RaceKey::Race() const { return (text_[10] - '0') * 10 + (text_[11] - '0'); }
std::string RaceKey::RaceText() const { return text_.substr(10, 2); }

std::string RaceKey::LongText() const {
  if (meeting_.empty()) return text_;
  // Joined in the same order that Parse reads the 16-digit form, so Parse(LongText()) gives the
  // same key back.
  return DateKey() + Venue() + meeting_ + meetingDay_ + RaceText();
}

}  // namespace harbrook
