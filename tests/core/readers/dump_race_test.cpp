/*
 * Drives jvtool's dump command on race-day records: a forecast record, a weather notice and a race
 * record. Each record is built with RecordBuilder at layout offsets. Some are written to a full
 * path; others go below the home's JRA-VAN/RACE/<year>/<date> folder and are named relatively.
 * Output lines are matched whole, from their end, by Has. Optional arguments are checked too:
 * --tosu limits the forecast ranking, and an out-of-range value exits with 2. A missing record
 * file still exits 0 with File false.
 */
#include <gtest/gtest.h>

#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

bool Has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

TEST(JvtoolDumpRace, ForecastRanksOverTheGivenRunnerCount) {
  test::TempDir home;
  // Blank-filled, unlike the '0'-filled count records, so entries 5 to 18 stay empty.
  RecordBuilder b(dm::kLayout.length);
  b.Ascii(head::kRecordSpec, "DM").Ascii(head::kDataKubun, "3").Ascii(head::kRaceDate, "20230805");
  b.Ascii(head::kJyoCD, "05").Ascii(head::kRaceNum, "11");
  // Entries 1 and 2 tie, entry 3 is all zeros, and entry 4 is the slowest real time.
  const char* times[] = {"13456", "13456", "00000", "13501"};
  for (int i = 1; i <= 4; ++i) b.Num(dm::kUmaban, i, i).Ascii(dm::kDMTime, times[i - 1], i);
  test::WriteBytes(home / "DM.txt", b.Line());

  // --tosu 4 ranks only the first four entries. Here the ties share rank 1, 13501 comes next at
  // rank 3, and the zero time is placed last at 4.
  auto r = test::RunJvtool(home.path().string(), {"dump", "vDmt", (home / "DM.txt").string(), "--tosu", "4"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "File\ttrue"));
  EXPECT_TRUE(Has(r.out, "DataKubunTEXT\t\"直前\""));
  // The five digits 13456 print as 1.34:56.
  EXPECT_TRUE(Has(r.out, "DataMiningTime(1)\t\"1.34:56\""));
  EXPECT_TRUE(Has(r.out,
                  "DataMiningRank(1)\t\"1\"\nDataMiningRank(2)\t\"1\"\nDataMiningRank(3)\t\"4\"\n"
                  "DataMiningRank(4)\t\"3\""));
  EXPECT_EQ(r.out.find("DataMiningRank(5)"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home / "Harbrook.ini"));  // a full-path class needs no settings

  // Without --tosu every entry of the record is ranked, and the blank entry 18 falls to the last
  // rank, 18.
  auto all = test::RunJvtool(home.path().string(), {"dump", "vDmt", (home / "DM.txt").string()});
  EXPECT_TRUE(Has(all.out, "DataMiningRank(18)\t\"18\""));
  // A runner count of 0 is rejected with exit code 2.
  EXPECT_EQ(test::RunJvtool(home.path().string(), {"dump", "vDmt", "x", "--tosu", "0"}).exitCode, 2);
}

TEST(JvtoolDumpRace, WeatherLabelAndRaceBelowTheHomesFolders) {
  test::TempDir home;
  RecordBuilder we(we::kLayout.length);
  we.Ascii(head::kRecordSpec, "WE").Ascii(head::kDataKubun, "1").Ascii(head::kRaceDate, "20230805");
  // Weather code 3 with turf code 1 and dirt code 2 make up the label checked below.
  we.Ascii(head::kJyoCD, "05").Ascii(we::kHappyoTime, "08051000").Ascii(we::kHenkoID, "1");
  we.Ascii(we::kTenkoCD, "3").Ascii(we::kSibaBabaCD, "1").Ascii(we::kDirtBabaCD, "2");
  test::WriteBytes(home / "WE.txt", we.Line());
  auto w = test::RunJvtool(home.path().string(), {"dump", "vTenko", (home / "WE.txt").string()});
  ASSERT_EQ(w.exitCode, 0) << w.err;
  // File and Label are expected as consecutive output lines.
  EXPECT_TRUE(Has(w.out, "File\ttrue\nLabel\t\"雨 芝：良 ダ：稍\""));
  // The announce field MMDDhhmm prints as hh:mm, so 08051000 becomes 10:00.
  EXPECT_TRUE(Has(w.out, "HappyoTime(1)\t\"10:00\""));

  RecordBuilder ra(ra::kLayout.length);
  ra.Ascii(head::kRecordSpec, "RA").Ascii(head::kDataKubun, "2").Ascii(head::kRaceDate, "20230805");
  // Nine registered runners decide how many bracket entries print and how horses fall into
  // brackets.
  ra.Ascii(head::kJyoCD, "05").Ascii(head::kRaceNum, "11").Ascii(ra::kTorokuTosu, "09").Ascii(ra::kTrackCD, "23");
  ra.Ascii(ra::kKyori, "1400");
  test::WriteBytes(home / "JRA-VAN" / "RACE" / "2023" / "20230805" / "RA202308050511.txt", ra.Line());
  auto d = test::RunJvtool(home.path().string(), {"dump", "vDen", "2023/20230805/RA202308050511"});
  ASSERT_EQ(d.exitCode, 0) << d.err;
  EXPECT_TRUE(Has(d.out, "File\ttrue"));
  EXPECT_TRUE(Has(d.out, "Week\t\"土\""));
  EXPECT_TRUE(Has(d.out, "TrackRyaku\t\"ダ\""));
  // With nine runners, horses 8 and 9 share bracket 8.
  EXPECT_TRUE(Has(d.out, "Wakjun(8)\t\"8\"\nWakjun(9)\t\"8\""));
  EXPECT_EQ(d.out.find("Wakjun(10)"), std::string::npos);

  // The race record sits in the folders but no SE file does; the run still succeeds, reporting
  // File false.
  auto missing = test::RunJvtool(home.path().string(), {"dump", "JvSei", "2023/20230805/SE20230805051101.txt"});
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_TRUE(Has(missing.out, "File\tfalse"));
}

}  // namespace
}  // namespace harbrook
