#include "platform/sjis.h"

#include <gtest/gtest.h>

namespace harbrook {
namespace {

TEST(Sjis, RoundTripsCp932Extensions) {
  // NEC and IBM extension characters are CP932, not plain Shift_JIS.
  for (std::string s : {"東京", "ｵｰﾌﾟﾝ", "①㌔髙", "ABC 123", "　"}) {
    EXPECT_EQ(SjisToUtf8(Utf8ToSjis(s)), s);
  }
  EXPECT_EQ(Utf8ToSjis("東京"), "\x93\x8C\x8B\x9E");
  EXPECT_EQ(Utf8ToSjis("ｵ").size(), 1u);
}

TEST(Sjis, HalfCharacterAndGarbageDecodeToSpaces) {
  std::string tokyo = Utf8ToSjis("東京");
  EXPECT_EQ(SjisToUtf8(tokyo.substr(0, 3)), "東 ");  // cut through the second character
  // A cut that starts on a trail byte reads it as a lead byte where CP932 allows, as Windows does.
  EXPECT_EQ(SjisToUtf8(tokyo.substr(1, 3)), "結 ");
  EXPECT_EQ(SjisToUtf8(std::string("\xFF\xFE", 2)).size(), 2u);
}

TEST(Sjis, UnencodableAndInvalidUtf8BecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToSjis("a😀b"), "a?b");
  EXPECT_EQ(Utf8ToSjis(std::string("a\xC3", 2)), "a?");
}

TEST(Sjis, WidthCountsCp932Bytes) {
  EXPECT_EQ(SjisWidth("東京11R"), 7);
  EXPECT_EQ(SjisWidth("ｵｰﾌﾟﾝ"), 5);
  EXPECT_EQ(SjisWidth(""), 0);
  EXPECT_EQ(SjisWidth("😀"), 1);
}

}  // namespace
}  // namespace harbrook
