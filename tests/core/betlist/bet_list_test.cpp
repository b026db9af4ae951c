// The bet list: picks of the odds viewer as bet rows, the checks and number orders of a row, and the
// bet file.
#include "betlist/bet_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/oddsviewer/viewer_store.h"
#include "mainwindow/main_layout.h"
#include "platform/sjis.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;
const std::string kKey = test::kViewerKey;

// Builds an empty list with the main window's bet-list columns; every row AddBet makes has 19
// cells, though only the first eight are checked here.
ListModel BetList() { return ListModel(main_layout::BetListColumns()); }

// Columns 0 to 7 of a row, joined by "|".
std::string Filled(const ListRow& row) {
  std::string s;
  // Runs up to bet_col::Money inclusive, so a row reads venue|race|type|axis|ai1|ai2|odds|amount,
  // with empty horse cells kept as empty fields between bars.
  for (int c = 0; c <= bet_col::Money; ++c) s += (c ? "|" : "") + row.cells[static_cast<size_t>(c)];
  return s;
}

TEST(AddBet, NumbersInTheOrderOfTheBetType) {
  Settings settings;
  struct Case {
    const char* type;
    const char* h1;
    const char* h2;
    const char* h3;
    // The three horse cells 3 to 5 as stored. Exacta and trifecta keep the pick order, while
    // quinella, bracket quinella and trio come out sorted by number, e.g. "11","3" gives 3|11. Win
    // keeps the trimmed text: " 5" becomes 5.
    const char* stored;  // 軸|相1|相2
  } cases[] = {
      {"単勝", " 5", "", "", "5||"},
      {"複勝", "12", "", "", "12||"},
      {"馬単", "3", "5", "", "3|5|"},  // the exacta both ways
      {"馬単", "5", "3", "", "5|3|"},
      {"馬連", "11", "3", "", "3|11|"},  // a quinella picked as row 11, column 3
      {"ワイド", "03", "11", "", "03|11|"},
      {"枠連", "6", "2", "", "2|6|"},
      {"枠連", "4", "4", "", "4|4|"},  // both horses from one bracket
      {"３連複", "12", " 3", "07", "3|7|12"},
      {"３連単", "12", " 3", "07", "12|3|07"},
  };
  for (const auto& c : cases) {
    ListModel list = BetList();
    // Arguments are the venue label, race number, bet type, up to three horse texts and the odds
    // text; only the bet type decides how many horses are needed.
    ASSERT_EQ(AddBet(list, settings, "東京(土)", "11", c.type, c.h1, c.h2, c.h3, "12.3"), BetAddResult::Added)
        << c.type;
    const auto& cells = list.Rows().at(0).cells;
    EXPECT_EQ(cells[3] + "|" + cells[4] + "|" + cells[5], c.stored) << c.type << " " << c.h1 << " " << c.h2;
    EXPECT_EQ(cells[2], c.type);
    EXPECT_EQ(cells[6], "12.3");
    EXPECT_EQ(cells.size(), 19u);
  }
}

TEST(AddBet, IncompleteBetsAreDroppedSilently) {
  Settings settings;
  struct Case {
    const char* race;
    const char* type;
    const char* h1;
    const char* h2;
    const char* h3;
  } cases[] = {
      {"0", "単勝", "3", "", ""},                                     // no race loaded
      {"11", "単勝", "", "", ""},                                     // no horse
      {"11", "複勝", "0", "", ""},      {"11", "馬連", "3", "", ""},  // second horse missing
      {"11", "馬単", "3", "3", ""},                                   // one horse twice
      {"11", "３連複", "3", "7", ""},   {"11", "３連単", "3", "7", "3"},
      {"11", "複勝人気", "3", "5", ""},  // not a bet type
  };
  bool shown = false;
  for (const auto& c : cases) {
    ListModel list = BetList();
    EXPECT_EQ(AddBet(list, settings, "東京(土)", c.race, c.type, c.h1, c.h2, c.h3, "1.0",
                     [&](const std::string&) { shown = true; }),
              BetAddResult::Dropped)
        << c.type << " " << c.h1 << " " << c.h2 << " " << c.h3;
    EXPECT_TRUE(list.Rows().empty());
  }
  EXPECT_FALSE(shown);
}

TEST(AddBet, TheAmountIsTheMoneySetting) {
  Settings settings;
  settings.Money = " 500 ";
  ListModel list = BetList();
  // " 500 " is stored trimmed as "500"; an empty Money setting falls back to "100" for the next
  // row.
  AddBet(list, settings, "東京(土)", "11", "単勝", "3", "", "", "2.5");
  settings.Money = "";
  AddBet(list, settings, "東京(土)", "11", "単勝", "3", "", "", "2.5");
  EXPECT_EQ(list.Rows()[0].cells[7], "500");
  EXPECT_EQ(list.Rows()[1].cells[7], "100");
}

TEST(AddBet, TheListHoldsAtMost2700Rows) {
  Settings settings;
  ListModel list = BetList();
  for (int i = 0; i < kBetListMax; ++i)
    ASSERT_EQ(AddBet(list, settings, "東京(土)", "11", "単勝", "3", "", "", "2.5"), BetAddResult::Added);
  std::vector<std::string> shown;
  auto show = [&](const std::string& text) { shown.push_back(text); };
  EXPECT_EQ(AddBet(list, settings, "東京(土)", "11", "単勝", "4", "", "", "2.5", show), BetAddResult::Full);
  // Even a bet that would otherwise be dropped (race "0") reports Full once 2700 rows exist, and
  // the message is shown for each refused call.
  EXPECT_EQ(AddBet(list, settings, "東京(土)", "0", "単勝", "4", "", "", "2.5", show), BetAddResult::Full);
  EXPECT_EQ(list.Rows().size(), 2700u);
  EXPECT_EQ(shown, (std::vector<std::string>{"最高２，７００件です。", "最高２，７００件です。"}));
}

// An 18-runner race with final odds; horse 18 is the favourite.
struct PickedRace {
  test::ViewerStore store;
  OddsViewer v{store.settings};
  PickedRace() {
    store.Card(18);
    test::FieldOdds f;
    // Win odds fall by 9 per horse: horse 1 has 200 - 9 = 191 and horse 18 has 200 - 162 = 38. The
    // lowest odds make 18 the favourite that the trifecta axis picks.
    for (int h = 1; h <= 18; ++h) f.win.push_back(200 - 9 * h);
    store.FinalOdds(f);
    // Loads the stored race so that the grids have text and picks can be made.
    v.SelectRace(test::KeyOf(kKey));
  }
};

TEST(CollectBets, EveryPickBecomesARowInTheGridsOrder) {
  PickedRace race;
  OddsViewer& v = race.v;
  for (int h : {3, 7, 12}) v.SetMark(0, h, true);  // box of three: the trio 3-7-12
  v.Combinations().BuildPairOrder(OrderKind::Unordered);
  // Picked in another order than the rows come out.
  ASSERT_TRUE(v.ClickPick(ViewerGrid::Exacta, 3, 5));     // 5 then 3
  ASSERT_TRUE(v.ClickPick(ViewerGrid::Exacta, 5, 3));     // 3 then 5
  ASSERT_TRUE(v.ClickPick(ViewerGrid::Quinella, 11, 3));  // quinella 3-11
  ASSERT_TRUE(v.ClickPick(ViewerGrid::Quinella, 4, 4));   // the empty diagonal: no bet
  ASSERT_TRUE(v.ClickPick(ViewerGrid::Trifecta, 2, 1));   // axis: the favourite, 18
  ASSERT_TRUE(v.ClickPick(ViewerGrid::Card, 2, 5));
  ASSERT_TRUE(v.ClickPick(ViewerGrid::MultiTriples, 1, 3));
  ASSERT_TRUE(v.ClickPick(ViewerGrid::MultiPairs, 1, 6));  // exacta 7 then 3
  ASSERT_TRUE(v.ClickPick(ViewerGrid::PairOrder, 1, 7));   // its bracket quinella
  ASSERT_TRUE(v.ClickPick(ViewerGrid::WinPlace, 3, 6));
  ASSERT_TRUE(v.ClickPick(ViewerGrid::WinPlace, 2, 5));
  const std::string wide = v.GridOf(ViewerGrid::WinPlace).Text(3, 6), umatan = v.GridOf(ViewerGrid::Exacta).Text(5, 3);
  const std::string bracket = v.GridOf(ViewerGrid::PairOrder).Text(1, 12);
  ASSERT_EQ(bracket.size(), 3u);

  ListModel list = BetList();
  // Eleven picks were made: ten make rows, and the empty diagonal cell (4,4) of the quinella grid
  // counts as one dropped pick.
  const BetCount count = CollectBets(v, list, race.store.settings);
  EXPECT_EQ(count.added, 10);
  EXPECT_EQ(count.dropped, 1);
  std::vector<std::string> rows;
  for (const auto& row : list.Rows()) rows.push_back(Filled(row));
  const std::string t = "東京(土)|11|";
  ASSERT_EQ(rows.size(), 10u);
  // Rows come out grid by grid, in the order win/place, multi-pairs, multi-triples, pair order,
  // card, quinella, exacta and trifecta, not in click order. In the win/place grid, column 5 gives
  // a win bet and column 6 a place bet.
  EXPECT_EQ(rows[0], t + "単勝|2|||" + v.GridOf(ViewerGrid::WinPlace).Text(2, 5) + "|100");
  EXPECT_EQ(rows[1], t + "複勝|3|||" + wide + "|100");
  EXPECT_EQ(rows[2], t + "馬単|7|3||" + v.GridOf(ViewerGrid::MultiPairs).Text(1, 6) + "|100");
  EXPECT_EQ(rows[3], t + "３連複|3|7|12|" + v.GridOf(ViewerGrid::MultiTriples).Text(1, 3) + "|100");
  EXPECT_EQ(rows[4], t + "枠連|" + bracket.substr(0, 1) + "|" + bracket.substr(2) + "||" +
                         v.GridOf(ViewerGrid::PairOrder).Text(1, 7) + "|100");
  EXPECT_EQ(rows[5], t + "単勝|2|||" + v.GridOf(ViewerGrid::Card).Text(2, 5) + "|100");
  EXPECT_EQ(rows[6], t + "馬連|3|11||" + v.GridOf(ViewerGrid::Quinella).Text(11, 3) + "|100");
  EXPECT_EQ(rows[7], t + "馬単|3|5||" + umatan + "|100");
  EXPECT_EQ(rows[8], t + "馬単|5|3||" + v.GridOf(ViewerGrid::Exacta).Text(3, 5) + "|100");
  // The trifecta pick at row 2, column 1, under the favourite axis becomes 18 first, then 1, then
  // 2.
  EXPECT_EQ(rows[9], t + "３連単|18|1|2|" + v.GridOf(ViewerGrid::Trifecta).Text(2, 1) + "|100");

  // The picks are used up and every grid is back at its first cell.
  for (ViewerGrid g : {ViewerGrid::Exacta, ViewerGrid::Quinella, ViewerGrid::Trifecta, ViewerGrid::Card,
                       ViewerGrid::MultiTriples, ViewerGrid::MultiPairs, ViewerGrid::PairOrder, ViewerGrid::WinPlace}) {
    EXPECT_TRUE(v.GridOf(g).Picks().empty()) << static_cast<int>(g);
    EXPECT_EQ(v.GridOf(g).currentRow, 0);
  }
  // The diagonal cell that made no bet has its pick colouring cleared as well.
  EXPECT_EQ(v.GridOf(ViewerGrid::Quinella).BackOf(4, 4), kWhite);
  ListModel again = BetList();
  // With every pick used up, a second collection adds nothing.
  EXPECT_EQ(CollectBets(v, again, race.store.settings).added, 0);
}

TEST(CollectBets, WithoutARaceThePicksGoAndNothingIsAdded) {
  PickedRace race;
  // A key with no stored race leaves the viewer without a race, so any pick made afterwards can
  // only be dropped.
  race.v.SelectRace(test::KeyOf("202308260512"));  // not stored: no race
  race.v.GridOf(ViewerGrid::WinPlace).SetRows(2);
  race.v.GridOf(ViewerGrid::WinPlace).SetText(1, 0, "1");
  race.v.GridOf(ViewerGrid::WinPlace).TogglePick(1, 5);
  ListModel list = BetList();
  EXPECT_EQ(CollectBets(race.v, list, race.store.settings).dropped, 1);
  EXPECT_TRUE(list.Rows().empty());
  EXPECT_TRUE(race.v.GridOf(ViewerGrid::WinPlace).Picks().empty());
}

// Pads the eight visible cells to the list's 19 and fills the method and time cells that BetLine
// reads. The false is the row's second ListRow field.
ListRow Row(std::vector<std::string> eight, const std::string& method = "", const std::string& time = "") {
  eight.resize(19);
  eight[bet_col::Method] = method;
  eight[bet_col::Time] = time;
  return ListRow{eight, false};
}

TEST(BetFile, TheExampleLineByteForByte) {
  const std::string line = BetLine(Row({"東京(土)", "11", "馬連", "3", "11", "", "12.3", "100"}));
  // Converted to Shift JIS before comparing, since the line is written in that encoding. The venue
  // drops its "(土)" suffix, and the quinella is right-aligned with zero-padded numbers.
  const std::string expected = Utf8ToSjis("東京") + " " + "11R  " + Utf8ToSjis("馬連") + "    " + std::string(6, ' ') +
                               std::string(10, ' ') + "   03-11" + "    12.3" + "     100";
  EXPECT_EQ(line, expected);
  // 58 bytes in all: venue 4 bytes plus a space, then race 5, type 8, time 6, method 10,
  // combination 8, odds 8 and amount 8 (5+5+8+6+10+8+8+8).
  EXPECT_EQ(line.size(), 58u);
}

TEST(BetFile, FieldsOfEveryBetTypeMethodAndTime) {
  // The fields after the venue: race (5 bytes), bet type (8), time (6), method (10), combination
  // (8), odds (8), amount (8).
  struct Case {
    ListRow row;
    std::vector<const char*> fields;
  } cases[] = {
      {Row({"中山(日)", "1", "単勝", "3", "", "", "  2.5", "200"}),
       {" 1R  ", "単勝    ", "      ", "          ", "      03", "     2.5", "     200"}},
      {Row({"中山(日)", "12", "複勝", "15", "", "", "ﾄﾘｹｼ", "100"}),
       {"12R  ", "複勝    ", "      ", "          ", "      15", "     0.0", "     100"}},
      {Row({"中山(日)", "9", "枠連", "3", "5", "", "  25.7", "1000"}),
       {" 9R  ", "枠連    ", "      ", "          ", "     3-5", "    25.7", "    1000"}},
      {Row({"中山(日)", "9", "ワイド", "3", "11", "", "4.2", "100"}),
       {" 9R  ", "ワイド  ", "      ", "          ", "   03-11", "     4.2", "     100"}},
      {Row({"中山(日)", "9", "馬単", "11", "3", "", "20.2", "100"}),
       {" 9R  ", "馬単    ", "      ", "          ", "11-03   ", "    20.2", "     100"}},
      {Row({"中山(日)", "9", "３連複", "3", "7", "12", "1234.5", "100"}),
       {" 9R  ", "３連複  ", "      ", "          ", "03-07-12", "  1234.5", "     100"}},
      {Row({"中山(日)", "9", "３連単", "12", "3", "7", "98765.4", "100"}),
       {" 9R  ", "３連単  ", "      ", "          ", "12-03-07", " 98765.4", "     100"}},
      {Row({"中山(日)", "9", "馬連", "3", "11", "", "10.5", "100"}, "人気別", "自動"),
       {" 9R  ", "馬連    ", "  AUTO", "人気別    ", "      03", "    10.5", "     100"}},
      {Row({"中山(日)", "9", "馬連", "3", "11", "", "10.5", "100"}, "馬番別", "10:05"),
       {" 9R  ", "馬連    ", " 10:05", "          ", "   03-11", "    10.5", "     100"}},
  };
  for (const auto& c : cases) {
    std::string expected = "中山 ";
    for (const char* f : c.fields) expected += f;
    const std::string line = BetLine(c.row);
    // Compared in UTF-8 so that the expected fields can be written as plain literals; the byte
    // length is still checked on the Shift JIS line.
    EXPECT_EQ(SjisToUtf8(line), expected);
    EXPECT_EQ(line.size(), 58u) << expected;
  }
}

struct BetFolder {
  test::TempDir home;
  Settings settings;
  Meeting meeting;
  BetFolder() {
    settings.BetDir() = (home / "BET").string() + "/";
    meeting.KaisaiTable.resize(1);
    // One table entry is enough for WriteBetFile to accept the meeting; its date gives the
    // file-name prefix 230826.
    meeting.KaisaiDate = Date{2023, 8, 26};
  }
  fs::path File(const std::string& name) const { return home / "BET" / name; }
};

TEST(BetFile, NumbersNeverTakeAnExistingFile) {
  BetFolder b;
  ListModel list = BetList();
  list.AddRow(Row({"東京(土)", "11", "馬連", "3", "11", "", "12.3", "100"}).cells);
  auto first = WriteBetFile(list, b.meeting, b.settings);
  ASSERT_EQ(first.status, BetOutputResult::Written) << first.message;
  EXPECT_EQ(first.path, b.File("23082601.bet"));
  // The file holds one BetLine per row, each ended with CRLF.
  EXPECT_EQ(test::ReadBytes(first.path), BetLine(list.Rows()[0]) + "\r\n");
  EXPECT_EQ(BetOutputStatusText(first, b.settings), "BET出力: " + b.settings.BetDir() + "23082601.bet");
  EXPECT_EQ(WriteBetFile(list, b.meeting, b.settings).path, b.File("23082602.bet"));

  // 02 deleted: 01 and 03 stay as the user has them, the next file is 04.
  test::WriteBytes(b.File("23082603.bet"), "mine");
  fs::remove(b.File("23082602.bet"));
  test::WriteBytes(b.File("23082701.bet"), "another day");
  test::WriteBytes(b.File("2308269.bet"), "not a bet file name");
  // The next number is one above the highest existing 230826NN.bet: 03 gives 4. The freed 02,
  // another date's file and a name with a one-digit number are not counted.
  EXPECT_EQ(NextBetNumber(b.home / "BET", "230826"), 4);
  EXPECT_EQ(WriteBetFile(list, b.meeting, b.settings).path, b.File("23082604.bet"));
  EXPECT_EQ(test::ReadBytes(b.File("23082603.bet")), "mine");
  // A folder that does not exist yet starts the numbering at 1.
  EXPECT_EQ(NextBetNumber(b.home / "none", "230826"), 1);
}

// A row the bet file's fixed fields cannot hold is refused with the row named, never cut to fit.
TEST(BetFile, RowsOutOfRangeAreRefusedNotCut) {
  struct Case {
    ListRow row;
    std::string problem;  // empty: written
  } cases[] = {
      {Row({"東京(土)", "12", "３連単", "18", "1", "2", "1.5", "99999900"}), ""},
      {Row({"東京(土)", "11", "枠連", "8", "8", "", "1.5", "100"}), ""},
      {Row({"東京(土)", "11R", "馬連", "3", "11", "", "12.3", "100"}), ""},  // the race as the screen writes it
      {Row({"東京(土)", "R", "単勝", "3", "", "", "2.5", "100"}), "レース番号"},
      {Row({"東京(土)", "123", "単勝", "3", "", "", "2.5", "100"}), "レース番号"},
      {Row({"東京(土)", "0", "単勝", "3", "", "", "2.5", "100"}), "レース番号"},
      {Row({"東京(土)", "11", "馬連", "3", "19", "", "2.5", "100"}), "番号が 1～18"},
      {Row({"東京(土)", "11", "枠連", "3", "9", "", "2.5", "100"}), "番号が 1～8"},
      {Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "1,000"}), "購入金額"},
      {Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "123456789"}), "購入金額"},
      {Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "99999999999999999999"}), "購入金額"},
      {Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "-100"}), "購入金額"},
      {Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "0.4"}), "購入金額"},
      {Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "150"}), "購入金額"},
      {Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "0"}), "購入金額"},
  };
  for (const auto& c : cases) {
    // Names the failing case by its race, second-horse and amount cells, since the cases share one
    // loop.
    SCOPED_TRACE(c.row.cells[bet_col::Race] + " " + c.row.cells[bet_col::Ai1] + " " + c.row.cells[bet_col::Money]);
    BetFolder b;
    ListModel list = BetList();
    list.AddRow(Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "100"}).cells);
    list.AddRow(c.row.cells);
    const auto r = WriteBetFile(list, b.meeting, b.settings);
    if (c.problem.empty()) {
      EXPECT_EQ(r.status, BetOutputResult::Written) << r.message;
      continue;
    }
    EXPECT_EQ(r.status, BetOutputResult::Failed);
    EXPECT_EQ(r.message.rfind("BET出力できません: 2行目 ", 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.problem), std::string::npos) << r.message;
    // No file is written when any row fails, not even the valid rows before it.
    EXPECT_FALSE(fs::exists(b.File("23082601.bet")));
  }
}

TEST(BetFile, NothingIsWrittenWithoutRowsOrMeeting) {
  BetFolder b;
  ListModel list = BetList();
  const auto empty = WriteBetFile(list, b.meeting, b.settings);
  EXPECT_EQ(empty.status, BetOutputResult::Empty);
  // An empty list gets only a status-bar text, no message.
  EXPECT_EQ(BetOutputStatusText(empty, b.settings), "BET出力: 買目がありません");
  list.AddRow(Row({"東京(土)", "11", "単勝", "3", "", "", "2.5", "100"}).cells);
  b.meeting.KaisaiTable.clear();
  const auto r = WriteBetFile(list, b.meeting, b.settings);
  EXPECT_EQ(r.status, BetOutputResult::NoMeeting);
  EXPECT_EQ(r.message, "開催情報を取得してください");
  // For a missing meeting the status text is empty because the message is shown in a box instead.
  // The BET folder is not created either.
  EXPECT_EQ(BetOutputStatusText(r, b.settings), "") << "a message box says it";
  EXPECT_FALSE(fs::exists(b.home / "BET"));

  // A folder that cannot be written: a message, no file.
  b.meeting.KaisaiTable.resize(1);
  // A plain file at the folder's path makes writing fail, and the failure comes back as a message
  // rather than a file.
  test::WriteBytes(b.home / "BET", "a file where the folder should be");
  const auto failed = WriteBetFile(list, b.meeting, b.settings);
  EXPECT_EQ(failed.status, BetOutputResult::Failed);
  EXPECT_NE(failed.message.find("BET出力できません"), std::string::npos);
}

}  // namespace
}  // namespace harbrook
