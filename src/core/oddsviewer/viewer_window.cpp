/*
 * Supplies the odds viewer window's captions, its tab-to-grid mapping, list texts, the lookups of
 * meeting days and races in the stored race folders, its ini settings and the "ダウンロード" action.
 * ListMeetings walks a year folder's day folders and asks MeetingDate of each, which reads card
 * file names through RaceOfCardFile. DayRaces fills the race list that DayVenues, FindRace and
 * RaceOfRow then read by column. DownloadRaceOdds and ExpireRefusal share the form's two message
 * lines: a refusal the first writes there is emptied by the second once its cause has gone.
 */
#include "oddsviewer/viewer_window.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/narrow.h"
#include "codes/number.h"
#include "jvdata/record_file.h"
#include "jvlink/downloads.h"
#include "platform/ini.h"
#include "readers/race.h"
#include "store/store_paths.h"

namespace harbrook {

namespace fs = std::filesystem;

const std::array<const char*, 11> kOddsLeftTabs = {"開催",   "レース", "オッズ", "人気",   "成績", "投票券",
                                                   "注目馬", "騎手",   "調教師", "勝負服", "ＤＭ"};
const std::array<const char*, 18> kOddsRightTabs = {
    "出馬表", "馬連", "ワイド", "馬単",   "３連複", "３連単",   "マルチ",   "マルチ３", "人気",
    "人気３", "枠連", "騎手",   "調教師", "ＤＭ",   "賞金予想", "仔馬News", "３代血統", "オッズ推移"};
const std::array<const char*, 4> kMultiModes = {"ボックス", "フォーメーション", "軸２頭ながし", "軸１頭ながし"};
const std::array<const char*, 3> kOddsTimes = {"最新", "指定時間", "発走前"};
const std::array<const char*, 6> kOddsButtons = {"印刷プレビュ", "馬複人気",  "馬単人気",
                                                 "ダウンロード", "◎○△クリア", "買目追加"};
const char* const kOddsHelp =
    "年度開催ページを選択\n右リストの開催日をクリック\nレース選択ページで\n表示するレースをクリック\n\n"
    "マルチオッズの表示\nオッズページ１２３着セルに\n◎○△の付いている組合せを表示\n\n"
    "オッズ読込時間\n指定されている時間のオッズを表示\n\n"
    "買い目追加\nオッズをクリックし\nセルのバックカラーを青色に\n解除するときはもう一度クリック\n\n"
    "Laurelstone （賞金ベース予想）\n本紙予想：上位４頭の組合せ６点\n穴党専科：上位２頭から下位へ８点";
const std::array<const char*, 6> kViewMenus = {"枠連(&Z)", "馬連(&U)",   "ワイド(&W)",
                                               "馬単(&S)", "３連複(&Y)", "３連単(&Q)"};
const std::array<const char*, 4> kFavouritesItems = {"追加", "検索", "-", "削除"};

// Five left tabs map to one grid each; Meetings, Races, Tickets, Favourites, Jockeys and Trainers
// fall to the default and get none.
std::vector<ViewerGrid> LeftTabGrids(int tab) {
  switch (tab) {
    case left_tab::WinPlace:
      return {ViewerGrid::WinPlace};
    case left_tab::Ranks:
      return {ViewerGrid::Ranks};
    case left_tab::Payouts:
      return {ViewerGrid::Payouts};
    case left_tab::Silks:
      return {ViewerGrid::Silks};
    case left_tab::DataMining:
      return {ViewerGrid::DataMining};
    default:
      return {};
  }
}

std::vector<ViewerGrid> RightTabGrids(int tab) {
  // Indexed by the tab number itself, so this order must match right_tab from Card (0) to
  // BracketQuinella (10).
  static const ViewerGrid kFirst[] = {ViewerGrid::Card,        ViewerGrid::Quinella,       ViewerGrid::Wide,
                                      ViewerGrid::Exacta,      ViewerGrid::Trio,           ViewerGrid::Trifecta,
                                      ViewerGrid::MultiPairs,  ViewerGrid::MultiTriples,   ViewerGrid::PairOrder,
                                      ViewerGrid::TripleOrder, ViewerGrid::BracketQuinella};
  // The bound check keeps tabs 11 and up off kFirst; of those, only DataMiningTimes and Prize show
  // grids, and Prize shows two, the ranking first.
  if (tab >= 0 && tab <= right_tab::BracketQuinella) return {kFirst[tab]};
  if (tab == right_tab::DataMiningTimes) return {ViewerGrid::DataMiningTimes};
  if (tab == right_tab::Prize) return {ViewerGrid::PrizeRanking, ViewerGrid::PrizePairs};
  return {};
}

int ViewMenuTab(int type) {
  // Any type but kBracket is taken as the tab number, held within Quinella (1) to Trifecta (5):
  // type 3 gives tab 3 (Exacta) and type 9 gives 5.
  return type == matrix::kBracket ? right_tab::BracketQuinella
                                  : std::clamp(type, right_tab::Quinella, right_tab::Trifecta);
}

namespace {

std::vector<std::string> Steps(int from, int to, int step, const char* tail = "") {
  std::vector<std::string> out;
  // Each value is padded by TwoDigits and followed by tail: Steps(1, 12, 1, "R") gives "01R" to
  // "12R".
  for (int v = from; v <= to; v += step) out.push_back(TwoDigits(v) + tail);
  return out;
}

// The race a race card file is named after: the record ID, the race key, ".txt"; none for another
// name.
std::optional<RaceKey> RaceOfCardFile(std::string_view name) {
  const std::string prefix = StorePrefix("RA"), ext = ".txt";
  // The name must be longer than prefix plus ".txt", so a name with an empty key between them is
  // refused; whatever lies between goes to RaceKey::ParseShort, which decides.
  if (name.size() <= prefix.size() + ext.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - ext.size()) != ext)
    return std::nullopt;
  return RaceKey::ParseShort(name.substr(prefix.size(), name.size() - prefix.size() - ext.size()));
}

// The race day of a day folder that holds a race card of a JRA venue (01 to 10), or empty.
std::string MeetingDate(const fs::path& folder) {
  std::error_code ec;
  // An error while listing ends the loop quietly and the folder counts as having no meeting.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<RaceKey> race = RaceOfCardFile(it->path().filename().string());
    // The first card file of venue 01 to 10 decides the date; a folder holding only other venues
    // gives empty text.
    if (race && ParseInt(race->Venue()) >= 1 && ParseInt(race->Venue()) <= 10) return race->DateKey();
  }
  return {};
}

}  // namespace

std::vector<std::string> RaceNumberList() { return Steps(1, 12, 1, "R"); }
std::vector<std::string> MeetingMonths() {
  std::vector<std::string> months = Steps(1, 12, 1, "月分");
  months.insert(months.begin(), "全月");
  return months;
}

std::string StepYear(const std::string& text, int delta, int thisYear) {
  const std::string year = TrimBlanks(NarrowText(text));
  return std::to_string(IsDigits(year) && !year.empty() ? ParseInt(year) + delta : thisYear);
}

std::optional<std::vector<std::string>> ListMeetings(const Settings& settings, const std::string& year,
                                                     const std::string& month, EventPump* pump,
                                                     const std::function<void(const std::string&)>& progress) {
  const std::string y = TrimBlanks(NarrowText(year));
  // The year must be four digits from 1985; "1984", "85" and "20x3" are refused.
  if (y.size() != 4 || !IsDigits(y) || ParseInt(y) < 1985) return std::nullopt;
  // The month needs two digits up to 12, so "00" passes (whole year) while "5" and "13" are
  // refused.
  if (month.size() != 2 || !IsDigits(month) || ParseInt(month) > 12) return std::nullopt;
  std::vector<std::string> days;
  const fs::path yearFolder = StorePaths(settings).YearFolder(StoreTree::Race, ParseInt(y));
  // A year with no folder gives an empty list rather than nothing, so the caller's list is
  // emptied.
  if (yearFolder.empty()) return days;
  // With month "00" the prefix goes unused: every subfolder is taken whatever its name.
  const std::string prefix = month == "00" ? y : y + month;
  std::vector<fs::path> folders;
  std::error_code ec;
  for (fs::directory_iterator it(yearFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code dirEc;
    if (!it->is_directory(dirEc)) continue;
    // Otherwise only eight-character names starting with year and month pass: for 2023 and "08",
    // "20230826" is kept and "20230901" skipped.
    if (month != "00" && (name.size() != 8 || name.rfind(prefix, 0) != 0)) continue;
    folders.push_back(it->path());
  }
  for (const fs::path& folder : folders) {
    // Window events run once per folder, before it is read.
    if (pump) pump->ProcessEvents();
    if (progress) progress("RA" + folder.filename().string());
    const std::string date = MeetingDate(folder);
    if (!date.empty()) days.push_back(date);
  }
  // The dates are all yyyymmdd of one length, so a descending text sort puts the newest first.
  std::sort(days.begin(), days.end(), std::greater<>());
  return days;
}

ListModel OddsRaceList() {
  const Align L = Align::Left, C = Align::Centre;
  return ListModel({{"馬場", 600, L},
                    {"Ｒ", 400, C},
                    {"条件", 800, C},
                    {"特別", 1200, L},
                    {"頭数", 600, C},
                    {"距離", 800, C},
                    {"発走", 800, C},
                    {"開催日", 1200, C},
                    {"ファイル", 1500, C}});
}

ListModel DayRaces(const Settings& settings, const std::string& date) {
  ListModel list = OddsRaceList();
  const std::optional<Date> day = ParseDateKey(date);
  // A date that does not parse, or a day with no folder, leaves only the column layout.
  if (!day) return list;
  const fs::path folder = StorePaths(settings).DayFolder(StoreTree::Race, *day);
  if (folder.empty()) return list;
  // Rows come from the files named with the race record prefix and the day's date key.
  vDen(settings).Jv_Open_ListView(folder, StorePrefix("RA") + DateKey(*day), list);
  // Every row's check box starts cleared, whatever the fill left.
  for (ListRow& row : list.Rows()) row.checked = false;
  return list;
}

std::vector<std::string> DayVenues(const ListModel& races) {
  std::vector<std::string> venues;
  for (const ListRow& row : races.Rows()) {
    std::string text = row.cells[kRaceVenue] + row.cells[kRaceDate];
    // Only neighbouring repeats are dropped: a venue and date coming back after another one is
    // listed a second time.
    if (venues.empty() || venues.back() != text) venues.push_back(std::move(text));
  }
  return venues;
}

int FindRace(const ListModel& races, const std::string& venueDate, const std::string& raceText) {
  if (venueDate.empty() || raceText.size() < 2) return -1;
  // Only the first two characters of the race text count, so "11R" looks for the number "11":
  // "東京20230826" becomes "東京2023082611".
  const std::string wanted = venueDate + raceText.substr(0, 2);
  const auto& rows = races.Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].cells[kRaceVenue] + rows[i].cells[kRaceDate] + rows[i].cells[kRaceNumber] == wanted)
      return static_cast<int>(i);
  return -1;
}

std::optional<RaceKey> RaceOfRow(const ListModel& races, int row) {
  if (row < 0 || row >= static_cast<int>(races.Rows().size())) return std::nullopt;
  return RaceKey::ParseShort(races.Rows()[static_cast<size_t>(row)].cells[kRaceKey]);
}

// ---- settings ----

OddsWindowSettings LoadOddsWindowSettings(const fs::path& iniPath) {
  const SettingsFile file = SettingsFile::Load(iniPath);
  OddsWindowSettings s;
  s.place = LoadWindowPlace(file, ini::kOddsWindow);
  // One view index is read per matrix view key, in the key list's order.
  for (size_t t = 0; t < ini::kMatrixViews.size(); ++t) s.viewIndex[t] = file.Int(ini::kMatrixViews[t]);
  return s;
}

void SaveOddsWindowSettings(const fs::path& iniPath, const OddsWindowSettings& s, bool place,
                            const OddsTimeChoice& oddsTime) {
  SettingsFile file = SettingsFile::Load(iniPath);
  // The place is written only when asked; the view indexes and the odds time always are.
  if (place) StoreWindowPlace(file, ini::kOddsWindow, s.place);
  for (size_t t = 0; t < ini::kMatrixViews.size(); ++t) file.SetInt(ini::kMatrixViews[t], s.viewIndex[t]);
  StoreOddsTime(file, oddsTime);
  file.Save();
}

// ---- download ----

bool DownloadRaceOdds(const AppContext& app, OddsViewer& viewer, DownloadForm& form, bool timeSeries) {
  // The race the loaded race card names.
  const vDen& den = viewer.Race().Readers().den;
  // The key is built from the loaded race card's date, venue number and race number; with no race
  // loaded there is none.
  const std::optional<RaceKey> key =
      viewer.Loaded() ? RaceKey::FromParts(den.xDate(), den.BabaNo(), den.Race()) : std::nullopt;
  // Having no race is checked before the busy download, so with both only kNoRaceText shows.
  const char* refusal = !key ? kNoRaceText : form.DownloadRunning() ? kDownloadBusyText : nullptr;
  if (refusal) {
    form.SetLabelJV(0, refusal);
    form.SetLabelJV(1, "");
    return false;
  }
  // Clearing first lets FirstFailure report only this run's requests.
  form.ClearFailure();
  JvODDS odds(app);
  // Each request is made whether or not the one before failed; the race key serves 0B30, 0B41 and
  // 0B42, the date serves 0B11 to 0B14.
  odds.JvOpen("0B30", key->Text(), 0, form);
  if (timeSeries)
    for (const char* dataspec : {"0B41", "0B42"}) odds.JvOpen(dataspec, key->Text(), 0, form);
  for (const char* dataspec : {"0B11", "0B12", "0B13", "0B14"}) odds.JvOpen(dataspec, key->DateKey(), 0, form);
  // The race is loaded again so that the tables read what was just stored.
  viewer.ReloadRace();
  const DownloadForm::Failure& failure = form.FirstFailure();
  form.SetLabelJV(0, failure.text);
  form.SetLabelJV(1, failure.request);
  // Success means no request left a failure text; the message lines are then both emptied.
  return failure.text.empty();
}

bool ExpireRefusal(DownloadForm& form, bool raceLoaded) {
  const std::string text = form.LabelJV(0);
  // Only the two refusal texts expire here; any other message in the first line is left as it is.
  const bool passed = (text == kNoRaceText && raceLoaded) || (text == kDownloadBusyText && !form.DownloadRunning());
  if (!passed) return false;
  form.SetLabelJV(0, "");
  form.SetLabelJV(1, "");
  return true;
}

}  // namespace harbrook
