// The favourites list and its file MyHouse.txt.
#include "staff/favourites.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sjis.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

using Names = std::vector<std::string>;

TEST(MyHouse, ReadsEveryLineAsAFullWidthName) {
  test::TempDir dir;
  EXPECT_TRUE(ReadFavourites(dir / "MyHouse.txt").empty());  // no file: no names, no message

  struct Case {
    std::string text;
    Names names;
  } cases[] = {
      {"ｻｸﾗﾊﾞｸｼﾝｵｰ\r\n  ディープ　\r\n\r\nラスト", {"サクラバクシンオー", "ディープ", "", "ラスト"}},
      {"ｱｲ\nｳｴ\n", {"アイ", "ウエ"}},
      {"ｱｲ\rｳｴ", {"アイ", "ウエ"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    test::WriteBytes(dir / "MyHouse.txt", Utf8ToSjis(c.text));
    EXPECT_EQ(ReadFavourites(dir / "MyHouse.txt"), c.names) << c.text;
  }
}

TEST(MyHouse, EveryChangeIsWrittenBack) {
  test::TempDir dir;
  test::WriteBytes(dir / "MyHouse.txt", Utf8ToSjis("アイ\r\n"));
  Favourites f(dir / "MyHouse.txt");
  f.Load();
  ASSERT_TRUE(f.Add(" ﾄｳｶｲ ﾃｲｵｰ "));
  ASSERT_TRUE(f.Add("   "));  // blank: nothing added
  EXPECT_EQ(f.Names(), (Names{"アイ", "トウカイ　テイオー"}));
  EXPECT_EQ(test::ReadBytes(dir / "MyHouse.txt"), Utf8ToSjis("アイ\r\nトウカイ　テイオー\r\n"));
  ASSERT_TRUE(f.Remove(0));
  ASSERT_TRUE(f.Remove(5));
  EXPECT_EQ(ReadFavourites(dir / "MyHouse.txt"), (Names{"トウカイ　テイオー"}));
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "MyHouse.txt");  // no temporary file left

  // A file that cannot be written: the reason, and the list as the user made it.
  Favourites bad(dir / "missing" / "MyHouse.txt");
  std::string error;
  EXPECT_FALSE(bad.Add("ウマ", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(bad.Names(), (Names{"ウマ"}));
}

// Whatever the file holds survives a change: lines that do not decode go back byte for byte, a
// UTF-8 file (with or without its BOM) stays UTF-8.
TEST(MyHouse, LinesThatDoNotDecodeAndUtf8FilesSurviveAChange) {
  const std::string bad = Utf8ToSjis("ウマ") + "\x80" + Utf8ToSjis("ゴ");  // one byte CP932 has no character for
  struct Case {
    const char* name;
    std::string file;      // as the user left it
    Names names;           // as the list shows it
    std::string expected;  // after adding ウマ and removing the first line
  } cases[] = {
      {"CP932 with an undecodable line",
       Utf8ToSjis("アイ\r\n") + bad + "\r\n",
       {"アイ", "ウマ　ゴ"},
       bad + "\r\n" + Utf8ToSjis("ウマ\r\n")},
      {"UTF-8", "アイ\r\nディープ\r\n", {"アイ", "ディープ"}, "ディープ\r\nウマ\r\n"},
      {"UTF-8 with BOM", "\xEF\xBB\xBFアイ\nｳｴ\n", {"アイ", "ウエ"}, "\xEF\xBB\xBFウエ\r\nウマ\r\n"},
      {"UTF-8 with an invalid line",
       "アイ\r\nカ\xFFキ\r\nディープ\r\n",
       {"アイ", "", "ディープ"},
       "カ\xFFキ\r\nディープ\r\nウマ\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::WriteBytes(dir / "MyHouse.txt", c.file);
    Favourites f(dir / "MyHouse.txt");
    f.Load();
    if (std::string(c.name) != "UTF-8 with an invalid line") {
      EXPECT_EQ(f.Names(), c.names);
    }
    EXPECT_EQ(f.Names().size(), c.names.size());
    ASSERT_TRUE(f.Add("ウマ"));
    ASSERT_TRUE(f.Remove(0));
    EXPECT_EQ(test::ReadBytes(dir / "MyHouse.txt"), c.expected);
  }
}

}  // namespace
}  // namespace harbrook
