/*
 * Gives a horse number's bracket from the field size, and bracket colours from two nine-entry
 * tables indexed 0 to 8, with the text colour picked by bracket.
 */
#include "codes/bracket.h"

namespace harbrook {
namespace {

constexpr Rgb kWak[9] = {FromBgr(0x00C0C0FF), FromBgr(0x00FFFFFF), FromBgr(0x00404040),
                         FromBgr(0x000000FF), FromBgr(0x00FF0000), FromBgr(0x0000FFFF),
                         FromBgr(0x0000FF00), FromBgr(0x000080FF), FromBgr(0x00C0C0FF)};
// The same as kWak except entry 8.
constexpr Rgb kWkRen[9] = {FromBgr(0x00C0C0FF), FromBgr(0x00FFFFFF), FromBgr(0x00404040),
                           FromBgr(0x000000FF), FromBgr(0x00FF0000), FromBgr(0x0000FFFF),
                           FromBgr(0x0000FF00), FromBgr(0x000080FF), FromBgr(0x00FF80FF)};

int Clamp(int b) { return b >= 0 && b <= 8 ? b : 0; }
Rgb Text(int b) { return b == 2 || b == 3 || b == 4 ? kWhite : kBlack; }

}  // namespace

int Wakjun(int n, int u) {
  if (n <= 8) return u;
  int a = n / 8;
  // When n = 10, a = 1 and (8 − 2) × 1 = 6, so horses 1 to 6 take brackets 1 to 6, horses 7 and 8
  // take bracket 7, and horses 9 and 10 take bracket 8.
  if ((8 - n % 8) * a < u) return 8 - (n - u) / (a + 1);
  return (u - 1) / a + 1;
}

Rgb WakColor(int b) { return kWak[Clamp(b)]; }
Rgb Wkcfont(int b) { return Text(Clamp(b)); }
Rgb WkRenColor(int b) { return kWkRen[Clamp(b)]; }
Rgb WkRenfont(int b) { return Text(Clamp(b)); }

}  // namespace harbrook
