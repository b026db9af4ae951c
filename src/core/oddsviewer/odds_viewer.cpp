/*
 * Routes every viewer action to the loaded race and its seven table families. Each race change
 * (reset, select, reload) first changes race_ and then clears every family, so a grid is rebuilt
 * only when GridOf next asks for it. Grid lookups walk the families in a fixed order and take the
 * first that owns the name. Sorts, picks and marks check the grid and cell before touching
 * anything, and a mark goes both to the win/place table and to the combination tables so the two
 * stay in step.
 */
#include "oddsviewer/odds_viewer.h"

namespace harbrook {

// Every family is built on race_, which works because race_ is declared first and members are
// initialised in declaration order.
OddsViewer::OddsViewer(Settings& settings)
    : race_(settings),
      card_(race_),
      winPlace_(race_),
      combinations_(race_),
      matrices_(race_),
      dataMining_(race_),
      silks_(race_),
      prize_(race_) {}

std::vector<TableFamily*> OddsViewer::Families() {
  return {&card_, &winPlace_, &combinations_, &matrices_, &dataMining_, &silks_, &prize_};
}

void OddsViewer::ResetRace() {
  race_.Reset();
  for (TableFamily* f : Families()) f->Clear();
}

void OddsViewer::SelectRace(const RaceKey& key) {
  race_.Load(key);
  for (TableFamily* f : Families()) f->Clear();
  // Only a new selection drops the multi-odds marks; a reload of the same race keeps them.
  combinations_.ClearMarks();
}

void OddsViewer::ReloadRace() {
  race_.Reload();
  for (TableFamily* f : Families()) f->Clear();
}

Grid& OddsViewer::Find(ViewerGrid grid, bool build) {
  for (TableFamily* f : Families())
    if (Grid* g = f->Find(grid, build)) return *g;
  // The first family that knows the name answers, and the card grid is the fallback, so a
  // reference is always returned.
  return *card_.Find(ViewerGrid::Card, build);  // every name has its family
}

Grid& OddsViewer::GridOf(ViewerGrid grid) { return Find(grid, true); }
Grid& OddsViewer::GridAsIs(ViewerGrid grid) { return Find(grid, false); }

bool OddsViewer::HeaderSorts(ViewerGrid grid) {
  switch (grid) {
    case ViewerGrid::Card:
    case ViewerGrid::MultiPairs:
    case ViewerGrid::PairOrder:
    case ViewerGrid::MultiTriples:
    case ViewerGrid::TripleOrder:
    case ViewerGrid::WinPlace:
    case ViewerGrid::Ranks:
    case ViewerGrid::Payouts:
    case ViewerGrid::PrizePairs:
      return true;
    default:
      return false;
  }
}

bool OddsViewer::SortByHeader(ViewerGrid grid, int col) {
  if (!HeaderSorts(grid)) return false;
  Grid& g = GridOf(grid);
  // A grid holding only its header row has nothing to sort.
  if (col < 0 || col >= g.Cols() || g.Rows() <= 1) return false;
  g.SortByColumn(col);
  return true;
}

bool OddsViewer::ClickPick(ViewerGrid grid, int row, int col) {
  Grid& g = GridOf(grid);
  // Row 0 is the header, so picks start at row 1.
  if (row < 1 || row >= g.Rows() || col < 0 || col >= g.Cols()) return false;
  bool allowed = false;
  switch (grid) {
    case ViewerGrid::Card:
      allowed = col >= 5 && col <= 7;  // win and place odds
      break;
    case ViewerGrid::WinPlace:
      allowed = col == 5 || col == 6;  // win and the lower place odds
      break;
    case ViewerGrid::Quinella:
    case ViewerGrid::Wide:
    case ViewerGrid::Exacta:
    case ViewerGrid::Trio:
    case ViewerGrid::Trifecta:
    case ViewerGrid::BracketQuinella:
      allowed = col > 0;
      break;
    case ViewerGrid::MultiPairs:
    case ViewerGrid::PairOrder:
      allowed = col > 2 && col < g.Cols() - 1;  // the last column is a popularity
      break;
    case ViewerGrid::MultiTriples:
    case ViewerGrid::TripleOrder:
    case ViewerGrid::PrizePairs:
      allowed = col > 2;
      break;
    default:
      break;
  }
  if (!allowed) return false;
  g.TogglePick(row, col);
  return true;
}

bool OddsViewer::ToggleMark(int row, int col) {
  if (col < WinPlaceTables::kFirstMarkCol || col > WinPlaceTables::kLastMarkCol) return false;
  const int h = winPlace_.HorseNumberOnRow(row);
  if (h < 1 || h > race_.Runners()) return false;
  // The mark is switched on when the clicked cell is empty and off when it holds any text; mark
  // column 0 is kFirstMarkCol.
  SetMark(col - WinPlaceTables::kFirstMarkCol, h, GridOf(ViewerGrid::WinPlace).Text(row, col).empty());
  return true;
}

void OddsViewer::SetMark(int col, int horse, bool on) {
  if (col < 0 || col > 2 || horse < 1 || horse > race_.Runners()) return;
  winPlace_.ShowMark(col, horse, on);
  combinations_.SetMark(col, horse, on);
}

void OddsViewer::FlowFromRow(int row) {
  const int h = winPlace_.HorseNumberOnRow(row);
  if (h >= 0) combinations_.ShowFlow(h);
}

}  // namespace harbrook
