#pragma once
// The silks picture: a 50 × 50 drawing of a jockey's jersey (body, two sleeves, collar) on a light
// background, and its 24-bit BMP encoding.
#include <array>
#include <string>

#include "silks/silks_design.h"
#include "tables/colour.h"

namespace harbrook {

struct SilksPicture {
  static constexpr int kSize = 50;
  std::array<Rgb, kSize * kSize> pixels{};  // row by row, top row first

  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y * kSize + x)]; }
};

// Where the parts of the jersey lie on the picture, for callers that look at pixels.
struct SilksLayout {
  static constexpr int kBodyCentreX = 25, kBodyCentreY = 28;
  static constexpr int kLeftSleeveX = 9, kLeftSleeveY = 27;  // inside the left sleeve, halfway down it
  static constexpr int kRightSleeveX = SilksPicture::kSize - 1 - kLeftSleeveX, kRightSleeveY = kLeftSleeveY;
};

inline constexpr Rgb kSilksBackground = 0xE6EEF4;

// Draws the design. A design without a body colour gives the "no image" picture.
SilksPicture DrawSilks(const SilksDesign& design);

// A grey jersey crossed out: what is shown when a description cannot be drawn.
SilksPicture DrawNoImageSilks();

// 24-bit BMP (BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up rows padded to 4 bytes).
std::string EncodeBmp(const SilksPicture& picture);

}  // namespace harbrook
