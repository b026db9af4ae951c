#pragma once
// The odds viewer window's own logic, around the race that OddsViewer holds: its captions and list
// texts, the meeting days stored in the race folder, the races and venues of a day, the settings it
// keeps, and its "ダウンロード" of the selected race's realtime data.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/app_context.h"
#include "config/window_place.h"
#include "jvlink/download_form.h"
#include "oddsviewer/odds_viewer.h"
#include "platform/event_pump.h"
#include "tables/list_model.h"

namespace harbrook {

// ---- captions ----
inline constexpr const char* kOddsCaption = "オッズビュア";
extern const std::array<const char*, 11> kOddsLeftTabs;   // SSTab1
extern const std::array<const char*, 17> kOddsRightTabs;  // SSTab2
extern const std::array<const char*, 4> kMultiModes;      // Option1(0..3)
extern const std::array<const char*, 3> kOddsTimes;       // Option2(0..2)
extern const std::array<const char*, 6> kOddsCommands;    // Command1(0..5)
inline constexpr const char* kFrame1 = "マルチオッズ";
inline constexpr const char* kFrame2 = "オッズ読込時間指定";
inline constexpr const char* kFrame3 = "３連複・３連単　軸指定";
inline constexpr const char* kFrame4 = "レース選択";
inline constexpr const char* kLabelJV0Start = "オッズページにて断層値表示";
// Label1 on the tab "開催", one item a line.
extern const char* const kOddsLabel1;
// The menus of the matrix views, in ViewIndex order (bracket quinella, quinella ... trifecta).
extern const std::array<const char*, 6> kViewMenus;
// The favourites menu MENU_C and its items MENU_C1(0..3) ("-" the separator).
inline constexpr const char* kFavouritesMenu = "注目馬(&C)";
extern const std::array<const char*, 4> kFavouritesItems;

// The right pane's tabs the window switches to.
namespace right_tab {
inline constexpr int Card = 0, Multi = 6, Ninki = 8, WakuRen = 10, Jockey = 11, Trainer = 12;
}
// The left pane's tabs the window switches to.
namespace left_tab {
inline constexpr int Meetings = 0, Races = 1, Odds = 2, Tickets = 5, Favourites = 6, Jockeys = 7, Trainers = 8;
}
// The right tab that shows the matrix of a view menu (type 0 bracket quinella, 1 to 5 the kinds).
int ViewMenuTab(int type);

// The race card's columns a double click opens a person from.
inline constexpr int kCardJockeyCol = 15, kCardTrainerCol = 18;

// ---- lists ----
std::vector<std::string> RaceNumberList();  // List2: "01R" to "12R"
std::vector<std::string> MeetingMonths();   // Combo6: "全月", "01月分" to "12月分"

// UpDown1: the year text (half-width digits) stepped by delta; a text that is no number starts from
// thisYear.
std::string StepYear(const std::string& text, int delta, int thisYear);

// ---- meeting days and races ----
// The meeting days (yyyymmdd) stored for a year and a month ("00" the whole year, else "01" to
// "12"), newest first: the day folders that hold a race file of a JRA venue. Nothing (the list
// keeps what it shows) when the year is not a year from 1985 on or the month is not one of those.
// progress hears "RA" & each folder's name as it is looked at.
std::optional<std::vector<std::string>> ListMeetings(const Settings& settings, const std::string& year,
                                                     const std::string& month, EventPump* pump = nullptr,
                                                     const std::function<void(const std::string&)>& progress = {});

// ListView2, the races of the selected day: "馬場", "Ｒ", "条件", "特別", "頭数", "距離", "発走",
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
// List1: venue & date of each run of rows with the same venue and date.
std::vector<std::string> DayVenues(const ListModel& races);
// The row of the race with List1 text venueDate and List2 text raceText ("11R"); -1 when none.
int FindRace(const ListModel& races, const std::string& venueDate, const std::string& raceText);

// ---- settings ----
// The window's own settings: its place (config/window_place.h) and the matrix views ([Odds Viewer],
// config/ini_keys.h). An index past its list reads as the list's last entry. The odds reading time
// is the program's (Settings::oddsTime): the window starts from it and hands its choice back.
struct OddsWindowSettings {
  WindowPlace place;
  std::array<int16_t, 6> viewIndex{};
};
OddsWindowSettings OddsWindow_Load(const std::filesystem::path& iniPath);
// place: false when the window is not in its normal state (its place is then not written). The odds
// reading time is written with the window's settings.
void OddsWindow_Save(const std::filesystem::path& iniPath, const OddsWindowSettings& s, bool place,
                     const OddsTimeChoice& oddsTime);

// The window's smallest normal size, twips.
inline constexpr int kOddsMinWidth = 12000, kOddsMinHeight = 9090;

// ---- download ----
// "ダウンロード": the realtime data of the loaded race (0B30 with its race key, then 0B11 to 0B14 with
// its date) through the form, then the race loaded and shown again, its marks kept. A failure stays
// on show in LabelJV(0) (and what was asked for in LabelJV(1)); otherwise both are emptied. Refused,
// with the reason in LabelJV(0), when no race is loaded or another download runs. False when refused
// or when a download failed.
bool Odds_Download(const AppContext& app, OddsViewer& viewer, DownloadForm& form);
inline constexpr const char* kNoRaceText = "レースが選択されていません";

}  // namespace harbrook
