/*
 * Tests the bet ledger. Bet-file lines made by BetLine from bet-list rows are imported into a
 * SQLite ledger. Settle then reads payout and race records from the data folders and marks each
 * bet as hit, miss, refund, special payout, void or open. The grids, CSV and balances are built
 * from the stored bets. Import adds a file's lines once and reports bad lines by number, and
 * settling again rewrites only bets whose payouts changed, noting the change.
 */
#include "ledger/ledger.h"

#include <gtest/gtest.h>

#include "betlist/bet_list.h"
#include "jvdata/record_builder.h"
#include "mainwindow/main_layout.h"
#include "support/data_folders.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// The day every bet and payout below belongs to; import gives it to rows without a day of their
// own.
const Date kDay{2026, 12, 12};

// A bet-file line as "BET出力" writes it: 東京 (venue 05), race, type, numbers, odds, stake.
std::string Line(int race, const std::string& type, const std::string& a, const std::string& b = "",
                 const std::string& c = "", const std::string& stake = "100", const std::string& odds = "5.2") {
  ListRow row;
  // BetLine reads cells up to Time, so the row needs that many cells even when the later ones stay
  // empty.
  row.cells.resize(bet_col::Time + 1);
  row.cells[bet_col::Baba] = "東京(土)";
  row.cells[bet_col::Race] = std::to_string(race);
  row.cells[bet_col::Siki] = type;
  row.cells[bet_col::Jiku] = a;
  row.cells[bet_col::Ai1] = b;
  row.cells[bet_col::Ai2] = c;
  row.cells[bet_col::Odds] = odds;
  row.cells[bet_col::Money] = stake;
  // The fixed-width line import checks; a line of another length is refused with its byte count.
  return BetLine(row);
}

std::string File(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

// A payout record of race 東京 R of kDay.
RecordBuilder Hr(int race, const char* kubun = "2") {
  RecordBuilder b(hr::kLayout);
  // Date, venue 05 and race number form the header Settle matches to a bet's race key. Kubun 1
  // leaves bets open, 9 voids them, and the default 2 settles them, as the tests below show.
  b.Ascii(head::kDataKubun, kubun)
      .Ascii(head::kMakeDate, "20261212")
      .Ascii(head::kRaceDate, "20261212")
      .Ascii(head::kJyoCD, "05")
      .Ascii(head::kKaiji, "05")
      .Ascii(head::kNichiji, "03")
      .Num(head::kRaceNum, race, 1);
  return b;
}

// Data folders with a ledger opened in them; Settle takes their settings to find the files Payouts
// writes.
struct LedgerStore : test::DataFolders {
  std::unique_ptr<Ledger> ledger;
  LedgerStore() {
    std::string error;
    ledger = Ledger::Open(dir / "ledger.sqlite", &error);
    EXPECT_TRUE(ledger) << error;
  }
  void Payouts(int race, const RecordBuilder& hr) const {
    // The payout file goes under the year and day folders, named HR plus date, venue 05 and the
    // two-digit race.
    WriteDen("2026/20261212/HR2026121205" + TwoDigits(race) + ".txt", hr.Line());
  }
  ImportReport Import(const std::vector<std::string>& lines, const std::string& name = "26121201.bet") {
    return ledger->ImportText(name, File(lines), kDay);
  }
  std::vector<LedgerBet> Bets() { return ledger->Bets("20261212", "20261212"); }
};

struct Expected {
  BetResult result;
  long long payout;
};

void ExpectResults(const std::vector<LedgerBet>& bets, const std::vector<Expected>& expected) {
  ASSERT_EQ(bets.size(), expected.size());
  for (size_t i = 0; i < bets.size(); ++i) {
    SCOPED_TRACE(bets[i].type + " " + bets[i].numbers);
    EXPECT_EQ(ResultText(bets[i].result), std::string(ResultText(expected[i].result)));
    EXPECT_EQ(bets[i].payout, expected[i].payout);
  }
}

TEST(Ledger, WinPlaceAndDeadHeatQuinellaPayEveryListedCombination) {
  LedgerStore s;
  RecordBuilder hr = Hr(1);
  // Payouts are nine-digit yen amounts per 100 yen staked.
  hr.Ascii(hr::kTansyoUma, "03").Ascii(hr::kTansyoPay, "000000420");
  // Place: three payouts.
  const char* place[][2] = {{"03", "000000150"}, {"07", "000000230"}, {"12", "000000480"}};
  // The third argument is the 1-based slot of a repeated field.
  for (int i = 0; i < 3; ++i) hr.Ascii(hr::kFukusyoUma, place[i][0], i + 1).Ascii(hr::kFukusyoPay, place[i][1], i + 1);
  // Quinella: a dead heat for second lists two combinations.
  hr.Ascii(hr::kUmarenKumi, "0307").Ascii(hr::kUmarenPay, "000001250");
  hr.Ascii(hr::kUmarenKumi, "0309", 2).Ascii(hr::kUmarenPay, "000002480", 2);
  hr.Ascii(hr::kSanrentanKumi, "030709").Ascii(hr::kSanrentanPay, "000012340");
  s.Payouts(1, hr);
  ASSERT_EQ(s.Import({Line(1, "単勝", "3", "", "", "200"), Line(1, "単勝", "5"), Line(1, "複勝", "7"),
                      Line(1, "複勝", "12", "", "", "300"), Line(1, "複勝", "5"), Line(1, "馬連", "7", "3"),
                      Line(1, "馬連", "9", "3", "", "500"), Line(1, "馬連", "7", "9"), Line(1, "３連単", "3", "7", "9"),
                      Line(1, "３連単", "7", "3", "9")})
                .added,
            10);
  const SettleReport report = s.ledger->Settle(s.settings);
  EXPECT_EQ(report.settled, 10);
  EXPECT_EQ(report.corrected, 0);
  // Win on 3 with 200 yen pays 2 × 420 = 840, and place on 12 with 300 pays 3 × 480 = 1440.
  // Quinella 3-9 with 500 pays 5 × 2480 = 12400, since both listed combinations pay. Trifecta
  // 7-3-9 misses because its order counts.
  ExpectResults(s.Bets(), {{BetResult::Hit, 840},
                           {BetResult::Miss, 0},
                           {BetResult::Hit, 230},
                           {BetResult::Hit, 1440},
                           {BetResult::Miss, 0},
                           {BetResult::Hit, 1250},
                           {BetResult::Hit, 12400},
                           {BetResult::Miss, 0},
                           {BetResult::Hit, 12340},
                           {BetResult::Miss, 0}});
  EXPECT_EQ(s.Bets()[5].numbers, "03-07");  // quinella numbers kept smaller first
}

TEST(Ledger, ScratchedHorseAndEmptiedBracketAreRefunded) {
  LedgerStore s;
  RecordBuilder hr = Hr(2);
  hr.Ascii(hr::kTansyoUma, "01").Ascii(hr::kTansyoPay, "000000300");
  hr.Ascii(hr::kUmarenKumi, "0102").Ascii(hr::kUmarenPay, "000000900");
  hr.Ascii(hr::kWakurenKumi, "12").Ascii(hr::kWakurenPay, "000000700");
  // Horse 5, bracket 4 and slot 6 of kHenkanDoWaku are flagged, so every ticket naming one of them
  // is refunded, while bracket 1-2 still pays 700.
  hr.Ascii(hr::kHenkanUma, "1", 5).Ascii(hr::kHenkanWaku, "1", 4).Ascii(hr::kHenkanDoWaku, "1", 6);
  s.Payouts(2, hr);
  s.Import({Line(2, "単勝", "5"), Line(2, "馬連", "1", "5"), Line(2, "３連複", "1", "2", "5"), Line(2, "単勝", "1"),
            Line(2, "枠連", "1", "4"), Line(2, "枠連", "6", "6"), Line(2, "枠連", "1", "2")});
  s.ledger->Settle(s.settings);
  ExpectResults(s.Bets(), {{BetResult::Refund, 0},
                           {BetResult::Refund, 0},
                           {BetResult::Refund, 0},
                           {BetResult::Hit, 300},
                           {BetResult::Refund, 0},
                           {BetResult::Refund, 0},
                           {BetResult::Hit, 700}});
  // Refunds count neither as stakes nor as payouts: the return rate is that of the settled bets.
  const Grid sums = LedgerSumGrid(s.Bets(), LedgerBy::Day);
  ASSERT_EQ(sums.Rows(), 3);
  // Two settled bets of 100 against 300 + 700 in payouts: 800 profit, 100% hits and 500% return,
  // with the five refunds counted only in their own column.
  EXPECT_EQ(GridTsv(sums),
            "日付\t件数\t的中\t返還\t未確定\t購入\t払戻\t収支\t的中率\t回収率\n"
            "2026/12/12\t7\t2\t5\t0\t200\t1,000\t800\t100.0%\t500.0%\n"
            "合計\t7\t2\t5\t0\t200\t1,000\t800\t100.0%\t500.0%\n");
}

TEST(Ledger, NoWinningTicketSoldPaysEveryTicketOfTheType70Yen) {
  LedgerStore s;
  RecordBuilder hr = Hr(7);
  hr.Ascii(hr::kTansyoUma, "03").Ascii(hr::kTansyoPay, "000000450");
  // The special-payout flag is set in slot 9, and horse 9 is scratched.
  hr.Ascii(hr::kTokubaraiFlag, "1", 9).Ascii(hr::kHenkanUma, "1", 9);
  s.Payouts(7, hr);
  s.Import({Line(7, "３連単", "3", "1", "2", "300"), Line(7, "３連単", "5", "6", "7"), Line(7, "３連単", "3", "1", "9"),
            Line(7, "単勝", "3")});
  s.ledger->Settle(s.settings);
  // The scratched horse's ticket is refunded in full; the others get 70 yen a 100 whatever they named.
  ExpectResults(s.Bets(),
                {{BetResult::Special, 210}, {BetResult::Special, 70}, {BetResult::Refund, 0}, {BetResult::Hit, 450}});
  EXPECT_EQ(LedgerBetGrid(s.Bets()).Text(1, 7), "特払");
  // 特払 is money back, not a winning ticket.
  EXPECT_EQ(GridTsv(LedgerSumGrid(s.Bets(), LedgerBy::Type)),
            "式別\t件数\t的中\t返還\t未確定\t購入\t払戻\t収支\t的中率\t回収率\n"
            "単勝\t1\t1\t0\t0\t100\t450\t350\t100.0%\t450.0%\n"
            "３連単\t3\t0\t1\t0\t400\t280\t-120\t0.0%\t70.0%\n"
            "合計\t4\t1\t1\t0\t500\t730\t230\t33.3%\t146.0%\n");
}

TEST(Ledger, CancelledRaceIsVoidAndARaceWithoutPayoutsStaysOpen) {
  LedgerStore s;
  s.Payouts(3, Hr(3, "9"));
  // Race 4's race record says it was cancelled; there is no payout record.
  RecordBuilder ra(ra::kLayout);
  ra.Ascii(head::kDataKubun, "9")
      .Ascii(head::kRaceDate, "20261212")
      .Ascii(head::kJyoCD, "05")
      .Ascii(head::kRaceNum, "04");
  s.WriteDen("2026/20261212/RA202612120504.txt", ra.Line());
  // Race 5 has a payout record without results yet, race 6 none at all.
  s.Payouts(5, Hr(5, "1"));
  s.Import({Line(3, "単勝", "1"), Line(4, "馬単", "1", "2"), Line(5, "単勝", "1"), Line(6, "単勝", "1")});
  const SettleReport report = s.ledger->Settle(s.settings);
  // Races 3 and 4 count as settled; 5 and 6 stay open.
  EXPECT_EQ(report.settled, 2);
  EXPECT_EQ(report.open, 2);
  ExpectResults(s.Bets(), {{BetResult::Void, 0}, {BetResult::Void, 0}, {BetResult::Open, 0}, {BetResult::Open, 0}});
  const Grid list = LedgerBetGrid(s.Bets());
  // An open bet shows 未確定 and an empty payout cell.
  EXPECT_EQ(list.Text(3, 7), "未確定");
  EXPECT_EQ(list.Text(3, 8), "");
}

TEST(Ledger, CorrectedPayoutSettlesAgainAndSaysWhatChanged) {
  LedgerStore s;
  RecordBuilder hr = Hr(7);
  hr.Ascii(hr::kTansyoUma, "04").Ascii(hr::kTansyoPay, "000000560");
  s.Payouts(7, hr);
  s.Import({Line(7, "単勝", "4"), Line(7, "単勝", "6")});
  EXPECT_EQ(s.ledger->Settle(s.settings).settled, 2);
  // Settling again without a change touches nothing.
  const SettleReport same = s.ledger->Settle(s.settings);
  EXPECT_EQ(same.settled + same.corrected, 0);

  hr.Ascii(hr::kTansyoPay, "000000580");
  hr.Ascii(hr::kTansyoUma, "06", 2).Ascii(hr::kTansyoPay, "000000990", 2);  // a dead heat found on review
  s.Payouts(7, hr);
  const SettleReport corrected = s.ledger->Settle(s.settings);
  // Both bets changed: the win's amount, and the second horse from a miss to a hit.
  EXPECT_EQ(corrected.corrected, 2);
  EXPECT_EQ(corrected.settled, 0);
  const auto bets = s.Bets();
  ExpectResults(bets, {{BetResult::Hit, 580}, {BetResult::Hit, 990}});
  EXPECT_EQ(bets[0].note, "訂正: 的中 560円 → 的中 580円");
  EXPECT_EQ(bets[1].note, "訂正: 不的中 → 的中 990円");
}

TEST(Ledger, ReimportAddsNothingAndDamagedLinesAreReportedByNumber) {
  LedgerStore s;
  const std::vector<std::string> lines = {Line(1, "単勝", "3"),
                                          Line(1, "単勝", "3"),  // the same bet twice: two bets
                                          "damaged line",
                                          Line(1, "複勝", "5", "", "", "150"),
                                          Line(13, "単勝", "3"),
                                          Line(1, "馬連", "3", "3"),
                                          Line(1, "ワイド", "3", "20"),
                                          Line(2, "ワイド", "3", "4")};
  ImportReport first = s.Import(lines);
  EXPECT_EQ(first.added, 3);
  EXPECT_EQ(first.known, 0);
  ASSERT_EQ(first.problems.size(), 5u);
  EXPECT_EQ(first.problems[0], "3行目: 行の長さが違います (12 バイト)");
  EXPECT_EQ(first.problems[1].rfind("4行目: 購入金額は100円単位で", 0), 0u) << first.problems[1];
  // Race 13 is refused; only the line-number prefix is checked.
  EXPECT_EQ(first.problems[2].rfind("5行目: ", 0), 0u);
  EXPECT_EQ(first.problems[3], "6行目: 同じ馬番が二度あります: 03-03");
  EXPECT_EQ(first.problems[4], "7行目: ワイド の買目ではありません: 03-20");

  const ImportReport again = s.Import(lines);
  EXPECT_EQ(again.added, 0);
  // Every line already in the ledger from this file is counted as known.
  EXPECT_EQ(again.known, 3);
  EXPECT_EQ(s.Bets().size(), 3u);
  // Another file with the same lines is another set of bets.
  EXPECT_EQ(s.Import(lines, "26121202.bet").added, 3);
}

TEST(Ledger, ImportFileTakesTheDayFromTheFileName) {
  test::TempDir dir;
  std::string error;
  auto ledger = Ledger::Open(dir / "l.sqlite", &error);
  ASSERT_TRUE(ledger) << error;
  test::WriteBytes(dir / "26121203.bet", File({Line(11, "３連複", "9", "2", "5", "1000", "85.3")}));
  // The day comes from the name: 26121203 gives 12 December 2026.
  EXPECT_EQ(ledger->ImportFile(dir / "26121203.bet").added, 1);
  const auto bets = ledger->Bets("202612", "20261231");
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0].raceKey, "202612120511");
  // Numbers are sorted: 9, 2, 5 becomes 02-05-09.
  EXPECT_EQ(bets[0].numbers, "02-05-09");
  EXPECT_EQ(bets[0].odds, "85.3");
  EXPECT_EQ(bets[0].stake, 1000);
  EXPECT_EQ(bets[0].line, 1);

  test::WriteBytes(dir / "bets.txt", "");
  // An empty file named bets.txt and a missing file both give an error.
  EXPECT_FALSE(ledger->ImportFile(dir / "bets.txt").error.empty());
  EXPECT_FALSE(ledger->ImportFile(dir / "26121299.bet").error.empty());  // missing
}

TEST(Ledger, BetListRowsTakeTheirRaceDayFromTheMeetingTable) {
  // A Sunday bet written on Saturday goes into a file of Saturday's date.
  Meeting meeting;
  for (const char* day : {"20261212", "20261213"}) {
    KaisaiInfo k;
    k.Baba = "東京";
    k.Week = day[7] == '2' ? "土" : "日";
    k.DateKey = day;
    meeting.KaisaiTable.push_back(k);
  }
  ListModel list(main_layout::BetListColumns());
  for (const char* baba : {"東京(日)", "東京(土)", "中山(日)"})
    list.AddRow({baba, "11", "単勝", "3", "", "", "2.5", "100"});
  // One day per row, found by venue and weekday in the table; a venue not in the table gives an
  // invalid date.
  const std::vector<Date> days = BetRowDays(list, meeting);
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0], (Date{2026, 12, 13}));
  EXPECT_EQ(days[1], (Date{2026, 12, 12}));
  EXPECT_FALSE(days[2].Valid());

  LedgerStore s;
  std::string bytes;
  for (const ListRow& row : list.Rows()) bytes += BetLine(row) + "\r\n";
  EXPECT_EQ(s.ledger->ImportText("26121201.bet", bytes, kDay, days).added, 3);
  // Bets come back in race-key order, not in row order.
  const auto bets = s.ledger->Bets("20261212", "20261213");
  ASSERT_EQ(bets.size(), 3u);
  EXPECT_EQ(bets[0].raceKey, "202612120511");  // 東京(土)
  EXPECT_EQ(bets[1].raceKey, "202612120611");  // 中山: not in the table, the file's day
  EXPECT_EQ(bets[2].raceKey, "202612130511");  // 東京(日)
}

TEST(Ledger, OpenRefusesAFileOfAnotherKind) {
  test::TempDir dir;
  test::WriteBytes(dir / "x.sqlite", "not a database at all, just text");
  std::string error;
  // A file that is not a SQLite database is refused with a message.
  EXPECT_FALSE(Ledger::Open(dir / "x.sqlite", &error));
  EXPECT_FALSE(error.empty());
}

TEST(Ledger, BetListBalanceAndCsv) {
  std::vector<LedgerBet> bets(3);
  const char* keys[] = {"202612120501", "202612120502", "202612130501"};
  for (size_t i = 0; i < bets.size(); ++i) {
    bets[i].raceKey = keys[i];
    bets[i].type = "単勝";
    bets[i].numbers = "03";
    bets[i].stake = 1000;
    bets[i].odds = "2.5";
    bets[i].betFile = "26121201.bet";
    bets[i].line = static_cast<int>(i) + 1;
  }
  bets[0].result = BetResult::Hit;
  bets[0].payout = 2500;
  bets[1].result = BetResult::Miss;
  bets[2].result = BetResult::Miss;
  bets[2].note = "a, \"quoted\" note";

  const Grid list = LedgerBetGrid(bets);
  // Column 9 is the running balance: 2500 − 1000 = 1,500, then two misses of 1000 leave -500.
  EXPECT_EQ(list.Text(1, 9), "1,500");
  EXPECT_EQ(list.Text(3, 9), "-500");
  EXPECT_NE(list.BackOf(1, 0), list.BackOf(2, 0));  // the hit is highlighted

  // One entry per day, each holding the running balance at that day's end: 500 on the 12th, -500
  // on the 13th.
  const auto balance = BalanceByDay(bets);
  ASSERT_EQ(balance.size(), 2u);
  EXPECT_EQ(balance[0].balance, 500);
  EXPECT_EQ(balance[1].day, (Date{2026, 12, 13}));
  EXPECT_EQ(balance[1].balance, -500);

  EXPECT_EQ(GridTsv(LedgerSumGrid(bets, LedgerBy::Type)),
            "式別\t件数\t的中\t返還\t未確定\t購入\t払戻\t収支\t的中率\t回収率\n"
            "単勝\t3\t1\t0\t0\t3,000\t2,500\t-500\t33.3%\t83.3%\n"
            "合計\t3\t1\t0\t0\t3,000\t2,500\t-500\t33.3%\t83.3%\n");

  const std::string csv = LedgerCsv(bets);
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF日付,場,レース,式別,買目,オッズ,金額,結果,払戻,BETファイル,行,備考\r\n", 0), 0u);
  EXPECT_NE(csv.find("20261212,東京,1,単勝,03,2.5,1000,的中,2500,26121201.bet,1,\r\n"), std::string::npos);
  // A note holding a comma or quotes is quoted, with its quotes doubled.
  EXPECT_NE(csv.find(",\"a, \"\"quoted\"\" note\"\r\n"), std::string::npos);
}

TEST(Ledger, PeriodDays) {
  std::string from, to;
  // A month gives its first and last day.
  EXPECT_TRUE(PeriodDays("202612", &from, &to));
  EXPECT_EQ(from + " " + to, "20261201 20261231");
  EXPECT_TRUE(PeriodDays("20261212", &from, &to));
  EXPECT_EQ(from + " " + to, "20261212 20261212");
  // Wrong lengths, month 13, day 32 and non-digits are refused.
  for (const char* bad : {"", "2026", "202613", "20261232", "2026121a"})
    EXPECT_FALSE(PeriodDays(bad, &from, &to)) << bad;
}

}  // namespace
}  // namespace harbrook
