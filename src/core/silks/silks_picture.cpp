/*
 * Draws a SilksDesign as a square picture and encodes it as a 24-bit BMP. DrawSilks turns the
 * design into a Paint holding four colours and two pattern kinds. Render asks ColourAt for the
 * colour at 16 points in each pixel and averages them. ColourAt tests a point against the convex
 * body outline first and the two mirrored sleeves second, and inside either area passes local
 * coordinates to InPattern, which decides pattern membership from simple geometry. EncodeBmp
 * writes the pixels bottom row first as blue, green, red, with each row padded to four bytes; a
 * design without a body colour becomes the grey crossed-out no-image jersey.
 */
#include "silks/silks_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace harbrook {
namespace {

// The jersey is drawn in picture units (0..50, y downwards) and sampled 4 × 4 times per pixel, so
// edges and the small pattern shapes come out smooth at 50 pixels.
constexpr int kSamples = 4;
// Used for the star's five angular sectors.
constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x, y;
};

Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// Distance from p to the nearest point of segment ab. The projection factor is clamped to 0..1 so
// the ends count, and a zero-length segment measures from a.
double SegmentDistance(Point p, Point a, Point b) {
  Point ab = b - a, ap = p - a;
  double len2 = Dot(ab, ab);
  double k = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0, 1.0) : 0.0;
  Point q{a.x + k * ab.x - p.x, a.y + k * ab.y - p.y};
  return std::sqrt(Dot(q, q));
}

// Body outline, convex, in drawing order: sloping shoulders, slightly wider at the hem.
constexpr Point kBody[] = {{13, 47}, {14.5, 12}, {20, 9}, {30, 9}, {35.5, 12}, {37, 47}};
// The body outline's bounding box, x 13 to 37 and y 9 to 47, is the frame in which body patterns
// are drawn.
constexpr double kBodyLeft = 13, kBodyTop = 9, kBodyWidth = 24, kBodyHeight = 38;
// V-neck collar.
constexpr Point kCollar[] = {{20, 9}, {25, 14.5}, {30, 9}};
// Left sleeve (as seen): a band from the shoulder (hidden under the body) to the cuff. The right
// sleeve is its mirror image.
constexpr Point kShoulder = {19, 16}, kCuff = {4, 32};
// Sleeves are 10 units wide, 5 on each side of the shoulder-to-cuff axis.
constexpr double kSleeveHalfWidth = 5;
// 一文字 runs across body and sleeves between these heights.
constexpr double kBarTop = 18, kBarBottom = 23;
constexpr double kOutlineWidth = 0.75;
// A lighter grey outline is used on dark fills so the edge stays visible.
constexpr Rgb kOutline = 0x333333, kOutlineOnDark = 0x8A8A8A;
constexpr Rgb kNoImageFill = 0xD2D2D2, kNoImageMark = 0x7A7A7A;

bool IsDark(Rgb c) {
  int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  // Weighted brightness using 299, 587 and 114 per thousand, counted dark below 50 of 255. Black
  // silk 0x141414 scores 20 × 1000 = 20000, under the 50000 limit.
  return r * 299 + g * 587 + b * 114 < 50 * 1000;
}

Rgb LineOn(Rgb fill) { return IsDark(fill) ? kOutlineOnDark : kOutline; }

bool InBody(Point p) {
  constexpr int n = std::size(kBody);
  for (int i = 0; i < n; ++i) {
    // Inside points give a non-negative cross product with every edge; one negative edge puts the
    // point outside, and points on an edge count as inside.
    if (Cross(kBody[(i + 1) % n] - kBody[i], p - kBody[i]) < 0) return false;
  }
  return true;
}

double BodyEdgeDistance(Point p) {
  constexpr int n = std::size(kBody);
  double d = 1e9;
  // The % n wrap makes the hem, from the last vertex back to the first, count as an edge too.
  for (int i = 0; i < n; ++i) d = std::min(d, SegmentDistance(p, kBody[i], kBody[(i + 1) % n]));
  return d;
}

// A point in a sleeve's own frame: s across the sleeve (0..width), t along it from where it leaves
// the body (0..length), edge = distance to the sleeve's visible outline.
struct SleevePoint {
  // t is negative for points under the body, which ColourAt never asks about because it tests the
  // body first.
  double s, t, width, length, edge;
};

struct SleeveFrame {
  Point axis, across;
  // Unit vector from shoulder to cuff, its perpendicular, the whole length, and the part of it
  // hidden under the body.
  double fullLength, hiddenLength;
};

SleeveFrame MakeSleeveFrame() {
  Point d = kCuff - kShoulder;
  double len = std::sqrt(Dot(d, d));
  // Shoulder (19,16) to cuff (4,32) is (-15,16), length about 21.9; across is that direction
  // turned a quarter.
  SleeveFrame f{{d.x / len, d.y / len}, {d.y / len, -d.x / len}, len, 0};
  // The part of the sleeve under the body does not count for its pattern.
  while (f.hiddenLength < len &&
         InBody({kShoulder.x + f.axis.x * f.hiddenLength, kShoulder.y + f.axis.y * f.hiddenLength})) {
    // Walks out from the shoulder in 0.05 steps until the axis leaves the body, about 7.2 units
    // here, leaving roughly 14.8 visible.
    f.hiddenLength += 0.05;
  }
  return f;
}

const SleeveFrame& Sleeve() {
  // Computed once on first use; the language runs a static local's initialisation only once, even
  // across threads.
  static const SleeveFrame frame = MakeSleeveFrame();
  return frame;
}

std::optional<SleevePoint> InSleeve(Point p) {
  // Points right of the centre are folded onto the left sleeve, so one frame serves both sleeves
  // and their patterns come out mirrored.
  if (p.x > SilksPicture::kSize / 2.0) p.x = SilksPicture::kSize - p.x;  // the right sleeve mirrors the left
  const SleeveFrame& f = Sleeve();
  Point rel = p - kShoulder;
  double along = Dot(rel, f.axis), across = Dot(rel, f.across);
  // Rejects points beyond the shoulder or cuff ends, or more than half a sleeve width from the
  // axis.
  if (along < 0 || along > f.fullLength || std::abs(across) > kSleeveHalfWidth) return std::nullopt;
  // The shoulder end lies under the body and is not an edge; only the long sides and the cuff get
  // outlines.
  double edge = std::min(kSleeveHalfWidth - std::abs(across), f.fullLength - along);
  // s runs 0..10 across the sleeve, t counts from where the sleeve leaves the body, and the
  // pattern area covers only the visible length.
  return SleevePoint{across + kSleeveHalfWidth, along - f.hiddenLength, 2 * kSleeveHalfWidth,
                     f.fullLength - f.hiddenLength, edge};
}

bool NearCollar(Point p) {
  // The collar lines are drawn narrower than the body outline, within 0.6 units.
  return SegmentDistance(p, kCollar[0], kCollar[1]) < kOutlineWidth * 0.8 ||
         SegmentDistance(p, kCollar[1], kCollar[2]) < kOutlineWidth * 0.8;
}

// ---- Pattern shapes. (s, t) is a point of an area w wide and h high (body or sleeve frame). ----

bool Hoop(double t, double centre, double halfWidth) { return std::abs(t - centre) < halfWidth; }

// Mountain-shaped (Λ) band whose apex is at height top.
double ChevronLine(double s, double w, double top) { return top + 0.9 * std::abs(s - w / 2); }

// Taller than wide: it reaches r sideways and r / 0.8 up and down.
bool Diamond(double ds, double dt, double r) { return std::abs(ds) + std::abs(dt) * 0.8 < r; }

bool Star(double ds, double dt, double outer) {
  double rho = std::sqrt(ds * ds + dt * dt);
  double inner = outer * 0.42;
  if (rho < inner) return true;
  if (rho >= outer) return false;
  const double sector = 2 * kPi / 5;
  // atan2(ds, -dt) measures from straight up in y-down coordinates. Folding into a 72-degree
  // sector and then mirroring at 36 degrees reduces every point to one half of one star point.
  double phi = std::fmod(std::atan2(ds, -dt) + 2 * kPi, sector);  // 0 at a point of the star
  if (phi > sector / 2) phi = sector - phi;
  Point a{outer, 0}, b{inner * std::cos(sector / 2), inner * std::sin(sector / 2)};
  Point q{rho * std::cos(phi), rho * std::sin(phi)};
  // Inside when q lies on the same side of the tip-to-notch line a-b as the centre, which is when
  // the two cross products have a non-negative product.
  return Cross(b - a, q - a) * Cross(b - a, Point{0, 0} - a) >= 0;
}

// Small shapes scattered on a staggered grid; shape tests an offset from the nearest centre.
template <typename Shape>
bool Scattered(double s, double t, double w, double spacing, Shape shape) {
  // Rows 0.87 spacing apart, with odd rows shifted half a spacing, give a roughly even staggered
  // layout; columns are centred on w/2.
  const double rowStep = spacing * 0.87;
  const double t0 = rowStep * 0.6;
  // A shape can reach past half a cell, so the two nearest rows and three columns in each are all
  // tested.
  int row = static_cast<int>(std::floor((t - t0) / rowStep));
  for (int r = row; r <= row + 1; ++r) {
    // r % 2 is -1 for odd negative rows, which is why the test is != 0 rather than == 1.
    double offset = (r % 2 != 0) ? spacing / 2 : 0;
    double col = std::round((s - w / 2 - offset) / spacing);
    for (double c = col - 1; c <= col + 1; ++c) {
      if (shape(s - (w / 2 + offset + c * spacing), t - (t0 + r * rowStep))) return true;
    }
  }
  return false;
}

// (s, t) is measured from the area's top left, w across and h down. Hoop widths have a floor in
// units so they stay visible on the short sleeve frame.
bool InPattern(SilksPattern pattern, double s, double t, double w, double h) {
  const double mid = w / 2;
  switch (pattern) {
    case SilksPattern::kNone:
      return false;
    case SilksPattern::kOneHoop:
    case SilksPattern::kCrossBar:  // on its own area, the cross bar is a hoop
      // On the body a single hoop's half-width is 0.09 × 38 = 3.42 units; on a sleeve about 14.8
      // long it is 1.33, and the 1.1 floor applies only to shorter areas.
      return Hoop(t, 0.5 * h, std::max(0.09 * h, 1.1));
    case SilksPattern::kTwoHoops: {
      double half = std::max(0.065 * h, 0.9);
      return Hoop(t, 0.34 * h, half) || Hoop(t, 0.66 * h, half);
    }
    case SilksPattern::kThreeHoops: {
      double half = std::max(0.05 * h, 0.75);
      return Hoop(t, 0.25 * h, half) || Hoop(t, 0.5 * h, half) || Hoop(t, 0.75 * h, half);
    }
    case SilksPattern::kBand:
      return Hoop(t, 0.5 * h, 0.16 * h);
    case SilksPattern::kChevron:
      // A Λ band 0.16 h thick whose apex sits at 0.22 h in the middle and drops 0.9 units for each
      // unit sideways.
      return Hoop(t, ChevronLine(s, w, 0.22 * h), 0.08 * h);
    case SilksPattern::kChevronHoop:
      return Hoop(t, ChevronLine(s, w, 0.14 * h), 0.07 * h) || Hoop(t, 0.7 * h, 0.07 * h);
    case SilksPattern::kChevronBand:
      return Hoop(t, ChevronLine(s, w, 0.2 * h), 0.14 * h);
    case SilksPattern::kDiamondChevron: {
      // Diamonds are centred every 4.2 units along the chevron line; the nearest centre and its
      // two neighbours are tested.
      const double step = 4.2, top = 0.22 * h;
      double i = std::round((s - mid) / step);
      for (double k = i - 1; k <= i + 1; ++k) {
        double cs = mid + k * step;
        if (Diamond(s - cs, t - ChevronLine(cs, w, top), 2.6)) return true;
      }
      return false;
    }
    case SilksPattern::kSawtooth: {
      const double period = 6, amplitude = 2.5;
      double phase = std::fmod(std::abs(s - mid) / period, 1.0);
      // A triangle wave of period 6, swinging 2.5 units either side of mid-height and symmetric
      // about the centre line, thickened into a hoop.
      double zig = 0.5 * h + amplitude * (std::abs(phase - 0.5) * 4 - 1);
      return Hoop(t, zig, 0.11 * h);
    }
    case SilksPattern::kSash:
    case SilksPattern::kCrossSashes: {
      // Dividing |h s + w t - w h| by the diagonal's length gives the distance to the line from
      // top right to bottom left. Comparing against 0.16 w times that length makes the sash 0.16 w
      // wide on each side, 3.84 units on the body.
      double half = 0.16 * w * std::sqrt(w * w + h * h);
      bool rising = std::abs(h * s + w * t - w * h) < half;  // top right to bottom left
      bool falling = std::abs(h * s - w * t) < half;         // top left to bottom right
      // A plain sash uses only the rising diagonal.
      return rising || (pattern == SilksPattern::kCrossSashes && falling);
    }
    case SilksPattern::kStripes:
      // Stripes 2.7 units wide, with the middle one in the base colour; the != 0 test keeps
      // negative odd indices striped too.
      return static_cast<int>(std::floor((s - mid) / 2.7 + 0.5)) % 2 != 0;
    case SilksPattern::kCheck: {
      const double step = 5.5, line = 1.2;
      double u = std::fmod(std::abs(s - mid) + line / 2, step), v = std::fmod(t + 1, step);
      return u < line || v < line;
    }
    case SilksPattern::kChequers: {
      const double cell = 5;
      // Squares of 5 units alternate by the parity of column plus row, counted from the middle and
      // the top.
      return (static_cast<int>(std::floor((s - mid) / cell)) + static_cast<int>(std::floor(t / cell))) % 2 != 0;
    }
    case SilksPattern::kDiamonds: {
      const double cell = 6.5;
      // The same parity test on axes turned 45 degrees gives diamonds.
      double a = (s - mid + t) / cell, b = (s - mid - t) / cell;
      return (static_cast<int>(std::floor(a)) + static_cast<int>(std::floor(b))) % 2 != 0;
    }
    case SilksPattern::kScales: {
      const double cell = 6;
      int row = static_cast<int>(std::floor(t / cell));
      double ly = t / cell - row;
      // Alternate rows shift by half a cell, and + 100.5 keeps fmod's argument positive while
      // putting a scale's centre on the middle. Each scale is a triangle that widens from a point
      // at the top of its cell to the full cell width at the bottom.
      double lx = std::fmod((s - mid) / cell + (row % 2 != 0 ? 0.5 : 0.0) + 100.5, 1.0);
      return std::abs(lx - 0.5) * 2 < ly;
    }
    case SilksPattern::kIgeta:
      return Scattered(s, t, w, 8, [](double ds, double dt) {
        double x = std::abs(ds), y = std::abs(dt);
        // A 井 mark: two bars each way, 1.3 units from the centre and 1.1 wide, clipped to a square
        // 5.8 across.
        return x < 2.9 && y < 2.9 && (std::abs(x - 1.3) < 0.55 || std::abs(y - 1.3) < 0.55);
      });
    case SilksPattern::kDots:
      return Scattered(s, t, w, 5.5, [](double ds, double dt) { return ds * ds + dt * dt < 1.5 * 1.5; });
    case SilksPattern::kStars:
      return Scattered(s, t, w, 7.5, [](double ds, double dt) { return Star(ds, dt, 3.0); });
    case SilksPattern::kRings:
      return Scattered(s, t, w, 7.5, [](double ds, double dt) {
        double r2 = ds * ds + dt * dt;
        // A ring between radii 1.5 and 2.6.
        return r2 < 2.6 * 2.6 && r2 > 1.5 * 1.5;
      });
    case SilksPattern::kCoins:
      return Scattered(s, t, w, 7.5, [](double ds, double dt) {
        // A disc of radius 2.7 with a square hole 1.3 across.
        return ds * ds + dt * dt < 2.7 * 2.7 && !(std::abs(ds) < 0.65 && std::abs(dt) < 0.65);
      });
  }
  return false;
}

// ---- The jersey ----

struct Paint {
  // Colours already converted to Rgb, with the two pattern kinds they fill.
  Rgb body, bodyPattern, sleeves, sleevePattern;
  SilksPattern bodyKind, sleeveKind;
  bool crossedOut;  // the "no image" picture
};

Rgb ColourAt(const Paint& paint, Point p) {
  // The 一文字 bar is the band between picture heights kBarTop and kBarBottom, so it lines up across
  // body and sleeves.
  bool crossBar = paint.bodyKind == SilksPattern::kCrossBar && p.y >= kBarTop && p.y < kBarBottom;
  if (InBody(p)) {
    Rgb fill = paint.body;
    // For 一文字 the body uses that band instead of InPattern; every other kind is tested in the
    // body's bounding-box frame.
    if (crossBar || (paint.bodyKind != SilksPattern::kCrossBar &&
                     InPattern(paint.bodyKind, p.x - kBodyLeft, p.y - kBodyTop, kBodyWidth, kBodyHeight))) {
      fill = paint.bodyPattern;
    }
    // Layers inside the body, topmost first: the outline in a shade chosen from the body colour,
    // the no-image cross, the collar, then the pattern or body fill.
    if (BodyEdgeDistance(p) < kOutlineWidth) return LineOn(paint.body);
    if (paint.crossedOut) {
      constexpr Point a{15, 14}, b{35, 45}, c{35, 14}, d{15, 45};
      // Two diagonals, each with 1.3 units on either side of its line, form the cross.
      if (SegmentDistance(p, a, b) < 1.3 || SegmentDistance(p, c, d) < 1.3) return kNoImageMark;
    }
    if (NearCollar(p)) return LineOn(paint.body);
    return fill;
  }
  if (auto sleeve = InSleeve(p)) {
    // On a sleeve the outline comes first, then the 一文字 band in the body-pattern colour, then the
    // sleeve's own pattern.
    if (sleeve->edge < kOutlineWidth) return LineOn(paint.sleeves);
    if (crossBar) return paint.bodyPattern;
    if (InPattern(paint.sleeveKind, sleeve->s, sleeve->t, sleeve->width, sleeve->length)) return paint.sleevePattern;
    return paint.sleeves;
  }
  // kSilksBackground fills everything outside body and sleeves.
  return kSilksBackground;
}

SilksPicture Render(const Paint& paint) {
  SilksPicture picture;
  for (int y = 0; y < SilksPicture::kSize; ++y) {
    for (int x = 0; x < SilksPicture::kSize; ++x) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          // Samples sit at 1/8, 3/8, 5/8 and 7/8 of each pixel in both directions.
          Rgb c = ColourAt(paint, {x + (i + 0.5) / kSamples, y + (j + 0.5) / kSamples});
          r += (c >> 16) & 0xFF;
          g += (c >> 8) & 0xFF;
          b += c & 0xFF;
        }
      }
      constexpr int n = kSamples * kSamples;
      // Rounds to nearest: 16 samples summing to 2040 give (2040 + 8) / 16 = 128.
      auto avg = [](int sum) { return static_cast<Rgb>((sum + n / 2) / n); };
      // Pixels are stored row by row from the top.
      picture.pixels[static_cast<size_t>(y * SilksPicture::kSize + x)] = (avg(r) << 16) | (avg(g) << 8) | avg(b);
    }
  }
  return picture;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  // Lowest byte first, as the BMP header fields require.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

SilksPicture DrawSilks(const SilksDesign& design) {
  // A design with no body colour gives the no-image picture, even if its sleeves were read.
  if (!design.body) return DrawNoImageSilks();
  // Sleeves fall back to the body colour. Pattern colours default to white when no pattern was
  // given, which never shows because kNone paints nothing.
  Paint paint{SilksRgb(*design.body),
              SilksRgb(design.bodyPatternColour),
              SilksRgb(design.SleeveColour()),
              SilksRgb(design.sleevePatternColour),
              design.bodyPattern,
              design.sleevePattern,
              false};
  return Render(paint);
}

SilksPicture DrawNoImageSilks() {
  // All four colours are the same grey, and crossedOut adds the cross.
  return Render(
      {kNoImageFill, kNoImageFill, kNoImageFill, kNoImageFill, SilksPattern::kNone, SilksPattern::kNone, true});
}

std::string EncodeBmp(const SilksPicture& picture) {
  constexpr int n = SilksPicture::kSize;
  // Each row is padded to a multiple of four bytes: for a 50-pixel side, 150 bytes become 152, the
  // image is 7600 bytes and the file is 7654.
  constexpr uint32_t rowBytes = (n * 3 + 3) / 4 * 4;
  constexpr uint32_t headerBytes = 14 + 40;
  constexpr uint32_t imageBytes = rowBytes * n;
  std::string out;
  out.reserve(headerBytes + imageBytes);
  // BITMAPFILEHEADER
  out += "BM";
  PutLittleEndian(out, headerBytes + imageBytes, 4);
  PutLittleEndian(out, 0, 4);  // reserved
  PutLittleEndian(out, headerBytes, 4);
  // BITMAPINFOHEADER
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, n, 4);  // width
  PutLittleEndian(out, n, 4);  // height; positive: the bottom row comes first
  PutLittleEndian(out, 1, 2);  // planes
  // 24 bits per pixel, with no palette.
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);  // BI_RGB
  PutLittleEndian(out, imageBytes, 4);
  // 3780 pixels per metre is about 96 per inch.
  PutLittleEndian(out, 3780, 4);  // 96 dpi
  PutLittleEndian(out, 3780, 4);
  PutLittleEndian(out, 0, 4);  // colours used
  PutLittleEndian(out, 0, 4);  // important colours
  // Bottom row first to match the positive height, with each pixel written as blue, green, red.
  for (int y = n - 1; y >= 0; --y) {
    for (int x = 0; x < n; ++x) {
      Rgb c = picture.At(x, y);
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>((c >> 8) & 0xFF);
      out += static_cast<char>((c >> 16) & 0xFF);
    }
    // Each row's padding bytes are zero.
    out.append(rowBytes - n * 3, '\0');
  }
  return out;
}

}  // namespace harbrook
