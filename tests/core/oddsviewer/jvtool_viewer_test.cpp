// jvtool viewer: the odds viewer's grids on the command line.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/run_tool.h"
#include "viewer_store.h"

namespace harbrook {
namespace {

const std::string kKey = test::kViewerKey;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Unlike the pedigree test's Lines, this drops any text after the last newline, so output ending
// in a newline yields exactly its lines with no empty tail.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  return out;
}

// The card has 8 runners, and the win values run from 93 for horse 1 down to 44 for horse 8, so
// popularity is the reverse of horse order.
struct ToolRace {
  test::ViewerStore store;
  ToolRace() {
    store.Card(8);
    test::FieldOdds f;
    for (int h = 1; h <= 8; ++h) f.win.push_back(100 - 7 * h);  // horse 8 the favourite
    store.FinalOdds(f);
  }
  // Run puts the viewer subcommand first, so each test passes only the race key, the grid name and
  // options.
  test::ToolResult Run(std::vector<std::string> args) const {
    args.insert(args.begin(), "viewer");
    return test::RunJvtool(store.home().string(), args);
  }
};

TEST(JvtoolViewer, PrintsAGridRowByRow) {
  ToolRace race;
  auto r = race.Run({kKey, "odds"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = Lines(r.out);
  // Nine lines: a header row and one row per runner, each cell quoted and separated by tabs.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_TRUE(StartsWith(lines[0], "\"馬\"\t\"馬名\"\t\"1着\"")) << lines[0];
  EXPECT_TRUE(StartsWith(lines[1], "\"1\"\t\"アサヒ\"\t\"\"")) << lines[1];

  // With --style each cell prints as a JSON object holding its text and colours instead of a
  // quoted string.
  r = race.Run({kKey, "card", "--style"});
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[2].substr(0, lines[2].find('\t')), "{\"text\":\"2\",\"back\":\"#404040\",\"fore\":\"#FFFFFF\"}");

  // The two marks give a header and one data row, which shows the combination 02-05.
  r = race.Run({kKey, "multi", "--mark", "1:2", "--mark", "1:5"});
  lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("\"02-05\""), std::string::npos);

  r = race.Run({kKey, "odds", "--sort", "5"});  // by win odds: the favourite first
  EXPECT_TRUE(StartsWith(Lines(r.out).at(1), "\"8\"\t"));
  // For santan with axis 3 and view 6, the corner reads O-O and horse 3 heads the columns.
  r = race.Run({kKey, "santan", "--axis", "3", "--view", "6"});
  EXPECT_TRUE(StartsWith(Lines(r.out).at(0), "\"O-O\"\t\"3\"\t"));
}

TEST(JvtoolViewer, StatusAndAMissingRace) {
  ToolRace race;
  auto r = race.Run({kKey, "status"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1], "\"東京 11R テスト記念 OP\"");
  EXPECT_EQ(lines[2], "\"単複枠　確定\"");

  // A race with no stored data is not an error: card prints nothing, and status still prints a
  // first line.
  r = race.Run({"202308260512", "card"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  r = race.Run({"202308260512", "status"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Lines(r.out).at(0), "\"オッズビュア\"");
}

TEST(JvtoolViewer, RefusesBadArguments) {
  ToolRace race;
  const std::vector<std::vector<std::string>> cases = {
      {kKey},
      {"2023082605", "card"},
      {kKey, "nogrid"},
      {kKey, "card", "--at", "06:55"},
      {kKey, "card", "--at", "10:03"},
      {kKey, "card", "--before", "95"},
      {kKey, "card", "--at", "10:00", "--before", "30"},
      {kKey, "card", "--view", "1"},
      {kKey, "wakuren", "--view", "2"},
      {kKey, "umaren", "--axis", "3"},
      {kKey, "multi", "--mark", "4:1"},
      {kKey, "multi", "--mode", "4"},
      {kKey, "ninki", "--kind", "2"},
      {kKey, "dm", "--sort", "1"},
      {kKey, "card", "extra"},
  };
  // Every refused argument set exits with 2, prints nothing to standard output and exactly one
  // line to standard error.
  for (const auto& c : cases) {
    auto r = race.Run(c);
    EXPECT_EQ(r.exitCode, 2) << c.back();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace harbrook
