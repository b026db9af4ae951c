#pragma once
// Brackets (waku): which bracket a horse number falls in, and the bracket colours every window uses.
#include "tables/colour.h"

namespace harbrook {

// Bracket of horse number u in a field of n runners.
int Wakjun(int n, int u);

// Background of bracket 0..8 and its text colour; out-of-range brackets give bracket 0's colours.
Rgb WakColor(int bracket);
Rgb Wkcfont(int bracket);
// Background and text colour of a bracket combination cell, by bracket.
Rgb WkRenColor(int bracket);
Rgb WkRenfont(int bracket);

}  // namespace harbrook
