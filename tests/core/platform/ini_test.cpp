#include "platform/ini.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os.h"
#include "platform/sjis.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

TEST(Ini, ReadsLikeThePrivateProfileFunctions) {
  IniDocument doc = IniDocument::Parse(
      "; comment\r\n[Option]\r\n  start = 1 \r\nName=\"quoted\"\r\n[other]\r\nStart=9\r\ngarbage line\r\n");
  EXPECT_EQ(doc.Get("option", "START").value_or("?"), "1");  // names match without regard to case
  EXPECT_EQ(doc.Get("Option", "Name").value_or("?"), "quoted");
  EXPECT_EQ(doc.Get("Other", "Start").value_or("?"), "9");
  EXPECT_FALSE(doc.Get("Option", "Missing"));
  EXPECT_FALSE(doc.Get("Nope", "Start"));
}

// A long value is read whole: a folder cut to a buffer's size would be another folder.
TEST(Ini, LongValuesAreReadWhole) {
  for (size_t n : {254u, 255u, 300u, 4000u}) {
    const std::string longValue(n, 'x');
    EXPECT_EQ(*IniDocument::Parse("[S]\nK=" + longValue + "\n").Get("S", "K"), longValue);
  }
  std::string kanji = Utf8ToSjis(std::string(253, 'a') + "東");  // 253 + 2 bytes
  EXPECT_EQ(*IniDocument::Parse("[S]\nK=" + kanji + "\n").Get("S", "K"), std::string(253, 'a') + "東");
}

TEST(Ini, WriteChangesOneValueAndLeavesTheRest) {
  test::TempDir dir;
  auto ini = dir / "a.ini";
  test::WriteBytes(ini, "[A]\r\n; keep me\r\nX=1\r\n\r\n[B]\r\nY=2\r\n");
  Ini_Write(ini, "A", "X", "changed");
  Ini_Write(ini, "A", "Z", "new");
  Ini_Write(ini, "C", "W", "フォルダ");
  EXPECT_EQ(test::ReadBytes(ini),
            "[A]\r\n; keep me\r\nX=changed\r\nZ=new\r\n\r\n[B]\r\nY=2\r\n[C]\r\nW=" + Utf8ToSjis("フォルダ") + "\r\n");
  EXPECT_EQ(Ini_Read(ini, "C", "W"), "フォルダ");
  Ini_Delete(ini, "A", "X");
  EXPECT_EQ(Ini_Read(ini, "A", "X"), "");
  EXPECT_EQ(Ini_Read(ini, "A", "Z"), "new");
  // Owner only: POSIX permission bits here; on Windows the file's own access list, which the
  // permissions seen through std::filesystem do not show.
  namespace fs = std::filesystem;
  if (!os::kWindows) {
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
}

TEST(Ini, MissingFileReadsEmpty) {
  test::TempDir dir;
  EXPECT_EQ(Ini_Read(dir / "none.ini", "A", "B"), "");
}

}  // namespace
}  // namespace harbrook
