/*
 * Builds and runs the start-time board from a meeting table. Start_Build copies the table and lays
 * out one grid row per meeting and one column per race. It greys races already started and
 * records, per meeting, the first race still to come. Timer1_Timer then compares the clock with
 * each pending race's start, read back from the grid text, and returns the warnings due. It moves
 * that per-meeting record past each warned race, so a race warns once. Blink and FinishWarning
 * only recolour the warned cell, so the caller drives the flash sequence between ticks.
 */
#include "board/start_board.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "store/store_paths.h"

namespace harbrook {
namespace {

// Races per meeting: grid columns 1 to 12, with column 0 holding the meeting's name.
constexpr int kRaces = 12;

// Minutes since the date's epoch, so starts on different days compare directly; 15:40 adds 940 to
// the day's base of days × 1440.
long MinuteOf(const Date& date, int hour, int minute) { return date.DaysSinceEpoch() * 1440 + hour * 60 + minute; }
long MinuteOf(const DateTime& t) { return MinuteOf(t.date, t.hour, t.minute); }

// "hh:mm" as hour and minute; false for any other text.
bool ParseClock(const std::string& text, int& hour, int& minute) {
  // Only exactly five characters with a colon third pass, so "9:05" and "15:40 " are refused.
  if (text.size() != 5 || text[2] != ':') return false;
  for (size_t i : {0u, 1u, 3u, 4u})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  hour = (text[0] - '0') * 10 + (text[1] - '0');
  minute = (text[3] - '0') * 10 + (text[4] - '0');
  // The ranges are checked after the digits, so "24:00" and "12:60" are refused too.
  return hour < 24 && minute < 60;
}

// The start of a race of a meeting as a minute count; false when the date or time does not read.
bool StartMinute(const std::string& dateKey, const std::string& startTime, long& out) {
  Date d = Date::Parse(dateKey);
  int h = 0, m = 0;
  // An unreadable date or clock makes the caller skip the race rather than guess a start.
  if (!d.Valid() || !ParseClock(startTime, h, m)) return false;
  out = MinuteOf(d, h, m);
  return true;
}

// A count in full-width digits ("４").
std::string FullWidthNumber(int n) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string plain = std::to_string(n), out;
  // Each decimal digit is swapped for its full-width form: 12 gives "１２".
  for (char c : plain) out += kDigits[c - '0'];
  return out;
}

}  // namespace

Rgb MeetingColour(int meeting) {
  // Any number outside 1 to 3, including 0 and negatives, takes the default colour.
  switch (meeting) {
    case 1:
      return 0x00FF00;
    case 2:
      return 0xFFFF00;
    case 3:
      return 0xFF00FF;
    default:
      return 0x00FFFF;
  }
}

std::string LeadText(int startTime) {
  // A setting of 3 gives TwoDigits(15) = "15"; 7 gives "00".
  if (startTime < 1 || startTime > 6) return "00";
  return TwoDigits(startTime * 5);
}

std::string ClockText(const DateTime& now) { return FormatDate(now, "hh:nn"); }

// One header row of 13 columns, so the grid has its shape before any build.
StartBoard::StartBoard(const Clock& clock) : clock_(clock) { grid_.Clear(1, kRaces + 1); }

void StartBoard::Start_Build(const Meeting& meeting, int startTimeSetting) {
  // Returning here keeps the previous grid, table copy, NextRace and timer state as they were.
  if (meeting.KaisaiTable.empty()) return;
  const DateTime now = clock_.Now();
  const long nowMinute = MinuteOf(now);
  // Timer1_Timer takes venue, day and date from this copy by row, so it must match the grid rows.
  table_ = meeting.KaisaiTable;
  const int count = static_cast<int>(table_.size());
  nextRace_.assign(static_cast<size_t>(count), 0);

  // Rows are the meetings plus the header row; columns are the races plus the name column.
  grid_.Clear(count + 1, kRaces + 1);
  grid_.fontName = "ＭＳ ゴシック";
  grid_.fontSize = grid_.headerFontSize = 11;
  grid_.selectionColour = 0x0000FF;
  grid_.fixedRows = 1;
  grid_.fixedCols = 1;
  for (int c = 0; c <= kRaces; ++c) {
    grid_.SetColWidth(c, c == 0 ? 1060 : 720);
    grid_.Column(c).align = Align::Centre;
  }
  for (int r = 1; r <= kRaces; ++r) grid_.SetText(0, r, std::to_string(r) + "R");

  for (int m = 1; m <= count; ++m) {
    const KaisaiInfo& info = table_[static_cast<size_t>(m - 1)];
    grid_.SetText(m, 0, info.Baba + info.Nichi + "日");
    grid_.At(m, 0).align = Align::Centre;
    for (int r = 1; r <= kRaces; ++r) {
      const std::string& time = info.Race[static_cast<size_t>(r)].StartTime;
      // A blank time leaves the cell empty; a time that does not parse is shown but neither greyed
      // nor made NextRace.
      if (TrimBlanks(time).empty()) continue;
      grid_.SetText(m, r, time);
      long start = 0;
      if (!StartMinute(info.DateKey, time, start)) continue;
      // The comparison is strict, so at the start minute itself a race still counts as to come.
      // The first race not started, in race order, becomes the meeting's NextRace.
      if (nowMinute > start) {
        grid_.SetBack(m, r, kStartedGrey);
      } else if (nextRace_[static_cast<size_t>(m - 1)] == 0) {
        nextRace_[static_cast<size_t>(m - 1)] = static_cast<int16_t>(r);
      }
    }
  }
  grid_.currentRow = grid_.currentCol = 0;

  // The status names the meeting day's first venue while it has races to come. (The table's first
  // meeting would be Saturday's all through Sunday.)
  const std::string dayKey = FormatDate(DateTime{meeting.KaisaiDate}, "yyyymmdd");
  // Falls back to the table's first meeting when no meeting is dated KaisaiDate.
  int first = 1;
  for (int m = 1; m <= count; ++m) {
    if (table_[static_cast<size_t>(m - 1)].DateKey == dayKey) {
      first = m;
      break;
    }
  }
  const KaisaiInfo& firstInfo = table_[static_cast<size_t>(first - 1)];
  if (nextRace_[static_cast<size_t>(first - 1)] != 0) {
    panel2_ = firstInfo.Baba + firstInfo.Nichi + "日 ";
    panel3_.clear();
  } else {
    // Three meetings with nothing left on the day give "開催３場所" and "締切".
    panel2_ = "開催" + FullWidthNumber(count) + "場所";
    panel3_ = "締切";
  }

  bool pending = false;
  for (int16_t n : nextRace_) pending = pending || n != 0;
  // The timer runs only when KaisaiDate is today and some meeting has a race pending.
  timerOn_ = FormatDate(DateTime{meeting.KaisaiDate}, "yymmdd") == FormatDate(now, "yymmdd") && pending;
  leadText_ = LeadText(startTimeSetting);
  // Timer1_Timer drops any race whose warning minute lies before this build minute.
  builtMinute_ = nowMinute;
}

std::vector<StartWarning> StartBoard::Timer1_Timer() {
  std::vector<StartWarning> warnings;
  const DateTime now = clock_.Now();
  const long nowMinute = MinuteOf(now);
  const std::string today = FormatDate(now, "yyyymmdd");
  // leadText_ always holds two digits from LeadText, so "15" gives 15 minutes.
  const int lead = std::stoi(leadText_);
  for (size_t i = 0; i < nextRace_.size(); ++i) {
    const int from = nextRace_[i];
    // 0 means nothing was pending at build; 13 or more means every race has warned.
    if (from == 0 || from > kRaces) continue;
    const KaisaiInfo& info = table_[i];
    if (info.DateKey != today) continue;
    const int m = static_cast<int>(i) + 1;
    for (int r = from; r <= kRaces; ++r) {
      // The start is read from the grid cell, not from the copied table.
      const std::string& time = grid_.Text(m, r);
      long start = 0;
      if (time.empty() || !StartMinute(today, time, start)) continue;
      const long warnAt = start - lead;
      // With lead 10 and a start of 15:40, warnAt is 15:30. A board built at 15:00 warns on any
      // tick from 15:30 to 15:40; one built at 15:35 never warns for that race.
      if (warnAt < builtMinute_ || nowMinute < warnAt || nowMinute > start) continue;
      warnings.push_back(StartWarning{m, r, info.Baba + info.Nichi + "日 " + std::to_string(r) + "R", time});
      // NextRace jumps past the warned race, so any skipped race before it is not checked again.
      // Later races can still warn in the same tick.
      nextRace_[i] = static_cast<int16_t>(r + 1);
    }
  }
  return warnings;
}

void StartBoard::Blink(const StartWarning& warning, int step) {
  // With kBlinkSteps 6 the last flash is white, just before FinishWarning greys the cell.
  grid_.SetBack(warning.meeting, warning.race, step % 2 == 1 ? MeetingColour(warning.meeting) : kWhite);
}

void StartBoard::FinishWarning(const StartWarning& warning) {
  grid_.SetBack(warning.meeting, warning.race, kStartedGrey);
  grid_.currentRow = grid_.currentCol = 0;
}

bool StartBoardAtStartUp(const Settings& settings, const Meeting& meeting) {
  if (settings.Start != 1 || meeting.KaisaiTable.empty()) return false;
  // Opens only when at least one "RA" day file for KaisaiDate is listed in the race tree.
  return !StorePaths(settings).DayFiles(StoreTree::Race, meeting.KaisaiDate, "RA", /*keepZero=*/true).empty();
}

}  // namespace harbrook
