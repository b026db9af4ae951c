/*
 * Ranks the loaded race's horses by a prize index and fills two grids from that ranking.
 * PrizeIndex reads each horse's master record. Build computes every index, sorts the horses by
 * rank with popularity as tie-break, keeps the result in order_ and fills the ranking grid.
 * BuildPairs then fills the pairs grid from order_ and the payout record. Both grids and order_
 * are made together on the first Find with build set, or the first Order call, and stay until
 * Clear resets built_.
 */
#include "oddsviewer/prize_tables.h"

#include <cmath>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "oddsviewer/table_cells.h"
#include "oddsviewer/viewer_text.h"
#include "readers/horse.h"
#include "tables/sort.h"

namespace harbrook {

namespace {

constexpr Align L = Align::Left, C = Align::Centre, R = Align::Right;

// Prize money per start per year of age, from the horse master; 0 when there is none.
double PrizeIndex(const LoadedRace& race, int h) {
  const HorseRow& u = race.Row(h);
  const StorePlace file = race.Paths().HorseFile(u.KettoNo);
  // A horse without a runner record, or without a stored master name, has no index.
  if (!u.Found || file.empty()) return 0;
  JvUma um;
  um.Jv_Open(file.Path());
  // The master read must be the horse's own; a missing file or a different pedigree number gives
  // 0.
  if (!um.File() || um.KettoNo() != u.KettoNo) return 0;
  double prize = 0, starts = 0;
  // For a track abbreviation other than 障 the flat totals are used. When RuikeiSyutokuHeichi
  // exceeds RuikeiHonsyoHeiti it replaces it, and the starts become all starts less jump starts.
  // The 障 branch mirrors this with the jump totals.
  if (race.Readers().den.TrackRyaku() != "障") {
    prize = ParseNumber(um.RuikeiHonsyoHeiti());
    starts = ParseNumber(um.Total_Heichi());
    if (ParseNumber(um.RuikeiSyutokuHeichi()) > prize) {
      prize = ParseNumber(um.RuikeiSyutokuHeichi());
      starts = ParseNumber(um.Total_ALL()) - ParseNumber(um.Total_Jump());
    }
  } else {
    prize = ParseNumber(um.RuikeiHonsyoSyogai());
    starts = ParseNumber(um.Total_Jump());
    if (ParseNumber(um.RuikeiSyutokuSyogai()) > prize) {
      prize = ParseNumber(um.RuikeiSyutokuSyogai());
      starts = ParseNumber(um.Total_ALL()) - ParseNumber(um.Total_Heichi());
    }
  }
  // Both totals are rounded to whole numbers first. For example, 2500 over 6 starts at age 4 gives
  // 2500/6/4 = 104.1666…, kept as 104.17. A zero prize, start count or age gives 0.
  const long long p = std::llround(prize), s = std::llround(starts);
  if (p > 0 && s > 0 && u.Age > 0) return RoundHundredths(static_cast<double>(p) / static_cast<double>(s) / u.Age);
  return 0;
}

}  // namespace

PrizeTables::PrizeTables(const LoadedRace& race) : race_(race) {
  SetLayout(ranking_, {{"No", 400, C}, {"馬名", 2000, L}, {"賞金", 840, R}, {"印", 500, C}, {"着順", 500, C}});
  SetLayout(pairs_, {{"No", 400, C},
                     {"◎", 500, C},
                     {"○", 500, C},
                     {"馬連", 900, C},
                     {"ワイド", 900, R},
                     {"馬単", 1000, R},
                     {"馬単", 1000, R},
                     {"枠連", 800, R},
                     {"◎", 500, C},
                     {"○", 500, C}});
}

Grid* PrizeTables::Find(ViewerGrid grid, bool build) {
  // Only the two prize grids belong here, and both are built together, so asking for either one
  // fills both.
  Grid* g = grid == ViewerGrid::PrizeRanking ? &ranking_ : grid == ViewerGrid::PrizePairs ? &pairs_ : nullptr;
  if (g && build && !built_) Build();
  return g;
}

void PrizeTables::Clear() {
  ranking_.ClearData();
  pairs_.ClearData();
  order_.clear();
  built_ = false;
}

const std::vector<int>& PrizeTables::Order() {
  if (!built_) Build();
  return order_;
}

void PrizeTables::Build() {
  // Marked built before the load check, so an unloaded race is not retried on every call until
  // Clear.
  built_ = true;
  if (!race_.Loaded()) return;
  const int n = race_.Runners();
  // Indexed by horse number; slot 0 stays unused.
  std::vector<double> index(static_cast<size_t>(n) + 1, 0);
  for (int h = 1; h <= n; ++h) index[static_cast<size_t>(h)] = PrizeIndex(race_, h);

  // Items: 1 horse, 2 bracket, 3 padded name, 4 rank key, 5 prize index text.
  SortTable table(static_cast<size_t>(n) + 1);
  int withPrize = 0;
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    const double p = index[static_cast<size_t>(h)];
    // A horse without an index ranks last (n). Otherwise its rank is 1 plus the number of horses
    // with a strictly larger positive index, so equal indexes share a rank.
    int rank = n;
    if (p > 0) {
      rank = 1;
      for (int g = 1; g <= n; ++g) {
        const double q = index[static_cast<size_t>(g)];
        if (g != h && q > p && q > 0) ++rank;
      }
      ++withPrize;
    }
    SortValue key;
    // Scratched horses keep the scratch text as key. Otherwise popularity breaks ties: rank 2 at
    // popularity 5 becomes 205, ahead of 207 and behind any rank-1 key such as 112.
    if (TrimBlanks(u.Tan) == kTorikeshi) {
      key = kTorikeshi;
    } else if (const int ninki = ParseInt(u.TanNinki); ninki != 0) {
      key = static_cast<double>(rank * 100 + ninki);
    } else {
      key = static_cast<double>(rank);
    }
    table[static_cast<size_t>(h)] = {
        SortValue(), static_cast<double>(h), static_cast<double>(u.Wak), FixLeft(u.Bamei, 20), key, OneDecimalText(p)};
  }
  // After Sort_Min, row f of the table holds the horse at prediction position f. order_ lists
  // those horses, and position maps each horse back to f.
  Sort().Sort_Min(table, static_cast<int16_t>(n), 4, 5);
  order_.clear();
  std::vector<int> position(static_cast<size_t>(n) + 1, 0);
  for (int f = 1; f <= n; ++f) {
    const int h = static_cast<int>(std::get<double>(table[static_cast<size_t>(f)][1]));
    order_.push_back(h);
    position[static_cast<size_t>(h)] = f;
  }

  // Positions 1 to 4 show the marks and later positions show their number. Only horses with a
  // positive index get a value and a mark.
  static const char* kMarks[5] = {"　", "◎", "○", "▲", "△"};
  Grid& g = ranking_;
  g.ClearData();
  g.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    const double p = index[static_cast<size_t>(h)];
    HorseCell(g, h, 0, u, std::to_string(h));
    g.SetText(h, 1, FixLeft(u.Bamei, 20));
    g.At(h, 1).size = 9;
    // Finishes 1 to 3 colour the name cell.
    if (auto c = FinishColour(u.Chaku)) g.SetBack(h, 1, *c);
    if (p > 0) {
      g.SetText(h, 2, OneDecimalText(p));
      const int f = position[static_cast<size_t>(h)];
      g.SetText(h, 3, f < 5 ? kMarks[f] : std::to_string(f));
    }
    g.SetText(h, 4, u.Chaku);
  }
  g.currentRow = g.currentCol = 0;
  // withPrize counts the horses with a positive index and decides which pairs BuildPairs makes.
  BuildPairs(withPrize);
}

void PrizeTables::BuildPairs(int k) {
  const RaceReaders& r = race_.Readers();
  OddsTexts& texts = race_.Texts();
  Grid& g = pairs_;
  g.ClearData();
  std::vector<std::pair<int, int>> pairs;
  // With at least four indexed horses, these are the six pairs of positions 1 to 4: (1,2) (1,3)
  // (1,4) (2,3) (2,4) (3,4).
  if (k >= 4)
    for (int p = 1; p <= 3; ++p)
      for (int q = 2; q <= 4; ++q)
        if (p < q) pairs.emplace_back(p, q);
  // Positions 1 and 2 are then paired with a band further down that depends on the count. For
  // example, 10 indexed horses pair them with positions 5 to 8, adding eight rows. Counts below 5
  // or above 18 leave to at -1 and add none.
  int from = 0, to = -1;
  if (k >= 5 && k <= 7)
    from = 3, to = 5;
  else if (k >= 8 && k <= 12)
    from = 5, to = 8;
  else if (k >= 13 && k <= 18)
    from = 7, to = 10;
  for (int p = 1; p <= 2 && to > 0; ++p)
    for (int q = from; q <= to; ++q) pairs.emplace_back(p, q);

  // Numbers read from the payout record's Fuk(1) to Fuk(3), parsed from empty text when there is
  // no payout file.
  const int f1 = ParseInt(r.pay.File() ? r.pay.Fuk(1) : ""), f2 = ParseInt(r.pay.File() ? r.pay.Fuk(2) : ""),
            f3 = ParseInt(r.pay.File() ? r.pay.Fuk(3) : "");
  // True when {a,b} equals {x,y} in either order; a zero on either side never matches.
  auto same = [](int a, int b, int x, int y) { return x != 0 && y != 0 && ((a == x && b == y) || (a == y && b == x)); };
  for (const auto& [p, q] : pairs) {
    // Skips pairs whose positions lie past the ranked horses.
    if (p > static_cast<int>(order_.size()) || q > static_cast<int>(order_.size())) continue;
    const int a = order_[static_cast<size_t>(p - 1)], b = order_[static_cast<size_t>(q - 1)];
    const int wa = race_.Row(a).Wak, wb = race_.Row(b).Wak;
    // Column 0 numbers the rows from 1, counted before the row is added. An odds cell stays empty
    // when its odds file is missing, and the exacta is shown both ways round.
    const int row = g.AddRow({std::to_string(g.Rows()), std::to_string(a), std::to_string(b),
                              r.uma.File() ? texts.Quinella(a, b).odds : "", r.wide.File() ? texts.Wide(a, b).odds : "",
                              r.tan.File() ? texts.Exacta(a, b).odds : "", r.tan.File() ? texts.Exacta(b, a).odds : "",
                              r.wak.File() ? texts.Bracket(wa, wb).odds : "", std::to_string(wa), std::to_string(wb)});
    // A pair matching the first two payout numbers is marked red in rows 1 to 6 and cyan below. A
    // pair matching another two of the three is marked green in rows 1 to 6 and yellow below.
    const bool early = row <= 6;
    if (same(a, b, f1, f2))
      g.SetBack(row, 0, early ? kLightRed : kLightCyan);
    else if (same(a, b, f1, f3) || same(a, b, f2, f3))
      g.SetBack(row, 0, early ? kLightGreen : kLightYellow);
  }
  g.currentRow = g.currentCol = 0;
}

}  // namespace harbrook
