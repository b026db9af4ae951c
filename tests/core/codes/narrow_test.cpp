#include "codes/narrow.h"

#include <gtest/gtest.h>

namespace harbrook {
namespace {

TEST(NarrowText, HalfWidthWhereAFormExists) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"サクラバクシンオー", "ｻｸﾗﾊﾞｸｼﾝｵｰ"},
      {"ヴィクトワールピサ", "ｳﾞｨｸﾄﾜｰﾙﾋﾟｻ"},
      {"ＡＢＣ　１２３", "ABC 123"},
      {"ヶ丘ヵ・「ぱ」", "ヶ丘ヵ･｢ぱ｣"},  // no half-width form: kept
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NarrowText(c.in), c.out) << c.in;
  EXPECT_EQ(NarrowText("\xE3\x82"), "\xE3\x82");  // a cut character passes unchanged
}

}  // namespace
}  // namespace harbrook
