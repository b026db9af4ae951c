/*
 * Runs the jvtool program's "news" command against a program folder whose settings point at a test
 * record store, then checks its standard output, error text and exit code. ToolStore builds that
 * folder and stores one 8-runner race. Lines splits the captured output. The tests cover the
 * printed title and page grid, the styled pedigree variant, writing a whole day to a PDF, and
 * refused arguments. A PDF is only written when the program is built with HARBROOK_WITH_GUI.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/newspaper/news_store.h"
#include "platform/ini.h"
#include "support/run_tool.h"

namespace harbrook {
namespace {

using test::NewsStore;

// A program folder whose settings point at a store with one 8-runner race.
struct ToolStore : NewsStore {
  // A member initializer, so home is set from dir before the constructor body creates it and
  // writes the settings file into it.
  std::string home = (dir / "home").string();
  ToolStore() {
    std::filesystem::create_directories(home);
    // RunJvtool is started with home, so the three folder entries written here are how the tool
    // finds the same store the fixture fills.
    const auto ini = dir / "home" / "Harbrook.ini";
    Ini_Write(ini, "Dir Directory", "DenDir", settings.DenDir());
    Ini_Write(ini, "Dir Directory", "UmaDir", settings.UmaDir());
    Ini_Write(ini, "Dir Directory", "OdzDir", settings.OdzDir());
    PutRace(Ra(kKey).Num(ra::kTorokuTosu, 8));
    for (int h = 1; h <= 8; ++h) PutRunner(Se(kKey, h, Ketto(h)), h);
  }
};

// Only text ended by a newline becomes a line: "a\nb\n" gives two lines, and a trailing piece
// without a newline is dropped.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, nl;
  while ((nl = text.find('\n', start)) != std::string::npos) {
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

TEST(JvtoolNews, PrintsTheTitleLinesThenThePageGrid) {
  ToolStore s;
  auto r = test::RunJvtool(s.home, {"news", NewsStore::kKey});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  // Two title lines, then 17 grid rows: the header, eight bracket separators and eight runners.
  ASSERT_EQ(lines.size(), 2u + 17u);
  EXPECT_EQ(lines[0], "\"      2025/08/03 [2] 東京 11R　テスト特別 1600万 定量 芝1600\"");
  EXPECT_EQ(lines[2].substr(0, 12), "\"枠\"\t\"馬\"\t");
  std::string separator = "\"\"";
  for (int c = 1; c < 14; ++c) separator += "\t\"\"";
  EXPECT_EQ(lines[3], separator);  // fourteen empty cells under the header

  // With --pedigree the grid has ten columns, so the header has nine tabs. With --style each cell
  // carries its style, and the separator row's background is 0x0F0F0F.
  auto styled = test::RunJvtool(s.home, {"news", NewsStore::kKey, "--pedigree", "--style"});
  ASSERT_EQ(styled.exitCode, 0) << styled.err;
  lines = Lines(styled.out);
  EXPECT_NE(lines[3].find("\"back\":\"#0F0F0F\""), std::string::npos);
  EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), '\t'), 9);  // ten columns
}

TEST(JvtoolNews, WritesADayAsOnePdfWithoutADisplay) {
  ToolStore s;
  // A 2-runner race 12 on the same day, so --date finds two races and writes two pages.
  s.PutRace(NewsStore::Ra("202508030512").Num(ra::kTorokuTosu, 2), "202508030512");
  const std::string pdf = (s.dir / "day.pdf").string();
  auto r = test::RunJvtool(s.home, {"news", "--date", NewsStore::kDate, "--pdf", pdf, "--simple"});
  // A build without GUI support refuses the PDF with exit code 1 and a "not available" message, so
  // the PDF checks are skipped.
  if (!HARBROOK_WITH_GUI) {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("not available"), std::string::npos);
    return;
  }
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "2 pages written to " + pdf + "\n");
  EXPECT_EQ(test::ReadBytes(pdf).substr(0, 5), "%PDF-");
}

TEST(JvtoolNews, RefusesWhatItCannotDraw) {
  ToolStore s;
  struct Case {
    std::vector<std::string> args;
    int exit;
  } cases[] = {
      {{"news"}, 2},
      {{"news", "2025080305"}, 2},
      {{"news", "../../../etc"}, 2},
      {{"news", "202508030599"}, 1},  // not stored
      {{"news", "--date", "20250803"}, 2},
      {{"news", "--date", "2025-08-03", "--pdf", "x.pdf"}, 2},
      {{"news", NewsStore::kKey, "--date", "20250803", "--pdf", "x.pdf"}, 2},
      {{"news", "--date", "20250804", "--pdf", (s.dir / "x.pdf").string()}, 1},  // no race that day
  };
  // Exit 2 marks malformed or conflicting arguments and exit 1 a well-formed request with no
  // stored data. Nothing goes to standard output in any of these cases.
  for (const auto& c : cases) {
    auto r = test::RunJvtool(s.home, c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.args.back() << ": " << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace harbrook
