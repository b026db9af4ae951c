/*
 * Parses a silks description into a SilksDesign. It strips blanks, splits the text into
 * comma-separated parts and matches colour and pattern words against two tables. A part containing
 * 袖 describes the sleeves wherever it stands; the first other part must be exactly one body
 * colour, and each later part one coloured body pattern. A Parser is used for one description: its
 * handlers write into design_ and clear ok_ when a part is not understood or repeats something
 * already set. Run marks the design complete only if ok_ survived and a body colour was found, and
 * the same tables give names and paint colours back to the drawing code.
 */
#include "silks/silks_design.h"

#include <iterator>
#include <vector>

namespace harbrook {
namespace {

// Links a description word to its enum value and to the colour painted for it.
struct ColourWord {
  std::string_view word;
  SilksColour colour;
  Rgb rgb;
};

// Indexed by SilksColour. The shades are chosen to tell the colours apart on a 50-pixel picture.
constexpr ColourWord kColours[] = {
    {"白", SilksColour::kWhiteSilk, 0xFFFFFF}, {"黒", SilksColour::kBlackSilk, 0x141414},
    {"赤", SilksColour::kRed, 0xE0201C},       {"青", SilksColour::kBlue, 0x1C3CC8},
    {"黄", SilksColour::kYellow, 0xFFD800},    {"緑", SilksColour::kGreen, 0x108C3C},
    {"桃", SilksColour::kPink, 0xFF8CBE},      {"水色", SilksColour::kLightBlue, 0x5CC4F0},
    {"紫", SilksColour::kPurple, 0x6E2896},    {"薄紫", SilksColour::kLavender, 0xB4A0DC},
    {"茶", SilksColour::kBrown, 0x8C5A28},     {"海老", SilksColour::kMaroon, 0x821E32},
    {"鼠", SilksColour::kGrey, 0x8C8C8C},
};

// A pattern word and its enum value; kNone's word is empty.
struct PatternWord {
  std::string_view word;
  SilksPattern pattern;
};

// Indexed by SilksPattern.
constexpr PatternWord kPatterns[] = {
    {"", SilksPattern::kNone},
    {"一本輪", SilksPattern::kOneHoop},
    {"二本輪", SilksPattern::kTwoHoops},
    {"三本輪", SilksPattern::kThreeHoops},
    {"一文字", SilksPattern::kCrossBar},
    {"帯", SilksPattern::kBand},
    {"山形", SilksPattern::kChevron},
    {"山形一本輪", SilksPattern::kChevronHoop},
    {"山形帯", SilksPattern::kChevronBand},
    {"菱山形", SilksPattern::kDiamondChevron},
    {"鋸歯形", SilksPattern::kSawtooth},
    {"襷", SilksPattern::kSash},
    {"十字襷", SilksPattern::kCrossSashes},
    {"縦縞", SilksPattern::kStripes},
    {"格子", SilksPattern::kCheck},
    {"元禄", SilksPattern::kChequers},
    {"ダイヤモンド", SilksPattern::kDiamonds},
    {"うろこ", SilksPattern::kScales},
    {"井桁絣", SilksPattern::kIgeta},
    {"玉霰", SilksPattern::kDots},
    {"星散", SilksPattern::kStars},
    {"蛇目散", SilksPattern::kRings},
    {"銭形散", SilksPattern::kCoins},
};

// Checked at compile time: each table row's enum value must equal its position, because the name
// and colour lookups index the tables by enum value.
constexpr bool TablesInOrder() {
  for (size_t i = 0; i < std::size(kColours); ++i) {
    if (static_cast<size_t>(kColours[i].colour) != i) return false;
  }
  for (size_t i = 0; i < std::size(kPatterns); ++i) {
    if (static_cast<size_t>(kPatterns[i].pattern) != i) return false;
  }
  return true;
}
static_assert(TablesInOrder(), "the colour and pattern tables are indexed by their enum");

// The word that makes a part a sleeves part.
constexpr std::string_view kSleeve = "袖";

// Blanks carry no meaning in a description (the field is padded with full-width spaces).
std::string WithoutBlanks(std::string_view text) {
  // U+3000 takes three bytes in UTF-8, so it is matched as a whole sequence. The ASCII blanks are
  // single bytes that never occur inside a multi-byte character, so dropping them one byte at a
  // time leaves other characters intact.
  static constexpr std::string_view kIdeographicSpace = "\u3000";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
      i += kIdeographicSpace.size();
      continue;
    }
    char c = text[i++];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') continue;
    out += c;
  }
  return out;
}

// Parts are separated by the full-width comma; the ideographic and ASCII commas are taken too.
std::vector<std::string_view> SplitParts(std::string_view text) {
  // The fullwidth and ideographic commas are multi-byte sequences; every position is compared with
  // all three separators.
  static constexpr std::string_view kSeparators[] = {"，", "、", ","};
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    size_t sepLen = 0;
    for (std::string_view sep : kSeparators) {
      if (text.substr(i, sep.size()) == sep) sepLen = sep.size();
    }
    if (sepLen == 0) {
      ++i;
      continue;
    }
    // The i > start test drops empty parts, so "赤，，白袖" or a trailing comma yields only the
    // non-empty pieces, here "赤" and "白袖".
    if (i > start) parts.push_back(text.substr(start, i - start));
    i += sepLen;
    start = i;
  }
  // Text after the last separator is the final part.
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

// Longest colour word at the front of text, which loses it ("薄紫" before "紫").
std::optional<SilksColour> TakeColour(std::string_view& text) {
  const ColourWord* best = nullptr;
  for (const ColourWord& c : kColours) {
    // Of the words the text starts with, the longest is chosen, so a word wins over a shorter word
    // it begins with.
    if (text.starts_with(c.word) && (!best || c.word.size() > best->word.size())) best = &c;
  }
  if (!best) return std::nullopt;
  // On a match the caller's view moves past the word; with no match it is left unchanged.
  text.remove_prefix(best->word.size());
  return best->colour;
}

// Longest pattern word at the front of text ("山形一本輪" before "山形").
std::optional<SilksPattern> TakePattern(std::string_view& text) {
  const PatternWord* best = nullptr;
  for (const PatternWord& p : kPatterns) {
    // kNone's empty word would match every text, so it is skipped. Taking the longest match makes
    // "山形一本輪" win over its prefix "山形".
    if (!p.word.empty() && text.starts_with(p.word) && (!best || p.word.size() > best->word.size())) best = &p;
  }
  if (!best) return std::nullopt;
  text.remove_prefix(best->word.size());
  return best->pattern;
}

// "<colour><pattern>" and nothing else.
bool TakeColouredPattern(std::string_view text, SilksColour& colour, SilksPattern& pattern) {
  auto c = TakeColour(text);
  if (!c) return false;
  auto p = TakePattern(text);
  // Both words must be found and together use up the whole text: "白襷" gives white and sash, while
  // "白襷赤" fails.
  if (!p || !text.empty()) return false;
  // The outputs are written only on success, so a failed match leaves the caller's variables as
  // they were.
  colour = *c;
  pattern = *p;
  return true;
}

// The first colour word anywhere in text: a body part we cannot read still tells its colour.
std::optional<SilksColour> FindColour(std::string_view text) {
  // Tries every byte offset and returns the first colour word found, so a part like "赤地" still
  // gives red.
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view rest = text.substr(i);
    if (auto c = TakeColour(rest)) return c;
  }
  return std::nullopt;
}

// Run builds up design_ and ok_, so each description needs a fresh Parser, which ParseSilks
// provides.
class Parser {
 public:
  SilksDesign Run(std::string_view description) {
    std::string text = WithoutBlanks(description);
    std::vector<std::string_view> parts = SplitParts(text);
    for (size_t i = 0; i < parts.size(); ++i) {
      std::string_view part = parts[i];
      // A sleeves part is recognised before position matters. A description that starts with
      // sleeves therefore has no body part and ends incomplete, with no body colour.
      if (part.find(kSleeve) != std::string_view::npos) {
        Sleeves(part);
      } else if (i == 0) {
        Body(part);
      } else {
        BodyPattern(part);
      }
    }
    // A body colour recovered by FindColour still leaves the design incomplete, because Body
    // cleared ok_ on that path.
    design_.complete = ok_ && design_.body.has_value();
    return design_;
  }

 private:
  void Body(std::string_view part) {
    std::string_view rest = part;
    // The part must be a single colour word with nothing after it.
    if (auto c = TakeColour(rest); c && rest.empty()) {
      design_.body = c;
      return;
    }
    ok_ = false;
    // The part is not understood, but any colour word inside it is kept as the body colour; with
    // none, body stays empty.
    design_.body = FindColour(part);
  }

  void BodyPattern(std::string_view part) {
    SilksColour colour;
    SilksPattern pattern;
    // kNone means no body pattern yet, since TakePattern never returns kNone. A second pattern
    // part is rejected and the first one is kept.
    if (design_.bodyPattern != SilksPattern::kNone || !TakeColouredPattern(part, colour, pattern)) {
      ok_ = false;
      return;
    }
    design_.bodyPattern = pattern;
    design_.bodyPatternColour = colour;
  }

  // "<colour>袖", "<colour>袖<colour><pattern>" or "袖<colour><pattern>".
  void Sleeves(std::string_view part) {
    // Splits at the first 袖: "白袖赤一本輪" gives "白" before it and "赤一本輪" after it.
    size_t at = part.find(kSleeve);
    std::string_view before = part.substr(0, at);
    std::string_view after = part.substr(at + kSleeve.size());
    // A second sleeves part, or a bare 袖, is rejected without changing what the first sleeves part
    // set.
    if (design_.sleeves || design_.sleevePattern != SilksPattern::kNone || (before.empty() && after.empty())) {
      ok_ = false;
      return;
    }
    // The two halves are judged separately, so a good colour before 袖 is kept even when the
    // pattern after it fails.
    if (!before.empty()) {
      auto c = TakeColour(before);
      if (c && before.empty()) {
        design_.sleeves = c;
      } else {
        ok_ = false;
      }
    }
    if (!after.empty()) {
      SilksColour colour;
      SilksPattern pattern;
      if (TakeColouredPattern(after, colour, pattern)) {
        design_.sleevePattern = pattern;
        design_.sleevePatternColour = colour;
      } else {
        ok_ = false;
      }
    }
  }

  // Starts with no body, no sleeves and no patterns.
  SilksDesign design_;
  // Cleared by any part that is not understood and never set back to true.
  bool ok_ = true;
};

}  // namespace

SilksDesign ParseSilks(std::string_view description) { return Parser().Run(description); }

// These lookups index the tables directly by enum value, which the compile-time order check keeps
// valid.
std::string_view SilksColourName(SilksColour colour) { return kColours[static_cast<int>(colour)].word; }

std::string_view SilksPatternName(SilksPattern pattern) { return kPatterns[static_cast<int>(pattern)].word; }

Rgb SilksRgb(SilksColour colour) { return kColours[static_cast<int>(colour)].rgb; }

}  // namespace harbrook
