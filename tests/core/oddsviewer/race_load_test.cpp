// Race loading: the odds reading time, the per-horse rows, the race card, the data-mining tables,
// the silks table and the prize-based prediction.
#include <gtest/gtest.h>

#include <filesystem>

#include "codes/bytefield.h"
#include "oddsviewer/odds_viewer.h"
#include "oddsviewer/viewer_text.h"
#include "viewer_store.h"

namespace harbrook {
namespace {

using test::FieldOdds;
using test::kViewerKey;
// One key for every test, so the card, odds and data-mining files written by each store are found
// again by SelectRace.
const std::string kKey = kViewerKey;

// Win odds are stored in tenths and rise with the horse number, so horse 1 is always the
// favourite: with the default base of 30, horse 1 has 3.7 and horse 8 has 8.6.
FieldOdds Field(int n, int base = 30) {
  FieldOdds f;
  for (int h = 1; h <= n; ++h) f.win.push_back(base + 7 * h);
  return f;
}

// Row 0 is the header and is skipped, so a grid with only its header gives an empty column.
std::vector<std::string> Column(const Grid& g, int c) {
  std::vector<std::string> out;
  for (int r = 1; r < g.Rows(); ++r) out.push_back(g.Text(r, c));
  return out;
}

TEST(RequestedOddsTime, FollowsTheChosenMode) {
  // The first field of the choice picks the mode: 0 asks for the latest odds, 1 for a fixed clock
  // time and 2 for a time before the start. In mode 2 the fourth field counts five-minute steps:
  // 18 is 90 minutes and 12 is 60. An empty result means "latest".
  struct Case {
    OddsTimeChoice choice;
    const char* start;
    const char* want;
  } cases[] = {
      {{0, 3, 6, 18}, "15:25", ""},              // latest
      {{1, 3, 6, 0}, "15:25", "202308261030"},   // 10:30
      {{1, 9, 11, 0}, "15:25", "202308261655"},  // the last choice, 16:55
      {{2, 0, 0, 18}, "15:25", "202308261355"},  // 90 minutes before
      {{2, 0, 0, 12}, "15:25", "202308261425"},  // 60 minutes before
      {{2, 0, 0, 0}, "15:25", "202308261525"},   // at the start
      {{2, 0, 0, 18}, "01:00", "202308260000"},  // never before midnight
      {{2, 0, 0, 6}, "  :  ", ""},               // no start time: the latest
  };
  // The result is the race date followed by hhmm. A target before midnight is clamped to 0000, and
  // a start time with no digits falls back to the latest odds.
  for (const auto& c : cases)
    EXPECT_EQ(RequestedOddsTime(c.choice, "20230826", c.start), c.want) << c.choice.OdzTime << " " << c.start;
}

// Snapshots exist at 13:00, 13:50, 14:00 and 15:25, and the race starts at 15:25. Ninety minutes
// before the start is 13:55, so the latest snapshot at or before that time is 13:50, not the later
// 14:00.
TEST(RaceLoad, PicksTheSnapshotNinetyMinutesBeforeTheStart) {
  test::ViewerStore store;
  store.Card(8);
  for (const char* at : {"08261300", "08261350", "08261400", "08261525"}) {
    // The base of each snapshot is twice its hour, taken from the "MMDDhhmm" digits. The 13
    // o'clock snapshots get a base of 26, so horse 1 has 3.3; the 14 o'clock one gets 28, so horse
    // 1 has 3.5. This makes it visible which hour was read.
    FieldOdds f = Field(8, std::stoi(std::string(at).substr(4, 2)) * 2);
    f.announced = at;
    store.Snapshot(f);
  }
  OddsViewer v(store.settings);
  // The choice is set before SelectRace so that the first load already uses it. Later changes only
  // take effect through ReloadRace.
  v.Race().SetOddsTime({2, 0, 0, 18});
  v.SelectRace(test::KeyOf(kKey));
  EXPECT_EQ(v.Race().StatusPanel(1), "単複枠　13:50");
  EXPECT_EQ(v.Race().StatusPanel(6), "３連単　13:50");
  EXPECT_EQ(TrimBlanks(v.GridOf(ViewerGrid::WinPlace).Text(1, 5)), "3.3");  // 13 o'clock odds: 26 + 7

  v.Race().SetOddsTime({2, 0, 0, 0});
  v.ReloadRace();
  EXPECT_EQ(v.Race().StatusPanel(1), "単複枠　15:25");
  // A default choice asks for the latest odds. Once final odds are stored, they win over every
  // snapshot.
  v.Race().SetOddsTime({});
  store.FinalOdds(Field(8));
  v.ReloadRace();
  EXPECT_EQ(v.Race().StatusPanel(1), "単複枠　確定");  // final odds are announced at 00:00
  EXPECT_EQ(v.Race().StatusPanel(7), "東京 11R テスト記念 OP");
}

TEST(RaceLoad, AMissingRaceLeavesTheCaptionAndEmptyTables) {
  test::ViewerStore store;
  store.Card(8, '7');
  store.FinalOdds(Field(8));
  // Only the first two horses have a forecast. The data-mining table still gets one row per
  // runner: 8 rows plus the header.
  store.Odz(std::string("DM") + kKey + ".txt", test::DmLine({13456, 13470, 0, 0, 0, 0, 0, 0}));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  ASSERT_TRUE(v.Loaded());
  EXPECT_NE(v.Race().Caption().find("東京 11R 第 12回 テスト記念 OPサラ系２歳"), std::string::npos)
      << v.Race().Caption();
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMining).Rows(), 9);

  // No files were written under this key, so the load fails. Everything left from the previous
  // race must be emptied.
  v.SelectRace(test::KeyOf("202308260512"));
  EXPECT_FALSE(v.Loaded());
  EXPECT_EQ(v.Race().Caption(), "オッズビュア");
  for (const Grid* g :
       {&v.GridOf(ViewerGrid::Card), &v.GridOf(ViewerGrid::WinPlace), &v.GridOf(ViewerGrid::Payouts),
        &v.GridOf(ViewerGrid::Silks), &v.GridOf(ViewerGrid::DataMining), &v.GridOf(ViewerGrid::DataMiningTimes),
        &v.GridOf(ViewerGrid::PrizeRanking), &v.GridOf(ViewerGrid::PrizePairs)})
    EXPECT_EQ(g->Rows(), 1);
  // k % 6 maps 1..6 onto 1..5 and 0, so all six matrix grids are checked. Rows times Cols equal to
  // 1 leaves only the corner cell.
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(v.GridOf(MatrixGrid(k % 6)).Rows() * v.GridOf(MatrixGrid(k % 6)).Cols(), 1) << k;
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(v.Race().StatusPanel(i), "") << i;
}

// A race whose odds are not downloaded yet: the win/place table lists its runners with empty odds
// cells, marks work on them, and the status bar says that no odds are stored.
TEST(RaceLoad, ARaceWithoutOddsListsItsRunnersForMarks) {
  test::ViewerStore store;
  store.Card(8);
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  ASSERT_TRUE(v.Loaded());
  const Grid& g = v.GridOf(ViewerGrid::WinPlace);
  // Nine rows come from the card alone: the header and 8 runners, with no odds record.
  ASSERT_EQ(g.Rows(), 9);
  for (int h = 1; h <= 8; ++h) {
    EXPECT_EQ(g.Text(h, 0), std::to_string(h));
    EXPECT_EQ(g.Text(h, 1), v.Race().Row(h).Bamei);
    // Every cell after the number and the name is empty, the mark columns included, until a mark
    // is toggled.
    for (int c = 2; c < g.Cols(); ++c) EXPECT_EQ(g.Text(h, c), "") << h << ":" << c;
  }
  // A first mark is accepted on a row with no odds. This is what lets marks be set before the odds
  // arrive.
  EXPECT_TRUE(v.ToggleMark(3, WinPlaceTables::kFirstMarkCol));
  EXPECT_EQ(g.Text(3, WinPlaceTables::kFirstMarkCol), "◎");
  // The rank table needs odds, so it keeps only its header.
  EXPECT_EQ(v.GridOf(ViewerGrid::Ranks).Rows(), 1);
  EXPECT_EQ(v.Race().StatusPanel(1), kNoOddsText);
  EXPECT_EQ(v.Race().StatusPanel(7), v.Race().Title());
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(v.Race().StatusPanel(i), "") << i;
}

// Another day chosen: no race, so the caption is the window's own again and no panel is left.
TEST(RaceLoad, ResetLeavesNoRaceBehind) {
  test::ViewerStore store;
  store.Card(8);
  store.FinalOdds(Field(8));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  ASSERT_NE(v.Race().Caption(), kOddsCaption);
  v.ResetRace();
  EXPECT_FALSE(v.Loaded());
  // After a reset the race has no key, so nothing can be reloaded from it.
  EXPECT_FALSE(v.Race().Key());
  EXPECT_EQ(v.Race().Caption(), kOddsCaption);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(v.Race().StatusPanel(i), "") << i;
  EXPECT_EQ(v.GridOf(ViewerGrid::WinPlace).Rows(), 1);
}

TEST(RaceLoad, DataMiningTablesNeverShowTheRaceBefore) {
  test::ViewerStore store;
  store.Card(8);
  store.FinalOdds(Field(8));
  // The forecast file is written straight into the odds folder, and its path is kept so the test
  // can delete it before the second load.
  const std::string dm = store.settings.OdzDir() + test::kViewerFolder + "DM" + kKey + ".txt";
  test::WriteBytes(dm, test::DmLine({13456, 13470, 0, 0, 0, 0, 0, 0}));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMining).Rows(), 9);
  // The header text depends on whether forecasts are loaded: "Ｇ当日" with them, and plain "G" after
  // the file is gone.
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMiningTimes).Text(0, 6), "Ｇ当日");
  std::filesystem::remove(dm);  // the next race has neither forecasts nor results
  v.SelectRace(test::KeyOf(kKey));
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMining).Rows(), 1);
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMiningTimes).Rows(), 1);
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMiningTimes).Text(0, 6), "G");
}

TEST(DataMining, BandsRunUpToTheirUpperBound) {
  struct Case {
    double d;
    int column;
  } cases[] = {{0, 6},    {0.0495, 6}, {0.05, 7}, {0.2, 7},   {0.201, 8}, {0.4, 8},
               {0.41, 9}, {2.99, 21},  {3.0, 21}, {3.01, 22}, {-0.01, 22}};
  // Band 6 holds 0 and 0.0495, while 0.05 already falls in band 7. Bands 7 and 8 keep their upper
  // bounds of 0.2 and 0.4. 3.0 is the last value in band 21. Anything above 3.0, and any negative
  // difference, goes to column 22.
  for (const auto& c : cases) EXPECT_EQ(DmBandColumn(c.d), c.column) << c.d;
}

TEST(DataMining, TimeDistributionMarksEachHorseInItsBand) {
  test::ViewerStore store;
  store.Card(6, '2', "23");  // dirt
  store.FinalOdds(Field(6));
  // 1:34.56 is the best; then +0.05, +0.20, +0.21, +3.01 and no forecast.
  store.Odz(std::string("DM") + kKey + ".txt", test::DmLine({13456, 13461, 13476, 13477, 13757, 0}, '3'));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& g = v.GridOf(ViewerGrid::DataMiningTimes);
  // The best time of 1:34.56 is shown in seconds: 60 + 34.56 gives 94.56.
  EXPECT_EQ(v.Race().DMTopValue(), "94.56");
  EXPECT_EQ(g.Text(0, 6), "Ｇ直前");
  // The times table has a grey background of its own.
  EXPECT_EQ(g.background, Rgb{0xF0F0F0});
  struct Row {
    int h;
    const char* diff;
    int band;
    const char* mark;
  } rows[] = {{1, "0.00", 6, "＜＜＜"},
              {2, "0.05", 7, "＜＜"},
              {3, "0.20", 7, "＜"},
              {4, "0.21", 8, "＜"},
              {5, "3.01", 22, "＜"}};
  // Each horse gets its difference in column 2 and its mark in its band's column. The best horse
  // gets ＜＜＜, the horse at +0.05 gets ＜＜, and the rest get ＜.
  for (const auto& r : rows) {
    EXPECT_EQ(g.Text(r.h, 2), r.diff) << r.h;
    EXPECT_EQ(g.Text(r.h, r.band), r.mark) << r.h;
  }
  // Horse 6 has a forecast of 0, so its whole row stays empty, difference and bands alike.
  EXPECT_EQ(g.Text(6, 2), "");
  for (int c = 6; c < g.Cols(); ++c) EXPECT_EQ(g.Text(6, c), "") << c;
  // Without results the forecast's first three are coloured in the left table.
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMining).BackOf(1, 1), kLightRed);
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMining).Text(1, 1), "ｱｻﾋ");  // half-width
  EXPECT_EQ(v.GridOf(ViewerGrid::DataMining).Text(1, 2), "1");
}

TEST(RaceCard, ShowsAScratchedHorseAndTheDayChanges) {
  test::ViewerStore store;
  store.Card(8);
  FieldOdds f = Field(8);
  f.win[2] = test::kScratched;
  store.FinalOdds(f);
  // Horse 3 scratched on the day, horse 2's jockey changed.
  store.Odz(std::string("AV") + kKey + "03.txt", RecordBuilder(78)
                                                     .Set(1, "AV1")
                                                     .Set(4, "20230826")
                                                     .Set(12, "20230826")
                                                     .Set(20, "05")
                                                     .Set(26, "11")
                                                     .Set(28, "08260930")
                                                     .Set(36, "03")
                                                     .Line());
  store.Odz(std::string("JC") + kKey + "02.txt", RecordBuilder(161)
                                                     .Set(1, "JC1")
                                                     .Set(12, "20230826")
                                                     .Set(20, "05")
                                                     .Set(26, "11")
                                                     .Set(74, "550")
                                                     .Set(77, "09999")
                                                     .Set(82, "代役騎手", 34)
                                                     .Set(116, "1")
                                                     .Line());
  store.Odz(std::string("WH") + kKey + ".txt", RecordBuilder(847)
                                                   .Set(1, "WH1")
                                                   .Set(12, "20230826")
                                                   .Set(20, "05")
                                                   .Set(26, "11")
                                                   .Set(36, "01")
                                                   .Set(74, "480+004")
                                                   .Line());
  // Only horse 1 gets a silks picture file, so the picture path is set on row 1 and empty on row
  // 2.
  test::WriteBytes(store.settings.UmaDir() + "BN/BN000101.bmp", "BM");
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& card = v.GridOf(ViewerGrid::Card);
  ASSERT_EQ(card.Rows(), 9);
  EXPECT_EQ(card.Text(3, 5), "出走取消");
  EXPECT_EQ(card.Text(3, 6), "ﾄﾘｹｼ");
  // Every odds and popularity cell of the scratched horse shows "消" instead of a number.
  for (int c = 8; c <= 12; ++c) EXPECT_EQ(card.Text(3, c), "消") << c;
  EXPECT_EQ(card.Text(2, 15), "代役騎手");
  // The weight 550 from the jockey-change record is shown in kilograms as 55.0.
  EXPECT_EQ(card.Text(2, 17), "55.0");
  EXPECT_EQ(card.Text(2, 16), "☆");
  EXPECT_EQ(std::filesystem::path(card.At(1, 4).picture).filename(), "BN000101.bmp");
  EXPECT_EQ(card.At(2, 4).picture, "");
  EXPECT_EQ(card.Text(1, 0), "1");
  EXPECT_EQ(card.BackOf(2, 0), Rgb{0x404040});  // bracket 2 is black
  EXPECT_EQ(card.ForeOf(2, 0), kWhite);
  EXPECT_EQ(card.Text(1, 8), "1");  // the favourite
  EXPECT_EQ(card.BackOf(1, 8), kLightRed);
  // The weight record's "480+004" is split into the weight 480 and the change +4.
  EXPECT_EQ(card.Text(1, 13), "480");
  EXPECT_EQ(card.Text(1, 14), "+4");

  const Grid& odds = v.GridOf(ViewerGrid::WinPlace);
  // The win/place table prints the scratch with a leading blank in each of its three columns.
  for (int c = 11; c <= 13; ++c) EXPECT_EQ(odds.Text(3, c), " 取消") << c;
  const Grid& rank = v.GridOf(ViewerGrid::Ranks);
  for (int c = 3; c <= 7; ++c) EXPECT_EQ(rank.Text(3, c), "出走取消") << c;
  EXPECT_EQ(rank.Text(1, 2), "ｱｻﾋ");

  const Grid& silks = v.GridOf(ViewerGrid::Silks);
  EXPECT_EQ(silks.Text(1, 1), "アサヒ\n牡4 栗毛");
  // Silks rows are made tall so that both text lines fit.
  EXPECT_EQ(silks.RowHeight(1), 600);
  // A scratched horse's prediction key is a text: the last place.
  EXPECT_EQ(v.Prize().Order().back(), 3);
}

TEST(RaceCard, ResultsReplaceTheOddsAndColourTheFirstThree) {
  test::ViewerStore store;
  // Only the results records are written here, with no card. Horse h finished 5 - h, so column 2
  // reads 4, 3, 2, 1. Its result odds are "0h25" in tenths: horse 2 has 22.5.
  store.Den(std::string("RA") + kKey + ".txt", test::RaLine(4, '7'));
  for (int h = 1; h <= 4; ++h)
    store.Den(std::string("SE") + kKey + TwoDigits(h) + ".txt", test::SeLine(h, 4, '7', [h](RecordBuilder& b) {
                b.Set(335, TwoDigits(5 - h)).Set(360, "0" + std::to_string(h) + "25").Set(364, TwoDigits(h));
              }));
  store.FinalOdds(Field(4));
  store.Den(std::string("HR") + kKey + ".txt", test::HrLine({4, 3, 2}));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  const Grid& card = v.GridOf(ViewerGrid::Card);
  EXPECT_EQ(Column(card, 2), (std::vector<std::string>{"4", "3", "2", "1"}));
  // The final odds file would give horse 2 a win of 4.4. The 22.5 shows that the result record's
  // odds are used instead.
  EXPECT_EQ(TrimBlanks(card.Text(2, 5)), "22.5");  // the final odds of the result
  EXPECT_EQ(card.BackOf(4, 1), kLightRed);
  EXPECT_EQ(card.BackOf(3, 3), kLightCyan);
  EXPECT_EQ(card.BackOf(1, 2), kWhite);
}

TEST(PrizePrediction, OrdersByPrizeRankThenPopularity) {
  test::ViewerStore store;
  store.Card(12);
  // Horse 1 is the twelfth favourite, horse 2 the favourite.
  FieldOdds f = Field(12);
  // Horse 1 becomes the outsider at 90.0 and horse 2 the favourite at 1.5. This way the prize
  // rank, not popularity, decides the first place.
  f.win[0] = 900;
  f.win[1] = 15;
  store.FinalOdds(f, false);
  store.Master(1, 80000, 10);  // 800 (ten thousands of yen): prize rank 1, popularity 12, key 112
  store.Master(2, 40000, 10);  // prize rank 2 with popularity 1: key 201
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  ASSERT_GE(v.Prize().Order().size(), 2u);
  EXPECT_EQ(v.Prize().Order()[0], 1);
  EXPECT_EQ(v.Prize().Order()[1], 2);
  const Grid& g = v.GridOf(ViewerGrid::PrizeRanking);
  // The index is the prize divided by the starts and by 4: 800 / 10 / 4 = 20.0.
  EXPECT_EQ(g.Text(1, 2), "20.0");  // 800 / 10 starts / 4 years
  EXPECT_EQ(g.Text(1, 3), "◎");
  EXPECT_EQ(g.Text(2, 3), "○");
  EXPECT_EQ(g.Text(3, 2), "");  // no prize index, no mark
  EXPECT_EQ(TrimBlanks(g.Text(1, 1)), "アサヒ");
  // Only two horses have a prize index, so no pairs are built.
  EXPECT_EQ(v.GridOf(ViewerGrid::PrizePairs).Rows(), 1);  // fewer than four horses with a prize index
}

TEST(PrizePrediction, PairsDependOnHowManyHorsesHaveAPrizeIndex) {
  // Three indexed horses give no pairs, and four give all 6 pairs of four. Five give 12 rows and
  // eight give 14.
  struct Case {
    int withPrize;
    int rows;
  } cases[] = {{3, 0}, {4, 6}, {5, 12}, {8, 14}};
  for (const auto& c : cases) {
    test::ViewerStore store;
    store.Card(12);
    store.FinalOdds(Field(12), false);
    // The prize falls as h rises, so horse 1 has the highest index and horse 2 the second highest.
    for (int h = 1; h <= c.withPrize; ++h) store.Master(h, 1000 * (20 - h), 10);
    // The finishing order 1, 2, 3 lets the pair rows be coloured by the result: 1-2 is first and
    // second, and 1-3 is first and third.
    store.Den(std::string("HR") + kKey + ".txt", test::HrLine({1, 2, 3}));
    OddsViewer v(store.settings);
    v.SelectRace(test::KeyOf(kKey));
    const Grid& g = v.GridOf(ViewerGrid::PrizePairs);
    EXPECT_EQ(g.Rows() - 1, c.rows) << c.withPrize;
    if (c.rows == 0) continue;
    // The first pair is the top two: horses 1 and 2, the first and second home.
    EXPECT_EQ(g.Text(1, 1), "1");
    EXPECT_EQ(g.Text(1, 2), "2");
    EXPECT_EQ(g.BackOf(1, 0), kLightRed);
    EXPECT_EQ(g.BackOf(2, 0), kLightGreen);  // 1 and 3: first and third
    EXPECT_EQ(TrimBlanks(g.Text(1, 3)), TrimBlanks(v.Race().Readers().uma.Odds(1, 2)));
  }
}

TEST(RaceLoad, GridsShowTheRaceFromTheirFirstAsking) {
  test::ViewerStore store;
  store.Card(8);
  store.FinalOdds(Field(8));
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kKey));
  // Nothing is built by the load: every grid waits, empty, for its tab.
  EXPECT_EQ(v.GridAsIs(ViewerGrid::TripleOrder).Rows(), 1);
  EXPECT_EQ(v.GridAsIs(ViewerGrid::Card).Rows(), 1);
  // Eight runners give 56 trio combinations, since 8·7·6 / 6 = 56.
  EXPECT_EQ(v.GridOf(ViewerGrid::TripleOrder).Rows(), 1 + 56);
  EXPECT_EQ(v.GridAsIs(ViewerGrid::TripleOrder).Rows(), 1 + 56);
  // A new load empties what was built.
  v.SelectRace(test::KeyOf(kKey));
  EXPECT_EQ(v.GridAsIs(ViewerGrid::TripleOrder).Rows(), 1);
  EXPECT_EQ(v.GridOf(ViewerGrid::Card).Rows(), 9);
}

TEST(RaceLoad, CombinationTextsAreTheReadersOwn) {
  test::ViewerStore store;
  store.Card(6);
  FieldOdds f = Field(6);
  f.win[3] = test::kScratched;
  store.FinalOdds(f);
  // LoadedRace is used without the viewer, so the text cache and the readers are compared
  // directly.
  LoadedRace race(store.settings);
  race.Load(test::KeyOf(kKey));
  const RaceReaders& r = race.Readers();
  OddsTexts& texts = race.Texts();
  // Twice round: the second answers from what the first formatted.
  for (int round = 0; round < 2; ++round)
    for (int a = 0; a <= 7; ++a)
      for (int b = 0; b <= 7; ++b) {
        EXPECT_EQ(texts.Quinella(a, b).odds, r.uma.Odds(a, b)) << a << b;
        EXPECT_EQ(texts.Quinella(a, b).horses, r.uma.Uma(a, b)) << a << b;
        EXPECT_EQ(texts.Wide(a, b).odds, r.wide.WideL(a, b)) << a << b;
        EXPECT_EQ(texts.Exacta(a, b).odds, r.tan.Odds(a, b)) << a << b;
        EXPECT_EQ(texts.Exacta(a, b).horses, r.tan.Uma(a, b)) << a << b;
        EXPECT_EQ(texts.Bracket(a, b).odds, r.wak.Odds(a, b)) << a << b;
        EXPECT_EQ(texts.Bracket(a, b).horses, r.wak.Wak(a, b)) << a << b;
        for (int c = 0; c <= 7; ++c) {
          EXPECT_EQ(texts.Trio(a, b, c).odds, r.fuk.Odds(a, b, c)) << a << b << c;
          EXPECT_EQ(texts.Trio(a, b, c).horses, r.fuk.Uma(a, b, c)) << a << b << c;
          EXPECT_EQ(texts.Trifecta(a, b, c).odds, r.tan3.Odds(a, b, c)) << a << b << c;
          EXPECT_EQ(texts.Trifecta(a, b, c).horses, r.tan3.Uma(a, b, c)) << a << b << c;
        }
      }
}

}  // namespace
}  // namespace harbrook
