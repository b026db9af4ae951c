#pragma once
// The small texts and colours the odds viewer's tables share: popularity and combination texts,
// rank, finish and odds-gap colours, the data-mining band of a time difference, and the number
// formats of the prize and payout columns.
#include <optional>
#include <string>
#include <string_view>

#include "tables/colour.h"
#include "tables/grid.h"

namespace harbrook {

// The odds and popularity text of a scratched horse, in half-width katakana.
inline const std::string kTorikeshi = "ﾄﾘｹｼ";

// Back colours of ranks 1 to 5 (finishing positions use the first three).
inline constexpr Rgb kLightRed = 0xFFC0C0, kLightCyan = 0x80FFFF, kLightYellow = 0xFFFF80, kLightGreen = 0xC0FFC0,
                     kLightGrey = 0xE0E0E0;

// The rank colour of a text that reads "1" to "5" once trimmed; none otherwise.
std::optional<Rgb> RankColour(std::string_view text);
// The same for "1" to "3" only: finishing positions.
std::optional<Rgb> FinishColour(std::string_view text);
// Sets a cell's back colour when there is one; other cells keep theirs.
void BackIf(Grid& grid, int row, int col, std::optional<Rgb> colour);
// The colour of an odds-gap value ("断層値"): none up to 1.49, grey to 1.99, green to 3.00, yellow to
// 5.00, cyan above. An empty value counts as 0.
std::optional<Rgb> GapColour(std::string_view gap);
// A gap value in hundredths (empty or unreadable: 0), so that bounds such as 2.00 compare exactly.
int GapHundredths(std::string_view gap);

// Popularities, two digits each: "( 03-11 )" and "(03-11-01)". A missing popularity (0 or less,
// as a raw "00" reads) shows "--".
std::string PopularityPairText(int a, int b);
std::string PopularityTrioText(int a, int b, int c);
// Horse numbers in ascending order, two digits each: "03-11", "01-03-11".
std::string CombinationPairText(int a, int b);
std::string CombinationTrioText(int a, int b, int c);

// The distribution column (6 to 22) of a data-mining time difference d in seconds: 6 below 0.05,
// 7 up to 0.2, then one column per further 0.2 s up to 3.0 (column 21), 22 ("Over") above 3.0 or
// below 0. Each band runs up to its upper bound and the next starts just above it.
int DmBandColumn(double d);

// "#,###": digits with thousands separators; 0 gives empty text.
std::string ThousandsText(long long value);
// "#.0": one decimal, without a leading zero before the point (0.5 gives ".5").
std::string OneDecimalText(double value);
// "#0.00": two decimals.
std::string HundredthsText(double value);
// Rounds to two decimals, halves away from zero.
double RoundHundredths(double value);

}  // namespace harbrook
