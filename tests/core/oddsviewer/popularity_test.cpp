// Popularity tables: odds gaps and their colours, the rank table's bracket fallback, the multi-odds
// of the marked horses and the popularity orders.
#include <gtest/gtest.h>

#include "codes/bytefield.h"
#include "oddsviewer/odds_viewer.h"
#include "oddsviewer/viewer_text.h"
#include "viewer_store.h"

namespace harbrook {
namespace {

using test::FieldOdds;
const std::string kKey = test::kViewerKey;

FieldOdds Field(int n) {
  FieldOdds f;
  for (int h = 1; h <= n; ++h) f.win.push_back(30 + 7 * h);
  return f;
}

std::vector<std::string> Column(const Grid& g, int c) {
  std::vector<std::string> out;
  for (int r = 1; r < g.Rows(); ++r) out.push_back(g.Text(r, c));
  return out;
}

TEST(ViewerText, PopularityAndCombinationTexts) {
  EXPECT_EQ(PopularityPairText(3, 11), "( 03-11 )");
  EXPECT_EQ(PopularityTrioText(3, 11, 1), "(03-11-01)");
  EXPECT_EQ(CombinationPairText(11, 3), "03-11");
  EXPECT_EQ(CombinationTrioText(11, 3, 1), "01-03-11");
  // A missing popularity (raw "00") is shown as such, never as "00".
  EXPECT_EQ(PopularityPairText(0, 5), "( ---05 )");
  EXPECT_EQ(PopularityTrioText(2, 0, 1), "(02----01)");
}

TEST(ViewerText, GapColourBounds) {
  struct Case {
    const char* gap;
    std::optional<Rgb> colour;
  } cases[] = {{"", std::nullopt},    {"1.49", std::nullopt}, {"1.50", kLightGrey},   {"1.99", kLightGrey},
               {"2.00", kLightGreen}, {"3.00", kLightGreen},  {"3.01", kLightYellow}, {"5.00", kLightYellow},
               {"5.01", kLightCyan},  {"12.40", kLightCyan}};
  for (const auto& c : cases) EXPECT_EQ(GapColour(c.gap), c.colour) << c.gap;
}

// Win odds 2.0, 3.0, 4.0, 5.0, 11.0 and more: the fourth favourite has a win gap of 2.20 and place
// gaps of 2.25 and 2.20 after it.
struct GapRace {
  test::ViewerStore store;
  explicit GapRace(bool fourthHasPopularity) {
    store.Card(6);
    FieldOdds f;
    f.win = {20, 30, 40, 50, 110, 130};
    store.FinalOdds(f, false);
    std::string o1 = test::O1Line(f);
    if (!fourthHasPopularity) o1.replace(44 + 8 * 3 + 6 - 1, 2, "00");
    store.Den(std::string("ZO") + kKey + ".txt", o1);
  }
};

TEST(NinkiTable, GapValuesTheirColoursAndTheHighlight) {
  GapRace race(true);
  OddsViewer v(race.store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& g = v.GridOf(ViewerGrid::WinPlace);
  EXPECT_EQ(Column(g, 8), (std::vector<std::string>{"1.50", "1.33", "1.25", "2.20", "1.18", ""}));
  EXPECT_EQ(g.BackOf(1, 8), kLightGrey);
  EXPECT_EQ(g.BackOf(2, 8), kWhite);
  EXPECT_EQ(g.BackOf(6, 8), kWhite);  // the last of an order has no gap
  EXPECT_EQ(g.Text(4, 9), "2.25");
  for (int c = 8; c <= 10; ++c) EXPECT_EQ(g.BackOf(4, c), kLightRed) << c;
  EXPECT_EQ(g.Text(1, 11), "1");
  EXPECT_EQ(g.BackOf(1, 11), kLightRed);
  EXPECT_EQ(g.BackOf(4, 11), kWhite);      // popularity colours stop at 3
  EXPECT_EQ(g.BackOf(4, 1), kLightGreen);  // the name by win popularity up to 5
}

TEST(NinkiTable, AMissingPopularityIsNeverBeyondTheThirdFavourite) {
  GapRace race(false);
  OddsViewer v(race.store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& g = v.GridOf(ViewerGrid::WinPlace);
  EXPECT_EQ(g.Text(4, 11), "");
  EXPECT_EQ(g.Text(4, 8), "2.20");
  EXPECT_EQ(g.BackOf(4, 8), kLightGreen);  // its own gap colour, not the highlight
  EXPECT_EQ(g.BackOf(4, 9), kLightGreen);
}

TEST(NinkiTable, WithoutQuinellaOddsBothTablesShowTheOwnBracketsRank) {
  test::ViewerStore store;
  store.Card(10);
  FieldOdds f = Field(10);
  f.win[0] = 500;   // horse 1 the outsider of the quinella ranks below
  f.year = "2004";  // ten runners in 2004: no quinella ranks from the win odds record
  store.Den(std::string("ZO") + kKey + ".txt", test::O1Line(f));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  ASSERT_FALSE(v.Race().Readers().wak.UmaOdds());
  // Brackets of ten runners: horses 1-6 in 1-6, 7-8 in 7, 9-10 in 8; the fixture's bracket odds
  // make bracket b the b-th most popular.
  const std::vector<std::string> want = {"1", "2", "3", "4", "5", "6", "7", "7", "8", "8"};
  EXPECT_EQ(Column(v.GridOf(ViewerGrid::Ranks), 5), want);
  EXPECT_EQ(Column(v.GridOf(ViewerGrid::Card), 10), want);
  EXPECT_EQ(v.GridOf(ViewerGrid::Ranks).BackOf(1, 5), kLightRed);
  EXPECT_EQ(v.GridOf(ViewerGrid::Card).BackOf(10, 10), kWhite);

  // Quinella odds overwrite the fallback, colours included.
  store.Den(std::string("UO") + kKey + ".txt", test::ComboLine(2, f));
  v.SelectRace(test::KeyOf(kKey));
  EXPECT_EQ(v.GridOf(ViewerGrid::Ranks).Text(1, 5), "10");
  EXPECT_EQ(v.GridOf(ViewerGrid::Ranks).BackOf(1, 5), kWhite);
  EXPECT_EQ(v.GridOf(ViewerGrid::Card).Text(2, 10), "1");
}

struct MultiRace {
  test::ViewerStore store;
  OddsViewer v{store.settings};
  explicit MultiRace(int n = 10) {
    store.Card(n);
    store.FinalOdds(Field(n));
    v.SelectRace(test::KeyOf(kKey));
  }
};

TEST(MultiOdds, BoxOfThreeGivesThreePairsAndOneTriple) {
  MultiRace race;
  OddsViewer& v = race.v;
  for (int h : {2, 5, 7}) v.SetMark(0, h, true);
  const Grid& pairs = v.GridOf(ViewerGrid::MultiPairs);
  EXPECT_EQ(Column(pairs, 2), (std::vector<std::string>{"02-05", "02-07", "05-07"}));
  EXPECT_EQ(Column(pairs, 0), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(pairs.Text(1, 1), "( 02-05 )");
  EXPECT_EQ(TrimBlanks(pairs.Text(1, 3)), TrimBlanks(v.Race().Readers().uma.Odds(2, 5)));
  EXPECT_EQ(TrimBlanks(pairs.Text(1, 5)), TrimBlanks(v.Race().Readers().tan.Odds(2, 5)));
  EXPECT_EQ(TrimBlanks(pairs.Text(1, 6)), TrimBlanks(v.Race().Readers().tan.Odds(5, 2)));
  EXPECT_EQ(pairs.Text(1, 12), "2-5");  // brackets of 2 and 5 in ten runners
  const Grid& triples = v.GridOf(ViewerGrid::MultiTriples);
  ASSERT_EQ(triples.Rows(), 2);
  EXPECT_EQ(triples.Text(1, 2), "02-05-07");
  EXPECT_EQ(triples.Text(1, 1), "(07-02-05)");  // the third horse's popularity first
  EXPECT_EQ(TrimBlanks(triples.Text(1, 8)), TrimBlanks(v.Race().Readers().tan3.Odds(7, 2, 5)));  // ＣＡＢ
  EXPECT_EQ(triples.Text(1, 15), " 7- 2- 5");

  // Removing the last "1着" mark leaves the tables as they were.
  v.SetMark(0, 5, false);
  v.SetMark(0, 7, false);
  v.Combinations().ChooseMode(3);  // horse 2 with every other horse
  EXPECT_EQ(pairs.Rows() - 1, 9);
  EXPECT_EQ(triples.Rows() - 1, 36);
  v.SetMark(0, 2, false);
  EXPECT_EQ(pairs.Rows() - 1, 9);
  EXPECT_EQ(triples.Rows() - 1, 36);
}

TEST(MultiOdds, FormationNeedsTwoDifferentHorses) {
  MultiRace race;
  OddsViewer& v = race.v;
  v.Combinations().ChooseMode(1);
  v.SetMark(0, 3, true);
  v.SetMark(1, 3, true);
  v.SetMark(1, 5, true);
  EXPECT_EQ(Column(v.GridOf(ViewerGrid::MultiPairs), 2), (std::vector<std::string>{"03-05"}));
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiTriples).Rows(), 1);  // no "3着" marks
  v.SetMark(2, 1, true);
  v.SetMark(2, 5, true);
  EXPECT_EQ(Column(v.GridOf(ViewerGrid::MultiTriples), 2), (std::vector<std::string>{"01-03-05"}));
}

TEST(MultiOdds, AxisFlowsRunTheThirdHorseAboveTheSecond) {
  MultiRace race;
  OddsViewer& v = race.v;
  v.Combinations().ChooseMode(2);
  v.SetMark(0, 8, true);
  v.SetMark(1, 5, true);
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiPairs).Rows() - 1, 9);  // the axis with every other horse
  EXPECT_EQ(Column(v.GridOf(ViewerGrid::MultiTriples), 2),
            (std::vector<std::string>{"05-06-08", "05-07-08", "05-08-09", "05-08-10"}));
  v.Combinations().ChooseMode(3);
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiTriples).Rows() - 1, 36);  // all pairs of the other nine

  v.Combinations().ShowFlow(4);
  const Grid& pairs = v.GridOf(ViewerGrid::MultiPairs);
  EXPECT_EQ(pairs.Rows() - 1, 10);
  EXPECT_EQ(pairs.Text(4, 2), "");  // the axis horse's own row holds only its number
  EXPECT_EQ(pairs.Text(4, 0), "4");
  EXPECT_EQ(pairs.Text(9, 2), "04-09");
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiTriples).Rows() - 1, 36);
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiTriples).Text(1, 2), "01-02-04");
}

TEST(MultiOdds, MarksFollowTheHorseOfTheClickedRow) {
  MultiRace race;
  OddsViewer& v = race.v;
  Grid& g = v.GridOf(ViewerGrid::WinPlace);
  ASSERT_TRUE(v.SortByHeader(ViewerGrid::WinPlace, 1));  // by name: rows no longer in horse order
  int row = 0;
  for (int r = 1; r < g.Rows(); ++r)
    if (g.Text(r, 0) == "6") row = r;
  ASSERT_NE(row, 6);
  EXPECT_TRUE(v.ToggleMark(row, 2));
  EXPECT_EQ(g.Text(row, 2), "◎");
  EXPECT_TRUE(v.Combinations().GetMarks().Marked(0, 6));
  EXPECT_FALSE(v.ToggleMark(0, 2));  // the header row
  EXPECT_FALSE(v.ToggleMark(row, 5));

  // "◎○△クリア" empties the cells only; marking the horse again does not count it twice.
  v.WinPlace().ClearMarkCells();
  EXPECT_EQ(g.Text(row, 2), "");
  EXPECT_TRUE(v.Combinations().GetMarks().Marked(0, 6));
  v.ToggleMark(row, 2);
  EXPECT_EQ(v.Combinations().GetMarks().Count(0), 1);
  v.FlowFromRow(row);
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiPairs).Text(1, 2), "01-06");
}

TEST(NinkiRen, QuinellaOrderWithUnfilledRowsLast) {
  test::ViewerStore store;
  store.Card(10);
  store.FinalOdds(Field(9));  // the odds know nine runners only
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& g = v.GridOf(ViewerGrid::PairOrder);
  ASSERT_EQ(g.Rows() - 1, 45);
  EXPECT_EQ(g.Text(1, 2), "01-02");  // the two favourites
  double last = 0;
  for (int r = 1; r <= 36; ++r) {
    const double odds = std::stod(g.Text(r, 3));
    EXPECT_GE(odds, last) << r;
    last = odds;
  }
  for (int r = 37; r <= 45; ++r) EXPECT_EQ(g.Text(r, 2), "") << r;
  EXPECT_EQ(g.Text(45, 0), "45");

  v.Combinations().BuildPairOrder(OrderKind::Ordered);
  EXPECT_EQ(g.Rows() - 1, 90);
  EXPECT_EQ(g.Text(1, 10), " 1- 2");
  EXPECT_EQ(g.Text(1, 5), v.Race().Readers().tan.zOdds(1));
}

TEST(NinkiRen3, TrifectaOrderSortsAllRowsByTheirOwnOdds) {
  test::ViewerStore store;
  store.Card(6);
  store.FinalOdds(Field(6));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  v.Combinations().BuildTripleOrder(OrderKind::Ordered);
  const Grid& g = v.GridOf(ViewerGrid::TripleOrder);
  ASSERT_EQ(g.Rows() - 1, 120);
  EXPECT_EQ(g.Text(1, 11), " 1- 2- 3");
  EXPECT_EQ(g.Text(1, 2), "01-02-03");
  EXPECT_EQ(TrimBlanks(g.Text(1, 3)), TrimBlanks(v.Race().Readers().fuk.Odds(1, 2, 3)));
  EXPECT_EQ(TrimBlanks(g.Text(1, 5)), TrimBlanks(v.Race().Readers().tan3.Odds(1, 3, 2)));  // ＡＣＢ
  for (int r = 2; r <= 120; ++r) EXPECT_LE(std::stod(g.Text(r - 1, 4)), std::stod(g.Text(r, 4))) << r;
  EXPECT_EQ(g.Text(120, 0), "120");

  v.Combinations().BuildTripleOrder(OrderKind::Unordered);
  EXPECT_EQ(g.Rows() - 1, 20);
  EXPECT_EQ(g.Text(1, 10), " 1- 2- 3");
  EXPECT_EQ(g.Text(1, 1), "(01-02-03)");
}

}  // namespace
}  // namespace harbrook
