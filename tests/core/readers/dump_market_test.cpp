/*
 * Runs the jvtool binary's dump command on odds and horse records placed under a temporary home
 * folder, and checks its output, where each line is a field name, a tab and the value. Records
 * come either from a sample file, with the test skipped when that file is absent, or are built
 * field by field with RecordBuilder. The exit code separates a rejected argument (2) from a
 * successful run (0). A missing data file still gives a successful run, with the File line set to
 * false.
 */
#include <gtest/gtest.h>

#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "support/run_tool.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// Appending "\n" anchors the match at a line end, so "Tan(2)..." cannot match inside "Tan(28)...".
// Only the end is anchored, not the start. An expectation with embedded newlines checks that
// several lines appear one after another.
bool Has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

TEST(JvtoolDumpMarket, OddsWithPopularityBelowTheHomesFolders) {
  HARBROOK_SAMPLE_OR_SKIP(o1, "O1.txt");
  test::TempDir home;
  // The record goes below JRA-VAN/RACE/<year>/<date>, so the relative name on the next line, given
  // without its extension, resolves inside the home's folders.
  test::WriteBytes(home / "JRA-VAN" / "RACE" / "2023" / "20230826" / "ZO202308260101.txt", o1);
  auto r = test::RunJvtool(home.path().string(), {"dump", "vWak", "2023/20230826/ZO202308260101"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "File\ttrue"));
  EXPECT_TRUE(Has(r.out, "Tan(4)\t\"  1.2\""));
  // The favourite is horse 4 at 1.2 and the next is 5.6, so its gap index is 5.6 / 1.2 = 4.67. The
  // two lines must be adjacent.
  EXPECT_TRUE(Has(r.out, "SrtTanUma(1)\t\"4\"\nSrtTanSisu(1)\t\"4.67\""));
  EXPECT_TRUE(Has(r.out, "UmaOdds\ttrue"));
  // The win table prints through entry 28, blank past the field, and prints nothing beyond that.
  EXPECT_TRUE(Has(r.out, "Tan(28)\t\"     \""));
  EXPECT_EQ(r.out.find("Tan(29)"), std::string::npos);
}

TEST(JvtoolDumpMarket, AxisTimeAndFullPathClasses) {
  test::TempDir home;
  // A hand-built trio record is written to the odds folder as .odz, carrying a single snapshot
  // announced at 10:15.
  RecordBuilder b(o5::kLayout.length);
  b.Ascii(head::kRecordSpec, "O5").Ascii(head::kDataKubun, "1").Ascii(head::kRaceDate, "20230826");
  b.Ascii(head::kJyoCD, "05").Ascii(head::kRaceNum, "11").Ascii(odds::kHappyoTime, "08261015");
  b.Ascii(odds::kTorokuTosu, "04");
  // Entry 1 is 1-2-3 at 10.0 and entry 2 is 1-2-4 at 30.0, following the stored combination order.
  b.Ascii(o5::kKumi, "010203").Ascii(o5::kOdds, "000100").Ascii(o5::kKumi, "010204", 2).Ascii(o5::kOdds, "000300", 2);
  // Entry 17 is 1-3-4: the sixteen 1-2-z entries (z = 3..18) come first. Its odds are the
  // cancelled marker.
  b.Ascii(o5::kKumi, "010304", 17).Ascii(o5::kOdds, "------", 17);
  test::WriteBytes(home / "JRA-VAN" / "ODDS" / "2023" / "20230826" / "YO202308260511.odz", b.Line());
  // --at picks the last snapshot not later than 10:30, which is the 10:15 one. --axis 4 ranks the
  // other horses by their combinations with horse 4.
  auto r = test::RunJvtool(home.path().string(),
                           {"dump", "vFuk", "2023/20230826/YO202308260511", "--axis", "4", "--at", "202308261030"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "OddsTime\t\"10:15\""));
  EXPECT_TRUE(Has(r.out, "Odds(1,2,3)\t\"   10.0\""));
  EXPECT_TRUE(Has(r.out, "zUma(17)\t\" 1- 3- 4\""));
  // The axis horse itself takes rank 1.
  EXPECT_TRUE(Has(r.out, "RankUma(1)\t\"4\""));
  // An axis of 19 is out of range and gives exit code 2, even though the name given matches no
  // file.
  EXPECT_EQ(test::RunJvtool(home.path().string(), {"dump", "vFuk", "x", "--axis", "19"}).exitCode, 2);

  // The '0' fill makes every count field read as zero rather than blank.
  RecordBuilder ck(ck::kLayout.length, '0');
  ck.Ascii(head::kRecordSpec, "CK").Ascii(head::kDataKubun, "2").Ascii(ck::kKettoNum, "2019102663");
  // Style counts 5 and 5 in the first two slots give the label checked below, matching the same
  // case in the reader's own tests.
  ck.Num(ck::kKyakusitu, 5, 1).Num(ck::kKyakusitu, 5, 2);
  test::WriteBytes(home / "CK.txt", ck.Line());
  // A full path to a file outside the data folders is accepted as the name.
  auto c = test::RunJvtool(home.path().string(), {"dump", "JvSYU", (home / "CK.txt").string()});
  ASSERT_EQ(c.exitCode, 0) << c.err;
  EXPECT_TRUE(Has(c.out, "KyakusituText\t\"先行\""));
  EXPECT_TRUE(Has(c.out, "Sei_Turf_TOKYO(0)\t\" 0- 0- 0-  0\""));
  // No payout record was written, so the tool reports File false.
  auto p = test::RunJvtool(home.path().string(), {"dump", "vPay", "2023/20230826/HR202308260511.txt"});
  EXPECT_TRUE(Has(p.out, "File\tfalse"));
}

}  // namespace
}  // namespace harbrook
