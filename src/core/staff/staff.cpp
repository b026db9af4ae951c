/*
 * Builds a table of one race day's runners from the stored runner records and fills four grids
 * from it: the jockey and trainer day lists, and one person's rides. Rows start at 1, and count_
 * is the table size less one. Builds and searches call Yield, which lets window events run and so
 * can call back into this class. busy_ and pendingDay_ stop a second build or search from starting
 * over a running one: a day asked for meanwhile is built afterwards, while a show or search is
 * refused.
 */
#include "staff/staff.h"

#include <filesystem>
#include <vector>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/narrow.h"
#include "codes/number.h"
#include "codes/race_key.h"
#include "jvdata/record_file.h"
#include "readers/notice.h"
#include "readers/runner.h"
#include "store/store_paths.h"

namespace harbrook {

namespace {

namespace fs = std::filesystem;
namespace f = day_field;

constexpr Align L = Align::Left, C = Align::Centre;

// Cell background of the horse name and the finishing position, by the finishing position.
std::optional<Rgb> PositionColour(const std::string& position) {
  if (position == "1") return 0xFFC0C0;
  if (position == "2") return 0x80FFFF;
  if (position == "3") return 0xFFFF80;
  return std::nullopt;
}

struct DetailColumn {
  const char* header;
  int width;
  Align align;
  int field;   // 0: the jockey's list shows field Chok, the trainer's list field Kisi
  bool small;  // 9 points
};

// One entry per detail column in display order. field indexes a day_field row, and the single
// entry with field 0 takes the other person's name.
constexpr DetailColumn kDetail[20] = {
    {"馬場", 700, C, f::Baba, false},
    {"Ｒ", 400, C, f::Race, false},
    {"枠", 500, C, f::Wak, false},
    {"馬", 500, C, f::Uma, false},
    {"馬名", 1800, L, f::Bamei, true},
    {"斤量", 600, C, f::Futan, false},
    {"", 1200, L, 0, true},
    {"見習", 500, C, f::Minarai, true},
    {"性年", 600, C, f::SexAge, false},
    {"毛色", 600, C, f::Keiro, true},
    {"所属", 500, C, f::Tozai, true},
    {"B", 400, C, f::Blinker, false},
    {"脚質", 500, C, f::Kyakusitu, true},
    {"DM", 400, C, f::DataMiningRank, false},
    {"人気", 500, C, f::Ninki, false},
    {"確定", 500, C, f::Kakutei, false},
    {"入線", 500, C, f::Nyusen, false},
    {"Time", 800, C, f::Time, false},
    {"着差", 700, C, f::TimeDiff, false},
    {"１(２)馬", 1800, L, f::WinName, true},
};
// Indexes into kDetail for the horse name, the confirmed position and the other-person column,
// which must stay in step with that table.
constexpr int kNameColumn = 4, kPositionColumn = 15, kOtherNameColumn = 6;

void Prepare(Grid& g, const std::vector<ColumnSpec>& specs) {
  // One row only, the header, which fixedRows keeps fixed.
  g.Clear(1, static_cast<int>(specs.size()));
  g.fontName = "ＭＳ ゴシック";
  g.fontSize = 10.5;
  g.headerFontSize = 10;
  g.selectionColour = 0x0000FF;
  g.fixedRows = 1;
  g.fixedCols = 0;
  g.SetHeader(specs);
  for (int c = 0; c < g.Cols(); ++c) g.Column(c).valign = VAlign::Bottom;
  g.currentRow = g.currentCol = 0;
}

std::vector<ColumnSpec> DayColumns(const char* person, const char* third) {
  return {{"No", 600, C}, {person, 1200, L}, {"出走", 500, C}, {third, 500, C}, {"コード", 800, C}};
}

std::vector<ColumnSpec> DetailColumns(const char* otherPerson) {
  std::vector<ColumnSpec> specs;
  for (const DetailColumn& d : kDetail) specs.push_back({d.header, d.width, d.align});
  // Puts the other person's title over the blank header of column 6.
  specs[kOtherNameColumn].header = otherPerson;
  return specs;
}

// Restores the detail list's header (a search writes a name over "馬名") and empties its rows.
void ClearDetail(Grid& g) {
  g.ClearData();
  g.SetText(0, kNameColumn, kDetail[kNameColumn].header);
  g.currentRow = g.currentCol = 0;
}

// Clears busy when a build or search ends, however it ends.
struct BusyScope {
  bool& busy;
  explicit BusyScope(bool& b) : busy(b) { busy = true; }
  // Resetting in the destructor clears busy on every way out of the scope, an exception included.
  ~BusyScope() { busy = false; }
};

}  // namespace

Staff::Staff(const Settings& settings, EventPump* pump) : settings_(settings), pump_(pump), table_(1) { LayOutGrids(); }

void Staff::LayOutGrids() {
  Prepare(DayList(Person::Jockey), DayColumns("騎手", "見習"));
  Prepare(DayList(Person::Trainer), DayColumns("調教師", "所属"));
  Prepare(Rides(Person::Jockey), DetailColumns("調教師"));
  Prepare(Rides(Person::Trainer), DetailColumns("騎手"));
}

void Staff::Yield() {
  if (pump_) pump_->ProcessEvents();
}

bool Staff::SelectDay(const std::string& date) {
  // Reached again when a yield inside a running build or search selects a day. Only the latest
  // date is kept.
  if (busy_) {
    pendingDay_ = date;
    return false;
  }
  {
    BusyScope scope(busy_);
    Build(date);
  }
  // Runs after the scope has cleared busy_, so a queued day can start.
  RunPending();
  return true;
}

void Staff::RunPending() {
  // Loops because a queued build may itself queue another day while it yields.
  while (pendingDay_ && !busy_) {
    const std::string date = *pendingDay_;
    // Cleared before the build, so a date queued during this build is kept for the next pass.
    pendingDay_.reset();
    BusyScope scope(busy_);
    Build(date);
  }
}

void Staff::Build(const std::string& date) {
  // The table is built aside and taken whole, and the grids change only at the end: nothing shown
  // while the build yields is ever half built.
  SortTextTable table(1);

  const StorePaths store(settings_);
  SortTextList paths(1);
  if (const std::optional<Date> day = ParseDateKey(date))
    for (const fs::path& file : store.DayFiles(StoreTree::Race, *day, "SE")) paths.push_back(file.string());
  // paths starts with one entry, so files counts only the day's files. It is 0 when the date does
  // not parse or there are no SE files.
  const int files = static_cast<int>(paths.size()) - 1;
  if (files == 0) {
    // No runner of that day: no list may go on showing another day's people.
    table_ = std::move(table);
    count_ = 0;
    DayList(Person::Jockey).ClearData();
    DayList(Person::Trainer).ClearData();
    ClearDetail(Rides(Person::Jockey));
    ClearDetail(Rides(Person::Trainer));
    return;
  }

  for (int i = 1; i <= files; ++i) {
    // Yields before every file. Calls made meanwhile see busy_ set.
    Yield();
    vSei sei(settings_);
    sei.Jv_Open_Loop(paths[static_cast<size_t>(i)]);
    // A file that fails to open adds no row.
    if (!sei.File()) continue;
    // kCount + 1 entries so day_field values index directly. Fields 0 and 3 stay empty.
    std::vector<std::string> row(f::kCount + 1);
    row[f::Baba] = sei.Baba();
    // Goes through ParseInt, so a padded race number such as "05" is shown as "5".
    row[f::Race] = std::to_string(ParseInt(sei.Race()));
    row[f::Chok] = sei.Chok();
    row[f::Wak] = sei.Wak();
    row[f::Uma] = sei.Uma();
    row[f::Bamei] = sei.Bamei();
    row[f::Futan] = sei.Futan();
    row[f::Kisi] = sei.Kisi();
    row[f::Minarai] = sei.Minarai();
    row[f::SexAge] = sei.Sex() + sei.Age();
    row[f::Keiro] = sei.Keiro();
    row[f::Tozai] = sei.Tozai();
    row[f::Blinker] = sei.Blinker();
    row[f::KisiCode] = sei.KisiCode();
    // Result fields come only from a data file. Without one they stay empty, and a jockey change
    // may replace the jockey fields.
    if (sei.DataFile()) {
      row[f::Kyakusitu] = sei.Kyakusitu();
      row[f::DataMiningRank] = sei.DataMiningRank();
      row[f::Ninki] = sei.Ninki();
      row[f::Kakutei] = sei.ChakuKakutei();
      row[f::Nyusen] = sei.ChakuNyusen();
      row[f::Time] = sei.Time();
      row[f::TimeDiff] = sei.TimeDiff();
      row[f::WinName] = TrimBlanks(sei.ChakuWinName(1));
    } else if (const std::optional<RaceKey> key = RaceKey::ParseShort(sei.DateBabaRace())) {
      // Not run yet: a jockey change announced on the day rides instead.
      vJokey jc;
      // The jockey-change notice is looked up by the race key and the horse number.
      jc.Jv_Open(store.RunnerFile(StoreTree::Realtime, "JC", *key, ParseInt(sei.Uma())).Path());
      if (jc.File()) {
        row[f::Futan] = jc.Futan();
        row[f::Kisi] = jc.Kisi();
        row[f::Minarai] = jc.Minarai();
        row[f::KisiCode] = jc.KisiCode();
      }
    }
    // The sort key for venue, then race. Race is used here as read, not parsed.
    row[f::BabaRace] = sei.BabaNo() + sei.Race();
    row[f::ChokCode] = sei.ChokCode();
    table.push_back(std::move(row));
  }
  table_ = std::move(table);
  count_ = static_cast<int>(table_.size()) - 1;
  ClearDetail(Rides(Person::Jockey));
  ClearDetail(Rides(Person::Trainer));

  // Each day list needs the table sorted by its own code so that one person's rows are adjacent.
  Sort().Sort_Min_Preserve_Text(table_, count_, f::KisiCode, f::kCount);
  FillDayList(DayList(Person::Jockey), f::KisiCode, f::Kisi, f::Minarai);
  Sort().Sort_Min_Preserve_Text(table_, count_, f::ChokCode, f::kCount);
  FillDayList(DayList(Person::Trainer), f::ChokCode, f::Chok, f::Tozai);
  // The order every search walks: venue, then race.
  Sort().Sort_Min_Preserve_Text(table_, count_, f::BabaRace, f::kCount);
}

// The table is sorted by the person's code, so one person's rows are adjacent and make one list
// row. They are matched by code: a jockey change gives the jockey's full name where the runner
// records hold the short one, and the same person must not be listed twice.
void Staff::FillDayList(Grid& g, int codeField, int nameField, int thirdField) {
  g.ClearData();
  int row = 0;
  for (int i = 1; i <= count_; ++i) {
    const auto& t = table_[static_cast<size_t>(i)];
    const auto& before = table_[static_cast<size_t>(i - 1)];
    // A row without a code is matched by name instead.
    const int same = t[codeField].empty() ? nameField : codeField;
    // Row 1 has no row before it to match, so it always starts a list row.
    if (i > 1 && t[same] == before[same]) {
      // The same person again: adds one to the rides in column 2.
      g.SetText(row, 2, std::to_string(ParseInt(g.Text(row, 2)) + 1));
      continue;
    }
    // The number is the row count before the add, header included, so the first person is numbered
    // 1.
    row = g.AddRow({std::to_string(g.Rows()), t[nameField], "1", t[thirdField], t[codeField]});
    g.At(row, 1).size = 9;
    g.At(row, 3).size = 9;
  }
  g.currentRow = g.currentCol = 0;
}

bool Staff::ShowJockey(const std::string& code, const std::string& raceDate) {
  if (busy_) return false;
  FillRides(Rides(Person::Jockey), f::KisiCode, f::Kisi, f::Chok, code, raceDate);
  return true;
}

bool Staff::ShowTrainer(const std::string& code, const std::string& raceDate) {
  if (busy_) return false;
  FillRides(Rides(Person::Trainer), f::ChokCode, f::Chok, f::Kisi, code, raceDate);
  return true;
}

void Staff::FillRides(Grid& g, int codeField, int nameField, int otherNameField, const std::string& code,
                      const std::string& raceDate) {
  // An empty table is first built for the race's date. The callers have already checked busy_, so
  // this build runs.
  if (count_ == 0) SelectDay(raceDate);
  ClearDetail(g);
  std::string name;
  bool found = false;
  for (int i = 1; i <= count_; ++i) {
    const auto& t = table_[static_cast<size_t>(i)];
    if (t[codeField] != code) continue;
    // The header name comes from the first matching row.
    if (!found) name = t[nameField];
    found = true;
    std::vector<std::string> cells;
    for (const DetailColumn& d : kDetail) cells.push_back(t[d.field == 0 ? otherNameField : d.field]);
    const int row = g.AddRow(cells);
    for (int c = 0; c < 20; ++c)
      if (kDetail[c].small) g.At(row, c).size = 9;
    // Only positions 1, 2 and 3 colour the name and position cells.
    if (auto colour = PositionColour(t[f::Kakutei])) {
      g.SetBack(row, kNameColumn, *colour);
      g.SetBack(row, kPositionColumn, *colour);
    }
  }
  // Left empty when no row matched the code.
  g.SetText(0, kNameColumn, name);
  g.currentRow = g.currentCol = 0;
}

std::string Staff::FindHorse(const std::string& name, const std::string& raceDate,
                             const std::function<void(const std::string&)>& showText) {
  if (busy_) return "";
  // Happens before busy_ is set, so the table is built by the time the walk starts.
  if (count_ == 0) SelectDay(raceDate);
  std::string text = kNotRunning;
  {
    BusyScope scope(busy_);
    if (showText) showText(kSearching);
    // Widened so a half-width name matches the full-width name stored in Bamei.
    const std::string wanted = WidenText(name);
    for (int i = 1; i <= count_; ++i) {
      // A day selected during this yield is queued and built after the search, by RunPending.
      Yield();
      const auto& t = table_[static_cast<size_t>(i)];
      if (t[f::Bamei] != wanted) continue;
      text = t[f::Baba] + t[f::Race] + "R " + t[f::Wak] + "枠 " + t[f::Uma] + "番 " + t[f::Kisi] + " " + t[f::SexAge] +
             " （" + t[f::Kakutei] + "着" + t[f::Ninki] + "人）";
      // Only the first runner in venue-then-race order is reported.
      break;
    }
  }
  RunPending();
  return text;
}

}  // namespace harbrook
