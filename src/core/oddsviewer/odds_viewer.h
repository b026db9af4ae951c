#pragma once
// The odds viewer: the loaded race (LoadedRace) and its tables, one object per pane or table
// family, each owning its grids and options. The viewer window and `jvtool viewer` drive the same
// objects; a window only shows what they hold.
//
// Every grid shows the loaded race from the first time it is asked for after a load (GridOf): a
// window asks for the grids of the tabs it shows (the print preview prints one of them), `jvtool
// viewer` for the one it prints. A load empties the grids; none is built before it is asked for.
//
// How a window uses it:
//   construction               every grid's header row and layout (no race)
//   Race().SetOddsTime(t), Matrices().SetViews(v)
//                              from the settings file at window load; the odds time applies from
//                              the next load, the views from the next build of a matrix
//   ResetRace()                a meeting day was selected: no race, every table empty
//   SelectRace(key)            a race was selected: loaded, marks cleared; then GridOf for the
//                              grids of the tabs on show
//   ReloadRace()               after a download: the same race again, marks kept
//   GridOf(grid)               a tab brought to front: its grids (built when not yet)
//   Combinations().ChooseMode(i)  a choice in the frame "マルチオッズ"
//   ToggleMark(row, col)       a click in the win/place table's columns "1着" to "3着" (rebuilds the
//                              multi-odds)
//   WinPlace().ClearMarkCells()   "◎○△クリア": empties the mark cells, the marks themselves stay
//   FlowFromRow(row)           a double click on a row of the win/place table
//   Combinations().BuildPairOrder(k), BuildTripleOrder(k)   "馬複人気" (Unordered), "馬単人気" (Ordered)
//   Matrices().ChooseView(type, i)   a matrix menu (type 0 bracket quinella, 1 to 5 quinella ... trifecta)
//   Matrices().ChooseAxis(type, i)   a horse chosen in the trio (4) or trifecta (5) axis list
//   SortByHeader(grid, col)    a click on a header cell of a grid that sorts
//   ClickPick(grid, row, col)  a click that picks a bet (cyan) where that grid takes picks
// What it shows besides the grids: Race().Caption(), Race().StatusPanel(1..7), the axis lists of
// Matrices(); a race load also sets the print title of the settings record it was given.
// Every action rebuilds what it changes in full; a window redraws the grids it names.
#include <memory>
#include <string>
#include <vector>

#include "config/settings.h"
#include "oddsviewer/combination_tables.h"
#include "oddsviewer/data_mining.h"
#include "oddsviewer/loaded_race.h"
#include "oddsviewer/matrices.h"
#include "oddsviewer/prize_tables.h"
#include "oddsviewer/race_card.h"
#include "oddsviewer/viewer_grids.h"
#include "oddsviewer/win_place.h"

namespace harbrook {

class OddsViewer {
 public:
  explicit OddsViewer(Settings& settings);
  OddsViewer(const OddsViewer&) = delete;
  OddsViewer& operator=(const OddsViewer&) = delete;

  // ---- the race ----
  // No race: every table empty (a meeting day was chosen).
  void ResetRace();
  // Loads the race with this key and clears the marks.
  void SelectRace(const RaceKey& key);
  // The selected race loaded again; the marks stay.
  void ReloadRace();
  bool Loaded() const { return race_.Loaded(); }
  LoadedRace& Race() { return race_; }
  const LoadedRace& Race() const { return race_; }

  // ---- the panes and table families ----
  RaceCardTable& Card() { return card_; }
  WinPlaceTables& WinPlace() { return winPlace_; }
  CombinationTables& Combinations() { return combinations_; }
  MatrixTables& Matrices() { return matrices_; }
  DataMiningTables& DataMining() { return dataMining_; }
  SilksTable& Silks() { return silks_; }
  PrizeTables& Prize() { return prize_; }

  // ---- the grids by name ----
  // The grid, showing the loaded race (built now when it is not yet).
  Grid& GridOf(ViewerGrid grid);
  // The grid as it stands, not built: one not asked for since the load is empty (and holds no
  // picks).
  Grid& GridAsIs(ViewerGrid grid);
  // Ascending sort on a header click, for the grids whose header sorts; false for the others.
  bool SortByHeader(ViewerGrid grid, int col);
  static bool HeaderSorts(ViewerGrid grid);
  // Toggles a bet pick where the grid takes picks (odds cells of data rows); false elsewhere.
  bool ClickPick(ViewerGrid grid, int row, int col);

  // ---- the marks, shown in the win/place table and used by the multi-odds ----
  // A click in the win/place table: columns "1着" to "3着" of a data row toggle that mark of the
  // row's horse and rebuild the multi-odds. False when the click was not on a mark cell.
  bool ToggleMark(int row, int col);
  // Sets or clears mark column col (0..2) of a horse, shown in the win/place table, and rebuilds
  // the multi-odds; what ToggleMark does for the horse's row.
  void SetMark(int col, int horse, bool on);
  // A double click on a row of the win/place table: the multi-odds of that row's horse with every
  // other.
  void FlowFromRow(int row);

 private:
  std::vector<TableFamily*> Families();
  Grid& Find(ViewerGrid grid, bool build);

  LoadedRace race_;
  RaceCardTable card_;
  WinPlaceTables winPlace_;
  CombinationTables combinations_;
  MatrixTables matrices_;
  DataMiningTables dataMining_;
  SilksTable silks_;
  PrizeTables prize_;
};

}  // namespace harbrook
