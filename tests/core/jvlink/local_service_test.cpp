/*
 * Tests LocalJVLink, which answers JV-Link calls from a feed folder on disk. The fixture lays out
 * a feed with a service key file and four RACE files, then initialises the link. Each test opens a
 * dataspec or a realtime key and reads through the records. JVOpen picks files by the time stamp
 * in their names, and JVStatus counts one more downloaded file per call. JVRead hands out records
 * in file-name order, with -1 between files and 0 at the end, while JVSkip, JVFiledelete and
 * JVClose act on the current download. Failures come back as negative codes, and ErrorDetail names
 * the folder or file concerned.
 */
#include "jvlink/local_service.h"

#include <gtest/gtest.h>

#include "platform/ini.h"
#include "platform/sjis.h"
#include "support/jvlink_fixture.h"

namespace harbrook::test {
namespace {

namespace fs = std::filesystem;

class LocalServiceTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path feed = dir / "feed";
  LocalJVLink jv{ServiceSettings{feed, "HARBROOK-DEMO"}};
  // rc and dc take JVOpen's read and download counts, ts its latest stamp; record and name take
  // each JVRead's record and file name.
  int rc = 0, dc = 0;
  std::string ts, record, name;

  void SetUp() override {
    fs::create_directories(feed);
    WriteBytes(feed / "servicekey.txt", "HARBROOK-DEMO\r\n");
    // The last 14 digits before .jvd are the stamp compared with the from-time; 20230725120000 is
    // earlier than the default from-time, so a normal open leaves this file out.
    Put("RACE/RAVW2023073020230725120000.jvd", Ra('2', "20230725") + "\r\n");
    // Two records in one file: JVRead gives both before the file's -1.
    Put("RACE/RAVW2023080520230801120000.jvd", Ra('2', "20230801") + "\r\n" + Ra('2', "20230801", "12") + "\r\n");
    Put("RACE/RAVW2023080520230802120000.jvd", Ra('2', "20230802", "12") + "\r\n");
    Put("RACE/SEVW2023080520230801120000.jvd", Se('2', "20230801") + "\r\n");
    // Every test starts initialised; an open before a successful JVInit answers -201.
    ASSERT_EQ(jv.JVInit(JvSid()), 0);
  }
  void Put(const std::string& rel, const std::string& bytes) {
    fs::create_directories((feed / rel).parent_path());
    WriteBytes(feed / rel, bytes);
  }
  int Open(const std::string& dataspec, const std::string& from = "20230731000000", int option = 2) {
    return jv.JVOpen(dataspec, from, option, rc, dc, ts);
  }
  // Every JVRead result until 0 (at most 50), records shown by their ID.
  std::vector<std::string> ReadAll() {
    std::vector<std::string> out;
    // The cap of 50 keeps a link that never answers 0 from hanging the test.
    for (int i = 0; i < 50; ++i) {
      int r = jv.JVRead(record, name);
      if (r > 0) {
        EXPECT_EQ(static_cast<size_t>(r), record.size());
        EXPECT_EQ(record.substr(record.size() - 2), "\r\n");
        // Record type plus the month-to-second part of the stamp: substr(16, 10) of
        // RAVW2023080520230801120000.jvd is 0801120000.
        out.push_back(std::string(RawOf(record, head::kRecordSpec)) + "@" + name.substr(16, 10));
      } else {
        out.push_back(std::to_string(r));
      }
      // -1 only ends a file, so reading goes on; 0 ends the download, and anything below -1 is an
      // error or a wait.
      if (r == 0 || r < -1) break;
    }
    return out;
  }
};

TEST_F(LocalServiceTest, InitChecksTheSoftwareId) {
  LocalJVLink fresh(ServiceSettings{feed, "HARBROOK-DEMO"});
  EXPECT_EQ(fresh.JVOpen("RACE", "20230731000000", 2, rc, dc, ts), -201);
  // -101 for an empty id, -102 for one of 65 characters, -103 for one starting with a blank.
  EXPECT_EQ(fresh.JVInit(""), -101);
  EXPECT_EQ(fresh.JVInit(std::string(65, 'A')), -102);
  EXPECT_EQ(fresh.JVInit(" SA000000"), -103);
  EXPECT_EQ(fresh.JVRTOpen("0B30", "202308050511"), -201) << "a failed init leaves it uninitialised";
}

TEST_F(LocalServiceTest, OpenSelectsFilesLaterThanTheFromTimeAndDownloadsThemOneByOne) {
  ASSERT_EQ(Open("RACE"), 0);
  // Three files are stamped after 31 July; ts is the latest of their stamps.
  EXPECT_EQ(rc, 3);
  EXPECT_EQ(dc, 3);
  EXPECT_EQ(ts, "20230802120000");
  // Each call counts one more file, and the count stays at dc once all are done.
  EXPECT_EQ(jv.JVStatus(), 1);
  EXPECT_EQ(jv.JVStatus(), 2);
  EXPECT_EQ(jv.JVStatus(), 3);
  EXPECT_EQ(jv.JVStatus(), 3);
  // RAVW sorts before SEVW, and the 1 August file before the 2 August one.
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"RA@0801120000", "RA@0801120000", "-1", "RA@0802120000", "-1",
                                                 "SE@0801120000", "-1", "0"}));
  // After 0, name still holds the last file read.
  EXPECT_EQ(name, "SEVW2023080520230801120000.jvd");
  EXPECT_EQ(jv.JVClose(), 0);

  ASSERT_EQ(Open("RACE", "20230731000000-20230801235959", 1), 0) << "a from-time with an end time";
  // The end time of 1 August 23:59:59 keeps only the two files stamped 1 August.
  EXPECT_EQ(rc, 2);
}

TEST_F(LocalServiceTest, ASetupOfRaceTakesTheRaceHistoryOfEarlierWeeksFirst) {
  // RCVN keeps the feed's history ("M"); its file of this week ("W") is no set-up data.
  Put("RCVN/RAVM2023070120230702100000.jvd", Ra('7', "20230702") + "\r\n");
  // This W file is left out of the option 4 set-up, so the count below is 5, not 6.
  Put("RCVN/SEVW2023080520230801130000.jvd", Se('7', "20230801") + "\r\n");
  ASSERT_EQ(Open("RACE", "20230601000000", 4), 0);
  // RACE's four files, since 20230725 is after 1 June, plus the RCVN history file.
  EXPECT_EQ(rc, 5);
  while (jv.JVStatus() < 5) {
  }
  // The RCVN history comes first, then RACE's own files in name order.
  EXPECT_EQ(ReadAll(),
            (std::vector<std::string>{"RA@0702100000", "-1", "RA@0725120000", "-1", "RA@0801120000", "RA@0801120000",
                                      "-1", "RA@0802120000", "-1", "SE@0801120000", "-1", "0"}));
  EXPECT_EQ(jv.JVClose(), 0);
  ASSERT_EQ(Open("RACE", "20230601000000", 1), 0) << "the normal download takes RACE's own files";
  EXPECT_EQ(rc, 4);
}

TEST_F(LocalServiceTest, ReadingBeforeTheDownloadEndsAnswersStillDownloading) {
  ASSERT_EQ(Open("RACE"), 0);
  // JVRead before JVStatus reaches dc answers -3, which ReadAll treats as a stop.
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"-3"}));
  // The -3 gave nothing away: this read returns the first record of the 1 August file, 1272 bytes
  // with its CR LF.
  EXPECT_EQ(jv.JVRead(record, name), 1272);
  EXPECT_EQ(name, "RAVW2023080520230801120000.jvd");
}

TEST_F(LocalServiceTest, ParameterErrors) {
  struct Case {
    const char* dataspec;
    const char* from;
    int option;
    int expected;
  };
  // -111 for a bad dataspec, -112 for a bad from-time (short, month 13, hour 25, short end time),
  // -115 for options 0 and 5, -116 for a dataspec the option does not take.
  const Case cases[] = {
      {"", "20230731000000", 2, -111},     {"RAC", "20230731000000", 2, -111},
      {"XXXX", "20230731000000", 2, -111}, {"RACEXXXX", "20230731000000", 2, -111},
      {"RACE", "2023", 2, -112},           {"RACE", "20231301000000", 2, -112},
      {"RACE", "20230731256000", 2, -112}, {"RACE", "20230731000000-2023", 1, -112},
      {"RACE", "20230731000000", 0, -115}, {"RACE", "20230731000000", 5, -115},
      {"DIFF", "20230731000000", 2, -116}, {"RCVN", "20230731000000", 4, -116},
  };
  for (const auto& c : cases) EXPECT_EQ(Open(c.dataspec, c.from, c.option), c.expected) << c.dataspec << " " << c.from;
  EXPECT_EQ(jv.JVRTOpen("0B99", "20230805"), -111);
  EXPECT_EQ(jv.JVRTOpen("0B30", "20230805"), -114) << "odds want a race key";
  EXPECT_EQ(jv.JVRTOpen("0B14", "2023080"), -114);
  EXPECT_EQ(jv.JVRTOpen("0B14", "20231399"), -114);
  // A path given as a key is refused with -114 like any other malformed key.
  EXPECT_EQ(jv.JVRTOpen("0B14", "../../etc"), -114);
}

TEST_F(LocalServiceTest, CallOrder) {
  EXPECT_EQ(jv.JVStatus(), -203);
  EXPECT_EQ(jv.JVRead(record, name), -203);
  EXPECT_EQ(jv.JVSkip(), -203);
  ASSERT_EQ(Open("RACE"), 0);
  // -202 while a download is open, for file and realtime opens alike.
  EXPECT_EQ(Open("RACE"), -202);
  EXPECT_EQ(jv.JVRTOpen("0B14", "20230805"), -202);
  jv.JVClose();
  EXPECT_EQ(jv.JVRead(record, name), -203);
}

TEST_F(LocalServiceTest, ServiceKeyAndFeedFolder) {
  // The fixture has no RCVN folder, so -1 here means no data, not an error.
  EXPECT_EQ(Open("RCVN"), -1) << "no data for the dataspec";
  LocalJVLink noKey(ServiceSettings{feed, ""});
  noKey.JVInit(JvSid());
  // -303 for an empty key; the next case gives -301 for a key that differs from servicekey.txt.
  EXPECT_EQ(noKey.JVOpen("RACE", "20230731000000", 2, rc, dc, ts), -303);
  LocalJVLink wrongKey(ServiceSettings{feed, "SOMEONE-ELSE"});
  wrongKey.JVInit(JvSid());
  EXPECT_EQ(wrongKey.JVOpen("RACE", "20230731000000", 2, rc, dc, ts), -301);
  EXPECT_EQ(wrongKey.JVRTOpen("0B14", "20230805"), -301);
  fs::remove(feed / "servicekey.txt");
  EXPECT_EQ(wrongKey.JVOpen("RACE", "20230731000000", 2, rc, dc, ts), 0) << "a feed without a key file takes any key";
  EXPECT_EQ(wrongKey.ErrorDetail(), "");
  LocalJVLink noFeed(ServiceSettings{dir / "nowhere", "HARBROOK-DEMO"});
  noFeed.JVInit(JvSid());
  EXPECT_EQ(noFeed.JVOpen("RACE", "20230731000000", 2, rc, dc, ts), -503);
  EXPECT_EQ(noFeed.ErrorDetail(), (dir / "nowhere").string()) << "the folder it looked for";
  EXPECT_EQ(noFeed.JVRTOpen("0B99", "20230805"), -111);
  EXPECT_EQ(noFeed.ErrorDetail(), "") << "each open says its own";
}

TEST_F(LocalServiceTest, DamagedFilesAreReportedAndCanBeDeleted) {
  const struct {
    const char* name;
    std::string bytes;
    int expected;
    const char* why;
  } cases[] = {
      {"RAVW2023080520230801120000.jvd", Ra('2', "20230801").substr(0, 700) + "\r\n", -403,
       "a record of the wrong length"},
      {"RAVW2023080520230802120000.jvd", "", -402, "an empty file"},
      {"RAVW2023080520230803120000.jvd", Ra('2', "20230803") + "\r\n" + Ra('2', "20230803", "12"), -403,
       "a last record without its CR LF"},
      {"RAVW2023080520230804120000.jvd", Ra('2', "20230804") + "\r\n" + Se('2', "20230804") + "\r\n", -403,
       "record types mixed in one file"},
      {"SEVW2023080520230805120000.jvd", Ra('2', "20230805") + "\r\n", -403,
       "a record of another type than the name's"},
      {"SEVW2023080520230805130000.jvd", std::string(3 << 20, 'S') + "\r\n", -403,
       "a line longer than JV-Link's read buffer of an unknown length"},
  };
  // Names sort the six damaged files in the order of cases.
  for (const auto& c : cases) Put(std::string("TOKU/") + c.name, c.bytes);
  Put("TOKU/SEVW2023080520230806120000.jvd", Se('2', "20230806") + "\r\n");  // read after them (name order)
  ASSERT_EQ(Open("TOKU"), 0);
  // Reading starts only once all files are counted, so no -3 comes in between.
  while (jv.JVStatus() < dc) {
  }
  for (const auto& c : cases) {
    EXPECT_EQ(jv.JVRead(record, name), c.expected) << c.why;
    EXPECT_EQ(name, c.name) << c.why;
    EXPECT_TRUE(record.empty()) << c.why << ": no record of a damaged file is given";
    // JVSkip moves on to the next file after a damaged one.
    EXPECT_EQ(jv.JVSkip(), 0);
  }
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"SE@0806120000", "-1", "0"}));
  jv.JVClose();

  // A damaged file is "deleted" by name, and only a file of the current download: it leaves the
  // dataspec's folder for the feed's quarantine folder, which JVFiledelete names.
  ASSERT_EQ(Open("TOKU"), 0);
  while (jv.JVStatus() < dc) {
  }
  EXPECT_EQ(jv.JVRead(record, name), -403);
  // A name reaching outside TOKU is refused with -503.
  EXPECT_EQ(jv.JVFiledelete("../RACE/RAVW2023080520230801120000.jvd"), -503) << "only files of this download";
  const std::string damaged = name;
  // JVRead left the failed file's name in name.
  EXPECT_EQ(jv.JVFiledelete(damaged), 0);
  EXPECT_FALSE(fs::exists(feed / "TOKU" / damaged));
  EXPECT_EQ(jv.ErrorDetail(), (feed / "quarantine" / damaged).string());
  EXPECT_EQ(test::ReadBytes(feed / "quarantine" / damaged), cases[0].bytes) << "the only copy is kept";
  EXPECT_EQ(jv.JVRead(record, name), -402) << "reading goes on with the next file";
  jv.JVClose();
  // A run after it no longer meets the quarantined file.
  ASSERT_EQ(Open("TOKU"), 0);
  while (jv.JVStatus() < dc) {
  }
  // The quarantined wrong-length file is gone, so the empty file now comes first.
  EXPECT_EQ(jv.JVRead(record, name), -402);
  EXPECT_EQ(name, cases[1].name);
}

TEST_F(LocalServiceTest, SkipPassesOverTheRestOfAFile) {
  ASSERT_EQ(Open("RACE"), 0);
  while (jv.JVStatus() < dc) {
  }
  EXPECT_GT(jv.JVRead(record, name), 0);
  // Skip passes over the file's second record and its -1.
  EXPECT_EQ(jv.JVSkip(), 0);
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"RA@0802120000", "-1", "SE@0801120000", "-1", "0"}));
}

TEST_F(LocalServiceTest, RealtimeFilesByKey) {
  Put("RT/0B30/202308050511/O1HW2023080520230805152000.jvd", Odds("O1", '1', "08051520") + "\r\n");
  Put("RT/0B30/202308050511/O2HW2023080520230805152000.jvd", Odds("O2", '1', "08051520") + "\r\n");
  // Realtime files sit under RT/dataspec/race key and are read in name order, O1 before O2.
  ASSERT_EQ(jv.JVRTOpen("0B30", "2023080505020511"), 0) << "the long race key names the same race";
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{"O1@0805152000", "-1", "O2@0805152000", "-1", "0"}));
  jv.JVClose();
  // There is no folder for race 12, so the open answers -1.
  EXPECT_EQ(jv.JVRTOpen("0B30", "202308050512"), -1);
}

TEST_F(LocalServiceTest, SettingsComeFromTheirOwnSection) {
  fs::path ini = dir / "Harbrook.ini";
  // With no ini file yet, the feed folder defaults to feed under the given folder and the key to
  // HARBROOK-DEMO.
  ServiceSettings s = LoadServiceSettings(ini, dir.path());
  EXPECT_EQ(s.feedDir, dir / "feed");
  EXPECT_EQ(s.serviceKey, "HARBROOK-DEMO");
  Ini_Write(ini, "JV-Link Service", "FeedDir", "other");
  Ini_Write(ini, "JV-Link Service", "ServiceKey", "");
  s = LoadServiceSettings(ini, dir.path());
  // A relative FeedDir is resolved against the given folder.
  EXPECT_EQ(s.feedDir, dir / "other");
  EXPECT_EQ(s.serviceKey, "") << "a key written empty means no key";
}

TEST_F(LocalServiceTest, SilksPictureIsWritten) {
  fs::path bmp = dir / "BN002803.bmp";
  EXPECT_EQ(jv.JVFukuFile(Utf8ToSjis("赤，白襷，白袖赤一本輪"), bmp.string()), 0);
  EXPECT_EQ(fs::file_size(bmp), 7654u);
  // -118 for an empty description and file name.
  EXPECT_EQ(jv.JVFukuFile("", ""), -118);
}

}  // namespace
}  // namespace harbrook::test
