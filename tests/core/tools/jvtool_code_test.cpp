/*
 * Runs jvtool's code command, which looks up a code in a named table and prints the text as one
 * JSON string line, and checks its refusals. Each case passes a function name and a code; an
 * unknown function, a missing code or an unknown command exits with 2 and a message on stderr.
 */
#include <gtest/gtest.h>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

TEST(JvtoolCode, PrintsTheTextAsAJsonString) {
  test::TempDir home;
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"code", "Venue_Name", "M4"}, "\"墺太利\"\n"},
      {{"code", "Venue_Name", "05"}, "\"東京\"\n"},
      {{"code", "Kigo_Text", "G13"}, "\"(抽) 関西配付馬牡[指定]\"\n"},
      {{"code", "Chakusa_Text", "1 "}, "\"\"\n"},
      {{"code", "Joken_Text", "016"}, "\"1600万\"\n"},
      {{"code", "RecordId_Prefix", "O3"}, "\"WO\"\n"},
  };
  // A code with a trailing space, "1 ", prints an empty string and still exits with 0.
  for (const auto& c : cases) {
    auto r = test::RunJvtool(home.path().string(), c.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2];
  }
  EXPECT_FALSE(std::filesystem::exists(home / "Harbrook.ini"));  // a look-up touches no file
}

TEST(JvtoolCode, RefusesUnknownFunctionsAndMissingArguments) {
  auto r = test::RunJvtool("", {"code", "Nope", "01"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("unknown function"), std::string::npos);
  EXPECT_EQ(test::RunJvtool("", {"code", "Venue_Name"}).exitCode, 2);
  EXPECT_EQ(test::RunJvtool("", {"nosuchcommand"}).exitCode, 2);
}

}  // namespace
}  // namespace harbrook
