#pragma once
// Odds movement: how a race's odds moved through the day, read from its odds series (the ".odz"
// snapshots of the realtime tree) and the final odds beside the race data. One line a horse (win,
// place low or high odds) or a pair with an axis horse (quinella), one point a readable snapshot,
// and the table of moves worth a look. The odds viewer's chart draws it and jvtool chart prints
// it; nothing here writes to the store.
//
// What cannot be read is skipped and counted: a line that is no whole record (a truncated last
// record), a snapshot whose announcement time is damaged, a second snapshot of the same time (the
// later in the file counts). Of the final odds the latest stage stands (the confirmed odds after
// the final ones); an earlier stage is no fault and is not counted. An odds text that is not a
// positive number ("****", "----", blanks, "0000" of a scratched horse) gives no point, so a
// scratched horse's line ends where it was scratched and no point is ever at 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codes/race_key.h"
#include "config/ini_keys.h"
#include "config/settings.h"
#include "tables/grid.h"

namespace harbrook {

enum class MovementKind { Win, PlaceLow, PlaceHigh, Quinella };

// "win", "place" (low), "placehigh", "quinella"; nothing for another text.
std::optional<MovementKind> MovementKindNamed(std::string_view name);
// The odds a kind shows, as the chart's axis names them: "単勝", "複勝(下限)", "複勝(上限)", "馬連".
std::string MovementKindWord(MovementKind kind);

struct MovementPoint {
  int snapshot = 0;  // index into OddsMovement::snapshots
  int odds = 0;      // tenths, always > 0
  int rank = 0;      // popularity as announced; 0 when it was not given
};

struct MovementLine {
  std::string label;  // the horse number, or the pair "3-7"
  int horse = 0;      // the horse (win, place), or the axis's partner (quinella)
  std::vector<MovementPoint> points;
};

struct MovementSnapshot {
  int minute = 0;             // minutes from the race day's 0:00 (the day before is negative)
  bool final = false;         // the final odds (a later stage than the interim snapshots)
  std::string Label() const;  // "MM/DD hh:mm" of the race day's calendar; "final" for the final odds
  Date day;                   // the calendar day of the snapshot
};

struct OddsMovement {
  MovementKind kind = MovementKind::Win;
  int axis = 0;                             // quinella: the axis horse (0: every pair)
  int runners = 0;                          // registered runners, as the snapshots give them
  Date day;                                 // the race day: minutes count from its 0:00
  std::vector<MovementSnapshot> snapshots;  // in time order
  std::vector<MovementLine> lines;
  int skipped = 0;                // snapshots (or lines of the series) that could not be read
  std::optional<int> postMinute;  // the start time, when the race record gives it
  bool Empty() const { return snapshots.empty(); }
};

// Builds the movement from the series file's bytes and the race tree's final odds record (empty:
// none). The record type is that of the kind (O1, or O2 for quinella). postTime is the start time
// as hhmm or hh:mm (empty or unreadable: not known); the final odds stand at the start time, or just
// after the last snapshot when it is not known.
OddsMovement BuildOddsMovement(const RaceKey& key, MovementKind kind, int axis, std::string_view seriesBytes,
                               std::string_view finalRecord, std::string_view postTime);

// Reads the race's series and final odds through the store paths, and its start time from the race
// record.
OddsMovement LoadOddsMovement(const Settings& settings, const RaceKey& key, MovementKind kind, int axis);

// The chosen time as minutes of the race day: hh:mm or YYYYMMDDhhmm (the odds-time choice's
// request); nothing for empty or unreadable text.
std::optional<int> MovementMinute(const RaceKey& key, std::string_view time);

// One line's moves up to the chosen time: the first, lowest and latest odds, the change over the
// last 30 and 10 minutes (percent of the odds then) and the sharp-drop mark.
struct Move {
  std::string label;
  int first = 0, lowest = 0, latest = 0;  // tenths; 0 when the line has no point up to the time
  std::optional<int> change30, change10;  // percent, negative when the odds fell
  bool sharpDrop = false;
};

// at: minutes of the race day (nothing: the last snapshot). A sharp drop is a fall to the latest
// odds by at least dropPercent of the highest odds within the last 30 minutes (the odds standing
// 30 minutes before included).
std::vector<Move> MovesWorthALook(const OddsMovement& movement, std::optional<int> at, int dropPercent);

// The same as a table: "馬番" (or "組番"), "最初", "最低", "最新", "30分", "10分", "急落".
Grid MovesGrid(const std::vector<Move>& moves, MovementKind kind);

// The series as text rows: a header ("time", then each line's label), then one row a snapshot with
// the odds (or the rank) of each line, empty where a line has no point.
std::vector<std::vector<std::string>> MovementRows(const OddsMovement& movement, bool rank);

// Odds in tenths as text ("12.3").
std::string TenthsText(int tenths);

// Where a chart draws a point: at its odds (12.3 for 123 tenths) or at its popularity rank; 0 when
// it has none to draw.
double ChartValue(const MovementPoint& point, bool rank);
// The point drawn nth (0-based; points without a value are not drawn) of line i, told as hovering it
// tells it: "4  08/25 20:00  5.8倍", "最終" for the final odds, "3番人気" by rank. Empty when there is
// no such point.
std::string DrawnPointText(const OddsMovement& movement, size_t i, size_t nth, bool rank);

// What a chart of the movement shows, for its title: "単勝", "複勝(下限)", "馬連 軸5", "馬連 全組", with
// " 人気順" when ranks are drawn.
std::string MovementCaption(const OddsMovement& movement, bool rank);

// The sharp-drop threshold in percent (ini::kSharpDrop): 1 to 99, else a third (33).
int SharpDropPercent(const SettingsFile& file);

}  // namespace harbrook
