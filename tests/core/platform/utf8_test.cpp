/*
 * Checks how UTF-8 text is counted, validated and cut by characters, and how SjisPrefix cuts CP932
 * bytes without splitting a two-byte character.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace harbrook {
namespace {

TEST(Utf8, CharactersOfWellFormedAndBrokenText) {
  struct Case {
    const char* name;
    std::string text;
    int chars;
    bool valid;
    std::string firstTwo;
  };
  // In the broken cases each stray or cut byte counts as one character, so a cut three-byte
  // sequence after 東 gives 3 and FirstChars keeps the first stray byte on its own.
  const Case cases[] = {
      {"ascii", "abc", 3, true, "ab"},
      {"wide and half-width", "東ｵ😀", 3, true, "東ｵ"},
      {"empty", "", 0, true, ""},
      {"sequence cut at the end", "東\xE4\xBA", 3, false, "東\xE4"},
      {"lone continuation byte",
       "\x80"
       "a",
       2, false,
       "\x80"
       "a"},
      {"overlong lead",
       "\xC0\xAF"
       "b",
       3, false, "\xC0\xAF"},
      {"lead without continuation",
       "\xE6"
       "ab",
       3, false,
       "\xE6"
       "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharCount(c.text), c.chars) << c.name;
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.name;
    EXPECT_EQ(FirstChars(c.text, 2), c.firstTwo) << c.name;
  }
  EXPECT_EQ(Utf8CharLength("😀", 0), 4);
  EXPECT_EQ(FirstChars("東京", 9), "東京");
}

TEST(Sjis, PrefixNeverCutsADoubleByteCharacter) {
  const std::string tokyo = Utf8ToSjis("東京A");  // 93 8C 8B 9E 41
  // Three bytes would end in the middle of 京, so only the two bytes of 東 are kept.
  EXPECT_EQ(SjisPrefix(tokyo, 3), tokyo.substr(0, 2));
  EXPECT_EQ(SjisPrefix(tokyo, 4), tokyo.substr(0, 4));
  EXPECT_EQ(SjisPrefix(tokyo, 9), tokyo);
  EXPECT_EQ(SjisPrefix(tokyo, 0), "");
  EXPECT_EQ(SjisPrefix(Utf8ToSjis("ｵｵ"), 1), Utf8ToSjis("ｵ"));  // half-width kana are single bytes
}

}  // namespace
}  // namespace harbrook
