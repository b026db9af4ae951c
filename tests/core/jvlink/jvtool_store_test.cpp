// jvtool save, rtsave, download and rtdownload over a program folder written by the test.
#include <gtest/gtest.h>

#include "platform/instance_lock.h"
#include "support/jvlink_fixture.h"
#include "support/run_tool.h"

namespace harbrook::test {
namespace {

namespace fs = std::filesystem;

// home is the program folder given to jvtool and the parent of feed; Den, Uma and Odz name files
// in its JRA-VAN RACE, MASTER and ODDS folders.
class JvtoolStoreTest : public ::testing::Test {
 protected:
  TempDir home;
  fs::path feed = home / "feed";
  fs::path Den(const std::string& rel) const { return home / "JRA-VAN" / "RACE" / rel; }
  fs::path Uma(const std::string& rel) const { return home / "JRA-VAN" / "MASTER" / rel; }
  fs::path Odz(const std::string& rel) const { return home / "JRA-VAN" / "ODDS" / rel; }
  void Put(const std::string& rel, const std::string& bytes) {
    fs::create_directories((feed / rel).parent_path());
    WriteBytes(feed / rel, bytes);
  }
  // Wants the text followed by a newline, so a line that only starts with it and goes on does not
  // count.
  static bool Has(const std::string& out, const std::string& line) {
    return out.find(line + "\n") != std::string::npos;
  }
};

TEST_F(JvtoolStoreTest, SaveStoresEachLineAndReportsRefusedOnes) {
  WriteBytes(home / "records.txt", Ra('2', "20230801") + "\r\n" + Se('2', "20230801") + "\r\n" +
                                       RaceRecord("RA", '2', "20230801", "2023/../").Record() + "\r\n\r\n" +
                                       Ra('1', "20230801", "12") + "\r\n");
  ToolResult r = RunJvtool(home.path().string(), {"save", "RACE", (home / "records.txt").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "skipped\t\"line 3: YearMonthDay\"\nwritten\t2\nunchanged\t0\ndeleted\t0\nignored\t1\nskipped\t1\n");
  EXPECT_TRUE(fs::exists(Den("2023/20230805/RA202308050511.txt")));
  EXPECT_TRUE(fs::exists(Den("2023/20230805/SE20230805051103.txt")));

  WriteBytes(home / "odds.txt", Odds("O1", '1', "08051520") + "\r\n" + Odds("O1", '1', "08051530") + "\r\n");
  r = RunJvtool(home.path().string(), {"rtsave", "0B30", (home / "odds.txt").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Both odds snapshots are for the same race, so they land as two lines in one .odz file.
  EXPECT_EQ(FileLines(Odz("2023/20230805/ZO202308050511.odz")).size(), 2u);

  r = RunJvtool(home.path().string(), {"save", "RACE", (home / "missing.txt").string()});
  // A missing input file gives exit code 2.
  EXPECT_EQ(r.exitCode, 2);
}

// An odds folder that cannot be written: the snapshots are lost, and rtsave says so.
TEST_F(JvtoolStoreTest, RealtimeWriteFailureExitsNonZero) {
  // A plain file named 2023 sits where the year folder must go, so the .odz file cannot be
  // created.
  fs::create_directories(Odz(""));
  WriteBytes(Odz("2023"), "x");
  WriteBytes(home / "odds.txt", Odds("O1", '1', "08051520") + "\r\n" + Odds("O1", '1', "08051530") + "\r\n");
  ToolResult r = RunJvtool(home.path().string(), {"rtsave", "0B30", (home / "odds.txt").string()});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // The error must count the 2 lost records and name the file they were meant for.
  EXPECT_NE(r.err.find("書込みエラーで保存できなかったレコード2件"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ZO202308050511.odz"), std::string::npos) << r.err;
}

// A running Harbrook (or jvtool) holds the program folder: a writing command waits, then refuses.
TEST_F(JvtoolStoreTest, WritingCommandsWaitForTheProgramFolder) {
  WriteBytes(home / "records.txt", Ra('2', "20230801") + "\r\n");
  {
    // While this lock on home is held the save exits 1 and stores nothing; once the scope ends and
    // it is released, the same save gives 0.
    InstanceLock running(home.path());
    ASSERT_TRUE(running.Acquired());
    ToolResult r = RunJvtool(home.path().string(), {"save", "RACE", (home / "records.txt").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("is in use"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Den("2023/20230805/RA202308050511.txt")));
  }
  ToolResult r = RunJvtool(home.path().string(), {"save", "RACE", (home / "records.txt").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(JvtoolStoreTest, DownloadRunsTheLocalServiceAndPrintsProgress) {
  // One feed holds RACE, RCVN and realtime 0B30 files plus the service key, so it serves all three
  // downloads.
  WriteBytes(feed / "servicekey.txt", "HARBROOK-DEMO\r\n");
  Put("RACE/RAVW2023080520230801120000.jvd", Ra('2', "20230801") + "\r\n");
  Put("RACE/SEVW2023080520230801120000.jvd", Se('2', "20230801") + "\r\n");
  Put("RCVN/BNVW2023080520230802120000.jvd", Bn("002803", "赤，白襷，白袖赤一本輪") + "\r\n");
  Put("RT/0B30/202308050511/O1HW2023080520230805152000.jvd", Odds("O1", '1', "08051520") + "\r\n");

  ToolResult r = RunJvtool(home.path().string(), {"download", "RACE", "--from", "20230101000000"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // Progress lines are a control name, an index and a quoted text, one per line.
  EXPECT_TRUE(Has(r.out, "LabelJV(0)\t\"JvOpen正常終了:0\"")) << r.out;
  EXPECT_TRUE(Has(r.out, "LabelJV(1)\t\"Read: 2 , Download: 2\"")) << r.out;
  EXPECT_TRUE(Has(r.out, "LabelJV(0)\t\"データ読込み終了．．．(2/2)\"")) << r.out;
  EXPECT_TRUE(fs::exists(Den("2023/20230805/SE20230805051103.txt")));
  // Jvinfo.txt is expected to hold only the RA record, not the SE one.
  EXPECT_EQ(FileLines(home / "Jvinfo.txt"), (std::vector<std::string>{Ra('2', "20230801"), ""}));

  r = RunJvtool(home.path().string(), {"download", "RCVN", "--from", "20230101000000"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The owner download must store a BN bitmap of the expected size for owner 002803.
  EXPECT_EQ(fs::file_size(Uma("BN/BN002803.bmp")), 7654u);

  r = RunJvtool(home.path().string(), {"rtdownload", "0B30", "202308050511"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(Has(r.out, "StatusBar1(2)\t\"20230805東京11R\"")) << r.out;
  EXPECT_TRUE(fs::exists(Odz("2023/20230805/ZO202308050511.odz")));
}

// The week's race list that could not be written is a failed download, whatever was stored.
TEST_F(JvtoolStoreTest, DownloadRaceFailsWhenJvinfoCannotBeWritten) {
  WriteBytes(feed / "servicekey.txt", "HARBROOK-DEMO\r\n");
  Put("RACE/RAVW2023080520230801120000.jvd", Ra('2', "20230801") + "\r\n");
  fs::create_directories(home / "Jvinfo.txt");  // a folder in its place
  ToolResult r = RunJvtool(home.path().string(), {"download", "RACE", "--from", "20230101000000"});
  // The download counts as failed although the RA file is stored, and the folder standing in for
  // Jvinfo.txt stays.
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_TRUE(fs::exists(Den("2023/20230805/RA202308050511.txt")));
  EXPECT_TRUE(fs::is_directory(home / "Jvinfo.txt"));
}

TEST_F(JvtoolStoreTest, AMissingFeedFolderIsNamed) {
  ToolResult r = RunJvtool(home.path().string(), {"download", "RACE"});
  EXPECT_EQ(r.exitCode, 1);
  std::string text = "-503 ファイルが見つからない: ";
  // Backslashes in the path are doubled because the output quotes texts as JSON strings; a path
  // without them is left as it is.
  for (char c : feed.string()) text += c == '\\' ? std::string("\\\\") : std::string(1, c);  // as JSON writes it
  EXPECT_TRUE(Has(r.out, "LabelJV(1)\t\"" + text + "\"")) << r.out;
  EXPECT_TRUE(Has(r.out, "MsgBox\t\"" + text + "\"")) << r.out;
}

TEST_F(JvtoolStoreTest, AWrongServiceKeyIsReportedWithoutShowingTheKey) {
  WriteBytes(feed / "servicekey.txt", "ANOTHER-KEY\r\n");
  ToolResult r = RunJvtool(home.path().string(), {"download", "RACE"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Has(r.out, "LabelJV(0)\t\"JvOpenエラー:-301\"")) << r.out;
  EXPECT_TRUE(Has(r.out, "MsgBox\t\"-301 認証エラーサービスキー\"")) << r.out;
  // The program's own key must appear in neither output stream.
  EXPECT_EQ((r.out + r.err).find("HARBROOK-DEMO"), std::string::npos);
}

}  // namespace
}  // namespace harbrook::test
