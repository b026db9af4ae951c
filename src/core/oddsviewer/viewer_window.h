#pragma once
// The odds viewer window's own logic, around the race and tables that OddsViewer holds: its
// captions, tabs and list texts, the meeting days stored in the race folder, the races and venues of
// a day, the settings it keeps, and its "ダウンロード" of the selected race's realtime data.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codes/race_key.h"
#include "config/app_context.h"
#include "config/window_place.h"
#include "jvlink/download_form.h"
#include "oddsviewer/odds_viewer.h"
#include "platform/event_pump.h"
#include "tables/list_model.h"

namespace harbrook {

// ---- captions ----
extern const std::array<const char*, 11> kOddsLeftTabs;   // the left pane's tabs
extern const std::array<const char*, 18> kOddsRightTabs;  // the right pane's tabs
extern const std::array<const char*, 4> kMultiModes;      // the choices of kMultiFrame
extern const std::array<const char*, 3> kOddsTimes;       // the choices of kOddsTimeFrame
// The buttons under the frames, in the order of odds_button.
extern const std::array<const char*, 6> kOddsButtons;
namespace odds_button {
inline constexpr int PrintPreview = 0, QuinellaOrder = 1, ExactaOrder = 2, Download = 3, ClearMarks = 4, AddBets = 5;
}
inline constexpr const char* kMultiFrame = "マルチオッズ";
inline constexpr const char* kOddsTimeFrame = "オッズ読込時間指定";
inline constexpr const char* kAxisFrame = "３連複・３連単　軸指定";
inline constexpr const char* kRaceChoiceFrame = "レース選択";
// The first message line at start: a hint on the odds-gap values.
inline constexpr const char* kGapHint = "オッズページにて断層値表示";
// The help text on the tab "開催", one item a line.
extern const char* const kOddsHelp;
// The menus of the matrix views, in matrix type order (bracket quinella, quinella ... trifecta).
extern const std::array<const char*, 6> kViewMenus;
// The favourites menu and its items ("-" the separator).
inline constexpr const char* kFavouritesMenu = "注目馬(&C)";
extern const std::array<const char*, 4> kFavouritesItems;
namespace favourites_item {
inline constexpr int Add = 0, Search = 1, Delete = 3;
}

// The right pane's tabs, in kOddsRightTabs order.
namespace right_tab {
inline constexpr int Card = 0, Quinella = 1, Wide = 2, Exacta = 3, Trio = 4, Trifecta = 5, MultiPairs = 6,
                     MultiTriples = 7, PairOrder = 8, TripleOrder = 9, BracketQuinella = 10, Jockey = 11, Trainer = 12,
                     DataMiningTimes = 13, Prize = 14, Newspaper = 15, Pedigree = 16, Movement = 17;
}
// The left pane's tabs, in kOddsLeftTabs order.
namespace left_tab {
inline constexpr int Meetings = 0, Races = 1, WinPlace = 2, Ranks = 3, Payouts = 4, Tickets = 5, Favourites = 6,
                     Jockeys = 7, Trainers = 8, Silks = 9, DataMining = 10;
}
// The viewer's grids a tab shows, in the order the tab lays them out (none on the other tabs).
std::vector<ViewerGrid> LeftTabGrids(int tab);
std::vector<ViewerGrid> RightTabGrids(int tab);
// The right tab that shows the matrix of a view menu (matrix type 0 to 5).
int ViewMenuTab(int type);

// ---- lists ----
// The lists of the race numbers under "レース選択" and of the months on the tab "開催" (the odds
// time's lists are in config/odds_time.h).
std::vector<std::string> RaceNumberList();  // "01R" to "12R"
std::vector<std::string> MeetingMonths();   // "全月", "01月分" to "12月分"

// The year on the tab "開催" stepped by delta (its ▲▼ buttons): the year text (half-width digits)
// plus delta; a text that is no number starts from thisYear.
std::string StepYear(const std::string& text, int delta, int thisYear);

// ---- meeting days and races ----
// The meeting days (yyyymmdd) stored for a year and a month ("00" the whole year, else "01" to
// "12"), newest first: the day folders that hold a race file of a JRA venue. Nothing (the list
// keeps what it shows) when the year is not a year from 1985 on or the month is not one of those.
// progress hears "RA" & each folder's name as it is looked at.
std::optional<std::vector<std::string>> ListMeetings(const Settings& settings, const std::string& year,
                                                     const std::string& month, EventPump* pump = nullptr,
                                                     const std::function<void(const std::string&)>& progress = {});

// The race list of the selected day (left tab "レース"): "馬場", "Ｒ", "条件", "特別", "頭数", "距離", "発走",
// "開催日", "ファイル".
enum OddsRaceColumn {
  kRaceVenue,
  kRaceNumber,
  kRaceClass,
  kRaceName,
  kRaceTosu,
  kRaceDistance,
  kRaceStart,
  kRaceDate,
  kRaceKey
};
ListModel OddsRaceList();
// The races of date (yyyymmdd) stored for JRA venues, by race key; an empty list for a date that is
// none.
ListModel DayRaces(const Settings& settings, const std::string& date);
// The venues under "レース選択": venue & date of each run of rows with the same venue and date.
std::vector<std::string> DayVenues(const ListModel& races);
// The row of the race of a venue ("東京20230826") and race number ("11R") as "レース選択" lists
// them; -1 when none.
int FindRace(const ListModel& races, const std::string& venueDate, const std::string& raceText);
// The race of a row of the race list; none for a row that is not there or names no race.
std::optional<RaceKey> RaceOfRow(const ListModel& races, int row);

// ---- settings ----
// The window's own settings: its place (config/window_place.h) and the matrix views ([Odds Viewer],
// config/ini_keys.h). An index past its list reads as the list's last entry. The odds reading time
// is the program's (Settings::oddsTime): the window starts from it and hands its choice back.
struct OddsWindowSettings {
  WindowPlace place;
  std::array<int16_t, 6> viewIndex{};
};
OddsWindowSettings LoadOddsWindowSettings(const std::filesystem::path& iniPath);
// place: false when the window is not in its normal state (its place is then not written). The odds
// reading time is written with the window's settings.
void SaveOddsWindowSettings(const std::filesystem::path& iniPath, const OddsWindowSettings& s, bool place,
                            const OddsTimeChoice& oddsTime);

// The window's smallest normal size, twips.
inline constexpr int kOddsMinWidth = 12000, kOddsMinHeight = 9090;

// ---- download ----
// "ダウンロード": the realtime data of the loaded race (0B30 with its race key, then 0B11 to 0B14 with
// its date) through the form, then the race loaded again, its marks kept. A failure stays on show in
// the form's first message line (and what was asked for in the second); otherwise both are emptied.
// Refused, with the reason in the first line, when no race is loaded or another download runs.
// False when refused or when a download failed.
// timeSeries ("時系列オッズ"): the time series of the race's win, place and quinella odds (0B41, 0B42)
// as well, right after 0B30, so that the odds series holds the snapshots announced before.
bool DownloadRaceOdds(const AppContext& app, OddsViewer& viewer, DownloadForm& form, bool timeSeries = false);
inline constexpr const char* kTimeSeriesChoice = "時系列オッズ";
inline constexpr const char* kNoRaceText = "レースが選択されていません";
// A refusal of "ダウンロード" lives until the state it describes changes: the message lines are
// emptied when the first still reads kNoRaceText with a race loaded, or kDownloadBusyText with no
// download running. True when they were.
bool ExpireRefusal(DownloadForm& form, bool raceLoaded);

}  // namespace harbrook
