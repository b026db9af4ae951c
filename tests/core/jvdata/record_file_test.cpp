#include "jvdata/record_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "codes/bracket.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// A record type of 10 bytes a line (12 in its older layout): "XX", a tag, padding.
constexpr FieldDef kTag{"Tag", 3, 1, Kind::kAscii};
const Layout kOld{"XX", 12, {&head::kRecordSpec, &kTag}};
const Layout kType{"XX", 10, {&head::kRecordSpec, &kTag}, &kOld};

RecordBuilder Builder(char tag, const Layout& layout = kType) {
  return RecordBuilder(layout).Ascii(kTag, std::string(1, tag));
}
std::string Rec(char tag, const Layout& layout = kType) { return Builder(tag, layout).Line(); }
char Tag(std::optional<std::string_view> r) { return r && r->size() > 2 ? RawOf(*r, kTag)[0] : '?'; }

TEST(RecordFile, ReadsWholeRecordsOnly) {
  test::TempDir dir;
  auto f = dir / "x.txt";
  RecordFile file(kType);
  test::WriteBytes(f, Rec('a') + Rec('b') + Rec('c'));
  ASSERT_TRUE(file.Open(f));
  EXPECT_EQ(file.Count(), 3);
  EXPECT_EQ(Tag(file.Latest()), 'c');
  EXPECT_EQ(Tag(file.Record(1)), 'a');
  EXPECT_EQ(file.Record(2)->size(), 8u);
  EXPECT_FALSE(file.Record(4));
  EXPECT_FALSE(file.Record(0));

  // An extra empty line is no record; a half record at the end is skipped for the whole one; the
  // last record may lack its line end; LF alone ends a line too.
  struct Case {
    std::string bytes;
    char latest;
  } cases[] = {
      {Rec('a') + Rec('b') + "\r\n", 'b'},
      {Rec('a') + "XXbbbb", 'a'},
      {Rec('a') + Rec('b').substr(0, 8), 'b'},
      {"XXa     \nXXb     \n", 'b'},
      // A bad line in the middle hides nothing after it.
      {Rec('a') + "XXbb\r\n" + Rec('c'), 'c'},
      // Lines of another length or type, empty and tiny files: no record.
      {RecordBuilder(11).Ascii(head::kRecordSpec, "XX").Ascii(kTag, "a").Line(), '?'},
      {Builder('a').Ascii(head::kRecordSpec, "YY").Line(), '?'},
      {"XXa\r   \r\n", '?'},
      {"", '?'},
      {"abc", '?'},
  };
  for (const Case& c : cases) {
    test::WriteBytes(f, c.bytes);
    ASSERT_TRUE(file.Open(f));
    EXPECT_EQ(Tag(file.Latest()), c.latest) << c.bytes;
  }
  EXPECT_FALSE(file.Open(dir / "missing.txt"));
  EXPECT_FALSE(file.Latest());
  EXPECT_FALSE(file.Open(dir.path()));  // a folder is no record file
}

TEST(RecordFile, PicksTheLayoutByTheRecordLength) {
  test::TempDir dir;
  auto f = dir / "x.txt";
  test::WriteBytes(f, Rec('a', kOld) + Rec('b'));
  RecordFile file(kType);
  ASSERT_TRUE(file.Open(f));
  EXPECT_EQ(&file.LayoutFor(*file.Record(1)), &kOld);
  EXPECT_EQ(&file.LayoutFor(*file.Record(2)), &kType);
}

TEST(RecordFile, TheTailHoldsTheLatestRecordOfALongSeries) {
  test::TempDir dir;
  auto f = dir / "x.odz";
  std::string series;
  for (char c = 'a'; c <= 'z'; ++c) series += Rec(c);
  test::WriteBytes(f, series + "XXhalf");
  RecordFile file(kType);
  ASSERT_TRUE(file.OpenTail(f));
  EXPECT_LE(file.Count(), 3);
  EXPECT_EQ(Tag(file.Latest()), 'z');
}

TEST(RecordFile, LastNotAfterATime) {
  test::TempDir dir;
  auto f = dir / "x.odz";
  test::WriteBytes(f, Rec('2') + Rec('4') + "junk\r\n" + Rec('6'));
  RecordFile file(kType);
  ASSERT_TRUE(file.Open(f));
  auto timeOf = [](std::string_view r) { return std::string(RawOf(r, kTag)); };
  EXPECT_EQ(Tag(file.LastNotAfter("5", timeOf)), '4');
  EXPECT_EQ(Tag(file.LastNotAfter("4", timeOf)), '4');
  EXPECT_EQ(Tag(file.LastNotAfter("9", timeOf)), '6');
  EXPECT_EQ(Tag(file.LastNotAfter("1", timeOf)), '2');  // even the first is later: the first
}

#ifndef _WIN32
// A FIFO (or any file that is not a regular one) in a record file's place is refused at once by
// every way of opening it, never waited on.
TEST(RecordFile, AFifoIsRefusedWithoutWaiting) {
  test::TempDir dir;
  const auto f = dir / "RA.txt";
  ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
  RecordFile file(kType);
  EXPECT_FALSE(file.Open(f));
  EXPECT_FALSE(file.OpenTail(f));
  bool opened = true;
  EXPECT_FALSE(file.ReadNotAfter(
      f, "9", [](std::string_view) { return std::string("0"); }, &opened));
  EXPECT_FALSE(opened);
  EXPECT_FALSE(IsStoredFile(f));
}
#endif

TEST(Bracket, WakjunSplitsTheFieldIntoEightBrackets) {
  EXPECT_EQ(Wakjun(8, 5), 5);
  int nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 8};
  for (int u = 1; u <= 9; ++u) EXPECT_EQ(Wakjun(9, u), nine[u - 1]) << u;
  for (int u = 1; u <= 16; ++u) EXPECT_EQ(Wakjun(16, u), (u + 1) / 2) << u;
  int eighteen[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8};
  for (int u = 1; u <= 18; ++u) EXPECT_EQ(Wakjun(18, u), eighteen[u - 1]) << u;
  EXPECT_EQ(WakColor(3), 0xFF0000u);  // red
  EXPECT_EQ(Wkcfont(3), kWhite);
  EXPECT_EQ(WkRenColor(8), 0xFF80FFu);
  EXPECT_EQ(WakColor(8), 0xFFC0C0u);
  EXPECT_EQ(WakColor(99), WakColor(0));
}

}  // namespace
}  // namespace harbrook
