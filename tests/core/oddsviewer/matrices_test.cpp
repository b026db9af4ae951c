// Odds matrices, their views and axes, and the payouts table.
#include <gtest/gtest.h>

#include "codes/bytefield.h"
#include "oddsviewer/odds_viewer.h"
#include "oddsviewer/viewer_text.h"
#include "viewer_store.h"

namespace harbrook {
namespace {

using test::FieldOdds;
const std::string kKey = test::kViewerKey;

// Horse 1 is the outsider and horse n the favourite, so popularity and horse order differ.
FieldOdds Field(int n) {
  // Win values are 200 - 9h: horse 1 gets 191 and horse 18 gets 38, the lowest and so the
  // favourite.
  FieldOdds f;
  for (int h = 1; h <= n; ++h) f.win.push_back(200 - 9 * h);
  return f;
}

// The texts of row 0 from column 1 on, skipping the corner cell.
std::vector<std::string> HeaderRow(const Grid& g) {
  std::vector<std::string> out;
  for (int c = 1; c < g.Cols(); ++c) out.push_back(g.Text(0, c));
  return out;
}

TEST(Matrices, WithoutOddsEveryMatrixIsOneEmptyCell) {
  test::ViewerStore store;
  store.Card(8);
  store.Den(std::string("HR") + kKey + ".txt", test::HrLine({1, 2, 3}));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  // k % 6 runs 1 to 5 and then 0, so all six matrix grids are checked.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(v.GridOf(MatrixGrid(k % 6)).Rows(), 1) << k;
    EXPECT_EQ(v.GridOf(MatrixGrid(k % 6)).Cols(), 1) << k;
    EXPECT_EQ(v.GridOf(MatrixGrid(k % 6)).Text(0, 0), "") << k;
  }
  EXPECT_EQ(v.GridOf(ViewerGrid::Payouts).Rows(), 1);  // payouts come with the odds
  // Choosing a view on a matrix without odds still leaves it one cell.
  v.Matrices().ChooseView(4, 2);
  EXPECT_EQ(v.GridOf(ViewerGrid::Trio).Rows(), 1);
}

struct FullRace {
  test::ViewerStore store;
  OddsViewer v{store.settings};
  FullRace() {
    // The race is selected once in the constructor, so each test starts with an 18-runner field
    // and final odds loaded.
    store.Card(18);
    store.FinalOdds(Field(18));
    v.SelectRace(test::KeyOf(kKey));
  }
};

TEST(Matrices, HorseMatricesHaveAnEmptyDiagonal) {
  FullRace race;
  OddsViewer& v = race.v;
  const Grid& q = v.GridOf(ViewerGrid::Quinella);
  // 19 by 19: a header row and column plus one for each horse.
  ASSERT_EQ(q.Rows(), 19);
  ASSERT_EQ(q.Cols(), 19);
  for (int c = 1; c <= 18; ++c) EXPECT_EQ(q.ColWidth(c), 1000) << c;
  EXPECT_EQ(q.Text(0, 0), "標準");
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(q.Text(i, i), "") << i;
  // Quinella cells take the uma reader's odds with the row horse first and the column horse
  // second.
  EXPECT_EQ(q.Text(3, 7), v.Race().Readers().uma.Odds(3, 7));
  EXPECT_EQ(q.Text(0, 2), "2");
  EXPECT_EQ(q.BackOf(0, 2), Rgb{0xFFFFFF});   // bracket 1 of 18 runners
  EXPECT_EQ(q.BackOf(17, 0), Rgb{0xFFC0C0});  // bracket 8
  EXPECT_EQ(v.GridOf(ViewerGrid::Wide).Text(3, 7), v.Race().Readers().wide.WideL(3, 7));
  // Exacta: the column horse first, the row horse second.
  EXPECT_EQ(v.GridOf(ViewerGrid::Exacta).Text(3, 7), v.Race().Readers().tan.Odds(7, 3));
}

TEST(Matrices, TrioAndTrifectaLeaveTheAxisEmpty) {
  FullRace race;
  OddsViewer& v = race.v;
  // Built on their first show around the win favourite, horse 18.
  EXPECT_EQ(v.Matrices().MatrixAxis(4), 0);
  v.GridOf(ViewerGrid::Trio);
  v.GridOf(ViewerGrid::Trifecta);
  // Showing each grid once sets its axis to horse 18, the one with the lowest win value.
  EXPECT_EQ(v.Matrices().MatrixAxis(4), 18);
  EXPECT_EQ(v.Matrices().MatrixAxis(5), 18);
  // Moving the trifecta axis to horse 4 empties horse 4's row and column as well as the diagonal.
  v.Matrices().ChooseAxis(5, 4);
  const Grid& t = v.GridOf(ViewerGrid::Trifecta);
  for (int i = 1; i <= 18; ++i) {
    EXPECT_EQ(t.Text(4, i), "") << i;
    EXPECT_EQ(t.Text(i, 4), "") << i;
    EXPECT_EQ(t.Text(i, i), "") << i;
  }
  EXPECT_EQ(t.Text(2, 9), v.Race().Readers().tan3.Odds(4, 9, 2));  // axis, column horse, row horse
  EXPECT_EQ(v.Matrices().MatrixAxis(5), 4);
  // Index i of an axis list is horse i's entry, as 04 at index 4 shows, while the front of the
  // trio list is a caption.
  EXPECT_EQ(v.Matrices().AxisList(5).at(4), "04 ダイチ");
  EXPECT_EQ(v.Matrices().AxisList(4).front(), "３連複");
}

TEST(Matrices, ViewsOrderRowsAndColumns) {
  FullRace race;
  OddsViewer& v = race.v;
  v.Matrices().ChooseView(1, 1);  // 馬番×単勝
  const Grid& q = v.GridOf(ViewerGrid::Quinella);
  EXPECT_EQ(q.Text(0, 0), "U-T");
  // Under this view the columns follow popularity, so horse 18 comes first, while rows keep horse
  // order: cell (1, 1) is pair 1-18.
  EXPECT_EQ(q.Text(0, 1), "18");  // the favourite first
  EXPECT_EQ(q.Text(1, 0), "1");
  EXPECT_EQ(q.Text(1, 1), v.Race().Readers().uma.Odds(1, 18));
  EXPECT_EQ(v.Matrices().Views()[1], 1);
  // With both sides ordered by popularity, cell (1, 1) is horse 18 against itself, which falls on
  // the empty diagonal.
  v.Matrices().ChooseView(1, 5);  // 単勝×単勝
  EXPECT_EQ(q.Text(0, 0), "T-T");
  EXPECT_EQ(q.Text(1, 0), "18");
  EXPECT_EQ(q.Text(1, 1), "");
  EXPECT_EQ(MatrixTables::ViewCaptions(3).at(4), "馬単×単勝");

  // A trio view chosen from the menu keeps the axis chosen in its list.
  v.Matrices().ChooseAxis(4, 7);
  v.Matrices().ChooseView(4, 6);
  EXPECT_EQ(v.Matrices().MatrixAxis(4), 7);
  EXPECT_EQ(v.GridOf(ViewerGrid::Trio).Text(0, 1), "7");  // O-O: the axis ranks first in its own order
  EXPECT_EQ(v.GridOf(ViewerGrid::Trio).Text(0, 0), "O-O");
}

TEST(Matrices, TrioMenuWithoutAChosenAxisUsesTheFavourite) {
  test::ViewerStore store;
  store.Card(8);
  store.FinalOdds(Field(8));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  // With no axis chosen, the trifecta view takes the favourite, horse 8 of 8, and that horse's row
  // stays empty.
  v.Matrices().ChooseView(5, 0);
  EXPECT_EQ(v.Matrices().MatrixAxis(5), 8);
  EXPECT_EQ(v.GridOf(ViewerGrid::Trifecta).Text(8, 1), "");
  EXPECT_NE(v.GridOf(ViewerGrid::Trifecta).Text(1, 2), "");
}

TEST(Matrices, BracketViewsChangeOnlyTheColumnHeaders) {
  test::ViewerStore store;
  store.Card(8);
  FieldOdds f = Field(8);
  store.FinalOdds(f, false);
  // Bracket odds decreasing with the bracket: bracket 8 the most popular.
  std::string o1 = test::O1Line(f);
  // Each of the 36 bracket pairs x ≤ y gets 400 - 10x - 10y in its 5-character field, 9 characters
  // apart; pair 3-3 gets 340, shown below as 34.0.
  int k = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = x; y <= 8; ++y) o1.replace(606 + 9 * k++ - 1, 5, "00" + std::to_string(400 - 10 * x - 10 * y));
  store.Den(std::string("ZO") + kKey + ".txt", o1);
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& w = v.GridOf(ViewerGrid::BracketQuinella);
  ASSERT_EQ(w.Rows(), 9);
  EXPECT_EQ(w.Text(0, 0), "標準");
  EXPECT_EQ(TrimBlanks(w.Text(3, 3)), "34.0");  // the same-bracket cell is filled
  EXPECT_EQ(w.Text(2, 5), v.Race().Readers().wak.Odds(5, 2));
  const std::string before = w.Text(2, 5);
  // View 1 reorders only the column headers by popularity, bracket 8 first; row headers and the
  // cell text at (2, 5) stay as they were.
  v.Matrices().ChooseView(0, 1);
  EXPECT_EQ(w.Text(0, 0), "人気");
  EXPECT_EQ(HeaderRow(w), (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1"}));
  // A header cell takes the background colour of its bracket.
  EXPECT_EQ(w.BackOf(0, 1), v.Race().Readers().wak.WkRenColor(8));
  EXPECT_EQ(w.Text(2, 5), before);
  EXPECT_EQ(w.Text(1, 0), "1");
}

TEST(PayTable, PayoutsWithColoursAndRefunds) {
  test::ViewerStore store;
  store.Card(8);
  store.FinalOdds(Field(8), false);
  // The refund list {6} yields the 返還 row at the bottom, read as 6枠 6番.
  store.Den(std::string("HR") + kKey + ".txt", test::HrLine({3, 5, 1}, {6}));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& g = v.GridOf(ViewerGrid::Payouts);
  ASSERT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.Text(1, 0), "単勝");
  EXPECT_EQ(g.BackOf(1, 0), Rgb{0xFFC0C0});
  EXPECT_EQ(g.Text(1, 3), "420");
  EXPECT_EQ(g.Text(2, 0), "複勝");
  EXPECT_EQ(g.BackOf(2, 0), Rgb{0xC0FFFF});
  EXPECT_EQ(g.Text(2, 1), " 3");
  EXPECT_EQ(g.At(2, 0).size, 9);
  EXPECT_EQ(g.Text(5, 0), "返還");
  EXPECT_EQ(g.Text(5, 1), "6枠 6番");
  EXPECT_EQ(ThousandsText(1234560), "1,234,560");

  // A refund alone still shows.
  store.Den(std::string("HR") + kKey + ".txt", test::HrLine({}, {2}));
  v.SelectRace(test::KeyOf(kKey));
  // With only a refund the table keeps a header and that row, and g, still the payouts grid, shows
  // the new content.
  ASSERT_EQ(v.GridOf(ViewerGrid::Payouts).Rows(), 2);
  EXPECT_EQ(g.Text(1, 1), "2枠 2番");
}

TEST(Picks, OnlyOddsCellsOfDataRowsArePicked) {
  FullRace race;
  OddsViewer& v = race.v;
  // A second click on the same odds cell takes the pick off again, and the background goes back to
  // white.
  EXPECT_TRUE(v.ClickPick(ViewerGrid::Quinella, 2, 5));
  EXPECT_TRUE(v.GridOf(ViewerGrid::Quinella).IsPicked(2, 5));
  EXPECT_TRUE(v.ClickPick(ViewerGrid::Quinella, 2, 5));
  EXPECT_EQ(v.GridOf(ViewerGrid::Quinella).BackOf(2, 5), kWhite);
  // Header row and header column cells refuse picks.
  EXPECT_FALSE(v.ClickPick(ViewerGrid::Quinella, 0, 5));
  EXPECT_FALSE(v.ClickPick(ViewerGrid::Quinella, 2, 0));
  // On the card, column 6 takes a pick and column 4 does not.
  EXPECT_FALSE(v.ClickPick(ViewerGrid::Card, 2, 4));
  EXPECT_TRUE(v.ClickPick(ViewerGrid::Card, 2, 6));
  EXPECT_FALSE(v.ClickPick(ViewerGrid::PairOrder, 1, 13));  // the last column is a popularity
  EXPECT_FALSE(v.ClickPick(ViewerGrid::DataMining, 1, 2));
}

}  // namespace
}  // namespace harbrook
