#include "mainwindow/meeting.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "codes/keys.h"
#include "codes/number.h"
#include "codes/race_key.h"
#include "readers/race.h"

namespace harbrook {
namespace {

// The sale state of a listed race and whether its tick is set.
std::pair<std::string, bool> SaleState(const std::string& dateKey, const std::string& startKey,
                                       const std::string& raceClass, const DateTime& now) {
  std::string today = FormatDate(now, "yyyymmdd");
  if (dateKey == today) {
    bool open = startKey > FormatDate(now, "yyyymmddhhnn");
    return {open ? "発売" : "締切", open};
  }
  if (dateKey < today) return {"確定", false};
  if (raceClass.find('G') != std::string::npos) {
    bool open = FormatDate(now, "mmdd") >= "0325" || raceClass == "G1";
    return {open ? "前売" : "前日", open};
  }
  return {"前日", false};
}

}  // namespace

namespace {

// One race of Jvinfo.txt, as the race list shows it and the meeting table keeps it.
struct ListedRace {
  Date day;
  std::string dateKey, raceKey, startKey;
  std::string jraDate, week, startTime, baba, kaiji, nichi, race, raceClass, tosu;
  std::string state;
  bool ticked = false;
};

// The race key of a race whose key fields are what keys and paths are built from: a real date, a
// venue code, a race number 1 to 12 and a start time of digits. Nothing otherwise.
std::optional<RaceKey> ListedKey(const vDen& den) {
  std::optional<RaceKey> key = RaceKey::FromParts(den.xDate(), den.BabaNo(), den.Race());
  if (!key || key->Race() < 1 || key->Race() > 12 || den.HassoTime().size() != 4 || !IsDigits(den.HassoTime()))
    return std::nullopt;
  return key;
}

// The races of Jvinfo.txt; counts the lines left out and notes a file that cannot be read in meeting.
std::vector<ListedRace> ReadJvinfo(const AppContext& app, const DateTime& now, Meeting& meeting) {
  std::vector<ListedRace> races;
  vDen den(app.settings);
  meeting.unreadable = !den.KS_Open(app.JvinfoPath());
  for (int i = 1; i <= den.Count(); ++i) {
    // A line that is no race record, or one whose keys are damaged, is left out and counted; the
    // weekly download ends the file with an empty line, which is no damage.
    const std::optional<RaceKey> key = den.KS_Read(i) ? ListedKey(den) : std::nullopt;
    if (!key) {
      if (!den.KS_Blank(i)) ++meeting.skippedLines;
      continue;
    }
    if (!den.DataKubunFlag()) continue;
    ListedRace r;
    r.day = key->Day();
    r.dateKey = key->DateKey();
    r.raceKey = key->Text();
    r.startKey = StartKey(den.xDate(), den.HassoTime());
    r.jraDate = den.JraDate();
    r.week = den.Week();
    r.startTime = den.StartTime();
    r.baba = den.Baba();
    r.kaiji = den.Kaiji();
    r.nichi = den.Nichi();
    r.race = den.Race();
    r.raceClass = den.Class();
    r.tosu = den.Tosu();
    std::tie(r.state, r.ticked) = SaleState(r.dateKey, r.startKey, r.raceClass, now);
    races.push_back(std::move(r));
  }
  den.KS_Close();
  // By race key, as the list sorts its key column; equal keys keep the file's order.
  std::stable_sort(races.begin(), races.end(),
                   [](const ListedRace& a, const ListedRace& b) { return a.raceKey < b.raceKey; });
  return races;
}

}  // namespace

bool ReadMeeting(const AppContext& app, ListModel& raceList, Meeting& meeting) {
  DateTime now = app.clock.Now();
  meeting.KaisaiDate = now.date;
  std::error_code ec;
  if (!std::filesystem::exists(app.JvinfoPath(), ec)) return false;

  meeting.skippedLines = 0;
  const std::vector<ListedRace> races = ReadJvinfo(app, now, meeting);
  raceList.Clear();
  for (const ListedRace& r : races)
    raceList.AddRow({r.jraDate, r.week, r.startTime, r.baba, r.kaiji, r.nichi, RaceNumberText(r.race), r.raceClass,
                     r.tosu, r.state, r.startKey, r.raceKey},
                    r.ticked);

  meeting.KaisaiTable.clear();
  if (!races.empty()) meeting.KaisaiDate = races.front().day;
  const std::string today = FormatDate(now, "yyyymmdd");
  for (const ListedRace& r : races) {
    if (r.dateKey == today) meeting.KaisaiDate = now.date;
    // A new venue-day begins a new meeting.
    if (meeting.KaisaiTable.empty() ||
        meeting.KaisaiTable.back().DateKey + meeting.KaisaiTable.back().Baba != r.dateKey + r.baba) {
      KaisaiInfo info;
      info.Baba = r.baba;
      info.Kaiji = r.kaiji;
      info.Nichi = r.nichi;
      info.Week = r.week;
      info.JraDate = r.jraDate;
      info.Year = std::to_string(r.day.year);
      info.Month = std::to_string(r.day.month);
      info.Day = std::to_string(r.day.day);
      info.DateKey = info.DateKey2 = r.dateKey;
      meeting.KaisaiTable.push_back(info);
    }
    const int n = ParseInt(r.race);
    if (n < 1 || n > 12) continue;  // a race number no slot can hold
    KaisaiRace& slot = meeting.KaisaiTable.back().Race[static_cast<size_t>(n)];
    slot.No = TwoDigits(n);
    slot.StartTime = r.startTime;
    slot.Tosu = r.tosu;
    slot.RaceKey = r.raceKey;
    slot.StartKey = r.startKey;
  }
  return true;
}

int FirstRaceOnSale(const ListModel& raceList, const DateTime& now) {
  const std::string today = FormatDate(now, "yyyymmdd"), minute = FormatDate(now, "yyyymmddhhnn");
  const auto& rows = raceList.Rows();
  int nextDay = -1;
  std::string nextDate;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& startKey = rows[i].cells[race_col::Key];
    const std::string date = startKey.substr(0, 8);
    if (date == today && startKey > minute) return static_cast<int>(i);
    if (date > today && (nextDay < 0 || date < nextDate)) {
      nextDay = static_cast<int>(i);
      nextDate = date;
    }
  }
  return nextDay;
}

std::string MeetingDateText(const Meeting& meeting) { return StatusDate(meeting.KaisaiDate); }

std::string SkippedLinesText(const Meeting& meeting) {
  if (meeting.unreadable) return kJvinfoUnreadableText;
  if (meeting.skippedLines == 0) return "";
  return "Jvinfo.txt の " + std::to_string(meeting.skippedLines) + " 行を読み飛ばしました";
}

}  // namespace harbrook
