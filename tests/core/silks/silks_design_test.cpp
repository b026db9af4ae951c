/*
 * Checks ParseSilks, which reads a comma-separated silks description into a SilksDesign. The
 * design holds an optional body colour, a body pattern with its colour, optional sleeves, a sleeve
 * pattern with its colour, and a complete flag. Each table compares the whole design with
 * operator==, and PrintTo gives gtest a readable form when they differ. The cases cover
 * well-formed texts, blank padding and other commas, and partial texts that keep what was
 * understood but clear complete. They also cover every colour and pattern name and the description
 * in a sample owner record.
 */
#include "silks/silks_design.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "codes/bytefield.h"
#include "support/samples.h"

namespace harbrook {

// This sits in namespace harbrook beside SilksDesign, so gtest finds it by argument-dependent
// lookup. An absent body or sleeve colour prints as "-".
void PrintTo(const SilksDesign& d, std::ostream* os) {
  *os << "{body " << (d.body ? SilksColourName(*d.body) : "-") << ", " << SilksColourName(d.bodyPatternColour)
      << SilksPatternName(d.bodyPattern) << ", sleeves " << (d.sleeves ? SilksColourName(*d.sleeves) : "-") << ", "
      << SilksColourName(d.sleevePatternColour) << SilksPatternName(d.sleevePattern)
      << (d.complete ? ", complete}" : ", incomplete}");
}

namespace {

using C = SilksColour;
using P = SilksPattern;

struct ParseCase {
  const char* text;
  // The expected value is written in this order: body, bodyPattern, bodyPatternColour, sleeves,
  // sleevePattern, sleevePatternColour, complete. Where a part has no pattern, its pattern colour
  // in every row is kWhiteSilk.
  SilksDesign expected;
};

TEST(ParseSilks, ReadsBodyPatternAndSleeves) {
  const ParseCase cases[] = {
      {"赤，白襷，白袖赤一本輪", {C::kRed, P::kSash, C::kWhiteSilk, C::kWhiteSilk, P::kOneHoop, C::kRed, true}},
      {"白，鼠元禄，袖鼠縦縞", {C::kWhiteSilk, P::kChequers, C::kGrey, std::nullopt, P::kStripes, C::kGrey, true}},
      {"水色，赤山形一本輪，水色袖",
       {C::kLightBlue, P::kChevronHoop, C::kRed, C::kLightBlue, P::kNone, C::kWhiteSilk, true}},
      // The longest word wins: 薄紫 is not 紫, 山形帯 is not 山形, 十字襷 is not 襷.
      {"薄紫，紫山形帯，海老袖",
       {C::kLavender, P::kChevronBand, C::kPurple, C::kMaroon, P::kNone, C::kWhiteSilk, true}},
      {"紫，薄紫十字襷", {C::kPurple, P::kCrossSashes, C::kLavender, std::nullopt, P::kNone, C::kWhiteSilk, true}},
      {"青，黄一文字", {C::kBlue, P::kCrossBar, C::kYellow, std::nullopt, P::kNone, C::kWhiteSilk, true}},
      {"黒", {C::kBlackSilk, P::kNone, C::kWhiteSilk, std::nullopt, P::kNone, C::kWhiteSilk, true}},
      {"茶，黄袖", {C::kBrown, P::kNone, C::kWhiteSilk, C::kYellow, P::kNone, C::kWhiteSilk, true}},
      // Padding blanks (full-width and ASCII) and the other commas.
      {"　緑 ，桃ダイヤモンド， 緑袖桃うろこ　　　",
       {C::kGreen, P::kDiamonds, C::kPink, C::kGreen, P::kScales, C::kPink, true}},
      {"黄、黒星散,袖黒三本輪",
       {C::kYellow, P::kStars, C::kBlackSilk, std::nullopt, P::kThreeHoops, C::kBlackSilk, true}},
  };
  // Streaming the input text names the failing description, since the printed design alone does
  // not show it.
  for (const auto& c : cases) EXPECT_EQ(ParseSilks(c.text), c.expected) << c.text;
}

TEST(ParseSilks, KeepsWhatItUnderstoodOfABadDescription) {
  // A value-initialised design is what the unreadable texts in the first four rows must give.
  const SilksDesign nothing{};
  const ParseCase cases[] = {
      {"", nothing},
      {"　　　　", nothing},
      {"，，", nothing},
      {"abc\xff\xfe\x80", nothing},
      {"袖白一本輪", {std::nullopt, P::kNone, C::kWhiteSilk, std::nullopt, P::kOneHoop, C::kWhiteSilk, false}},
      // A body part with extra words still tells its colour.
      {"胴赤，白襷", {C::kRed, P::kSash, C::kWhiteSilk, std::nullopt, P::kNone, C::kWhiteSilk, false}},
      {"赤，白ほげ", {C::kRed, P::kNone, C::kWhiteSilk, std::nullopt, P::kNone, C::kWhiteSilk, false}},
      {"赤，白", {C::kRed, P::kNone, C::kWhiteSilk, std::nullopt, P::kNone, C::kWhiteSilk, false}},
      {"赤，縦縞", {C::kRed, P::kNone, C::kWhiteSilk, std::nullopt, P::kNone, C::kWhiteSilk, false}},
      // A second body pattern or a second sleeve part is not taken; the first stays.
      {"赤，白襷，黒縦縞", {C::kRed, P::kSash, C::kWhiteSilk, std::nullopt, P::kNone, C::kWhiteSilk, false}},
      {"赤，白袖，黒袖", {C::kRed, P::kNone, C::kWhiteSilk, C::kWhiteSilk, P::kNone, C::kWhiteSilk, false}},
      {"赤，袖", {C::kRed, P::kNone, C::kWhiteSilk, std::nullopt, P::kNone, C::kWhiteSilk, false}},
      {"赤，白袖ほげ", {C::kRed, P::kNone, C::kWhiteSilk, C::kWhiteSilk, P::kNone, C::kWhiteSilk, false}},
      {"赤，ほげ袖黒縦縞", {C::kRed, P::kNone, C::kWhiteSilk, std::nullopt, P::kStripes, C::kBlackSilk, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSilks(c.text), c.expected) << c.text;
}

// Each colour name is read both as the body and as the sleeves, for example "赤，赤袖" for red.
TEST(ParseSilks, KnowsEveryColourAndPattern) {
  std::set<Rgb> shades;
  for (int i = 0; i <= static_cast<int>(C::kGrey); ++i) {
    auto colour = static_cast<C>(i);
    std::string name(SilksColourName(colour));
    SilksDesign d = ParseSilks(name + "，" + name + "袖");
    EXPECT_EQ(d.body, colour) << name;
    EXPECT_EQ(d.sleeves, colour) << name;
    EXPECT_TRUE(d.complete) << name;
    shades.insert(SilksRgb(colour));
  }
  // Each colour must map to its own RGB value, so the set must hold 13 distinct shades.
  EXPECT_EQ(shades.size(), 13u);

  // The loop starts at 1, leaving out the enumerator with value 0, and runs up to kCoins.
  for (int i = 1; i <= static_cast<int>(P::kCoins); ++i) {
    auto pattern = static_cast<P>(i);
    std::string name(SilksPatternName(pattern));
    // For each pattern name this builds text of the form "白，黒<name>，袖赤<name>", so both parts must
    // read the same pattern, with black on the body and red on the sleeves.
    SilksDesign d = ParseSilks("白，黒" + name + "，袖赤" + name);
    EXPECT_EQ(d.bodyPattern, pattern) << name;
    EXPECT_EQ(d.bodyPatternColour, C::kBlackSilk) << name;
    EXPECT_EQ(d.sleevePattern, pattern) << name;
    EXPECT_EQ(d.sleevePatternColour, C::kRed) << name;
    EXPECT_TRUE(d.complete) << name;
  }
}

TEST(ParseSilks, ReadsTheOwnerRecordsDescription) {
  HARBROOK_SAMPLE_OR_SKIP(bn, "BN.txt");
  // The description comes from the sample owner record, at the offset and length given to Field.
  SilksDesign d = ParseSilks(Field(bn, 296, 60));
  EXPECT_EQ(d, (SilksDesign{C::kWhiteSilk, P::kChequers, C::kGrey, std::nullopt, P::kStripes, C::kGrey, true}));
}

}  // namespace
}  // namespace harbrook
