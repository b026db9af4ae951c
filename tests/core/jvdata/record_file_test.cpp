#include "jvdata/record_file.h"

#include <gtest/gtest.h>

#include "jvdata/record_builder.h"
#include "codes/bracket.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

std::string Rec(int L, char tag) { return RecordBuilder(L).Set(1, std::string(1, tag)).Line(); }

TEST(RecordFile, CountsByRoundedLengthAndReadsWholeRecordsOnly) {
  test::TempDir dir;
  auto f = dir / "x.txt";
  test::WriteBytes(f, Rec(10, 'a') + Rec(10, 'b') + Rec(10, 'c'));
  EXPECT_EQ(record_file::Count(f, 10), 3);
  EXPECT_EQ(record_file::ReadLast(f, 10)->substr(0, 1), "c");
  EXPECT_EQ(record_file::ReadFirst(f, 10)->substr(0, 1), "a");
  EXPECT_EQ(record_file::Read(f, 10, 2)->size(), 8u);
  EXPECT_FALSE(record_file::Read(f, 10, 4));
  EXPECT_FALSE(record_file::Read(f, 10, 0));

  // An extra empty line does not count; a half record at the end is skipped for the whole one.
  test::WriteBytes(f, Rec(10, 'a') + Rec(10, 'b') + "\r\n");
  EXPECT_EQ(record_file::Count(f, 10), 2);
  EXPECT_EQ(record_file::ReadLast(f, 10)->substr(0, 1), "b");
  test::WriteBytes(f, Rec(10, 'a') + "bbbbbb");
  EXPECT_EQ(record_file::ReadLast(f, 10)->substr(0, 1), "a");

  // Lines of another length: the CR LF is not where the record length puts it.
  test::WriteBytes(f, RecordBuilder(12).Set(1, "a").Line() + RecordBuilder(12).Set(1, "b").Line());
  EXPECT_FALSE(record_file::Read(f, 10, 1));

  // Empty, too short, missing: no record.
  for (std::string bytes : {std::string(), std::string("abc")}) {
    test::WriteBytes(f, bytes);
    EXPECT_FALSE(record_file::ReadLast(f, 10));
  }
  EXPECT_FALSE(record_file::ReadLast(dir / "missing.txt", 10));
}

TEST(RecordScan, KeepsTheFileOpenAcrossReads) {
  test::TempDir dir;
  auto f = dir / "x.txt";
  test::WriteBytes(f, Rec(10, 'a') + Rec(10, 'b'));
  RecordScan scan;
  ASSERT_TRUE(scan.Open(f, 10));
  EXPECT_EQ(scan.Count(), 2);
  EXPECT_EQ(scan.Read(2)->substr(0, 1), "b");
  EXPECT_EQ(scan.Read(1)->substr(0, 1), "a");
  EXPECT_FALSE(scan.Read(3));
  scan.Close();
  EXPECT_FALSE(scan.Read(1));
  EXPECT_FALSE(scan.Open(dir / "missing", 10));
}

TEST(Bracket, WakjunSplitsTheFieldIntoEightBrackets) {
  EXPECT_EQ(Wakjun(8, 5), 5);
  int nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 8};
  for (int u = 1; u <= 9; ++u) EXPECT_EQ(Wakjun(9, u), nine[u - 1]) << u;
  for (int u = 1; u <= 16; ++u) EXPECT_EQ(Wakjun(16, u), (u + 1) / 2) << u;
  int eighteen[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8};
  for (int u = 1; u <= 18; ++u) EXPECT_EQ(Wakjun(18, u), eighteen[u - 1]) << u;
  EXPECT_EQ(WakColor(3), 0xFF0000u);   // red
  EXPECT_EQ(Wkcfont(3), kWhite);
  EXPECT_EQ(WkRenColor(8), 0xFF80FFu);
  EXPECT_EQ(WakColor(8), 0xFFC0C0u);
  EXPECT_EQ(WakColor(99), WakColor(0));
}

}  // namespace
}  // namespace harbrook
