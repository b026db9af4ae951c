#pragma once
// The left pane's odds tables, built together: the win/place table (left tab "オッズ": win and place
// odds, the odds gaps after each horse in the three orders, popularities, finish and the mark
// columns "1着", "2着", "3着"), the ranks per bet type (left tab "人気") and the payouts (left tab
// "成績"). Without win odds the win/place table lists the runners with empty odds cells, so that
// marks can be set, and the other two stay empty.
#include "oddsviewer/loaded_race.h"
#include "oddsviewer/viewer_grids.h"

namespace harbrook {

class WinPlaceTables : public TableFamily {
 public:
  // The mark columns of the win/place table: ◎ "1着", ○ "2着", △ "3着".
  static constexpr int kFirstMarkCol = 2, kLastMarkCol = 4;

  explicit WinPlaceTables(const LoadedRace& race);
  Grid* Find(ViewerGrid grid, bool build) override;
  void Clear() override;

  // The horse number a data row of the win/place table shows, whatever order a header click left
  // the rows in (0 when it shows none); -1 for a row outside the data rows.
  int HorseNumberOnRow(int row);
  // Shows or empties mark column col (0 ◎, 1 ○, 2 △) on the horse's row.
  void ShowMark(int col, int horse, bool on);
  // "◎○△クリア": every mark cell emptied.
  void ClearMarkCells();

 private:
  void Build();
  void BuildWinPlace();
  void BuildRunners();  // the runners alone, for a race without odds
  void BuildRanks();
  void BuildPayouts();

  const LoadedRace& race_;
  Grid winPlace_, ranks_, payouts_;
  bool built_ = false;
};

}  // namespace harbrook
