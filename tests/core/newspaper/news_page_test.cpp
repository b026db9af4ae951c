/*
 * Draws newspaper pages into a Grid through JvNews, using test record stores, and checks the title
 * text and the grid's rows, cell text, colours, sizes and pictures. Page resets the grid with
 * News_InitNewsGrid before every draw and then keeps the runner data JvNews computed. FiveRuns
 * adds a horse with past runs. The tests cover bracket separators, interim odds, prize-index
 * marks, sex and handicap colours, the three-run and eight-run views, horses without runs, and
 * runners without a record.
 */
#include <gtest/gtest.h>

#include "core/newspaper/news_store.h"
#include "newspaper/jv_news.h"
#include "newspaper/news_window.h"
#include "newspaper/page_layout.h"

namespace harbrook {
namespace {

using test::NewsStore;

// The grid row of horse h (runner rows move down as separators go in).
int RowOf(const Grid& g, int h) {
  // Row 0 is the header, so the search starts at row 1 and matches the horse number in column 1.
  // It returns -1 when the horse has no row.
  for (int r = 1; r < g.Rows(); ++r)
    if (g.Text(r, 1) == std::to_string(h)) return r;
  return -1;
}

// Unlike a newline-terminated split, the text after the last newline is kept: "a\nb" gives two
// lines and "a\n" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

struct Page : NewsStore {
  Grid grid;
  std::string title = "before";
  std::vector<NewsUma> uma;
  // The grid is re-initialised before every draw, so a draw starts from the header row alone. The
  // title keeps its old value when nothing is drawn.
  bool Draw(bool simple = false) {
    News_InitNewsGrid(grid);
    JvNews news(settings);
    // Mode 1 is the eight-run view checked in EightRunViewWithFiveRuns; mode 0 is the normal
    // three-run page.
    bool drawn = news.Draw(*RaceKey::Parse(kKey), simple ? 1 : 0, grid, title);
    uma = news.Uma();
    return drawn;
  }
  // Today's race with n runners, every one stored.
  void Race(int n, RecordBuilder ra = Ra(kKey)) {
    // The race record is given the runner count n, and runners 1 to n are all stored.
    PutRace(ra.Num(ra::kTorokuTosu, n));
    for (int h = 1; h <= n; ++h) PutRunner(Se(kKey, h, Ketto(h)), h);
  }
};

TEST(NewsPage, RaceNotStoredDrawsNothing) {
  Page p;
  EXPECT_FALSE(p.Draw());
  // Only the header row from News_InitNewsGrid remains.
  EXPECT_EQ(p.grid.Rows(), 1);
  EXPECT_EQ(p.title, "before");
}

TEST(NewsPage, TitleAndBracketSeparators) {
  Page p;
  p.Race(8);
  // An interim win-odds record announced 08/03 10:30. Horse 1 has odds field "0035", shown as 3.5,
  // and popularity 1. It is stored under the day folder with a "ZO" prefix.
  RecordBuilder o1(o1::kLayout);
  o1.Ascii(head::kDataKubun, "1").Ascii(head::kRaceDate, NewsStore::kDate).Ascii(head::kJyoCD, "05");
  o1.Ascii(head::kRaceNum, "11").Ascii(odds::kHappyoTime, "08031030").Num(odds::kTorokuTosu, 8);
  o1.Num(o1::kTanUmaban, 1, 1).Ascii(o1::kTanOdds, "0035", 1).Ascii(o1::kTanNinki, "01", 1);
  p.WriteDen(std::string(NewsStore::kFolder) + "ZO" + NewsStore::kKey + ".txt", o1.Line());
  ASSERT_TRUE(p.Draw());

  std::vector<std::string> title = Lines(p.title);
  ASSERT_EQ(title.size(), 2u);
  EXPECT_EQ(title[0], "      2025/08/03 [2] 東京 11R　テスト特別 1600万 定量 芝1600");
  // rfind at position 0 returning 0 checks the prefix of the second title line.
  EXPECT_EQ(title[1].rfind("      発走 15:40       03回 04日 ", 0), 0u);
  EXPECT_NE(title[1].find(" 08/03 10:30 現在"), std::string::npos);

  // Eight brackets: a 40-twip dark row above each runner, the first under the header.
  ASSERT_EQ(p.grid.Rows(), 1 + 8 + 8);
  for (int h = 1; h <= 8; ++h) {
    // Separator rows alternate with runner rows: horse 1 has separator row 1 and runner row 2, and
    // horse 8 has rows 15 and 16, which gives 17 rows in all.
    const int sep = 2 * h - 1;
    EXPECT_EQ(RowOf(p.grid, h), sep + 1);
    EXPECT_EQ(p.grid.RowHeight(sep), kSeparatorHeight);
    EXPECT_EQ(p.grid.BackOf(sep, 9), 0x0F0F0Fu);
    EXPECT_EQ(p.grid.RowHeight(sep + 1), kNewsRowHeight);
    EXPECT_EQ(p.grid.Text(sep + 1, 0), std::to_string(h));
  }
  // The bracket cell of bracket 3 is red with white text.
  EXPECT_EQ(p.grid.BackOf(RowOf(p.grid, 3), 0), 0xFF0000u);  // bracket 3 red, white text
  EXPECT_EQ(p.grid.ForeOf(RowOf(p.grid, 3), 0), 0xFFFFFFu);

  // Interim win odds in the name block; the others have none.
  EXPECT_EQ(Lines(p.grid.Text(RowOf(p.grid, 1), 2))[0], std::string(17, ' ') + "  3.5 (１)");
  EXPECT_EQ(Lines(p.grid.Text(RowOf(p.grid, 2), 2))[0].find("("), std::string::npos);
  // The header's first prize is 150000 from the race record, shown as 1,500万円.
  EXPECT_EQ(Lines(p.grid.Text(0, 13))[0], "１着  1,500万円");
}

TEST(NewsPage, MarksByPrizeIndexShareEqualRanks) {
  Page p;
  p.Race(3);
  // Horses 1 and 2 tie on index 10.00 and both get ◎. Horse 3, at 8.00, gets ▲, so the tie uses up
  // the second rank.
  p.PutUm(NewsStore::Ketto(1), NewsStore::Um(NewsStore::Ketto(1), 400, 10));  // 400 / 10 / 4 years = 10
  p.PutUm(NewsStore::Ketto(2), NewsStore::Um(NewsStore::Ketto(2), 400, 10));
  p.PutUm(NewsStore::Ketto(3), NewsStore::Um(NewsStore::Ketto(3), 320, 10));  // 8
  ASSERT_TRUE(p.Draw());
  const char* marks[] = {"", "◎", "◎", "▲"};
  const char* index[] = {"", "10.00", "10.00", "8.00"};
  const char* prize[] = {"", "400", "400", "320"};
  for (int h = 1; h <= 3; ++h) {
    const int r = RowOf(p.grid, h);
    EXPECT_EQ(Lines(p.grid.Text(r, 4)).back(), marks[h]) << h;
    EXPECT_EQ(Lines(p.grid.Text(r, 5)).back(), index[h]) << h;
    EXPECT_EQ(Lines(p.grid.Text(r, 4))[4], "") << h;  // no earned prize
    EXPECT_EQ(Lines(p.grid.Text(r, 5))[4], prize[h]) << h;
  }
}

TEST(NewsPage, SexColoursExceptInFilliesRaces) {
  // SexCD follows the horse number, so horse 1 has code 1, horse 2 code 2 and horse 3 code 3.
  // Codes 2 and 3 get bold red and bold blue text, except when KigoCD is "020".
  for (bool fillies : {false, true}) {
    SCOPED_TRACE(fillies ? "fillies and mares" : "open");
    Page p;
    RecordBuilder ra = NewsStore::Ra(NewsStore::kKey);
    if (fillies) ra.Ascii(ra::kKigoCD, "020");
    p.PutRace(ra.Num(ra::kTorokuTosu, 3));
    for (int h = 1; h <= 3; ++h)
      p.PutRunner(NewsStore::Se(NewsStore::kKey, h, NewsStore::Ketto(h)).Num(se::kSexCD, h), h);
    ASSERT_TRUE(p.Draw());
    const Cell& colt = p.grid.At(RowOf(p.grid, 1), 1);
    const Cell& filly = p.grid.At(RowOf(p.grid, 2), 1);
    const Cell& gelding = p.grid.At(RowOf(p.grid, 3), 1);
    EXPECT_FALSE(colt.bold);
    EXPECT_FALSE(colt.fore.has_value());
    EXPECT_EQ(filly.bold, !fillies);
    EXPECT_EQ(gelding.bold, !fillies);
    EXPECT_EQ(filly.fore.value_or(0), fillies ? 0u : 0xFF0000u);
    EXPECT_EQ(gelding.fore.value_or(0), fillies ? 0u : 0x0000FFu);
    // The name cell of horse 2 shows the picture ImageUma(2).
    EXPECT_EQ(p.grid.At(RowOf(p.grid, 2), 2).picture, ImageUma(2));
  }
}

TEST(NewsPage, HandicapWeightColours) {
  Page p;
  // JyuryoCD 1 with weights in tenths of a kilogram. 52.5 is light blue, 50 light red and 57 light
  // cyan, while 55 gets no background.
  p.PutRace(NewsStore::Ra(NewsStore::kKey).Num(ra::kJyuryoCD, 1).Num(ra::kTorokuTosu, 4));
  const int weights[] = {0, 525, 500, 570, 550};
  for (int h = 1; h <= 4; ++h)
    p.PutRunner(NewsStore::Se(NewsStore::kKey, h, NewsStore::Ketto(h)).Num(se::kFutan, weights[h]), h);
  ASSERT_TRUE(p.Draw());
  EXPECT_EQ(p.grid.BackOf(RowOf(p.grid, 1), 4), 0xE1E1FFu);  // 52.5: light blue
  EXPECT_EQ(p.grid.BackOf(RowOf(p.grid, 2), 4), 0xFFD7D7u);  // ５０: light red
  EXPECT_EQ(p.grid.BackOf(RowOf(p.grid, 3), 4), 0xE1FFFFu);  // ５７: light cyan
  EXPECT_FALSE(p.grid.At(RowOf(p.grid, 4), 4).back.has_value());
  // A whole weight is shown in full-width digits, padded with two spaces on each side.
  EXPECT_EQ(Lines(p.grid.Text(RowOf(p.grid, 2), 4))[0], "  ５０  ");
}

// Horse 1 of a 2-runner race with five past runs a week apart, the second one not finished.
struct FiveRuns : Page {
  FiveRuns() {
    Race(2);
    const char* keys[] = {"202507270511", "202507200511", "202507130511", "202507060511", "202506290511"};
    // Past races run weekly back from 07-27 with places 1 to 5. The second run has place 0.
    for (int i = 0; i < 5; ++i) PutPastRun(Ketto(1), keys[i], 3, i == 1 ? 0 : i + 1);
    // The second run: stopped (abnormality 4), no positions.
    test::WriteBytes(HorseFolder(Ketto(1)) + "SE" + Ketto(1) + keys[1] + "03.txt",
                     PastSe(keys[1], 3, Ketto(1), 0).Num(se::kIJyoCD, 4).Line());
    // Today's own copy and a "00" file are never runs.
    test::WriteBytes(HorseFolder(Ketto(1)) + "SE" + Ketto(1) + kKey + "01.txt", PastSe(kKey, 1, Ketto(1), 1).Line());
    // Files for today's race and for horse number 00 are ignored, so exactly five runs count.
    test::WriteBytes(HorseFolder(Ketto(1)) + "SE" + Ketto(1) + "20250601051100.txt",
                     PastSe("202506010511", 0, Ketto(1), 1).Line());
  }
};

TEST(NewsPage, LastThreeRunsWithIntervalsAndPositions) {
  FiveRuns p;
  ASSERT_TRUE(p.Draw());
  const int r = RowOf(p.grid, 1);
  const Cell& last = p.grid.At(r, 9);
  std::vector<std::string> lines = Lines(last.text);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "  東京 250727テスト特");
  EXPECT_EQ(lines[1], "1600万 良   16ﾄ  3ﾜ  4人");
  EXPECT_EQ(lines[4], "  34.5 02-03-04-05 " + std::string("    ") + " ");
  // Column 9 is the last run, shown with ImageList1(1) for first place and aligned right. Columns
  // 11 and 13 hold the two runs before it.
  EXPECT_EQ(last.picture, ImageList1(1));
  EXPECT_EQ(last.pictureAlign, Align::Right);

  // Did not finish: the text and a space and an ideographic space, no picture.
  const Cell& second = p.grid.At(r, 11);
  EXPECT_TRUE(second.picture.empty());
  EXPECT_EQ(second.text.substr(second.text.size() - 4), " 　");
  EXPECT_NE(second.text.find("中止"), std::string::npos);
  // The third run finished third, so it shows ImageList1(3).
  EXPECT_EQ(p.grid.At(r, 13).picture, ImageList1(3));

  // Intervals: seven days before today, then a week each.
  EXPECT_EQ(p.grid.Text(r, 8), "連\n闘");
  EXPECT_EQ(p.grid.At(r, 8).fore.value_or(0), 0xFF00FFu);
  EXPECT_EQ(p.grid.Text(r, 10), "連\n闘");
  EXPECT_FALSE(p.grid.At(r, 10).fore.has_value());
  EXPECT_EQ(p.grid.At(r, 8).size, 9);
  // Two spaces mean no jockey-change mark.
  EXPECT_EQ(p.uma[1].KisiMark, "  ");  // same jockey as last time
}

TEST(NewsPage, EightRunViewWithFiveRuns) {
  FiveRuns p;
  ASSERT_TRUE(p.Draw(true));
  const int r = RowOf(p.grid, 1);
  // In the eight-run view, column 13 widens to 2710 and lists runs 3 to 5 one per line.
  EXPECT_EQ(p.grid.ColWidth(13), 2710);
  const std::string summary = p.grid.Text(r, 13);
  std::vector<std::string> lines = Lines(summary);
  ASSERT_EQ(lines.size(), 7u);  // runs 3 to 5, three empty lines, and the end of the last
  EXPECT_EQ(lines[0], "3東京芝16 1600万 16- 4- 3");
  EXPECT_EQ(lines[1], "4東京芝16 1600万 16- 4- 4");
  EXPECT_EQ(lines[2], "5東京芝16 1600万 16- 4- 5");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "");
  EXPECT_TRUE(p.grid.At(r, 13).picture.empty());
  // The header's third line of column 13 names the run range.
  EXPECT_EQ(Lines(p.grid.Text(0, 13))[2], "３～８走前        ");
}

TEST(NewsPage, HorseWithoutRunsShowsItsBirthAndPedigree) {
  Page p;
  p.Race(1);
  const std::string k = NewsStore::Ketto(1);
  p.PutUm(k, NewsStore::Um(k));
  const int years[] = {0, 2010, 2012, 1995, 1998, 2000, 2001};
  // Breeding records 0000000001 to 0000000006 with birth years, for the ancestors the horse master
  // names.
  for (int i = 1; i <= 6; ++i) p.PutHn("00000000" + TwoDigits(i), years[i]);
  ASSERT_TRUE(p.Draw());
  const int r = RowOf(p.grid, 1);
  // With no runs, column 11 shows birth date, place of origin, breeder and owner.
  EXPECT_EQ(p.grid.Text(r, 11), " 誕生 2021/04/05\n 産地 日高町\n 生産 テスト牧場\n 馬主 テスト馬主 　");
  EXPECT_EQ(p.grid.Text(r, 13), std::string("   祖先３　　　　　 1.50\n") + "   祖先４　　　　　 0.75\n" +
                                    " 祖先１　　　　　　 0.50\n" + " 祖先２　　　　　　 0.00\n" +
                                    "   祖先５　　　　　 0.75\n" + "   祖先６　　　　　 0.50 　");
  // With no runs, the interval columns stay empty.
  for (int c : {8, 10, 12}) EXPECT_EQ(p.grid.Text(r, c), "") << c;
  EXPECT_EQ(Lines(p.grid.Text(r, 5))[2], "21,04,05");
}

TEST(NewsPage, RunnerWithoutRecordShowsNumberAndBracketOnly) {
  Page p;
  p.PutRace(NewsStore::Ra(NewsStore::kKey).Num(ra::kTorokuTosu, 3));
  p.PutRunner(NewsStore::Se(NewsStore::kKey, 1, NewsStore::Ketto(1)), 1);
  p.PutRunner(NewsStore::Se(NewsStore::kKey, 3, NewsStore::Ketto(3)), 3);
  ASSERT_TRUE(p.Draw());
  // Horse 2 has no runner record. Its row shows only the number on a grey bracket background
  // 0x404040, with every column from 2 on empty, while horse 3 is still drawn.
  const int r = RowOf(p.grid, 2);
  EXPECT_EQ(p.grid.Text(r, 0), "2");
  EXPECT_EQ(p.grid.BackOf(r, 0), 0x404040u);
  for (int c = 2; c < p.grid.Cols(); ++c) {
    EXPECT_EQ(p.grid.Text(r, c), "") << c;
    EXPECT_EQ(p.grid.At(r, c).picture, "") << c;
  }
  EXPECT_NE(p.grid.Text(RowOf(p.grid, 3), 2), "");
}

}  // namespace
}  // namespace harbrook
