#include "silks/silks_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "codes/bytefield.h"
#include "silks/silks_design.h"
#include "silks/silks_picture.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

using C = SilksColour;
using L = SilksLayout;

constexpr int kSize = SilksPicture::kSize;
constexpr size_t kFileSize = 54 + 50 * 152;

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// Reads the pixels back out of a BMP file the way a viewer would (bottom-up BGR rows).
SilksPicture Decode(const std::string& bmp) {
  SilksPicture p;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      size_t at = 54 + static_cast<size_t>(kSize - 1 - y) * 152 + static_cast<size_t>(x) * 3;
      p.pixels[static_cast<size_t>(y * kSize + x)] = Le(bmp, at, 3);
    }
  }
  return p;
}

SilksPicture DrawToFile(const std::string& description) {
  test::TempDir dir;
  EXPECT_TRUE(DrawSilksBitmap(description, dir / "BN000001.bmp"));
  std::string bytes = test::ReadBytes(dir / "BN000001.bmp");
  EXPECT_EQ(bytes.size(), kFileSize);
  if (bytes.size() != kFileSize) return {};
  return Decode(bytes);
}

int Count(const SilksPicture& p, Rgb colour, int x0 = 0, int x1 = kSize) {
  int n = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = x0; x < x1; ++x) n += p.At(x, y) == colour;
  }
  return n;
}

TEST(SilksBitmap, WritesA50By50TrueColourBmp) {
  test::TempDir dir;
  auto path = dir / "BN002803.bmp";
  ASSERT_TRUE(DrawSilksBitmap("赤，白襷，白袖赤一本輪", path));
  std::string b = test::ReadBytes(path);
  ASSERT_EQ(b.size(), kFileSize);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Le(b, 2, 4), kFileSize);
  EXPECT_EQ(Le(b, 10, 4), 54u);  // pixel data offset
  EXPECT_EQ(Le(b, 14, 4), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(Le(b, 18, 4), 50u);  // width
  EXPECT_EQ(Le(b, 22, 4), 50u);  // height, positive: bottom-up
  EXPECT_EQ(Le(b, 26, 2), 1u);   // planes
  EXPECT_EQ(Le(b, 28, 2), 24u);  // bits per pixel
  EXPECT_EQ(Le(b, 30, 4), 0u);   // uncompressed
  EXPECT_EQ(Le(b, 34, 4), 7600u);
  for (int row = 0; row < kSize; ++row) {
    size_t pad = 54 + static_cast<size_t>(row) * 152 + 150;
    EXPECT_EQ(b.substr(pad, 2), std::string(2, '\0')) << row;
  }
  // Bottom-up: the first stored row is the picture's bottom row, the hem of the red body.
  SilksPicture p = Decode(b);
  EXPECT_EQ(p.At(0, 0), kSilksBackground);
  EXPECT_EQ(p.At(L::kBodyCentreX, 44), SilksRgb(C::kRed));
  EXPECT_EQ(p.At(L::kBodyCentreX, 2), kSilksBackground);

  // An existing picture is replaced.
  ASSERT_TRUE(DrawSilksBitmap("黒", path));
  EXPECT_EQ(Decode(test::ReadBytes(path)).At(L::kBodyCentreX, 44), SilksRgb(C::kBlackSilk));
}

TEST(SilksBitmap, FailsOnlyWhenTheFileCannotBeWritten) {
  test::TempDir dir;
  EXPECT_FALSE(DrawSilksBitmap("赤", dir / "missing" / "BN000001.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  std::filesystem::create_directory(dir / "taken.bmp");
  EXPECT_FALSE(DrawSilksBitmap("赤", dir / "taken.bmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.bmp"));
}

struct PixelCase {
  const char* description;
  int x, y;
  C colour;
};

TEST(SilksBitmap, PaintsBodyPatternAndSleevesWhereTheyBelong) {
  const int lx = L::kLeftSleeveX, rx = L::kRightSleeveX, sy = L::kLeftSleeveY;
  const PixelCase cases[] = {
      // Sash from the right shoulder to the left hip over a red body; a red hoop halfway down white sleeves.
      {"赤，白襷，白袖赤一本輪", 17, 20, C::kRed},
      {"赤，白襷，白袖赤一本輪", L::kBodyCentreX, L::kBodyCentreY, C::kWhiteSilk},
      {"赤，白襷，白袖赤一本輪", lx, sy, C::kRed},
      {"赤，白襷，白袖赤一本輪", rx, sy, C::kRed},
      {"赤，白襷，白袖赤一本輪", 5, 29, C::kWhiteSilk},  // near the cuff, past the hoop
      {"赤，白襷，白袖赤一本輪", 44, 29, C::kWhiteSilk},
      // A chevron high on the chest and a hoop low on the body.
      {"水色，赤山形一本輪，水色袖", L::kBodyCentreX, L::kBodyCentreY, C::kLightBlue},
      {"水色，赤山形一本輪，水色袖", L::kBodyCentreX, 16, C::kRed},
      {"水色，赤山形一本輪，水色袖", L::kBodyCentreX, 35, C::kRed},
      {"水色，赤山形一本輪，水色袖", lx, sy, C::kLightBlue},
      // One hoop round the middle of the body only.
      {"黒，黄一本輪", L::kBodyCentreX, L::kBodyCentreY, C::kYellow},
      {"黒，黄一本輪", L::kBodyCentreX, 20, C::kBlackSilk},
      {"黒，黄一本輪", L::kBodyCentreX, 40, C::kBlackSilk},
      {"黒，黄一本輪", lx, sy, C::kBlackSilk},
      // 一文字 runs across body and both sleeves at the same height.
      {"青，黄一文字", L::kBodyCentreX, 20, C::kYellow},
      {"青，黄一文字", 10, 20, C::kYellow},
      {"青，黄一文字", 39, 20, C::kYellow},
      {"青，黄一文字", L::kBodyCentreX, L::kBodyCentreY, C::kBlue},
      {"青，黄一文字", lx, sy, C::kBlue},
      // Sleeves of their own colour.
      {"茶，緑袖", L::kBodyCentreX, L::kBodyCentreY, C::kBrown},
      {"茶，緑袖", lx, sy, C::kGreen},
      {"茶，緑袖", rx, sy, C::kGreen},
      // A body colour found in a description that cannot be read in full.
      {"胴赤，何か", L::kBodyCentreX, L::kBodyCentreY, C::kRed},
  };
  for (const auto& c : cases) {
    SilksPicture p = DrawToFile(c.description);
    EXPECT_EQ(p.At(c.x, c.y), SilksRgb(c.colour)) << c.description << " at " << c.x << "," << c.y;
  }
}

TEST(SilksBitmap, DrawsTheOwnerRecordsSilks) {
  HARBROOK_SAMPLE_OR_SKIP(bn, "BN.txt");
  SilksPicture p = DrawToFile(Field(bn, 296, 60));  // 白，鼠元禄，袖鼠縦縞
  const Rgb white = SilksRgb(C::kWhiteSilk), grey = SilksRgb(C::kGrey);
  // Chequered body: both colours on the body's middle row; striped sleeves: both colours on each.
  std::set<Rgb> middleRow;
  for (int x = 16; x < 34; ++x) middleRow.insert(p.At(x, L::kBodyCentreY));
  EXPECT_TRUE(middleRow.count(white) && middleRow.count(grey));
  EXPECT_GT(Count(p, grey, 0, 13), 10);
  EXPECT_GT(Count(p, white, 0, 13), 10);
  EXPECT_GT(Count(p, grey, 37, kSize), 10);
  EXPECT_GT(Count(p, white, 37, kSize), 10);
}

// Pixels where the pattern (black on a white jersey) darkened the plain jersey; thin shapes
// blend with the ground at their edges, so any clearly dark change counts.
int PatternPixels(const SilksPicture& p, const SilksPicture& plain, int x0, int x1) {
  int n = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = x0; x < x1; ++x) n += p.At(x, y) != plain.At(x, y) && ((p.At(x, y) >> 8) & 0xFF) < 0x80;
  }
  return n;
}

TEST(SilksBitmap, EveryPatternShowsOnBodyAndSleeves) {
  const Rgb white = SilksRgb(C::kWhiteSilk);
  const SilksPicture plain = DrawSilks(ParseSilks("白"));
  std::set<std::string> pictures;
  for (int i = 1; i <= static_cast<int>(SilksPattern::kCoins); ++i) {
    std::string name(SilksPatternName(static_cast<SilksPattern>(i)));
    SilksPicture body = DrawSilks(ParseSilks("白，黒" + name));
    EXPECT_GT(PatternPixels(body, plain, 14, 36), 40) << name;
    EXPECT_GT(Count(body, white), 100) << name;
    pictures.insert(EncodeBmp(body));

    SilksPicture sleeves = DrawSilks(ParseSilks("白，袖黒" + name));
    EXPECT_GT(PatternPixels(sleeves, plain, 0, 13), 4) << name;
    EXPECT_GT(PatternPixels(sleeves, plain, 37, kSize), 4) << name;
    EXPECT_EQ(sleeves.At(L::kBodyCentreX, L::kBodyCentreY), white) << name;
  }
  EXPECT_EQ(pictures.size(), static_cast<size_t>(SilksPattern::kCoins)) << "two patterns look the same";
}

TEST(SilksBitmap, EveryColourPaintsTheBody) {
  for (int i = 0; i <= static_cast<int>(C::kGrey); ++i) {
    auto colour = static_cast<C>(i);
    SilksPicture p = DrawSilks(ParseSilks(SilksColourName(colour)));
    EXPECT_EQ(p.At(L::kBodyCentreX, L::kBodyCentreY), SilksRgb(colour)) << SilksColourName(colour);
    EXPECT_EQ(p.At(L::kLeftSleeveX, L::kLeftSleeveY), SilksRgb(colour)) << SilksColourName(colour);
    EXPECT_NE(SilksRgb(colour), kSilksBackground);
  }
}

TEST(SilksBitmap, UnreadableDescriptionsGiveTheNoImagePicture) {
  const std::string noImage = EncodeBmp(DrawNoImageSilks());
  for (const char* text : {"", "　　　　　　", "？？？", "abc\xff\xfe\x80", "袖白一本輪"}) {
    test::TempDir dir;
    ASSERT_TRUE(DrawSilksBitmap(text, dir / "BN000001.bmp")) << text;
    EXPECT_EQ(test::ReadBytes(dir / "BN000001.bmp"), noImage) << text;
  }
  // A grey jersey on the background, crossed out.
  SilksPicture p = Decode(noImage);
  EXPECT_EQ(p.At(0, 0), kSilksBackground);
  Rgb fill = p.At(L::kBodyCentreX, 40);
  EXPECT_NE(fill, kSilksBackground);
  EXPECT_TRUE((fill >> 16) == (fill & 0xFF) && ((fill >> 8) & 0xFF) == (fill & 0xFF)) << std::hex << fill;
  EXPECT_EQ(p.At(L::kLeftSleeveX, L::kLeftSleeveY), fill);
  Rgb cross = p.At(L::kBodyCentreX, 29);
  EXPECT_NE(cross, fill);
  EXPECT_NE(cross, kSilksBackground);
}

}  // namespace
}  // namespace harbrook
