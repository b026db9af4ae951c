/*
 * Drives the three download flows (JvTOKU, JvRACE's meeting download and JvODDS's realtime one)
 * against ScriptedJVLink, which hands out a queue of scripted reads and records the name of each
 * call. RecordingPump records every wait and runs an onEvents hook, through which some tests act
 * in the middle of a download. BasicDownloadForm keeps the labels, status panels, message boxes
 * and first failure. Each test sets jv's results, runs one download into the ProgramFolder, then
 * checks what the form shows, which calls were made, which reads were left unconsumed and which
 * files were written.
 */
#include "jvlink/downloads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "jvlink/jv_error.h"
#include "platform/atomic_file.h"
#include "support/jvlink_fixture.h"

namespace harbrook::test {
namespace {

namespace fs = std::filesystem;
using Read = ScriptedJVLink::Read;

// form is built from jv and pump, so both must be declared above it; members are initialised in
// declaration order.
class DownloadTest : public ::testing::Test {
 protected:
  ProgramFolder home;
  ScriptedJVLink jv;
  RecordingPump pump;
  BasicDownloadForm form{jv, pump};

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(jv.calls.begin(), jv.calls.end(), call));
  }
  // Always from "20230101000000" with option 2. Only the dataspec changes between tests.
  bool Toku(const std::string& dataspec = "RACE") {
    return JvTOKU(home.app).JvOpen("20230101000000", dataspec, 2, form);
  }
};

// A known code gives its number, a space and its text. An unknown code such as -999, and 0, give
// the number alone.
TEST(JvErrorTextTest, CodeAndText) {
  EXPECT_EQ(JvErrorText(-301), "-301 認証エラーサービスキー");
  EXPECT_EQ(JvErrorText(-502), "-502 ダウンロード失敗（通信エラーやディスクエラーなど）");
  EXPECT_EQ(JvErrorText(-1), "-1 ファイル切り替わり");
  EXPECT_EQ(JvErrorText(-999), "-999");
  EXPECT_EQ(JvErrorText(0), "0");
}

TEST_F(DownloadTest, OpenErrorsShowInLabelsAndMessageBox) {
  // A failed JVOpen is still followed by JVClose, and nothing else is called.
  jv.openResult = -301;
  EXPECT_FALSE(Toku());
  EXPECT_EQ(form.LabelJV(0), "JvOpenエラー:-301");
  EXPECT_EQ(form.LabelJV(1), "-301 認証エラーサービスキー");
  EXPECT_EQ(form.Messages(), std::vector<std::string>{"-301 認証エラーサービスキー"});
  EXPECT_EQ(jv.calls, (std::vector<std::string>{"JVOpen", "JVClose"}));

  jv.openResult = -1;  // nothing matches: not the read's "file switch"
  Toku();
  EXPECT_EQ(form.Messages().back(), "-1 該当データなし");

  // The meeting download shows the same texts without a message box.
  jv.openResult = -301;
  BasicDownloadForm quiet(jv, pump);
  JvRACE(home.app).JvOpen(quiet);
  EXPECT_EQ(quiet.LabelJV(0), "JvOpenエラー:-301");
  EXPECT_EQ(quiet.LabelJV(1), "-301 認証エラーサービスキー");
  EXPECT_TRUE(quiet.Messages().empty());

  // A realtime download shows the error text in the first label.
  JvODDS(home.app).JvOpen("0B30", "202308050511", 0, quiet);
  // The realtime download puts the error text itself in label 0 and leaves label 1 empty.
  EXPECT_EQ(quiet.LabelJV(0), "-301 認証エラーサービスキー");
  EXPECT_EQ(quiet.LabelJV(1), "");
}

TEST_F(DownloadTest, StatusIsPolledUntilEveryFileIsFetched) {
  jv.readCount = jv.downloadCount = 3;
  // JVStatus is called until it returns downloadCount (3). With the answers 0, 1, 3 that makes
  // exactly three calls.
  jv.statuses = {0, 1, 3};
  EXPECT_TRUE(Toku("TOKU"));
  EXPECT_EQ(Count("JVStatus"), 3);
  EXPECT_EQ(form.LabelJV(0), "データ読込み終了．．．(0/3)");
  EXPECT_EQ(form.LabelJV(1), "JvRead EndOfFile :0");

  jv.calls.clear();
  // A negative status stops polling at once. No JVRead follows, but JVClose is still the last
  // call.
  jv.statuses = {1, -502};
  EXPECT_FALSE(Toku("TOKU"));
  EXPECT_EQ(form.LabelJV(1), "JVStatusエラー:-502");
  EXPECT_EQ(Count("JVRead"), 0) << "a status error skips reading";
  EXPECT_EQ(jv.calls.back(), "JVClose");

  jv.calls.clear();
  jv.readCount = 2;
  // With downloadCount 0 there is nothing to wait for, so JVStatus is never called.
  jv.downloadCount = 0;
  Toku("TOKU");
  EXPECT_EQ(Count("JVStatus"), 0) << "nothing to download: read at once";
}

TEST_F(DownloadTest, StillDownloadingWaitsOneSecondEachTime) {
  // Each -3 read means the download is still running and costs one 1000 ms wait, so three -3 reads
  // give three waits. The fourth read's record is then stored.
  jv.reads = {Read{-3, ""}, Read{-3, ""}, Read{-3, ""}, ScriptedJVLink::Record(Ra('2', "20230801"))};
  EXPECT_TRUE(Toku());
  EXPECT_EQ(pump.waits, (std::vector<int>{1000, 1000, 1000}));
  EXPECT_TRUE(fs::exists(home.Den("2023/20230805/RA202308050511.txt")));
}

TEST_F(DownloadTest, WeeklyRaceDownloadRewritesJvinfo) {
  jv.readCount = 2;
  // Only the RA records go to Jvinfo.txt, in read order, each followed by CRLF, with one empty
  // line at the end. The SE record goes to the store instead. The -1 reads add nothing to
  // Jvinfo.txt.
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801", "01")), ScriptedJVLink::Record(Se('2', "20230801")),
              Read{-1, ""}, ScriptedJVLink::Record(Ra('1', "20230801", "02")), Read{-1, ""}};
  EXPECT_TRUE(Toku());
  EXPECT_EQ(ReadBytes(home.app.JvinfoPath()),
            Ra('2', "20230801", "01") + "\r\n" + Ra('1', "20230801", "02") + "\r\n" + "\r\n");
  EXPECT_EQ(form.LabelJV(0), "データ読込み終了．．．(2/2)");
  EXPECT_TRUE(fs::exists(home.Den("2023/20230805/SE20230805051103.txt")));
}

TEST_F(DownloadTest, DamagedFileEndsTheLoopAndKeepsWhatWasStored) {
  WriteBytes(home.app.JvinfoPath(), "old week\r\n");
  // The -402 read's file is deleted and the loop ends, so the third read is never taken. The
  // record stored before it stays, and Jvinfo.txt keeps its old contents.
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801")), Read{-402, "", "RAVW2023080520230802120000.jvd"},
              ScriptedJVLink::Record(Ra('2', "20230801", "12"))};
  EXPECT_FALSE(Toku());
  EXPECT_EQ(jv.deleted, std::vector<std::string>{"RAVW2023080520230802120000.jvd"});
  EXPECT_EQ(form.Messages(),
            std::vector<std::string>{"JvReadエラー:-402 RAVW2023080520230802120000.jvd 異常ファイルを削除"});
  EXPECT_EQ(jv.reads.size(), 1u) << "no read after the damaged file";
  EXPECT_TRUE(fs::exists(home.Den("2023/20230805/RA202308050511.txt")));
  EXPECT_EQ(ReadBytes(home.app.JvinfoPath()), "old week\r\n") << "a partial week never replaces Jvinfo.txt";
  EXPECT_EQ(form.LabelJV(1), kJvinfoKeptText);

  // A file moved aside, not deleted, is said to be: where it went.
  jv.quarantine = "/feed/quarantine/RAVW2023080520230802120000.jvd";
  jv.reads = {Read{-402, "", "RAVW2023080520230802120000.jvd"}};
  BasicDownloadForm aside(jv, pump);
  EXPECT_FALSE(JvTOKU(home.app).JvOpen("20230101000000", "RACE", 2, aside));
  EXPECT_EQ(aside.Messages(),
            std::vector<std::string>{"JvReadエラー:-402 RAVW2023080520230802120000.jvd "
                                     "異常ファイルを隔離 (/feed/quarantine/RAVW2023080520230802120000.jvd)"});
}

TEST_F(DownloadTest, OtherReadErrorsShowTheirText) {
  jv.reads = {Read{-502, ""}};
  EXPECT_FALSE(Toku("TOKU"));
  EXPECT_EQ(form.Messages(),
            std::vector<std::string>{"JvReadエラー:-502 ダウンロード失敗（通信エラーやディスクエラーなど）"});
}

TEST_F(DownloadTest, DiskErrorShowsTheMessageAndStops) {
  // The year folder cannot be made: a file is in its place.
  fs::create_directories(home.Den(""));
  // A regular file named "2023" stands where the year folder must go, so the first write fails.
  WriteBytes(home.Den("2023"), "x");
  WriteBytes(home.app.JvinfoPath(), "old week\r\n");
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801")), ScriptedJVLink::Record(Ra('2', "20230801", "12"))};
  EXPECT_FALSE(Toku());
  ASSERT_EQ(form.Messages().size(), 1u);
  const std::string& m = form.Messages()[0];
  // The path as the system writes it (Windows mixes its own separator in).
  EXPECT_EQ(std::filesystem::path(m.substr(0, m.find("\r\n"))).lexically_normal(),
            home.Den("2023/20230805/RA202308050511.txt").lexically_normal())
      << m;
  EXPECT_NE(m.find("\r\nErr "), std::string::npos) << m;
  EXPECT_NE(
      m.find(
          "\r\n\r\nハードディスクの異常が考えられます\r\nファイルシステムエラーを自動修復をチェック\r\n"
          "不良セクタをスキャンし回復するをチェック\r\nハードディスクのプロパティ－エラーチェックを実行してください"),
      std::string::npos);
  EXPECT_EQ(jv.reads.size(), 1u) << "the loop stops before its next read";
  EXPECT_EQ(ReadBytes(home.app.JvinfoPath()), "old week\r\n");
}

TEST_F(DownloadTest, UnfitRecordsAreCountedInTheProgressText) {
  jv.readCount = 1;
  // The first record is unfit. It is left out of Jvinfo.txt and counted by SkippedRecordsText(1),
  // while the fit record after it is still written.
  jv.reads = {ScriptedJVLink::Record(RaceRecord("RA", '2', "20230801", "2023../\\").Record()),
              ScriptedJVLink::Record(Ra('2', "20230801")), Read{-1, ""}};
  EXPECT_TRUE(Toku());
  EXPECT_EQ(form.LabelJV(0), "データ読込み終了．．．(1/1) " + SkippedRecordsText(1));
  EXPECT_EQ(ReadBytes(home.app.JvinfoPath()), Ra('2', "20230801") + "\r\n\r\n") << "the unfit race is left out";
}

TEST_F(DownloadTest, StopModeEndsTheLoopBeforeTheNextRead) {
  JvTOKU toku(home.app);
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801")), ScriptedJVLink::Record(Ra('2', "20230801", "12"))};
  // The hook fires between reads. Once one read is left, StopMode ends the loop, so JvOpen returns
  // false and that read stays unconsumed.
  pump.onEvents = [&] {
    if (jv.reads.size() == 1) toku.StopMode();
  };
  EXPECT_FALSE(toku.JvOpen("20230101000000", "RACE", 2, form));
  EXPECT_EQ(jv.reads.size(), 1u);
}

TEST_F(DownloadTest, MeetingDownloadKeepsOnlyRaces) {
  jv.readCount = 2;
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801")), ScriptedJVLink::Record(Se('2', "20230801")),
              ScriptedJVLink::Record(Ra('2', "20230801", "12"))};
  EXPECT_TRUE(JvRACE(home.app).JvOpen(form));
  // The meeting download skips the SE record with one JVSkip call. It stores nothing and keeps
  // both RA records in Jvinfo.txt.
  EXPECT_EQ(Count("JVSkip"), 1);
  EXPECT_EQ(ReadBytes(home.app.JvinfoPath()), Ra('2', "20230801") + "\r\n" + Ra('2', "20230801", "12") + "\r\n");
  EXPECT_EQ(form.LabelJV(0), "データ読込み終了．．．(1/2)");
  EXPECT_FALSE(fs::exists(home.Den(""))) << "nothing goes to the store";

  // Traced examples: on 2024-01-03 the start time is the start of the previous year; on 2024-01-04
  // it is the start of the current year.
  EXPECT_EQ(JvRACE::FromTime(DateTime{Date{2024, 1, 3}}), "20230101000000");
  EXPECT_EQ(JvRACE::FromTime(DateTime{Date{2024, 1, 4}}), "20240101000000");
}

TEST_F(DownloadTest, MeetingDownloadReportsDamageInTheLabelAndKeepsTheOldFile) {
  WriteBytes(home.app.JvinfoPath(), "old week\r\n");
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801")), Read{-403, "", "RAVW2023080520230802120000.jvd"}};
  // A -403 read in the meeting download shows in label 0 instead of a message box, and Jvinfo.txt
  // is left as it was.
  EXPECT_FALSE(JvRACE(home.app).JvOpen(form));
  EXPECT_EQ(form.LabelJV(0), "JvReadエラー:-403 RAVW2023080520230802120000.jvd 異常ファイルを削除");
  EXPECT_TRUE(form.Messages().empty());
  EXPECT_EQ(ReadBytes(home.app.JvinfoPath()), "old week\r\n");
}

// A week's race list that cannot be written (a folder stands in Jvinfo.txt's place) fails the
// download, in both downloads that write it, and says so with the reason, not that the read stopped.
TEST_F(DownloadTest, ARaceListThatCannotBeWrittenFailsTheDownload) {
  // A folder at Jvinfo.txt's path makes the race-list write fail. The folder is still there after
  // both downloads, so it was never replaced.
  fs::create_directories(home.app.JvinfoPath());
  for (const bool weekly : {false, true}) {
    SCOPED_TRACE(weekly ? "the main window's weekly download" : "download RACE");
    jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801"))};
    BasicDownloadForm f(jv, pump);
    // weekly true runs JvRACE. That flow reports in its label and failure only, while JvTOKU also
    // shows one message box.
    EXPECT_FALSE(weekly ? JvRACE(home.app).JvOpen(f) : JvTOKU(home.app).JvOpen("20230101000000", "RACE", 2, f));
    EXPECT_EQ(f.LabelJV(1), kJvinfoNotWrittenText);
    const std::string failure = f.FirstFailure().text;
    EXPECT_NE(failure.find("Err "), std::string::npos) << failure;
    EXPECT_NE(failure.find(home.app.JvinfoPath().string()), std::string::npos) << failure;
    EXPECT_EQ(f.Messages().size(), weekly ? 0u : 1u) << "the weekly download reports in its label only";
    EXPECT_TRUE(fs::is_directory(home.app.JvinfoPath()));
  }
}

TEST_F(DownloadTest, RealtimeOddsShowTheRaceAndStoreTheSeries) {
  // O1 records go to the ZO series file and O2 records to the UO one. The -3 read costs one 1000
  // ms wait. Both labels end empty, and status panel 2 names the race.
  std::string o1 = Odds("O1", '1', "08051520"), o2 = Odds("O2", '1', "08051520");
  jv.reads = {ScriptedJVLink::Record(o1), ScriptedJVLink::Record(o2), Read{-3, ""}, Read{-1, ""}};
  EXPECT_TRUE(JvODDS(home.app).JvOpen("0B30", "202308050511", 0, form));
  EXPECT_EQ(form.StatusPanel(2), "20230805東京11R");
  EXPECT_EQ(form.LabelJV(0), "");
  EXPECT_EQ(form.LabelJV(1), "");
  EXPECT_EQ(pump.waits, std::vector<int>{1000});
  EXPECT_EQ(FileLines(home.Odz("2023/20230805/ZO202308050511.odz")), std::vector<std::string>{o1});
  EXPECT_EQ(FileLines(home.Odz("2023/20230805/UO202308050511.odz")), std::vector<std::string>{o2});
}

TEST_F(DownloadTest, RealtimeNoticesStartAnOutputFileWithEachJvLinkFile) {
  // Each -1 read starts a new output file over the old one, so the WE file ends with only
  // 08051100, the sole record of the last JV-Link file.
  jv.reads = {ScriptedJVLink::Record(We('1', "08050900")), ScriptedJVLink::Record(We('1', "08051000")), Read{-1, ""},
              ScriptedJVLink::Record(We('1', "08051100")), Read{-1, ""}};
  BasicDownloadForm f(jv, pump);
  JvODDS(home.app).JvOpen("0B14", "20230805", 0, f);
  EXPECT_EQ(f.StatusPanel(2), "WE20230805東京");
  EXPECT_EQ(FileLines(home.Odz("2023/20230805/WE2023080505.txt")), std::vector<std::string>{We('1', "08051100")});
}

// A realtime snapshot missed now can never be fetched again: a write failure is reported (the
// label, the status bar, the failure kept on show, a false result) with the records it lost.
TEST_F(DownloadTest, RealtimeWriteFailuresAreReportedAndCounted) {
  struct Case {
    std::string name, dataspec, key;
    std::vector<Read> reads;
    // lost is how many records the download must report as not stored. In the second case that is
    // 2: o1 and o2 are both lost, and the -1 read is not a record.
    bool fullDisk;  // else the year folder cannot be made: a file is in its place
    int lost;
  };
  const std::string o1 = Odds("O1", '1', "08051520"), o1b = Odds("O1", '1', "08051530"),
                    o2 = Odds("O2", '1', "08051520");
  const std::vector<Case> cases = {
      {"odds series, folder blocked",
       "0B30",
       "202308050511",
       {ScriptedJVLink::Record(o1), ScriptedJVLink::Record(o1b), ScriptedJVLink::Record(o2)},
       false,
       3},
      {"odds series, disk full",
       "0B30",
       "202308050511",
       {ScriptedJVLink::Record(o1), Read{-1, ""}, ScriptedJVLink::Record(o2)},
       true,
       2},
      {"odds time series, disk full",
       "0B41",
       "202308050511",
       {ScriptedJVLink::Record(o1), ScriptedJVLink::Record(o1b), ScriptedJVLink::Record(o2)},
       true,
       3},
      {"odds time series, folder blocked",
       "0B42",
       "202308050511",
       {ScriptedJVLink::Record(o2), ScriptedJVLink::Record(Odds("O2", '1', "08051530"))},
       false,
       2},
      {"weather file, disk full",
       "0B14",
       "20230805",
       {ScriptedJVLink::Record(We('1', "08050900")), ScriptedJVLink::Record(We('1', "08051000"))},
       true,
       2},
      {"single records, folder blocked",
       "0B12",
       "20230805",
       {ScriptedJVLink::Record(RaceRecord("HR", '1', "20230805").Record()),
        ScriptedJVLink::Record(RaceRecord("HR", '1', "20230805", "20230805", "05", "12").Record())},
       false,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home.Odz(""));
    fs::create_directories(home.Odz(""));
    // Two ways to make writes fail: a file named "2023" blocks the year folder, or
    // SimulateWriteFailure makes writes fail with ENOSPC.
    if (!c.fullDisk) WriteBytes(home.Odz("2023"), "x");
    SimulateWriteFailure(c.fullDisk ? ENOSPC : 0);
    jv.reads.assign(c.reads.begin(), c.reads.end());
    BasicDownloadForm f(jv, pump);
    JvODDS odds(home.app);
    const bool ok = odds.JvOpen(c.dataspec, c.key, 0, f);
    // The simulated failure is turned off before the checks, so the checks and the next case write
    // normally.
    SimulateWriteFailure(0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(odds.NotStoredRecords(), c.lost);
    // Label 0 must begin with the count text followed by " Err ". The ENOSPC case must also carry
    // that error's description.
    EXPECT_EQ(f.LabelJV(0).rfind(NotStoredText(c.lost) + " Err ", 0), 0u) << f.LabelJV(0);
    EXPECT_EQ(f.StatusPanel(2), NotStoredText(c.lost));
    EXPECT_EQ(f.FirstFailure().text, f.LabelJV(0));
    // The failure records the request as the dataspec and the key joined by a space, for example
    // "0B30 202308050511".
    EXPECT_EQ(f.FirstFailure().request, c.dataspec + " " + c.key);
    if (c.fullDisk) {
      EXPECT_NE(f.LabelJV(0).find(FileErrorFor(ENOSPC).description), std::string::npos);
    }
  }
}

TEST_F(DownloadTest, RealtimeDamagedFileIsDeletedAndEndsTheLoop) {
  // In a realtime download the damaged file is deleted without a message box. The loop ends there,
  // leaving the WE read untaken.
  jv.reads = {Read{-403, "", "WEHW2023080520230805090000.jvd"}, ScriptedJVLink::Record(We('1', "08050900"))};
  EXPECT_FALSE(JvODDS(home.app).JvOpen("0B14", "20230805", 0, form));
  EXPECT_EQ(jv.deleted, std::vector<std::string>{"WEHW2023080520230805090000.jvd"});
  EXPECT_EQ(jv.reads.size(), 1u);
  EXPECT_TRUE(form.Messages().empty());
}

TEST_F(DownloadTest, ASecondDownloadOnTheSameFormIsRefused) {
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230801"))};
  bool second = true;
  // While the first download runs, the hook tries a realtime download on the same form. That
  // attempt is refused, shows kDownloadBusyText and never calls JVRTOpen.
  pump.onEvents = [&] {
    if (form.DownloadRunning() && second) second = JvODDS(home.app).JvOpen("0B30", "202308050511", 0, form);
  };
  EXPECT_TRUE(Toku());
  EXPECT_FALSE(second);
  EXPECT_EQ(form.StatusPanel(2), kDownloadBusyText);
  EXPECT_EQ(Count("JVRTOpen"), 0);
  EXPECT_FALSE(form.DownloadRunning());
  pump.onEvents = nullptr;
  // With the hook removed and the first download finished, the same form accepts a new download.
  EXPECT_TRUE(JvODDS(home.app).JvOpen("0B30", "202308050511", 0, form)) << "free again after the first ended";
}

}  // namespace
}  // namespace harbrook::test
