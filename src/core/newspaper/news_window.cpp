#include "newspaper/news_window.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "jvdata/record_file.h"
#include "newspaper/jv_news.h"
#include "newspaper/jv_ped2.h"
#include "newspaper/page_layout.h"
#include "platform/ini.h"
#include "readers/race.h"
#include "readers/race_common.h"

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
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (keep(*it)) out.push_back(*it);
  return out;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<std::string> NewsMonths() {
  std::vector<std::string> months = {"全月"};
  for (int m = 1; m <= 12; ++m) months.push_back(TwoDigits(m) + "月");
  return months;
}

std::optional<std::vector<std::string>> News_ListDates(const Settings& settings, const std::string& year,
                                                       const std::string& month, EventPump* pump) {
  const std::string y = TrimBlanks(year);
  if (ParseNumber(y) < 1985 || ParseNumber(month) < 0) return std::nullopt;
  std::vector<std::string> dates;
  if (y.size() != 4 || !IsDigits(y)) return dates;
  const fs::path yearFolder = BelowFolder(settings.DenDir(), y);
  if (yearFolder.empty()) return dates;
  const std::string prefix = month == "00" ? y : y + month;
  auto folders = Entries(yearFolder, [&](const fs::directory_entry& e) {
    std::error_code ec;
    const std::string name = e.path().filename().string();
    return e.is_directory(ec) && (month == "00" || (name.size() == 8 && name.rfind(prefix, 0) == 0));
  });
  for (const auto& folder : folders) {
    Pump(pump);
    for (const auto& file : Entries(folder.path(), [](const fs::directory_entry&) { return true; })) {
      const std::string name = file.path().filename().string();
      if (name.rfind("RA", 0) != 0 || !EndsWith(name, ".txt") || name.size() != 18) continue;
      const std::string date = name.substr(2, 8);
      if (IsDigits(date)) dates.push_back(date);
      break;
    }
  }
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

bool News_ListRaces(const Settings& settings, const std::string& date, ListModel& list, EventPump* pump) {
  if (date.size() != 8 || !IsDigits(date)) return false;
  const fs::path folder = BelowFolder(settings.DenDir(), NewsFolder(date));
  if (folder.empty()) return false;
  const std::string prefix = "RA" + date;
  auto files = Entries(folder, [&](const fs::directory_entry& e) {
    const std::string name = e.path().filename().string();
    return name.rfind(prefix, 0) == 0 && EndsWith(name, ".txt") && name.find("00.txt") == std::string::npos;
  });
  if (files.empty()) return false;
  list.Clear();
  JvDen den;
  for (const auto& file : files) {
    Pump(pump);
    den.Jv_Open(file.path());
    if (!den.File()) continue;
    list.AddRow({den.Baba(), den.Race(), den.Class(), den.Ryakusyo6(), den.Tosu(), den.TrackRyaku() + den.Kyori(),
                 den.StartTime(), den.xDate(), den.DateBabaRace(), den.JvDate()});
  }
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
  return WideText(cell(kNewsVenue) + " " + std::to_string(ParseInt(cell(kNewsRace))) + "Ｒ 発走" + cell(kNewsStart));
}

std::string NewsFolder(const std::string& date) {
  return date.size() >= 4 ? date.substr(0, 4) + "/" + date + "/" : std::string();
}

bool DrawNewsPage(const Settings& settings, NewsPage page, const std::string& key, bool simple, Grid& grid,
                  std::string& title, EventPump* pump) {
  const std::string folder = NewsFolder(key.substr(0, std::min<size_t>(8, key.size())));
  if (page == NewsPage::Newspaper) {
    News_InitNewsGrid(grid);
    return JvNews(settings, pump).RACE_VIEW(folder, key, simple ? 1 : 0, grid, title);
  }
  News_InitPedigreeGrid(grid);
  return JvPED2(settings, pump).RACE_VIEW(folder, key, grid, title);
}

NewsWindowSettings NewsWindow_Load(const fs::path& iniPath) {
  NewsWindowSettings s;
  s.top = std::max(0.0, ParseNumber(Ini_Read(iniPath, "Preview Window", "NewsTop")));
  s.left = std::max(0.0, ParseNumber(Ini_Read(iniPath, "Preview Window", "NewsLeft")));
  s.width = ParseNumber(Ini_Read(iniPath, "Preview Window", "NewsWidth"));
  s.height = ParseNumber(Ini_Read(iniPath, "Preview Window", "NewsHeight"));
  s.simple = ParseInt(Ini_Read(iniPath, "Option", "NewsSeiseki")) != 0;
  s.hideSilks = ParseInt(Ini_Read(iniPath, "Option", "NewsFukuHide")) != 0;
  return s;
}

void NewsWindow_Save(const fs::path& iniPath, const NewsWindowSettings& s, bool place) {
  if (place) {
    Ini_Write(iniPath, "Preview Window", "NewsTop", NumberText(s.top));
    Ini_Write(iniPath, "Preview Window", "NewsLeft", NumberText(s.left));
    Ini_Write(iniPath, "Preview Window", "NewsWidth", NumberText(s.width));
    Ini_Write(iniPath, "Preview Window", "NewsHeight", NumberText(s.height));
  }
  Ini_Write(iniPath, "Option", "NewsSeiseki", s.simple ? "1" : "0");
  Ini_Write(iniPath, "Option", "NewsFukuHide", s.hideSilks ? "1" : "0");
}

}  // namespace harbrook
