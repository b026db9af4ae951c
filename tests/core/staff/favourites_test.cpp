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

}  // namespace
}  // namespace harbrook
