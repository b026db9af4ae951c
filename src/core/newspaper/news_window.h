#pragma once
// The newspaper window's logic: the meeting dates and races stored in the race folder, the race
// list's columns and tool tips, drawing either page of a race, and the window's own settings.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codes/race_key.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "tables/grid.h"
#include "tables/list_model.h"

namespace harbrook {

inline constexpr const char* kNewsCaption = "Quillton仔馬 血統表";
// The window's label before any page is drawn.
inline constexpr const char* kNewsNotes =
    "        プリントは用紙Ａ４を使用します\n"
    "        サイズ調整のためプリンターのフィットページを指定してください\n"
    "        カラープリント以外では見づらくなります。";
// What a PDF or print of the page shown says before any page is drawn, and a run over the ticked
// races with none ticked.
inline constexpr const char* kNoPageText = "ページが表示されていません。レースをダブルクリックして表示してください";
inline constexpr const char* kNoTickText = "チェックオンのレースがありません。レースをクリックしてチェックしてください";
// The odds viewer's labels over its newspaper and pedigree tabs.
inline constexpr const char* kViewerNewsNotes =
    "短：～１６００ｍ　中：～２２００ｍ　長：２２００ｍ超～\n"
    "プリントは用紙Ａ４使用します\n"
    "サイズ調整のためプリンターのフィットページを指定してください";
inline constexpr const char* kViewerPedigreeNotes =
    "プリントは用紙Ａ４使用します\n"
    "サイズ調整のためプリンターのフィットページを指定してください";

// Which page a race is drawn as: the race newspaper ("仔馬") or the pedigree page ("血統").
enum class NewsPage { Newspaper, Pedigree };

// The month list: "全月", then "01月" to "12月" (list index 0 means the whole year).
std::vector<std::string> NewsMonths();

// The meeting dates (yyyymmdd) stored for a year and a month ("00" the whole year, else "01" to
// "12"), newest first: the date folders that hold a race file. Nothing (the lists keep what they
// show) when the year reads below 1985 or the month below 0.
std::optional<std::vector<std::string>> ListNewsDates(const Settings& settings, const std::string& year,
                                                      const std::string& month, EventPump* pump = nullptr);

// The race list's columns: venue, race, class, special name, runners, distance, start, date, race
// key, date with slashes.
enum NewsRaceColumn {
  kNewsVenue,
  kNewsRace,
  kNewsClass,
  kNewsName,
  kNewsTosu,
  kNewsDistance,
  kNewsStart,
  kNewsDate,
  kNewsKey,
  kNewsJvDate
};
ListModel NewsRaceList();
// The races stored for date (yyyymmdd), ascending by race key, none ticked. False when the date
// folder holds no race file (the list is then left as it was).
bool ListNewsRaces(const Settings& settings, const std::string& date, ListModel& list, EventPump* pump = nullptr);

// The date list's tool tip: "yyyy/mm/dd (土曜日)"; empty unless date is yyyymmdd.
std::string NewsDateTip(const std::string& date);
// The race list's tool tip for a row: venue, race number and start time in full-width characters.
std::string NewsRaceTip(const ListRow& row);

// Puts grid into the layout of the page and draws race key in it, the title into title. simple:
// the newspaper's eight-run view (the pedigree page has none). False when the race is not stored
// (the grid then shows only its header row and the title is left as it was).
bool DrawNewsPage(const Settings& settings, NewsPage page, const RaceKey& key, bool simple, Grid& grid,
                  std::string& title, EventPump* pump = nullptr);

// The window's own settings: the eight-run view and "勝負服を非表示" (its place is kept as every
// window's, config/window_place.h).
struct NewsWindowSettings {
  bool simple = false;
  bool hideSilks = false;
  int listHeight = 0;  // twips above the page, where the user left the border; 0: not yet
};
NewsWindowSettings LoadNewsWindowSettings(const std::filesystem::path& iniPath);
void SaveNewsWindowSettings(const std::filesystem::path& iniPath, const NewsWindowSettings& s);

// The smallest size of the window, twips.
inline constexpr int kNewsMinWidth = 12000, kNewsMinHeight = 8120;

}  // namespace harbrook
