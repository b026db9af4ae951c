#include "mainwindow/meeting.h"

#include "codes/keys.h"
#include "codes/number.h"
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

std::string Plain(const std::string& digits) { return std::to_string(ParseInt(digits)); }

}  // namespace

bool Kaisai_Load(const AppContext& app, ListModel& raceList, Meeting& meeting) {
  DateTime now = app.clock.Now();
  meeting.KaisaiDate = now.date;
  std::error_code ec;
  if (!std::filesystem::exists(app.JvinfoPath(), ec)) return false;

  meeting.KaisaiTable.clear();
  raceList.Clear();

  vDen den(app.settings);
  den.KS_Open(app.JvinfoPath());
  for (int i = 1; i <= den.Count(); ++i) {
    if (!den.KS_Read(static_cast<int16_t>(i)) || !den.DataKubunFlag()) continue;
    std::string raceClass = den.Class();
    std::string startKey = StartKey(den.xDate(), den.HassoTime());
    auto [state, ticked] = SaleState(den.xDate(), startKey, raceClass, now);
    raceList.AddRow({den.JraDate(), den.Week(), den.StartTime(), den.Baba(), den.Kaiji(), den.Nichi(),
                     RaceNumberText(den.Race()), raceClass, den.Tosu(), state, startKey, den.DateBabaRace()},
                    ticked);
  }
  den.KS_Close();
  raceList.SortByColumn(race_col::Sort);

  const auto& rows = raceList.Rows();
  if (!rows.empty()) {
    std::string today = FormatDate(now, "yyyymmdd");
    meeting.KaisaiDate = Date::Parse(rows[0].cells[race_col::Key].substr(0, 8));
    std::string previous;
    for (const auto& row : rows) {
      const auto& c = row.cells;
      std::string dateKey = c[race_col::Key].substr(0, 8);
      if (dateKey == today) meeting.KaisaiDate = now.date;
      if (dateKey + c[race_col::Baba] != previous || meeting.KaisaiTable.empty()) {
        previous = dateKey + c[race_col::Baba];
        KaisaiInfo info;
        info.Baba = c[race_col::Baba];
        info.Kaiji = c[race_col::Kaiji];
        info.Nichi = c[race_col::Nichi];
        info.Week = c[race_col::Week];
        info.JraDate = c[race_col::Date];
        info.Year = Plain(dateKey.substr(0, 4));
        info.Month = Plain(dateKey.substr(4, 2));
        info.Day = Plain(dateKey.substr(6, 2));
        info.DateKey = info.DateKey2 = dateKey;
        meeting.KaisaiTable.push_back(info);
      }
      int n = ParseInt(c[race_col::Race]);
      if (n < 1 || n > 12) continue;  // a race number no slot can hold
      KaisaiRace& slot = meeting.KaisaiTable.back().Race[static_cast<size_t>(n)];
      slot.No = TwoDigits(n);
      slot.StartTime = c[race_col::Time];
      slot.Tosu = c[race_col::Tosu];
      slot.RaceKey = c[race_col::Sort];
      slot.StartKey = c[race_col::Key];
    }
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

}  // namespace harbrook
