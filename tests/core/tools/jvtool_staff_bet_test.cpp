// jvtool viewer --pick/--collect, jvtool betfile and jvtool staff.
#include <gtest/gtest.h>

#include "core/oddsviewer/viewer_store.h"
#include "platform/sjis.h"
#include "support/run_tool.h"

namespace harbrook {
namespace {

// The race key of the viewer store's card, used by every command below.
const std::string kKey = test::kViewerKey;

// A program folder holding an eight-runner card and final win odds of 100 - 7h for horse h, from
// 93 down to 44.
struct ToolRace {
  test::ViewerStore store;
  ToolRace() {
    store.Card(8);
    test::FieldOdds f;
    for (int h = 1; h <= 8; ++h) f.win.push_back(100 - 7 * h);
    store.FinalOdds(f);
  }
  test::ToolResult Run(const std::vector<std::string>& args) const {
    return test::RunJvtool(store.home().string(), args);
  }
};

TEST(JvtoolBets, CollectPrintsTheRowsThePicksMake) {
  ToolRace race;
  // The plain grid runs first, so a fault in the viewer itself shows before the pick options.
  auto grid = race.Run({"viewer", kKey, "umatan"});
  ASSERT_EQ(grid.exitCode, 0) << grid.err;
  // Each --pick names a cell by two horse numbers; with --collect the picks come out as bet rows
  // instead of a grid.
  auto r = race.Run({"viewer", kKey, "umatan", "--pick", "3:5", "--pick", "5:3", "--collect"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string a = "\"東京(土)\"\t\"11\"\t\"馬単\"\t";
  const size_t nl = r.out.find('\n');
  ASSERT_NE(nl, std::string::npos);
  // Each row starts with venue, race 11 and bet type, then the horses in pick order, so 3:5 and
  // 5:3 give two rows.
  EXPECT_EQ(r.out.substr(0, nl).rfind(a + "\"3\"\t\"5\"\t\"\"\t\"", 0), 0u) << r.out;
  EXPECT_EQ(r.out.substr(nl + 1).rfind(a + "\"5\"\t\"3\"\t\"\"\t\"", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"\t\"100\"\n"), std::string::npos);

  // Without --collect the picks show in the grid.
  r = race.Run({"viewer", kKey, "umatan", "--pick", "5:3", "--style"});
  EXPECT_NE(r.out.find("\"back\":\"#00FFFF\""), std::string::npos);
  // The odds view takes no pick, and status refuses --collect; both exit with 2.
  r = race.Run({"viewer", kKey, "odds", "--pick", "2:1"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("takes no pick"), std::string::npos);
  EXPECT_EQ(race.Run({"viewer", kKey, "status", "--collect"}).exitCode, 2);
}

TEST(JvtoolBets, BetFileForTheMeetingDate) {
  ToolRace race;
  const auto rows = race.store.home() / "rows.txt";
  // Two rows with a blank line between; the second carries an extra field after the amount.
  test::WriteBytes(rows, "東京(土)\t11\t馬連\t3\t11\t\t12.3\t100\n\n東京(土)\t11\t馬単\t3\t11\t\t20.2\t200\t\t自動\n");
  auto r = race.Run({"betfile", rows.string()});
  // Without Jvinfo.txt the meeting date is unknown, so no bet file is written and the exit code is
  // 1.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("開催情報を取得してください"), std::string::npos);

  test::WriteBytes(race.store.home() / "Jvinfo.txt", test::RaLine(8));
  r = race.Run({"--now", "202308260900", "betfile", rows.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The name is the meeting date as year, month and day of two digits each, then sequence 01.
  const auto first = race.store.home() / "JRA-VAN" / "BET" / "23082601.bet";
  EXPECT_EQ(r.out, first.string() + "\n");
  // The file is Shift_JIS with CR LF ends; horse numbers get two digits (3 to 03), and the row
  // with the extra field shows AUTO.
  EXPECT_EQ(SjisToUtf8(test::ReadBytes(first)),
            "東京 11R  馬連                       03-11    12.3     100\r\n"
            "東京 11R  馬単      AUTO          03-11       20.2     200\r\n");
  // A second run with the same rows takes sequence 02 instead of overwriting the first file.
  r = race.Run({"--now", "202308260900", "betfile", rows.string()});
  EXPECT_EQ(r.out, (race.store.home() / "JRA-VAN" / "BET" / "23082602.bet").string() + "\n");
}

TEST(JvtoolStaff, ListsSearchesAndRefusals) {
  ToolRace race;
  auto r = race.Run({"staff", "20230826", "jockeys"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "\"No\"\t\"騎手\"\t\"出走\"\t\"見習\"\t\"コード\"");
  EXPECT_NE(r.out.find("\"1\"\t\"騎手1\"\t\"1\"\t\"\"\t\"05601\""), std::string::npos) << r.out;
  r = race.Run({"staff", "20230826", "jockey", "05601", "--style"});
  EXPECT_NE(r.out.find("{\"text\":\"騎手1\"}"), std::string::npos) << r.out;
  // A half-width kana search finds jockey 1's ride on the day and prints it as one line.
  r = race.Run({"staff", "20230826", "search", "ｱｻﾋ"});
  EXPECT_EQ(r.out, "\"東京11R 1枠 1番 騎手1 牡 4 （着人）\"\n");
  // No match gives a message line, not empty output.
  r = race.Run({"staff", "20230826", "search", "ナイ"});
  EXPECT_EQ(r.out, "\"出走していません。\"\n");
  EXPECT_EQ(race.Run({"staff", "2023-08-26", "jockeys"}).exitCode, 2);
  // Impossible months or days are refused, and the message names the text given.
  for (const char* notADay : {"20261399", "20261301", "20230230", "20231232"}) {
    const auto refused = race.Run({"staff", notADay, "jockeys"});
    EXPECT_EQ(refused.exitCode, 2) << notADay;
    EXPECT_NE(refused.err.find(notADay), std::string::npos) << refused.err;
  }
  // jockey needs a code, and owners is not a staff list.
  EXPECT_EQ(race.Run({"staff", "20230826", "jockey"}).exitCode, 2);
  EXPECT_EQ(race.Run({"staff", "20230826", "owners"}).exitCode, 2);
}

}  // namespace
}  // namespace harbrook
