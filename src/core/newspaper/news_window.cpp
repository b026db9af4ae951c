/*
 * Back end of the newspaper window. ListNewsDates scans the race year folder for date folders
 * holding race records, and ListNewsRaces fills the race list of one date from those records.
 * DrawNewsPage sets up the matching grid layout and hands the chosen race to JvNews or JvPED2. The
 * tip, month and column helpers serve the same lists, and the load and save pair keep the window's
 * view flags and list height in its settings file.
 */
#include "newspaper/news_window.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "codes/race_key.h"
#include "newspaper/jv_news.h"
#include "newspaper/jv_ped2.h"
#include "newspaper/page_layout.h"
#include "readers/race.h"
#include "readers/race_common.h"
#include "store/store_paths.h"

namespace harbrook {

namespace fs = std::filesystem;

namespace {

void Pump(EventPump* pump) {
  if (pump) pump->ProcessEvents();
}

// Names of the entries of a folder that satisfy keep, in the folder's order; none when it is missing.
template <class Keep>
std::vector<fs::directory_entry> Entries(const fs::path& folder, Keep keep) {
  std::vector<fs::directory_entry> out;
  std::error_code ec;
  // The error_code form ends the scan with what was gathered when the folder is missing or
  // unreadable, instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (keep(*it)) out.push_back(*it);
  return out;
}

}  // namespace

std::vector<std::string> NewsMonths() {
  std::vector<std::string> months = {"全月"};
  for (int m = 1; m <= 12; ++m) months.push_back(TwoDigits(m) + "月");
  return months;
}

std::optional<std::vector<std::string>> ListNewsDates(const Settings& settings, const std::string& year,
                                                      const std::string& month, EventPump* pump) {
  const std::string y = TrimBlanks(year);
  if (ParseNumber(y) < 1985 || ParseNumber(month) < 0) return std::nullopt;
  std::vector<std::string> dates;
  // E.g. "19850" passes the 1985 check but not the four-digit one, so it gives an empty list
  // rather than nothing.
  if (y.size() != 4 || !IsDigits(y)) return dates;
  const StorePaths paths(settings);
  const fs::path yearFolder = paths.YearFolder(StoreTree::Race, ParseInt(y));
  if (yearFolder.empty()) return dates;
  // Folder names are matched by prefix: month "03" of 2024 keeps names starting "202403", month
  // "00" every name of the year.
  const std::string prefix = month == "00" ? y : y + month;
  for (const auto& folder : Entries(yearFolder, [](const fs::directory_entry& e) {
         std::error_code ec;
         return e.is_directory(ec);
       })) {
    const std::string name = folder.path().filename().string();
    const std::optional<Date> day = ParseDateKey(name);
    if (!day || name.rfind(prefix, 0) != 0) continue;
    Pump(pump);
    // A day whose only race is numbered 00 is still a meeting day.
    if (!paths.DayFiles(StoreTree::Race, *day, "RA", /*keepZero=*/true).empty()) dates.push_back(name);
  }
  // Names in yyyymmdd order as text in date order, so descending puts the newest first.
  std::sort(dates.begin(), dates.end(), std::greater<>());
  return dates;
}

ListModel NewsRaceList() {
  return ListModel({{"馬場", 800, Align::Left},
                    {"Ｒ", 500, Align::Centre},
                    {"条件", 800, Align::Centre},
                    {"特別", 1200, Align::Centre},
                    {"頭数", 600, Align::Centre},
                    {"距離", 800, Align::Centre},
                    {"発走", 800, Align::Centre},
                    {"開催日", 1200, Align::Centre},
                    {"ファイル", 1500, Align::Centre},
                    {"開催日", 1500, Align::Centre}});
}

bool ListNewsRaces(const Settings& settings, const std::string& date, ListModel& list, EventPump* pump) {
  const std::optional<Date> day = ParseDateKey(date);
  if (!day) return false;
  const std::vector<fs::path> files = StorePaths(settings).DayFiles(StoreTree::Race, *day, "RA");
  if (files.empty()) return false;
  // Cleared only once files are found, so a false return leaves the list as it was.
  list.Clear();
  JvDen den;
  for (const auto& file : files) {
    Pump(pump);
    den.Jv_Open(file);
    // A record that fails to open is skipped; the others still fill the list.
    if (!den.File()) continue;
    list.AddRow({den.Baba(), den.Race(), den.Class(), den.Ryakusyo6(), den.Tosu(), den.TrackRyaku() + den.Kyori(),
                 den.StartTime(), den.xDate(), den.DateBabaRace(), den.JvDate()});
  }
  // Sorting on the race-key column gives ascending race order.
  list.SortByColumn(kNewsKey);
  return true;
}

std::string NewsDateTip(const std::string& date) {
  Date d = Date::Parse(date);
  if (date.size() != 8 || !d.Valid()) return {};
  return ListDate(date) + " (" + WeekdayName(d) + "曜日)";
}

std::string NewsRaceTip(const ListRow& row) {
  auto cell = [&](int c) { return c < static_cast<int>(row.cells.size()) ? row.cells[static_cast<size_t>(c)] : ""; };
  // The race number is read as a number, so "01" shows as "1" before the text is widened.
  return WideText(cell(kNewsVenue) + " " + std::to_string(ParseInt(cell(kNewsRace))) + "Ｒ 発走" + cell(kNewsStart));
}

bool DrawNewsPage(const Settings& settings, NewsPage page, const RaceKey& key, bool simple, Grid& grid,
                  std::string& title, EventPump* pump) {
  if (page == NewsPage::Newspaper) {
    // The layout is set before drawing, so a race that is not stored leaves a grid with only its
    // header row.
    InitNewsGrid(grid);
    return JvNews(settings, pump).Draw(key, simple ? 1 : 0, grid, title);
  }
  InitPedigreeGrid(grid);
  return JvPED2(settings, pump).Draw(key, grid, title);
}

NewsWindowSettings LoadNewsWindowSettings(const fs::path& iniPath) {
  const SettingsFile file = SettingsFile::Load(iniPath);
  const double listHeight = file.Number(ini::kNewsListHeight);
  // A list height outside 1 to 99999 reads as 0, meaning not yet placed.
  return NewsWindowSettings{file.Flag(ini::kNewsSeiseki), file.Flag(ini::kNewsFukuHide),
                            listHeight > 0 && listHeight < 100000 ? static_cast<int>(listHeight) : 0};
}

void SaveNewsWindowSettings(const fs::path& iniPath, const NewsWindowSettings& s) {
  SettingsFile file = SettingsFile::Load(iniPath);
  file.SetInt(ini::kNewsSeiseki, s.simple ? 1 : 0);
  file.SetInt(ini::kNewsFukuHide, s.hideSilks ? 1 : 0);
  // A height of 0 is not written, so the stored height survives a save made before the border was
  // moved.
  if (s.listHeight > 0) file.SetNumber(ini::kNewsListHeight, s.listHeight);
  file.Save();
}

}  // namespace harbrook
