/*
 * Checks the text helpers that read and lay out fixed-width records, where positions and widths
 * count bytes of the CP932 encoding rather than characters, along with the lenient number parsing
 * and digit grouping. Cutting part of a double-byte character gives a space instead of an error,
 * and a field that runs past the end gives back fewer bytes.
 */
#include "codes/bytefield.h"

#include <gtest/gtest.h>

#include "codes/number.h"
#include "platform/sjis.h"

namespace harbrook {
namespace {

TEST(ByteField, CutsByCp932BytePosition) {
  // 32 ASCII bytes, then a 30-character name at byte 33.
  std::string name = "ジャパンカップジャパンカップジャパンカップジャパンカップジャ";
  // The record is 32 bytes, then the 30 double-byte characters as 60 bytes at positions 33 to 92,
  // then 106 spaces, which makes 198 bytes.
  const std::string raw = std::string(32, 'x') + Utf8ToSjis(name) + std::string(106, ' ');
  EXPECT_EQ(Field(raw, 33, 60), name);
  EXPECT_EQ(ByteMid(std::string(32, 'x') + name, 33, 60), name);
  // Each of the two characters takes two bytes, so three bytes hold the first character and half
  // of the second, and that half becomes a space.
  EXPECT_EQ(ByteMid("東京", 1, 3), "東 ");  // half a character: a space, never a throw
  EXPECT_EQ(ByteMid("abc", 3, 10), "c");
  EXPECT_EQ(ByteMid("abc", 9, 2), "");
  // Only bytes 190 to 198 exist, so 9 spaces come back instead of 50.
  EXPECT_EQ(Field(raw, 190, 50), std::string(9, ' '));  // runs past the end: fewer bytes
  // Positions start at 1, so a start of 0 gives nothing.
  EXPECT_EQ(Field(raw, 0, 5), "");
}

TEST(ByteField, TrimsFullWidthBlanks) {
  EXPECT_EQ(TrimBlanks("　メジャー　 "), "メジャー");
  EXPECT_EQ(TrimBlanks("　　"), "");
}

TEST(ByteField, FixedWidthTexts) {
  EXPECT_EQ(FixRight("12", 4), "  12");
  EXPECT_EQ(FixLeft("12", 4), "12  ");
  EXPECT_EQ(FixNumber("", 3), "  0");
  EXPECT_EQ(FixNumber("007", 3), "  7");
  EXPECT_EQ(FixLeft("", 3), "   ");
  EXPECT_EQ(FixLeft("東京競馬", 5), "東京 ");  // cut at 5 bytes; the half character is a space
  EXPECT_EQ(FixRight("ｵｰﾌﾟﾝ", 6), " ｵｰﾌﾟﾝ");
  EXPECT_EQ(ByteLen("東京11R"), 7);
}

TEST(ByteField, CountTextDropsTheStoredZeros) {
  const struct {
    const char* stored;
    const char* shown;
  } kCases[] = {
      {"000002", "2"}, {"000000", "0"}, {"012345", "12345"}, {"100000", "100000"}, {"7", "7"},
      {"", ""},        {"      ", ""},  {" 00010", "10"},    {"**", "**"},         {"00 2", "00 2"},
  };
  // Leading zeros are dropped only when the whole field, apart from spaces, is digits, so "00 2"
  // and "**" stay as they are, and a field of blanks shows empty.
  for (const auto& c : kCases) EXPECT_EQ(CountText(c.stored), c.shown) << "stored \"" << c.stored << '"';
}

TEST(ByteField, TrioKeyOrdersSmallestFirst) {
  // The three numbers are sorted ascending and each is written as two digits: 12, 3, 7 gives 03,
  // 07, 12.
  EXPECT_EQ(TrioKey(12, 3, 7), "030712");
  EXPECT_EQ(TrioKey(5, 5, 1), "010505");
}

TEST(Number, LenientParse) {
  EXPECT_EQ(ParseNumber(" 12abc"), 12);
  EXPECT_EQ(ParseNumber("abc"), 0);
  EXPECT_EQ(ParseNumber(""), 0);
  EXPECT_EQ(ParseNumber("-3.5"), -3.5);
  EXPECT_EQ(ParseNumber("0.5"), 0.5);
  bool clamped = false;
  // The value is held to the int16 range, and the flag reports that it was held.
  EXPECT_EQ(ParseInt16("99999", &clamped), 32767);
  EXPECT_TRUE(clamped);
  EXPECT_EQ(ParseInt16("-99999"), -32768);
  // Fractions are rounded, not cut, before the range check.
  EXPECT_EQ(ParseInt16("2.6"), 3);
  EXPECT_EQ(NumberText(999999.9), "999999.9");
  EXPECT_EQ(NumberText(100), "100");
}

TEST(Number, GroupDigitsEveryThreePlaces) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {35000, "35,000"}, {-1250, "-1,250"}, {1234567890, "1,234,567,890"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(GroupDigits(n), text) << n;
}

}  // namespace
}  // namespace harbrook
