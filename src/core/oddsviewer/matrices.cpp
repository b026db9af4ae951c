/*
 * Builds the six odds matrix grids from the loaded race, each only when a caller first asks for
 * it. Find builds a grid when asked with build set, and Clear marks every grid as unbuilt again.
 * Build sends the bracket type to BuildBracket, an 8×8 bracket grid. The other types go to
 * BuildHorses, whose row and column orders come from kViews through HorseOrder. For trio and
 * trifecta, BuildHorses calls race_.RankAroundAxis with an axis horse before it reads those
 * orders. ChooseView and ChooseAxis rebuild their matrix at once. All cell texts come from the
 * race's shared OddsTexts cache.
 */
#include "oddsviewer/matrices.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/number.h"

namespace harbrook {

namespace {

// Row and column orders of the views 0..6: 'H' horse number, 'W' win popularity, 'O' the bet type's
// own order.
struct MatrixView {
  // The row and column letters pick the HorseOrder that fills the row and column headers; corner
  // is the text of the top-left cell.
  char rows, cols;
  const char* corner;
};
// Indexed by view number, in the same order as ViewCaptions, where the first word names the rows.
// For example, view 3 "単勝×x" orders rows by win popularity ('W') and columns by the bet type's own
// order ('O').
constexpr MatrixView kViews[7] = {{'H', 'H', "標準"}, {'H', 'W', "U-T"}, {'H', 'O', "U-O"}, {'W', 'O', "O-T"},
                                  {'O', 'W', "T-O"},  {'W', 'W', "T-T"}, {'O', 'O', "O-O"}};

// Indexed by the matrix type constants, so this order must match matrix::kBracket..kTrifecta.
constexpr ViewerGrid kGrids[matrix::kTypes] = {ViewerGrid::BracketQuinella, ViewerGrid::Quinella, ViewerGrid::Wide,
                                               ViewerGrid::Exacta,          ViewerGrid::Trio,     ViewerGrid::Trifecta};

}  // namespace

// An out-of-range type is clamped: -1 gives BracketQuinella and 9 gives Trifecta.
ViewerGrid MatrixGrid(int type) { return kGrids[std::clamp(type, 0, matrix::kTypes - 1)]; }

MatrixTables::MatrixTables(LoadedRace& race) : race_(race) {
  for (Grid& g : grids_) {
    g.Clear(1, 1);
    g.fixedCols = 1;
  }
  // At construction the race may not be loaded yet, so the axis lists may hold only their bet-type
  // label.
  Clear();
}

// Returns null for a grid that is not a matrix. A grid is built at most once until Clear resets
// built_.
Grid* MatrixTables::Find(ViewerGrid grid, bool build) {
  for (int type = 0; type < matrix::kTypes; ++type) {
    if (kGrids[type] != grid) continue;
    if (build && !built_[static_cast<size_t>(type)]) Build(type);
    return &grids_[static_cast<size_t>(type)];
  }
  return nullptr;
}

void MatrixTables::Clear() {
  for (Grid& g : grids_) g.Clear(1, 1);
  // Every grid now counts as unbuilt, so the next Find with build set rebuilds it from the current
  // race.
  built_ = {};
  matrixAxis_ = {};
  for (int t = 0; t < 2; ++t) {
    auto& list = axisLists_[static_cast<size_t>(t)];
    // Entry 0 is the label, so a list index equals a horse number: index 3 is "03 name", horse 3.
    list = {t == 0 ? "３連複" : "３連単"};
    // Without a loaded race that has win odds, the list holds only the label, so ChooseAxis
    // rejects every index.
    if (race_.Loaded() && race_.HasWinOdds())
      for (int h = 1; h <= race_.Runners(); ++h) list.push_back(TwoDigits(h) + " " + race_.Row(h).Bamei);
    axisIndex_[static_cast<size_t>(t)] = 0;
  }
}

void MatrixTables::Build(int type) {
  // Marked built before the checks, so a race without win odds is not retried on every Find.
  built_[static_cast<size_t>(type)] = true;
  // Without win odds a race shows no matrix.
  if (!race_.Loaded() || !race_.HasWinOdds()) return;
  // The view set by SetViews takes effect here, at the next build.
  const int16_t view = views_[static_cast<size_t>(type)];
  if (type == matrix::kBracket)
    BuildBracket(view);
  else
    BuildHorses(view, type, type >= matrix::kTrio ? DefaultAxis(type) : 0);
}

int MatrixTables::MatrixAxis(int type) const {
  // Quinella, wide and exacta matrices have no axis.
  if (type != matrix::kTrio && type != matrix::kTrifecta) return 0;
  return matrixAxis_[static_cast<size_t>(type - matrix::kTrio)];
}

std::vector<std::string> MatrixTables::ViewCaptions(int type) {
  if (type == matrix::kBracket) return {"標準", "枠番×人気"};
  static const char* kNames[6] = {"", "馬連", "ワイド", "馬単", "３連複", "３連単"};
  // The type is clamped to 1..5 for the name; the seven captions follow the order of kViews.
  const std::string x = kNames[std::clamp(type, 1, 5)];
  return {"標準", "馬番×単勝", "馬番×" + x, "単勝×" + x, x + "×単勝", "単勝×単勝", x + "×" + x};
}

void MatrixTables::BuildBracket(int view) {
  const RaceReaders& r = race_.Readers();
  Grid& g = grids_[matrix::kBracket];
  built_[matrix::kBracket] = true;
  g.Clear(1, 1);
  if (!r.wak.File()) return;
  // Any view other than 1 is treated as the standard view.
  view = view == 1 ? 1 : 0;
  OddsTexts& texts = race_.Texts();
  // Row 0 and column 0 are headers; rows and columns 1..8 are the brackets.
  g.Clear(9, 9);
  for (int a = 1; a <= 8; ++a) {
    g.Column(a).width = 800;
    g.Column(a).align = Align::Right;
    g.SetText(a, 0, std::to_string(a));
    g.SetColours(a, 0, r.wak.WkRenfont(a), r.wak.WkRenColor(a));
    g.At(a, 0).align = Align::Centre;
    // In view 1 the column header shows the number parsed from WakNinki(a); a value of 0 leaves it
    // blank.
    const int c = view == 0 ? a : ParseInt(r.wak.WakNinki(a));
    g.SetText(0, a, c > 0 ? std::to_string(c) : "");
    g.SetColours(0, a, r.wak.WkRenfont(c), r.wak.WkRenColor(c));
    g.At(0, a).align = Align::Centre;
    // Bracket ignores order, and the diagonal is filled too, unlike the horse matrices, which skip
    // R == C.
    for (int b = 1; b <= 8; ++b) g.SetText(a, b, texts.Bracket(b, a).odds);
  }
  g.SetText(0, 0, view == 0 ? "標準" : "人気");
  g.currentRow = g.currentCol = 0;
}

// The horses by position 1..Runners() of an order: 'H' horse number, 'W' win popularity, 'O' the
// order of the bet type. A position the order does not fill holds 0.
std::vector<int> MatrixTables::HorseOrder(int type, char which) const {
  // For trio and trifecta, the 'O' order depends on the RankAroundAxis call that BuildHorses makes
  // first.
  const RaceReaders& r = race_.Readers();
  const int n = race_.Runners();
  std::vector<int> order(static_cast<size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    std::string h;
    if (which == 'H') {
      h = std::to_string(i);
    } else if (which == 'W') {
      h = r.wak.SrtTanUma(i);
    } else {
      switch (type) {
        case matrix::kQuinella:
          h = r.uma.RankUma(i);
          break;
        case matrix::kWide:
          h = r.wide.RankUma(i);
          break;
        case matrix::kExacta:
          h = r.tan.RankUma(i);
          break;
        case matrix::kTrio:
          h = r.fuk.RankUma(i);
          break;
        default:
          h = r.tan3.RankUma(i);
          break;
      }
    }
    const int horse = ParseInt(h);
    // A text that is not a horse from 1 to n, such as a blank, becomes 0; that header and its
    // cells stay empty.
    order[static_cast<size_t>(i)] = horse >= 1 && horse <= n ? horse : 0;
  }
  return order;
}

void MatrixTables::BuildHorses(int view, int type, int axis) {
  // The bracket type and out-of-range types are handled elsewhere or ignored.
  if (type < matrix::kQuinella || type > matrix::kTrifecta) return;
  built_[static_cast<size_t>(type)] = true;
  const RaceReaders& r = race_.Readers();
  Grid& g = grids_[static_cast<size_t>(type)];
  if (!r.wak.File()) {
    g.Clear(1, 1);
    return;
  }
  const OddsReader* readers[6] = {nullptr, &r.uma, &r.wide, &r.tan, &r.fuk, &r.tan3};
  if (!readers[type]->File()) return;
  // Must come before HorseOrder, so that the bet type's own order reflects this axis; quinella,
  // wide and exacta pass 0.
  race_.RankAroundAxis(type, axis);
  // Recorded for MatrixAxis.
  if (type >= matrix::kTrio) matrixAxis_[static_cast<size_t>(type - matrix::kTrio)] = axis;

  const MatrixView& v = kViews[std::clamp(view, 0, 6)];
  const std::vector<int> rows = HorseOrder(type, v.rows), cols = HorseOrder(type, v.cols);
  const int n = race_.Runners();
  OddsTexts& texts = race_.Texts();
  g.Clear(1, 1);
  g.Clear(n + 1, n + 1);
  // A header cell shows the horse number in its bracket's colours; 0 gives a blank, uncoloured
  // cell.
  auto horseCell = [&](int row, int col, int h) {
    g.SetText(row, col, h > 0 ? std::to_string(h) : "");
    if (h > 0) g.SetColours(row, col, r.wak.Wkcfont(h), r.wak.WakColor(h));
    g.At(row, col).align = Align::Centre;
  };
  for (int i = 1; i <= n; ++i) {
    g.Column(i).width = 1000;
    g.Column(i).align = Align::Right;
    horseCell(i, 0, rows[static_cast<size_t>(i)]);
    horseCell(0, i, cols[static_cast<size_t>(i)]);
  }
  for (int i = 1; i <= n; ++i) {
    const int R = rows[static_cast<size_t>(i)];
    if (R == 0) continue;
    for (int j = 1; j <= n; ++j) {
      const int C = cols[static_cast<size_t>(j)];
      // The diagonal stays empty because a horse cannot pair with itself.
      if (C == 0 || R == C) continue;
      switch (type) {
        case matrix::kQuinella:
          g.SetText(i, j, texts.Quinella(R, C).odds);
          break;
        case matrix::kWide:
          g.SetText(i, j, texts.Wide(R, C).odds);
          break;
        case matrix::kExacta:
          // Row 3, column 7 shows the exacta 7→3.
          g.SetText(i, j, texts.Exacta(C, R).odds);  // the column horse first
          break;
        case matrix::kTrio:
          // Cells on the axis row or column stay blank. For example, with axis 5, row horse 2 and
          // column horse 9 show the trio 5-9-2.
          if (R != axis && C != axis) g.SetText(i, j, texts.Trio(axis, C, R).odds);
          break;
        default:
          // The axis finishes first, the column horse second and the row horse third.
          if (R != axis && C != axis) g.SetText(i, j, texts.Trifecta(axis, C, R).odds);
          break;
      }
    }
  }
  g.SetText(0, 0, v.corner);
  g.At(0, 0).size = 10;
  g.At(0, 0).align = Align::Centre;
  g.currentRow = g.currentCol = 0;
}

// The axis of a trio or trifecta matrix rebuilt without a chosen horse: the horse chosen in its
// list, else the win favourite.
int MatrixTables::DefaultAxis(int type) const {
  const int chosen = AxisListIndex(type);
  // Because list entry 0 is the label, a chosen index is already the horse number; 0 means none is
  // chosen.
  if (chosen > 0) return chosen;
  // The win favourite is used: the horse at win popularity 1.
  return ParseInt(race_.Readers().wak.SrtTanUma(1));
}

void MatrixTables::ChooseView(int type, int view) {
  if (type < 0 || type >= matrix::kTypes) return;
  // Out-of-range views are clamped: view 5 for the bracket type becomes 1, and view 9 for the
  // others becomes 6. Unlike SetViews, the matrix is rebuilt at once.
  const int most = type == matrix::kBracket ? 1 : 6;
  views_[static_cast<size_t>(type)] = static_cast<int16_t>(std::clamp(view, 0, most));
  if (type == matrix::kBracket)
    BuildBracket(views_[0]);
  else
    BuildHorses(views_[static_cast<size_t>(type)], type, type >= matrix::kTrio ? DefaultAxis(type) : 0);
}

void MatrixTables::ChooseAxis(int type, int index) {
  if (type != matrix::kTrio && type != matrix::kTrifecta) return;
  const size_t t = static_cast<size_t>(type - matrix::kTrio);
  // Index 0 (the label) and indexes past the list are ignored; the index itself is passed as the
  // axis horse.
  if (index <= 0 || index >= static_cast<int>(axisLists_[t].size())) return;
  axisIndex_[t] = index;
  BuildHorses(views_[static_cast<size_t>(type)], type, index);
}

}  // namespace harbrook
