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

TEST(WidenText, FullWidthAsTypedHalfWidthMeansIt) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ｻｸﾗﾊﾞｸｼﾝｵｰ", "サクラバクシンオー"},
      {"ｳﾞｨｸﾄﾜｰﾙﾋﾟｻ", "ヴィクトワールピサ"},
      {"ABC 123", "ＡＢＣ　１２３"},
      {"ｱﾞﾟ", "ア゛゜"},  // no voiced form: the marks stand alone
      {"･｢ｶﾀｶﾅ｣ ひらがな漢字", "・「カタカナ」　ひらがな漢字"},
      {"サクラ", "サクラ"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WidenText(c.in), c.out) << c.in;
  EXPECT_EQ(WidenText("ｶ\xE3\x82"), "カ\xE3\x82");  // a cut character passes unchanged
}

}  // namespace
}  // namespace harbrook
