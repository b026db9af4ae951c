#include <gtest/gtest.h>

#include "core/newspaper/news_store.h"
#include "newspaper/jv_ped2.h"
#include "newspaper/page_layout.h"
#include "platform/sjis.h"

namespace harbrook {
namespace {

using test::NewsStore;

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

TEST(PedigreePage, GenerationValuesOfEveryAncestor) {
  std::array<std::string, 15> years;
  years[0] = "2019";
  // Parents born 2010 and 2012, every ancestor a further 9 years (0.00) earlier than its child,
  // except the sire's sire's sire (7), 11 years (0.50), and the dam's dam's dam (14), unknown.
  years[1] = "2010";
  years[2] = "2012";
  for (int a = 1; a <= 6; ++a) {
    years[static_cast<size_t>(2 * a + 1)] = std::to_string(std::stoi(years[static_cast<size_t>(a)]) - 9);
    years[static_cast<size_t>(2 * a + 2)] = std::to_string(std::stoi(years[static_cast<size_t>(a)]) - 9);
  }
  years[7] = std::to_string(std::stoi(years[3]) - 11);
  years[14] = "";
  std::array<std::string, 15> s = SedaiValues(years);
  EXPECT_EQ(s[1], "0.00");
  EXPECT_EQ(s[2], "1.50");
  for (int k : {3, 4, 5, 6, 8, 9, 10, 11, 12, 13}) EXPECT_EQ(s[static_cast<size_t>(k)], "0.00") << k;
  EXPECT_EQ(s[7], "0.50");  // the sire's grandparents are computed like the dam's
  EXPECT_EQ(s[14], "    ");
}

TEST(PedigreePage, DamLineMarks) {
  struct Case {
    const char *s2, *s5, *s6, *s12, *s13, *s14, *mark;
  } cases[] = {
      {"0.00", "0.50", "0.00", "    ", "    ", "    ", "<母母>"},
      {"0.00", "0.50", "0.00", "    ", "    ", "0.00", "<母母母>"},
      {"0.00", "0.50", "0.00", "    ", "0.00", "1.00", "<母母父>"},
      {"0.75", "0.75", "0.00", "    ", "    ", "    ", "<母父>"},
      {"0.75", "0.75", "0.00", "0.75", "    ", "    ", "<母父母>"},
      {"0.75", "0.25", "0.00", "    ", "    ", "    ", ""},
      {"0.00", "    ", "0.00", "    ", "    ", "0.00", ""},  // the dam's sire unknown: no mark
  };
  for (const auto& c : cases) {
    std::array<std::string, 15> s;
    s.fill("    ");
    s[2] = c.s2, s[5] = c.s5, s[6] = c.s6, s[12] = c.s12, s[13] = c.s13, s[14] = c.s14;
    EXPECT_EQ(BokeiMark(s), c.mark) << c.mark;
  }
}

struct PedPage : NewsStore {
  Grid grid;
  std::string title;
  bool Draw() {
    InitPedigreeGrid(grid);
    JvPED2 ped(settings);
    return ped.Draw(*RaceKey::Parse(kKey), grid, title);
  }
};

TEST(PedigreePage, RunnerRowsWithSignsAndMarks) {
  PedPage p;
  p.PutRace(NewsStore::Ra(NewsStore::kKey).Num(ra::kTorokuTosu, 3));
  p.PutRunner(NewsStore::Se(NewsStore::kKey, 1, NewsStore::Ketto(1)), 1);
  p.PutRunner(NewsStore::Se(NewsStore::kKey, 3, NewsStore::Ketto(3)), 3);
  const std::string k = NewsStore::Ketto(1);
  p.PutUm(k, NewsStore::Um(k, 0, 0).Ascii(um::kBirthDate, "20190405"));
  // Sire 2012 (1.50), dam 2010 (0.00), dam's sire 2002 (1.75), dam's dam 2001 (0.00).
  const int years[] = {0, 2012, 2010, 2003, 2003, 2002, 2001};
  for (int i = 1; i <= 6; ++i) p.PutHn("00000000" + TwoDigits(i), years[i]);
  ASSERT_TRUE(p.Draw());
  ASSERT_EQ(p.grid.Rows(), 1 + 3 + 3);

  const int r1 = 2;  // separator, runner 1, separator, runner 2, separator, runner 3
  EXPECT_EQ(p.grid.Text(r1, 1), "1");
  EXPECT_EQ(p.grid.RowHeight(r1), kPedigreeRowHeight);
  std::vector<std::string> name = Lines(p.grid.Text(r1, 2));
  EXPECT_EQ(name[0], std::string("   ") + std::string(12, ' ') + "      <母母>");
  EXPECT_EQ(name[1], "    祖先１");
  EXPECT_EQ(name[2], "テストホース1");

  std::vector<std::string> ped = Lines(p.grid.Text(r1, 7));
  ASSERT_EQ(ped.size(), 6u);
  EXPECT_EQ(ped[1], " 祖先１　　　　　　　　 1.50+");  // the sire has the larger value
  EXPECT_EQ(ped[4].substr(ped[4].size() - 5), "0.00-");
  EXPECT_EQ(ped[3].substr(ped[3].size() - 4), "1.75");

  // No prize money: the prize lines stay empty.
  EXPECT_EQ(Lines(p.grid.Text(r1, 4))[4], "");
  EXPECT_EQ(Lines(p.grid.Text(r1, 5))[4], "");
  EXPECT_EQ(Lines(p.grid.Text(r1, 4))[2], "牡４");

  // Runner 2 has no record: number and bracket only, no pedigree.
  EXPECT_EQ(p.grid.Text(4, 1), "2");
  for (int c = 2; c < p.grid.Cols(); ++c) EXPECT_EQ(p.grid.Text(4, c), "") << c;
  // Runner 3 has no horse master: values unknown, no signs, no mark.
  std::vector<std::string> ped3 = Lines(p.grid.Text(6, 7));
  EXPECT_EQ(ped3[1].substr(ped3[1].size() - 4), "    ");
  EXPECT_EQ(Lines(p.grid.Text(6, 2))[0], std::string(21, ' '));
}

// The name cell's last line: the breeder in a column of its own width, so that the birthplace
// stands in one column from horse to horse, whatever the length of the breeder's name.
TEST(PedigreePage, BirthplaceInOneColumnWhateverTheBreeder) {
  PedPage p;
  p.PutRace(NewsStore::Ra(NewsStore::kKey).Num(ra::kTorokuTosu, 3));
  const char* breeders[] = {"ノーザンファーム", "林", "とても長い名前の有限会社牧場"};
  for (int h = 1; h <= 3; ++h) {
    const std::string k = NewsStore::Ketto(h);
    p.PutRunner(NewsStore::Se(NewsStore::kKey, h, k), h);
    p.PutUm(k, NewsStore::Um(k)
                   .Ascii(um::kBirthDate, "20190405")
                   .Text(um::kBreederName, breeders[h - 1])
                   .Text(um::kSanchiName, "日高"));
  }
  ASSERT_TRUE(p.Draw());
  std::vector<std::string> last;
  for (int h = 1; h <= 3; ++h) {
    const std::vector<std::string> name = Lines(p.grid.Text(2 * h, 2));
    ASSERT_EQ(name.size(), 6u) << h;
    last.push_back(name[5]);
  }
  EXPECT_EQ(last[1], "    林" + std::string(14, ' ') + " " + "    日高");
  for (const std::string& line : last) {
    EXPECT_EQ(SjisWidth(line), 4 + 16 + 1 + 8) << line;
    EXPECT_EQ(line.substr(line.size() - 6), "日高") << line;
  }
}

TEST(PedigreePage, EqualParentValuesGiveTheSireMinus) {
  PedPage p;
  p.PutRace(NewsStore::Ra(NewsStore::kKey).Num(ra::kTorokuTosu, 1));
  p.PutRunner(NewsStore::Se(NewsStore::kKey, 1, NewsStore::Ketto(1)), 1);
  const std::string k = NewsStore::Ketto(1);
  p.PutUm(k, NewsStore::Um(k).Ascii(um::kBirthDate, "20210405"));
  p.PutHn("0000000001", 2014);  // 1.50
  p.PutHn("0000000002", 2019);  // 0.25
  ASSERT_TRUE(p.Draw());
  std::vector<std::string> ped = Lines(p.grid.Text(2, 7));
  EXPECT_EQ(ped[1].substr(ped[1].size() - 5), "1.50+");
  EXPECT_EQ(ped[4].substr(ped[4].size() - 5), "0.25-");

  PedPage q;
  q.PutRace(NewsStore::Ra(NewsStore::kKey).Num(ra::kTorokuTosu, 1));
  q.PutRunner(NewsStore::Se(NewsStore::kKey, 1, NewsStore::Ketto(1)), 1);
  q.PutUm(k, NewsStore::Um(k).Ascii(um::kBirthDate, "20210405"));
  q.PutHn("0000000001", 2014);
  q.PutHn("0000000002", 2014);
  ASSERT_TRUE(q.Draw());
  ped = Lines(q.grid.Text(2, 7));
  EXPECT_EQ(ped[1].substr(ped[1].size() - 5), "1.50-");
  EXPECT_EQ(ped[4].substr(ped[4].size() - 5), "1.50+");
}

}  // namespace
}  // namespace harbrook
