#pragma once
// Racing silks as described in owner records ("赤，白襷，白袖赤一本輪"): a body colour, an optional
// body pattern in its own colour, and sleeves with an optional pattern of their own. Parts are
// separated by "，"; at most four colours appear in one description.
#include <optional>
#include <string>
#include <string_view>

#include "tables/colour.h"

namespace harbrook {

// White and black carry "Silk" to stay apart from the Rgb constants kWhite and kBlack.
enum class SilksColour {
  kWhiteSilk,  // 白
  kBlackSilk,  // 黒
  kRed,        // 赤
  kBlue,       // 青
  kYellow,     // 黄
  kGreen,      // 緑
  kPink,       // 桃
  kLightBlue,  // 水色
  kPurple,     // 紫
  kLavender,   // 薄紫
  kBrown,      // 茶
  kMaroon,     // 海老
  kGrey,       // 鼠
};

enum class SilksPattern {
  kNone,
  kOneHoop,         // 一本輪
  kTwoHoops,        // 二本輪
  kThreeHoops,      // 三本輪
  kCrossBar,        // 一文字: one hoop running across body and sleeves
  kBand,            // 帯: one broad hoop
  kChevron,         // 山形
  kChevronHoop,     // 山形一本輪
  kChevronBand,     // 山形帯
  kDiamondChevron,  // 菱山形
  kSawtooth,        // 鋸歯形
  kSash,            // 襷
  kCrossSashes,     // 十字襷
  kStripes,         // 縦縞
  kCheck,           // 格子
  kChequers,        // 元禄
  kDiamonds,        // ダイヤモンド
  kScales,          // うろこ
  kIgeta,           // 井桁絣: scattered "井" marks
  kDots,            // 玉霰
  kStars,           // 星散
  kRings,           // 蛇目散
  kCoins,           // 銭形散
};

struct SilksDesign {
  std::optional<SilksColour> body;  // nothing: the description named no body colour
  SilksPattern bodyPattern = SilksPattern::kNone;
  SilksColour bodyPatternColour = SilksColour::kWhiteSilk;
  std::optional<SilksColour> sleeves;  // nothing: the sleeves are the body colour
  SilksPattern sleevePattern = SilksPattern::kNone;
  SilksColour sleevePatternColour = SilksColour::kWhiteSilk;
  // False when some part of the description was not understood; what was understood is kept.
  bool complete = false;

  SilksColour SleeveColour() const { return sleeves ? *sleeves : body.value_or(SilksColour::kWhiteSilk); }
  bool operator==(const SilksDesign&) const = default;
};

// Reads a UTF-8 silks description. Blanks (ASCII and full-width) are ignored; any text, including
// garbage and invalid UTF-8, gives a result.
SilksDesign ParseSilks(std::string_view description);

// The description's name of a colour or pattern ("水色", "山形一本輪"; "" for kNone).
std::string_view SilksColourName(SilksColour colour);
std::string_view SilksPatternName(SilksPattern pattern);

// The colour the picture paints for a silks colour.
Rgb SilksRgb(SilksColour colour);

}  // namespace harbrook
