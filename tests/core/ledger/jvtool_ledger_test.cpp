// jvtool ledger: a bet file of "BET出力" imported once, settled when the payouts come, listed and
// summed as TSV, exported as CSV.
#include <gtest/gtest.h>

#include "core/oddsviewer/viewer_store.h"
#include "platform/sjis.h"
#include "support/run_tool.h"

namespace harbrook {
namespace {

// The whole ledger path through the jvtool process: a bet file made by the betfile command is
// imported twice, listed for a day, settled against a payout file, summed by day and exported.
TEST(JvtoolLedger, ImportOnceSettleListSumAndExport) {
  test::ViewerStore store;
  store.Card(8);
  test::WriteBytes(store.home() / "Jvinfo.txt", test::RaLine(8));
  auto run = [&](const std::vector<std::string>& args) { return test::RunJvtool(store.home().string(), args); };
  const auto rows = store.home() / "rows.txt";
  // Tab-separated bet-list rows: venue, race, type, numbers, odds and stake, with 200 yen on horse
  // 7's place.
  test::WriteBytes(rows,
                   "東京(土)\t11\t単勝\t2\t\t\t4.2\t100\n東京(土)\t11\t複勝\t7\t\t\t1.7\t200\n"
                   "東京(土)\t11\t単勝\t4\t\t\t8.0\t100\n東京(土)\t11\t馬連\t5\t2\t\t12.0\t100\n");
  auto r = run({"--now", "202308260900", "betfile", rows.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The command's output, less its closing newline, is the bet file's path.
  const std::string betFile = r.out.substr(0, r.out.size() - 1);

  r = run({"ledger", "import", betFile});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "4 added, 0 already in the ledger, 0 refused\n");
  // Lines already taken from the same file are counted, not added again.
  EXPECT_EQ(run({"ledger", "import", betFile}).out, "0 added, 4 already in the ledger, 0 refused\n");

  r = run({"ledger", "--date", "20230826"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Before any payouts the bet is unsettled: result 未確定 and payout 0.
  EXPECT_NE(r.out.find("2023/08/26\t東京\t11\t単勝\t02\t4.2\t100\t未確定\t\t0\t23082601.bet\t\n"), std::string::npos)
      << r.out;

  // The payouts come: horse 2 won (420), 2, 5 and 7 placed (150, 160, 170), horse 4 was scratched.
  store.Den("HR202308260511.txt", test::HrLine({2, 5, 7}, {4}));
  r = run({"ledger", "--month", "202308", "--by", "day"});
  // The refund stays out of stakes and payouts: stakes 100 + 200 + 100 = 400 and payouts 420 + 2 ×
  // 170 = 760 give 360. Two hits of three settled bets is 66.7%, and 760 / 400 is 190.0%.
  EXPECT_EQ(r.out,
            "日付\t件数\t的中\t返還\t未確定\t購入\t払戻\t収支\t的中率\t回収率\n"
            "2023/08/26\t4\t2\t1\t0\t400\t760\t360\t66.7%\t190.0%\n"
            "合計\t4\t2\t1\t0\t400\t760\t360\t66.7%\t190.0%\n");
  r = run({"ledger"});
  // The last number is a running balance: +320 after the win, +140 here makes 460, the refund
  // keeps 460, and the quinella's lost 100 leaves 360.
  EXPECT_NE(r.out.find("\t複勝\t07\t1.7\t200\t的中\t340\t460\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t単勝\t04\t8.0\t100\t返還\t0\t460\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t馬連\t02-05\t12.0\t100\t不的中\t0\t360\t"), std::string::npos) << r.out;

  const auto csv = store.home() / "out.csv";
  r = run({"ledger", "export", csv.string(), "--month", "202308"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string text = test::ReadBytes(csv);
  // The CSV starts with a UTF-8 byte-order mark.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF日付,場,レース,式別,買目,", 0), 0u);
  EXPECT_NE(text.find("20230826,東京,11,複勝,07,1.7,200,的中,340,23082601.bet,2,\r\n"), std::string::npos) << text;
}

TEST(JvtoolLedger, RefusedLinesAndOptions) {
  test::ViewerStore store;
  const auto file = store.home() / "23082605.bet";
  test::WriteBytes(file, Utf8ToSjis("東京 11R  複勝                          07     1.7     150\r\n"
                                    "東京 11R  単勝                          02     4.2     100\r\n"));
  auto r = test::RunJvtool(store.home().string(), {"ledger", "import", file.string()});
  // Exit code 1 when any line is refused, even though the other line is added.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "1 added, 0 already in the ledger, 1 refused\n");
  EXPECT_NE(r.err.find("23082605.bet: 1行目: 購入金額は100円単位で"), std::string::npos) << r.err;

  // Malformed options exit with 2: a day or month of the wrong length, both at once, an unknown
  // grouping, or a missing or extra argument.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"ledger", "--date", "202308"},
                                              {"ledger", "--month", "20230826"},
                                              {"ledger", "--date", "20230826", "--month", "202308"},
                                              {"ledger", "--by", "colour"},
                                              {"ledger", "import"},
                                              {"ledger", "settle", "now"},
                                              {"ledger", "extra"}})
    EXPECT_EQ(test::RunJvtool(store.home().string(), bad).exitCode, 2) << bad.back();
  EXPECT_EQ(test::RunJvtool(store.home().string(), {"ledger", "import", (store.home() / "bets.txt").string()}).exitCode,
            1);
}

}  // namespace
}  // namespace harbrook
