/*
 * Exercises the newspaper window's non-visual side against a test store. It covers listing race
 * dates for a year or month and the races of one date, the date and race tips and the month
 * captions. It also covers drawing the newspaper or pedigree page into a grid, whether silks
 * pictures appear, and saving and loading the window settings in an ini file. Dates adds one
 * helper to the shared store that writes a race record for a key with its ra::kTorokuTosu field
 * set to 8.
 */
#include "newspaper/news_window.h"

#include <gtest/gtest.h>

#include "core/newspaper/news_store.h"
#include "platform/ini.h"

namespace harbrook {
namespace {

using test::NewsStore;

struct Dates : NewsStore {
  void Race(const std::string& key) { PutRace(Ra(key).Num(ra::kTorokuTosu, 8), key); }
};

TEST(NewsWindow, DatesOfAYearOrAMonthNewestFirst) {
  Dates s;
  s.Race("202507270511");
  s.Race("202508030511");
  s.Race("202508030601");
  s.Race("202508100500");  // only race number 00: the date is listed, its races are not
  std::filesystem::create_directories(s.settings.DenDir() + "2025/20250817");  // no race file
  s.WriteDen("2025/20250824/HR202508240511.txt", "x");                         // no race file either

  // Month "00" takes the whole year, newest first; the 0817 and 0824 folders hold no race record
  // and are not listed.
  auto all = News_ListDates(s.settings, "2025", "00");
  ASSERT_TRUE(all);
  EXPECT_EQ(*all, (std::vector<std::string>{"20250810", "20250803", "20250727"}));
  auto august = News_ListDates(s.settings, "2025", "08");
  ASSERT_TRUE(august);
  EXPECT_EQ(*august, (std::vector<std::string>{"20250810", "20250803"}));
  // An accepted year with no races gives an empty list, while 1984, a non-number and a path with
  // .. each give no value at all.
  EXPECT_TRUE(News_ListDates(s.settings, "2024", "00")->empty());
  EXPECT_FALSE(News_ListDates(s.settings, "1984", "00"));  // the lists keep what they show
  EXPECT_FALSE(News_ListDates(s.settings, "abc", "00"));
  EXPECT_FALSE(News_ListDates(s.settings, "../2025", "00"));

  ListModel races = NewsRaceList();
  // News_ListRaces gives two rows for 20250803, one per race record, the ...0511 race first; the
  // 0810 date holds only race 00.
  ASSERT_TRUE(News_ListRaces(s.settings, "20250803", races));
  ASSERT_EQ(races.Rows().size(), 2u);
  const auto& row = races.Rows()[0].cells;
  // The last three cells repeat the date, the full race key and the date with slashes.
  EXPECT_EQ(row, (std::vector<std::string>{"東京", "11", "1600", "テスト特別", "08", "芝1600", "15:40", "20250803",
                                           "202508030511", "2025/08/03"}));
  EXPECT_EQ(races.Rows()[1].cells[kNewsVenue], "中山");
  EXPECT_FALSE(races.Rows()[0].checked);
  // The tip is built from the venue, race number and start time, all in full-width characters.
  EXPECT_EQ(NewsRaceTip(races.Rows()[0]), "東京　１１Ｒ　発走１５：４０");

  // A date with only race 00 leaves the list as it was.
  EXPECT_FALSE(News_ListRaces(s.settings, "20250810", races));
  EXPECT_EQ(races.Rows().size(), 2u);
  // A seven-digit date is refused as well.
  EXPECT_FALSE(News_ListRaces(s.settings, "2025080", races));
}

TEST(NewsWindow, TipsMonthsAndFolders) {
  // The date tip adds the weekday; a malformed date gives an empty tip.
  EXPECT_EQ(NewsDateTip("20250803"), "2025/08/03 (日曜日)");
  EXPECT_EQ(NewsDateTip("2025080"), "");
  EXPECT_EQ(NewsMonths().size(), 13u);
  EXPECT_EQ(NewsMonths()[0], "全月");
  EXPECT_EQ(NewsMonths()[12], "12月");
}

TEST(NewsWindow, DrawsEitherPageOrNothing) {
  Dates s;
  s.Race(NewsStore::kKey);
  // Runners 1 to 8 each get a runner record with horse number h.
  for (int h = 1; h <= 8; ++h) s.PutRunner(NewsStore::Se(NewsStore::kKey, h, NewsStore::Ketto(h)), h);
  Grid grid;
  std::string title = "old";
  const RaceKey key = *RaceKey::Parse(NewsStore::kKey);
  // A key the store lacks makes drawing fail: the title keeps its old text and the grid is left
  // with one row of 14 columns.
  EXPECT_FALSE(DrawNewsPage(s.settings, NewsPage::Newspaper, *RaceKey::Parse("202508039911"), false, grid, title));
  EXPECT_EQ(title, "old");
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.Cols(), 14);
  // For 8 runners the pedigree page has 1 + 2 × 8 = 17 rows, a header then a separator and a row
  // for each runner.
  ASSERT_TRUE(DrawNewsPage(s.settings, NewsPage::Pedigree, key, true, grid, title));
  EXPECT_EQ(grid.Cols(), 10);
  EXPECT_EQ(grid.Rows(), 17);
  EXPECT_NE(title, "old");
  ASSERT_TRUE(DrawNewsPage(s.settings, NewsPage::Newspaper, key, true, grid, title));
  EXPECT_EQ(grid.Cols(), 14);
  EXPECT_EQ(grid.ColWidth(13), 2710);
}

TEST(NewsWindow, SilksFollowTheHideChoice) {
  Dates s;
  s.Race(NewsStore::kKey);
  s.PutRunner(NewsStore::Se(NewsStore::kKey, 1, NewsStore::Ketto(1)), 1);
  // A bitmap file for the runner in the silks folder, holding only a BM header.
  test::WriteBytes(s.settings.UmaDir() + "BN/BN000123.bmp", "BM");
  Grid grid;
  std::string title;
  ASSERT_TRUE(DrawNewsPage(s.settings, NewsPage::Newspaper, *RaceKey::Parse(NewsStore::kKey), false, grid, title));
  // Cell (2, 3) carries the picture path for runner 1 while silks are not hidden.
  EXPECT_EQ(grid.At(2, 3).picture, s.settings.UmaDir() + "BN/BN000123.bmp");
  // Once FukuHide is set, the picture cell is empty on both pages, whatever page was drawn before.
  s.settings.FukuHide = true;
  ASSERT_TRUE(DrawNewsPage(s.settings, NewsPage::Pedigree, *RaceKey::Parse(NewsStore::kKey), false, grid, title));
  EXPECT_EQ(grid.At(2, 3).picture, "");
  ASSERT_TRUE(DrawNewsPage(s.settings, NewsPage::Newspaper, *RaceKey::Parse(NewsStore::kKey), false, grid, title));
  EXPECT_EQ(grid.At(2, 3).picture, "");
}

TEST(NewsWindow, SettingsRoundTrip) {
  test::TempDir dir;
  const auto ini = dir / "Harbrook.ini";
  // Loading from an ini file that does not exist gives zero width and both choices off.
  NewsWindowSettings none = NewsWindow_Load(ini);
  EXPECT_EQ(none.width, 0);
  EXPECT_FALSE(none.simple);
  EXPECT_FALSE(none.hideSilks);
  // The first three fields are top, left and width, as the reads below show; the last argument
  // true lets the place be written.
  NewsWindow_Save(ini, {-50, 120, 12500, 9000, true, true}, true);
  NewsWindowSettings back = NewsWindow_Load(ini);
  EXPECT_EQ(back.top, 0);  // a negative place reads as 0
  EXPECT_EQ(back.left, 120);
  EXPECT_EQ(back.width, 12500);
  EXPECT_TRUE(back.simple);
  EXPECT_TRUE(back.hideSilks);
  // With that argument false, the size and place are not written, yet both choices are, so they
  // read back false.
  NewsWindow_Save(ini, {10, 10, 1, 1, false, false}, false);  // not in normal state: place kept
  back = NewsWindow_Load(ini);
  EXPECT_EQ(back.width, 12500);
  EXPECT_FALSE(back.simple);
  EXPECT_FALSE(back.hideSilks);
}

}  // namespace
}  // namespace harbrook
