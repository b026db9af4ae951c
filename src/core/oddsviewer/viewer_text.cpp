/*
 * Formats and colours the viewer's cells. Ranks 1 to 5 or 1 to 3 map to one fixed colour list,
 * odds gaps to colour bands, combinations to ascending two-digit texts, and numbers to rounded
 * texts. Rounding takes halves away from zero with a small tolerance.
 */
#include "oddsviewer/viewer_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "tables/grid.h"

namespace harbrook {

namespace {

// The trimmed text as a whole number 1..limit; 0 otherwise.
int SmallRank(std::string_view text, int limit) {
  const std::string t = TrimBlanks(text);
  // Only a single digit counts, so 10 or 0 gives 0.
  if (t.size() != 1 || t[0] < '1' || t[0] > '0' + limit) return 0;
  return t[0] - '0';
}

// Indexed by rank; slot 0 is never read, since rank 0 means no colour.
constexpr Rgb kRankColours[6] = {0, kLightRed, kLightCyan, kLightYellow, kLightGreen, kLightGrey};

// Ranks of 0 or less show as --.
std::string Two(int n) { return n > 0 ? TwoDigits(n) : "--"; }

std::string Decimals(double value, int places) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", places, value);
  std::string s = buf;
  // VB's "#" before the point shows no digit for a zero integer part.
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  return s;
}

}  // namespace

std::optional<Rgb> RankColour(std::string_view text) {
  const int r = SmallRank(text, 5);
  return r ? std::optional<Rgb>(kRankColours[r]) : std::nullopt;
}

std::optional<Rgb> FinishColour(std::string_view text) {
  const int r = SmallRank(text, 3);
  return r ? std::optional<Rgb>(kRankColours[r]) : std::nullopt;
}

void BackIf(Grid& grid, int row, int col, std::optional<Rgb> colour) {
  if (colour) grid.SetBack(row, col, *colour);
}

int GapHundredths(std::string_view gap) {
  double v = 0;
  if (!ReadsAsNumber(std::string(gap), &v)) return 0;
  // Text that does not read as a number counts as 0.
  return static_cast<int>(std::lround(v * 100));
}

std::optional<Rgb> GapColour(std::string_view gap) {
  const int v = GapHundredths(gap);
  // Bands in hundredths: under 150 none, under 200 grey, up to 300 green, up to 500 yellow, above
  // that cyan. For example, 2.5 gives 250, green.
  if (v < 150) return std::nullopt;
  if (v < 200) return kLightGrey;
  if (v <= 300) return kLightGreen;
  if (v <= 500) return kLightYellow;
  return kLightCyan;
}

// Texts built by appending: "literal" + string trips a false -Wrestrict warning in GCC 12.
std::string PopularityPairText(int a, int b) {
  std::string s = "( ";
  s.append(Two(a)).append("-").append(Two(b)).append(" )");
  return s;
}

std::string PopularityTrioText(int a, int b, int c) {
  std::string s = "(";
  s.append(Two(a)).append("-").append(Two(b)).append("-").append(Two(c)).append(")");
  return s;
}

std::string CombinationPairText(int a, int b) {
  if (a > b) std::swap(a, b);
  std::string s = TwoDigits(a);
  s.append("-").append(TwoDigits(b));
  return s;
}

std::string CombinationTrioText(int a, int b, int c) {
  // Three swaps sort ascending: 7,2,5 becomes 2,7,5, then 2,5,7.
  if (a > b) std::swap(a, b);
  if (b > c) std::swap(b, c);
  if (a > b) std::swap(a, b);
  std::string s = TwoDigits(a);
  s.append("-").append(TwoDigits(b)).append("-").append(TwoDigits(c));
  return s;
}

int DmBandColumn(double d) {
  // Differences come in hundredths of a second; compare in those units so 0.2 is exactly 0.2.
  const double h = d * 100;
  // Negative differences and those past 300 hundredths go to column 22, and those under 5 to
  // column 6. Each further 20 hundredths moves one column, from 7 to 21. The 1e-9 keeps a product
  // a hair above a boundary in the lower band.
  if (h < 0) return 22;
  if (h < 5 - 1e-9) return 6;
  for (int c = 7; c <= 21; ++c)
    if (h <= (c - 6) * 20 + 1e-9) return c;
  return 22;
}

// Zero shows as empty text.
std::string ThousandsText(long long value) { return value == 0 ? std::string() : GroupDigits(value); }

double RoundHundredths(double value) {
  const double scaled = std::fabs(value) * 100;
  // Halves go away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. The 1e-9 absorbs products
  // just under the half.
  const double r = std::floor(scaled + 0.5 + 1e-9) / 100;
  return value < 0 ? -r : r;
}

std::string OneDecimalText(double value) {
  const double scaled = std::fabs(value) * 10;
  const double r = std::floor(scaled + 0.5 + 1e-9) / 10;
  // The same rounding to tenths: 0.25 becomes 0.3, shown as .3.
  return Decimals(value < 0 ? -r : r, 1);
}

std::string HundredthsText(double value) {
  char buf[64];
  const double v = RoundHundredths(value);
  std::snprintf(buf, sizeof buf, "%.2f", v == 0 ? 0.0 : v);  // never "-0.00"
  return buf;
}

}  // namespace harbrook
