// jvtool board, owners and silks on a small program folder.
#include <gtest/gtest.h>

#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// An RA line of Jvinfo.txt: race r of venue on date, starting at hhmm.
std::string RaLine(const std::string& date, const std::string& venue, int race, const std::string& hhmm) {
  // Kai 03 and day 04 are fixed, so every race reads as day 04 of its meeting, which is where
  // "04日" in the grid comes from.
  RecordBuilder b(ra::kLayout);
  b.Ascii(head::kDataKubun, "2").Ascii(head::kMakeDate, date).Ascii(head::kRaceDate, date);
  b.Ascii(head::kJyoCD, venue).Ascii(head::kKaiji, "03").Ascii(head::kNichiji, "04").Num(head::kRaceNum, race);
  b.Ascii(ra::kHassoTime, hhmm).Num(ra::kTorokuTosu, 16);
  return b.Line();
}

// Each test gets a fresh program folder with a Jvinfo.txt of three races and a Harbrook.ini.
struct JvtoolBoard : ::testing::Test {
  test::TempDir home;
  JvtoolBoard() {
    // Saturday 2 September 2023: Tokyo 11R at 15:40 and 12R at 16:20, Hanshin 12R at 16:30.
    test::WriteBytes(home / "Jvinfo.txt", RaLine("20230902", "05", 11, "1540") + RaLine("20230902", "05", 12, "1620") +
                                              RaLine("20230902", "09", 12, "1630"));
    test::WriteBytes(home / "Harbrook.ini", "[Option]\r\nStartTime=2\r\n");
  }
  // --now pins the clock to 15:00 on the race day so output never depends on when the test runs;
  // the given arguments follow "board".
  test::ToolResult Board(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--now", "202309021500", "board"};
    all.insert(all.end(), args.begin(), args.end());
    return test::RunJvtool(home.path().string(), all);
  }
};

TEST_F(JvtoolBoard, PrintsTheGridThenTheWarningsUntilTheEnd) {
  auto r = Board({"--until", "202309021700"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Tab-separated quoted cells: a header of 1R to 12R, then one row per venue with each start time
  // in its race's column.
  const std::string grid =
      "\"\"\t\"1R\"\t\"2R\"\t\"3R\"\t\"4R\"\t\"5R\"\t\"6R\"\t\"7R\"\t\"8R\"\t\"9R\"\t\"10R\"\t\"11R\"\t\"12R\"\n"
      "\"東京04日\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"15:40\"\t\"16:20\"\n"
      "\"阪神04日\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"16:30\"\n";
  // After the grid, one line per race: the warning time, the race label and its start; each
  // warning falls ten minutes before the start, 15:40 giving 1530.
  EXPECT_EQ(r.out, grid +
                       "1530\t\"東京04日 11R\"\t\"15:40\"\n"
                       "1610\t\"東京04日 12R\"\t\"16:20\"\n"
                       "1620\t\"阪神04日 12R\"\t\"16:30\"\n");

  // A machine that wakes every 25 minutes (15:00, 15:25, 15:50, 16:15, 16:40): 12R of Tokyo warns
  // late at 16:15; 11R (started by 15:50) and Hanshin's 12R (by 16:40) are missed.
  r = Board({"--until", "202309021700", "--step", "25"});
  // The grid is unchanged, so its length cuts it off and only the warnings are compared.
  EXPECT_EQ(r.out.substr(grid.size()), "1615\t\"東京04日 12R\"\t\"16:20\"\n");

  // --style prints cells as JSON objects, checked here for the 15:40 cell.
  r = Board({"--style"});
  EXPECT_NE(r.out.find("{\"text\":\"15:40\"}"), std::string::npos) << r.out;
}

TEST_F(JvtoolBoard, RefusesBadArguments) {
  // Argument errors give exit code 2.
  EXPECT_EQ(Board({"--until", "tomorrow"}).exitCode, 2);
  // A far end would tick for ever: two days after --now at most.
  for (const char* far : {"999912312359", "202309050000"}) {
    auto r = Board({"--until", far});
    EXPECT_EQ(r.exitCode, 2) << far;
    EXPECT_NE(r.err.find("two days"), std::string::npos) << r.err;
  }
  // A step of zero would never move the clock forward.
  EXPECT_EQ(Board({"--step", "0"}).exitCode, 2);
  EXPECT_EQ(Board({"extra"}).exitCode, 2);
}

TEST(JvtoolOwners, PrintsTheOwnerGridAndMakesTheMissingPictures) {
  test::TempDir home;
  // An owner record with its code, a name built from the code, and a silks text.
  auto owner = [](const std::string& code, const std::string& silks) {
    RecordBuilder b(bn::kLayout);
    b.Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20230801").Ascii(bn::kBanusiCode, code);
    b.Text(bn::kBanusiName, "馬主" + code).Text(bn::kFukusyoku, silks);
    return b.Line();
  };
  const std::filesystem::path bn = home / "JRA-VAN/MASTER/BN";
  test::WriteBytes(bn / "BN000100.txt", owner("000100", "青，白襷"));
  test::WriteBytes(bn / "BN000200.txt", owner("000200", "赤"));
  // Only owner 000100 has a picture, so 000200 is the one --missing must make.
  test::WriteBytes(bn / "BN000100.bmp", "BM");

  auto r = test::RunJvtool(home.path().string(), {"owners"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "\"No\"\t\"CODE\"\t\"馬主\"\t\"服\"\t\"本年本賞金\"\t\"付加賞金\"\t\"着回数\"\t\"累計本賞金\"\t\"付加賞金\""
            "\t\"着回数\"\t"
            "\"服色表示\"\t\"取得\"");
  // The name cell starts with two escaped newlines.
  EXPECT_NE(r.out.find("\"1\"\t\"000100\"\t\"\\n\\n馬主000100\""), std::string::npos) << r.out;
  // Owner 000100, the one with a picture, ends its row with the silks text and a mark, and row 2
  // follows.
  EXPECT_NE(r.out.find("\"青，白襷\"\t\"○\"\n\"2\""), std::string::npos) << r.out;

  r = test::RunJvtool(home.path().string(), {"silks", "--missing"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // --missing lists each owner without a picture: code, quoted silks and 0.
  EXPECT_EQ(r.out, "000200\t\"赤\"\t0\n");
  EXPECT_TRUE(std::filesystem::exists(bn / "BN000200.bmp"));
  EXPECT_EQ(test::ReadBytes(bn / "BN000100.bmp"), "BM") << "only the missing picture is made";

  // With no owner data, owners fails with exit code 1, not the 2 of argument errors.
  std::filesystem::remove_all(bn);
  r = test::RunJvtool(home.path().string(), {"owners"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("馬主データがありません。"), std::string::npos);
}

}  // namespace
}  // namespace harbrook
