// jvtool dump for vWak, vUma, vWide, vTan, vFuk, vTan3, vPay, JvUma, JvSYU.
#include "dump_market.h"

#include <cstdio>

#include "codes/number.h"
#include "readers/horse.h"
#include "readers/odds.h"
#include "readers/payout.h"

namespace harbrook::tool {
namespace {

// Prints every property of the odds readers vWak, vUma, vWide, vTan, vFuk and vTan3, the payout
// reader vPay and the horse readers JvUma and JvSYU, as Name(args) lines through Printer, and
// registers each one as a jvtool dump class. The odds functions open the race below the data
// folders, either at the latest snapshot or at a given time, and run the reader's popularity pass
// before the first property is printed. The template helpers use requires-expressions, so one
// helper also serves readers that lack Rank or zUma3. The registration adapters turn a DumpRequest
// into each signature, taking --axis, or the race context options for JvSYU.
constexpr int kHorses = 18;  // combination readers number horses out of 18

// Formats the value as # followed by at least six uppercase hex digits; e.g. 0xFF8000 gives
// "#FF8000". A 32-bit value needs at most ten bytes with the terminator, so the buffer fits.
std::string Colour(Rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c));
  return buf;
}

// Used for keys whose arguments are not one or two ints; e.g. Named(out, "Odds", "1,2,3", v)
// prints Odds(1,2,3).
void Named(Printer& out, const std::string& name, const std::string& args, const std::string& value) {
  out.Prop(name + "(" + args + ")", value);
}

template <class R>
void PrintHeader(R& r, Printer& out) {
  out.Bool("File", r.File());
  out.Prop("Tosu", r.Tosu());
  out.Prop("Year", r.Year());
  out.Prop("GetOddsDate", r.GetOddsDate());
  out.Prop("OddsTime", r.OddsTime());
}

// An empty at opens the latest snapshot through Jv_Open; otherwise Jv_Open_Time takes the
// YYYYMMDDhhmm time.
template <class R>
void Open(R& r, const std::string& yomi, const std::string& at) {
  if (at.empty())
    r.Jv_Open(yomi);
  else
    r.Jv_Open_Time(yomi, at);
}

template <class R>
void PrintRanks(const R& r, Printer& out) {
  // Only readers that have a Rank member print the per-horse ranks; RankUma for positions 1 to 18
  // is printed for every reader.
  if constexpr (requires { r.Rank(1); })
    for (int h = 1; h <= kHorses; ++h) out.Prop("Rank", h, r.Rank(h));
  for (int p = 1; p <= kHorses; ++p) out.Prop("RankUma", p, r.RankUma(p));
}

template <class R>
void PrintZ(const R& r, int entries, Printer& out) {
  // entries comes from the reader's own kEntries, so each reader prints as many z rows as it
  // declares.
  for (int k = 1; k <= entries; ++k) {
    out.Prop("zOdds", k, r.zOdds(k));
    out.Prop("zUma", k, r.zUma(k));
    out.Prop("zUma1", k, r.zUma1(k));
    out.Prop("zUma2", k, r.zUma2(k));
    // Printed only for readers that have a zUma3 member.
    if constexpr (requires { r.zUma3(k); }) out.Prop("zUma3", k, r.zUma3(k));
  }
}

// Joins three horse numbers as "a,b,c", e.g. Trio(1,5,12) gives "1,5,12".
std::string Trio(int a, int b, int c) { return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c); }

}  // namespace

void DumpVWak(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out) {
  vWak r(settings);
  Open(r, yomi, at);
  // Both passes run before any property is read, so the Srt and Ninki members printed below are
  // read after them.
  r.Odds_Ninki_Sort();
  r.Odds_Ninki();
  PrintHeader(r, out);
  out.Prop("GetOdds", r.GetOdds());
  out.Prop("OddsDate", r.OddsDate());
  out.Bool("UmaOdds", r.UmaOdds());
  // The per-horse loops use the class's own vWak::kHorses, not this file's kHorses.
  for (int h = 1; h <= vWak::kHorses; ++h) {
    out.Prop("Tan", h, r.Tan(h));
    out.Prop("FukL", h, r.FukL(h));
    out.Prop("FukH", h, r.FukH(h));
    out.Prop("TanNinki", h, r.TanNinki(h));
    out.Prop("FukNinki", h, r.FukNinki(h));
    out.Prop("NinkiTan", h, r.NinkiTan(h));
    out.Prop("NinkiFuk", h, r.NinkiFuk(h));
    out.Prop("FukNinkiHigh", h, r.FukNinkiHigh(h));
    out.Prop("Wakjun", h, std::to_string(r.Wakjun(h)));
    out.Prop("WakColor", h, Colour(r.WakColor(h)));
    out.Prop("Wkcfont", h, Colour(r.Wkcfont(h)));
  }
  for (int p = 1; p <= vWak::kHorses; ++p) {
    out.Prop("SrtTanUma", p, r.SrtTanUma(p));
    out.Prop("SrtTanSisu", p, r.SrtTanSisu(p));
    out.Prop("SrtFukLUma", p, r.SrtFukLUma(p));
    out.Prop("SrtFukLSisu", p, r.SrtFukLSisu(p));
    out.Prop("SrtFukHUma", p, r.SrtFukHUma(p));
    out.Prop("SrtFukHSisu", p, r.SrtFukHSisu(p));
  }
  // Pairs of brackets with a no greater than b, so same-bracket pairs are included: 36 pairs out
  // of 8 brackets.
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b) {
      out.Prop("Odds", a, b, r.Odds(a, b));
      out.Prop("Wak", a, b, r.Wak(a, b));
    }
  for (int b = 1; b <= 8; ++b) {
    out.Prop("WakNinki", b, r.WakNinki(b));
    out.Prop("WkRenColor", b, Colour(r.WkRenColor(b)));
    out.Prop("WkRenfont", b, Colour(r.WkRenfont(b)));
  }
}

void DumpVUma(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out) {
  vUma r(settings);
  Open(r, yomi, at);
  r.Odds_Ninki();
  PrintHeader(r, out);
  out.Prop("UmaFlag", r.UmaFlag());
  // Unordered pairs with a below b: 153 pairs out of 18 horses.
  for (int a = 1; a <= kHorses; ++a)
    for (int b = a + 1; b <= kHorses; ++b) {
      out.Prop("Odds", a, b, r.Odds(a, b));
      out.Prop("Uma", a, b, r.Uma(a, b));
    }
  PrintZ(r, vUma::kEntries, out);
  PrintRanks(r, out);
}

void DumpVWide(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out) {
  vWide r(settings);
  Open(r, yomi, at);
  r.Odds_Ninki();
  PrintHeader(r, out);
  for (int a = 1; a <= kHorses; ++a)
    for (int b = a + 1; b <= kHorses; ++b) {
      out.Prop("Odds", a, b, r.Odds(a, b));
      out.Prop("WideL", a, b, r.WideL(a, b));
      out.Prop("Uma", a, b, r.Uma(a, b));
    }
  PrintRanks(r, out);
}

void DumpVTan(const Settings& settings, const std::string& yomi, const std::string& at, Printer& out) {
  vTan r(settings);
  Open(r, yomi, at);
  r.Odds_Ninki();
  PrintHeader(r, out);
  // Ordered pairs skipping a equal to b: 18 × 17 = 306 pairs.
  for (int a = 1; a <= kHorses; ++a)
    for (int b = 1; b <= kHorses; ++b) {
      if (a == b) continue;
      out.Prop("Odds", a, b, r.Odds(a, b));
      out.Prop("Uma", a, b, r.Uma(a, b));
    }
  PrintZ(r, vTan::kEntries, out);
  PrintRanks(r, out);
}

void DumpVFuk(const Settings& settings, const std::string& yomi, const std::string& at, int axis, Printer& out) {
  vFuk r(settings);
  Open(r, yomi, at);
  // The axis horse is given to the popularity pass; the Axis adapter has already held it to 1 to
  // 18.
  r.Odds_Ninki(axis);
  PrintHeader(r, out);
  // Unordered trios with a below b below c: 816 lines of each member.
  for (int a = 1; a <= kHorses; ++a)
    for (int b = a + 1; b <= kHorses; ++b)
      for (int c = b + 1; c <= kHorses; ++c) {
        Named(out, "Odds", Trio(a, b, c), r.Odds(a, b, c));
        Named(out, "Uma", Trio(a, b, c), r.Uma(a, b, c));
      }
  PrintZ(r, vFuk::kEntries, out);
  PrintRanks(r, out);
}

void DumpVTan3(const Settings& settings, const std::string& yomi, const std::string& at, int axis, Printer& out) {
  vTan3 r(settings);
  Open(r, yomi, at);
  r.Odds_Ninki(axis);
  PrintHeader(r, out);
  // Ordered trios of three distinct horses: 18 × 17 × 16 = 4896 lines of each member.
  for (int a = 1; a <= kHorses; ++a)
    for (int b = 1; b <= kHorses; ++b)
      for (int c = 1; c <= kHorses; ++c) {
        if (a == b || b == c || a == c) continue;
        Named(out, "Odds", Trio(a, b, c), r.Odds(a, b, c));
        Named(out, "Uma", Trio(a, b, c), r.Uma(a, b, c));
      }
  PrintZ(r, vTan3::kEntries, out);
  PrintRanks(r, out);
}

// Opens through Jv_Open_AUTO with a path below the data folders, and takes no time argument.
void DumpVPay(const Settings& settings, const std::string& below, Printer& out) {
  vPay r(settings);
  r.Jv_Open_AUTO(below);
  out.Bool("File", r.File());
  using Member = std::string (vPay::*)(int) const;
  struct Bet {
    const char* names[3];
    Member members[3];
  };
  const Bet bets[8] = {
      {{"Tan", "TanPay", "TanNinki"}, {&vPay::Tan, &vPay::TanPay, &vPay::TanNinki}},
      {{"Fuk", "FukPay", "FukNinki"}, {&vPay::Fuk, &vPay::FukPay, &vPay::FukNinki}},
      {{"Wak", "WakPay", "WakNinki"}, {&vPay::Wak, &vPay::WakPay, &vPay::WakNinki}},
      {{"Uma", "UmaPay", "UmaNinki"}, {&vPay::Uma, &vPay::UmaPay, &vPay::UmaNinki}},
      {{"Wide", "WidePay", "WideNinki"}, {&vPay::Wide, &vPay::WidePay, &vPay::WideNinki}},
      {{"Tan2", "Tan2Pay", "Tan2Ninki"}, {&vPay::Tan2, &vPay::Tan2Pay, &vPay::Tan2Ninki}},
      {{"Fuk3", "Fuk3Pay", "Fuk3Ninki"}, {&vPay::Fuk3, &vPay::Fuk3Pay, &vPay::Fuk3Ninki}},
      {{"Tan3", "Tan3Pay", "Tan3Ninki"}, {&vPay::Tan3, &vPay::Tan3Pay, &vPay::Tan3Ninki}},
  };
  // Bet type t prints kEntries[t] rows, each giving its three members in table order, e.g. Tan(1),
  // TanPay(1), TanNinki(1), then Tan(2).
  for (int t = 0; t < 8; ++t)
    for (int i = 1; i <= vPay::kEntries[t]; ++i)
      for (int m = 0; m < 3; ++m) out.Prop(bets[t].names[m], i, (r.*bets[t].members[m])(i));
  // HenkanUma is printed for indices 1 to 28.
  for (int h = 1; h <= 28; ++h) out.Prop("HenkanUma", h, r.HenkanUma(h));
}

namespace {
// These words are passed as text arguments to the career members, and each one appears unchanged
// inside the printed Name(args); the array order fixes the output order.
const char* const kSurfaces[] = {"芝", "ダ", "障"};
const char* const kDirections[] = {"直", "右", "左"};
const char* const kGoings[] = {"良", "稍", "重", "不"};
const char* const kWords[] = {"短", "中", "長"};
// Venue codes as two-digit text, 01 to 10.
const char* const kVenues[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};

// Prints groups rows of six cells as Name(g,f), with g from 1 and f from 1 to 6; e.g. 7 groups
// print 42 lines.
template <class R>
void PrintCells(Printer& out, const char* name, const R& r, std::string (R::*cell)(int, int) const, int groups) {
  for (int g = 1; g <= groups; ++g)
    for (int f = 1; f <= 6; ++f) out.Prop(name, g, f, (r.*cell)(g, f));
}

// JvUma and JvSYU both have these members, so the career block prints in the same order for both.
template <class R>
void PrintCommonCareer(const R& r, Printer& out) {
  for (int f = 1; f <= 6; ++f) out.Prop("ChakuSogo", f, r.ChakuSogo(f));
  PrintCells(out, "ChakuBaba", r, &R::ChakuBaba, 7);
  PrintCells(out, "ChakuJotai", r, &R::ChakuJotai, 12);
  for (int i = 1; i <= 4; ++i) out.Prop("Kyakusitu", i, r.Kyakusitu(i));
  out.Prop("KyakusituText", r.KyakusituText());
  out.Prop("Sei_Total", r.Sei_Total());
  out.Prop("Sei_Siba", r.Sei_Siba());
  out.Prop("Sei_Dirt", r.Sei_Dirt());
  out.Prop("Sei_Jump", r.Sei_Jump());
  // For each surface: one Sei_Baba line, three direction lines and four going lines, 8 per surface
  // and 24 in all.
  for (const char* s : kSurfaces) {
    Named(out, "Sei_Baba", s, r.Sei_Baba(s));
    for (const char* d : kDirections)
      Named(out, "Sei_Chok_RL_TURF", std::string(s) + "," + d, r.Sei_Chok_RL_TURF(s, d));
    for (const char* g : kGoings)
      Named(out, "Sei_Baba_Yaya_OmoFuryo", std::string(s) + "," + g, r.Sei_Baba_Yaya_OmoFuryo(s, g));
  }
  out.Prop("Total_ALL", r.Total_ALL());
  out.Prop("Total_Heichi", r.Total_Heichi());
  out.Prop("Total_Jump", r.Total_Jump());
  out.Prop("RuikeiHonsyoHeiti", r.RuikeiHonsyoHeiti());
  out.Prop("RuikeiHonsyoSyogai", r.RuikeiHonsyoSyogai());
  out.Prop("RuikeiSyutokuHeichi", r.RuikeiSyutokuHeichi());
  out.Prop("RuikeiSyutokuSyogai", r.RuikeiSyutokuSyogai());
}
}  // namespace

// Takes a full path and uses no settings, unlike the odds readers.
void DumpJvUma(const std::string& path, Printer& out) {
  JvUma r;
  r.Jv_Open(path);
  out.Bool("File", r.File());
  out.Bool("Legacy", r.Legacy());
  out.Prop("KettoNo", r.KettoNo());
  out.Prop("BirthDateYear", r.BirthDateYear());
  out.Prop("BirthDateMonth", r.BirthDateMonth());
  out.Prop("BirthDateDay", r.BirthDateDay());
  out.Prop("BirthDay", r.BirthDay());
  out.Prop("LuckeyNumber", std::to_string(r.LuckeyNumber()));
  // Pedigree slots 1 to 14 print their registration number and name side by side.
  for (int i = 1; i <= 14; ++i) {
    out.Prop("KettoHansyokuNo", i, r.KettoHansyokuNo(i));
    out.Prop("KettoBamei", i, r.KettoBamei(i));
  }
  out.Prop("Breeder", r.Breeder());
  out.Prop("Sanchi", r.Sanchi());
  PrintCommonCareer(r, out);
  PrintCells(out, "ChakuKyori", r, &JvUma::ChakuKyori, 6);
  for (const char* d : kDirections) Named(out, "Sei_Chok_Right_Left", d, r.Sei_Chok_Right_Left(d));
  for (const char* s : kSurfaces) Named(out, "Sei_Baba_OmoFuryo", s, r.Sei_Baba_OmoFuryo(s));
  for (const char* w : kWords) {
    Named(out, "Sei_Kyori", w, r.Sei_Kyori(w));
    Named(out, "Sei_Kyori_Siba", w, r.Sei_Kyori_Siba(w));
    Named(out, "Sei_Kyori_Dirt", w, r.Sei_Kyori_Dirt(w));
  }
  out.Prop("Sei_T1600", r.Sei_T1600());
  out.Prop("Sei_T2200", r.Sei_T2200());
  out.Prop("Sei_T2201", r.Sei_T2201());
  // Every surface, direction and word combination: 3 × 3 × 3 = 27 Seiseki_Chaku lines.
  for (const char* s : kSurfaces)
    for (const char* d : kDirections)
      for (const char* w : kWords)
        Named(out, "Seiseki_Chaku", std::string(s) + "," + d + "," + w, r.Seiseki_Chaku(s, d, w));
}

// The race context supplies the arguments of the members that depend on the race; SyuDump fills it
// from the options, keeping the CareerContext defaults where one is absent.
void DumpJvSYU(const std::string& path, const CareerContext& race, Printer& out) {
  JvSYU r;
  r.Jv_Open(path);
  out.Bool("File", r.File());
  out.Prop("KettoNo", r.KettoNo());
  PrintCommonCareer(r, out);
  PrintCells(out, "ChakuKyoriSiba", r, &JvSYU::ChakuKyoriSiba, 9);
  PrintCells(out, "ChakuKyoriDirt", r, &JvSYU::ChakuKyoriDirt, 9);
  PrintCells(out, "ChakuJyoSiba", r, &JvSYU::ChakuJyoSiba, 10);
  PrintCells(out, "ChakuJyoDirt", r, &JvSYU::ChakuJyoDirt, 10);
  PrintCells(out, "ChakuJyoJump", r, &JvSYU::ChakuJyoJump, 10);
  out.Prop("Sei_Turf", r.Sei_Turf());
  out.Prop("Sei_T1200", r.Sei_T1200());
  out.Prop("Sei_T1400", r.Sei_T1400());
  out.Prop("Sei_T1600", r.Sei_T1600());
  out.Prop("Sei_T1800", r.Sei_T1800());
  out.Prop("Sei_T2000", r.Sei_T2000());
  out.Prop("Sei_T2200", r.Sei_T2200());
  out.Prop("Sei_T2400", r.Sei_T2400());
  out.Prop("Sei_T2800", r.Sei_T2800());
  out.Prop("Sei_T3000", r.Sei_T3000());
  Named(out, "Sei_Kyori", race.distance, r.Sei_Kyori(race.distance));
  for (int mode = 0; mode <= 1; ++mode) {
    Named(out, "Sei_Kyori_Siba", race.distance + "," + std::to_string(mode), r.Sei_Kyori_Siba(race.distance, mode));
    Named(out, "Sei_Kyori_Dirt", race.distance + "," + std::to_string(mode), r.Sei_Kyori_Dirt(race.distance, mode));
  }
  struct Venue {
    const char* name;
    std::string (JvSYU::*siba)(int) const;
    std::string (JvSYU::*dirt)(int) const;
    std::string (JvSYU::*jump)(int) const;
    std::string (JvSYU::*turf)(int) const;
  };
// Builds one Venue from a token; e.g. HARBROOK_VENUE(TOKYO) gives the name "TOKYO" and the four
// Sei_*_TOKYO members. The macro is undefined right after the table.
#define HARBROOK_VENUE(N) \
  { #N, &JvSYU::Sei_Siba_##N, &JvSYU::Sei_Dirt_##N, &JvSYU::Sei_Jump_##N, &JvSYU::Sei_Turf_##N }
  const Venue venues[] = {HARBROOK_VENUE(SAPPORO), HARBROOK_VENUE(HAKODATE), HARBROOK_VENUE(FUKUSHIMA),
                          HARBROOK_VENUE(NIIGATA), HARBROOK_VENUE(TOKYO),    HARBROOK_VENUE(NAKAYAMA),
                          HARBROOK_VENUE(CHUKYO),  HARBROOK_VENUE(KYOTO),    HARBROOK_VENUE(HANSHIN),
                          HARBROOK_VENUE(KOKURA)};
#undef HARBROOK_VENUE
  for (const Venue& v : venues) {
    for (int mode = 0; mode <= 1; ++mode) {
      out.Prop(std::string("Sei_Siba_") + v.name, mode, (r.*v.siba)(mode));
      out.Prop(std::string("Sei_Dirt_") + v.name, mode, (r.*v.dirt)(mode));
      out.Prop(std::string("Sei_Jump_") + v.name, mode, (r.*v.jump)(mode));
    }
    // The Turf member is printed for mode 0 only, unlike the three members above, which print both
    // modes.
    out.Prop(std::string("Sei_Turf_") + v.name, 0, (r.*v.turf)(0));
  }
  // Four surface words × 10 venue codes × 2 modes = 80 Sei_Jyo lines.
  for (const char* s : {"芝", "ダ", "障", "他"})
    for (const char* code : kVenues)
      for (int mode = 0; mode <= 1; ++mode)
        Named(out, "Sei_Jyo", std::string(s) + "," + code + "," + std::to_string(mode), r.Sei_Jyo(s, code, mode));
  for (int f = 1; f <= 6; ++f) {
    out.Prop("Sei_Turf_Chaku", f, r.Sei_Turf_Chaku(f));
    out.Prop("Sei_Jump_Chaku", f, r.Sei_Jump_Chaku(f));
  }
  // The argument text follows the order in which the arguments are passed to Seiseki_Chaku.
  const std::string args = race.surface + "," + race.venue + "," + race.direction + "," + race.distance;
  Named(out, "Seiseki_Chaku", args, r.Seiseki_Chaku(race.surface, race.venue, race.direction, race.distance));
  Named(out, "Seiseki_Chaku_Track", race.surface + "," + race.venue + "," + race.distance,
        std::to_string(r.Seiseki_Chaku_Track(race.surface, race.venue, race.distance)));
}

namespace {

using OddsDump = void (*)(const Settings&, const std::string&, const std::string&, Printer&);
using AxisDump = void (*)(const Settings&, const std::string&, const std::string&, int, Printer&);

// Adapts a printer without an axis to Dumper, passing FILE as yomi together with --at; it always
// exits 0.
Dumper Odds(OddsDump f) {
  return [f](Context& ctx, const DumpRequest& req, Printer& out) {
    f(ctx.App().settings, req.file, req.at, out);
    return 0;
  };
}

// --axis defaults to "1"; a parsed value outside 1 to 18 writes one error line and returns 2
// without opening the file.
Dumper Axis(AxisDump f, const char* name) {
  return [f, name](Context& ctx, const DumpRequest& req, Printer& out) {
    std::string value = "1";
    req.HasOption("--axis", value);
    const int axis = ParseInt(value);
    if (axis < 1 || axis > kHorses) {
      *ctx.err << "jvtool dump " << name << ": --axis must be 1 to " << kHorses << "\n";
      return 2;
    }
    f(ctx.App().settings, req.file, req.at, axis, out);
    return 0;
  };
}

// vPay has no time argument, so an --at in the request is not used.
int PayDump(Context& ctx, const DumpRequest& req, Printer& out) {
  DumpVPay(ctx.App().settings, req.file, out);
  return 0;
}

int UmaDump(Context&, const DumpRequest& req, Printer& out) {
  DumpJvUma(req.file, out);
  return 0;
}

// Each absent option leaves that CareerContext field at its default, e.g. distance "1600".
int SyuDump(Context&, const DumpRequest& req, Printer& out) {
  CareerContext race;
  req.HasOption("--surface", race.surface);
  req.HasOption("--venue", race.venue);
  req.HasOption("--direction", race.direction);
  req.HasOption("--distance", race.distance);
  DumpJvSYU(req.file, race, out);
  return 0;
}

// Each object registers during static initialisation, under the CLASS name jvtool dump is given.
RegisterDumper m1("vWak", Odds(DumpVWak));
RegisterDumper m2("vUma", Odds(DumpVUma));
RegisterDumper m3("vWide", Odds(DumpVWide));
RegisterDumper m4("vTan", Odds(DumpVTan));
RegisterDumper m5("vFuk", Axis(DumpVFuk, "vFuk"));
RegisterDumper m6("vTan3", Axis(DumpVTan3, "vTan3"));
RegisterDumper m7("vPay", PayDump);
RegisterDumper m8("JvUma", UmaDump);
RegisterDumper m9("JvSYU", SyuDump);

}  // namespace
}  // namespace harbrook::tool
