/*
 * Builds the left pane's three grids of WinPlaceTables from the LoadedRace it references. They are
 * built lazily: Find with build set runs Build once, and only Clear lets it run again; the mark
 * methods go through Find, so they always work on a built table. Build fills the runners alone
 * when the race has no win odds, else the win/place, rank and payout grids. Back colours come from
 * viewer_text's functions through BackIf, which leaves a cell as it is when the text gives no
 * colour.
 */
#include "oddsviewer/win_place.h"

#include "codes/bytefield.h"
#include "codes/narrow.h"
#include "codes/number.h"
#include "oddsviewer/table_cells.h"
#include "oddsviewer/viewer_text.h"

namespace harbrook {

namespace {

constexpr Align L = Align::Left, C = Align::Centre, R = Align::Right;

// The trimmed text as a whole number; 0 when it is empty or not one.
int Whole(std::string_view text) {
  double v = 0;
  // Fractions are cut toward zero: "3.7" gives 3.
  return ReadsAsNumber(std::string(text), &v) ? static_cast<int>(v) : 0;
}

}  // namespace

WinPlaceTables::WinPlaceTables(const LoadedRace& race) : race_(race) {
  // Columns: 0 horse, 1 name, 2 to 4 marks, 5 to 7 odds, 8 to 10 odds gaps in the win, low-place
  // and high-place orders, 11 to 13 popularities, 14 finish.
  SetLayout(winPlace_, {{"馬", 350, C},
                        {"馬名", 1500, L},
                        {"1着", 400, C},
                        {"2着", 400, C},
                        {"3着", 400, C},
                        {"単勝", 700, R},
                        {"複Ｌ", 600, R},
                        {"複Ｈ", 600, R},
                        {"単勝", 700, R},
                        {"複Ｌ", 700, R},
                        {"複Ｈ", 700, R},
                        {"単勝", 500, C},
                        {"複L", 500, C},
                        {"複H", 500, C},
                        {"着順", 500, C}});
  winPlace_.fixedCols = 1;
  winPlace_.resizableCols = true;
  SetLayout(ranks_, {{"馬", 350, C},
                     {"着", 350, C},
                     {"馬名", 1400, L},
                     {"単勝", 480, C},
                     {"複勝", 480, C},
                     {"馬連", 480, C},
                     {"ﾜｲﾄﾞ", 480, C},
                     {"馬単", 480, C}});
  SetLayout(payouts_, {{"式別", 800, C}, {"組番", 1000, C}, {"人気", 500, C}, {"払戻金", 1000, R}});
}

Grid* WinPlaceTables::Find(ViewerGrid grid, bool build) {
  Grid* g = grid == ViewerGrid::WinPlace  ? &winPlace_
            : grid == ViewerGrid::Ranks   ? &ranks_
            : grid == ViewerGrid::Payouts ? &payouts_
                                          : nullptr;
  // Any other grid gives null and starts no build; built_ is set before Build runs, so an unloaded
  // race leaves the grids empty until Clear.
  if (g && build && !built_) {
    built_ = true;
    Build();
  }
  return g;
}

void WinPlaceTables::Clear() {
  for (Grid* g : {&winPlace_, &ranks_, &payouts_}) {
    g->ClearData();
    g->currentRow = g->currentCol = 0;
  }
  // The next Find with build set rebuilds from the race as it then stands.
  built_ = false;
}

void WinPlaceTables::Build() {
  if (!race_.Loaded()) return;
  if (!race_.HasWinOdds()) {
    BuildRunners();
    return;
  }
  BuildWinPlace();
  BuildRanks();
  BuildPayouts();
}

int WinPlaceTables::HorseNumberOnRow(int row) {
  const Grid& g = *Find(ViewerGrid::WinPlace, true);
  if (row < 1 || row >= g.Rows()) return -1;
  // The number is read from column 0, so it holds after the rows are sorted; row 0 is the header.
  return ParseInt(g.Text(row, 0));
}

void WinPlaceTables::ShowMark(int col, int horse, bool on) {
  static const char* kMarks[3] = {"◎", "○", "△"};
  if (col < 0 || col > 2) return;
  Grid& g = *Find(ViewerGrid::WinPlace, true);
  for (int row = 1; row < g.Rows(); ++row)
    if (ParseInt(g.Text(row, 0)) == horse) g.SetText(row, kFirstMarkCol + col, on ? kMarks[col] : "");
}

void WinPlaceTables::ClearMarkCells() {
  Grid& g = *Find(ViewerGrid::WinPlace, true);
  for (int row = 1; row < g.Rows(); ++row)
    for (int c = kFirstMarkCol; c <= kLastMarkCol; ++c) g.SetText(row, c, "");
}

void WinPlaceTables::BuildWinPlace() {
  const RaceReaders& r = race_.Readers();
  const int n = race_.Runners();
  Grid& g = winPlace_;
  g.ClearData();
  g.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    HorseCell(g, h, 0, u, std::to_string(h));
    g.SetText(h, 1, u.Bamei);
    g.At(h, 1).size = 9;
    BackIf(g, h, 1, RankColour(u.TanNinki));
    g.SetText(h, 5, r.wak.Tan(h));
    g.SetText(h, 6, r.wak.FukL(h));
    g.SetText(h, 7, r.wak.FukH(h));
    // A win popularity of "0" fills all three popularity cells with " 取消", which FinishColour then
    // leaves uncoloured.
    if (r.wak.TanNinki(h) == "0") {
      for (int c = 11; c <= 13; ++c) g.SetText(h, c, " 取消");
    } else {
      g.SetText(h, 11, r.wak.TanNinki(h));
      g.SetText(h, 12, r.wak.FukNinki(h));
      g.SetText(h, 13, r.wak.FukNinkiHigh(h));
    }
    // Popularities 1 to 3 take the finishing-position colours.
    for (int c = 11; c <= 13; ++c) BackIf(g, h, c, FinishColour(g.Text(h, c)));
    g.SetText(h, 14, u.Chaku);
    BackIf(g, h, 14, FinishColour(u.Chaku));
  }
  // Odds gaps: the value at each position of an order goes to the row of the horse there.
  for (int p = 1; p <= n; ++p) {
    // Position p of each order names a horse number and its gap value; the value goes to column 8
    // + k of that horse's row: win order position 1 naming "07" with "2.10" puts "2.10" on row 7,
    // column 8, green.
    const std::pair<std::string, std::string> orders[3] = {{r.wak.SrtTanUma(p), r.wak.SrtTanSisu(p)},
                                                           {r.wak.SrtFukLUma(p), r.wak.SrtFukLSisu(p)},
                                                           {r.wak.SrtFukHUma(p), r.wak.SrtFukHSisu(p)}};
    for (int k = 0; k < 3; ++k) {
      const int row = ParseInt(orders[k].first);
      // A horse number outside 1 to the runners is skipped, so its gap cell stays empty.
      if (row < 1 || row > n) continue;
      g.SetText(row, 8 + k, orders[k].second);
      BackIf(g, row, 8 + k, GapColour(orders[k].second));
    }
  }
  // Gap highlight: a horse beyond the third favourite after which the win odds at least double,
  // and at least one place order doubles too. A missing popularity is never beyond the third.
  for (int h = 1; h <= n; ++h) {
    // Example: popularity "5" and a win gap of "2.10" (210) pass; with low-place "1.80" and
    // high-place "2.50" only the high branch runs and columns 8 and 10 turn red, over the gap
    // colours.
    if (Whole(race_.Row(h).TanNinki) <= 3 || GapHundredths(g.Text(h, 8)) < 200) continue;
    const bool low = GapHundredths(g.Text(h, 9)) >= 200, high = GapHundredths(g.Text(h, 10)) >= 200;
    if (low) {
      g.SetBack(h, 8, kLightRed);
      g.SetBack(h, 9, kLightRed);
      if (high) g.SetBack(h, 10, kLightRed);
    } else if (high) {
      g.SetBack(h, 8, kLightRed);
      g.SetBack(h, 10, kLightRed);
    }
  }
  g.currentRow = g.currentCol = 0;
}

void WinPlaceTables::BuildRunners() {
  const int n = race_.Runners();
  Grid& g = winPlace_;
  g.ClearData();
  g.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    HorseCell(g, h, 0, u, std::to_string(h));
    g.SetText(h, 1, u.Bamei);
    g.At(h, 1).size = 9;
  }
  g.currentRow = g.currentCol = 0;
}

void WinPlaceTables::BuildRanks() {
  const int n = race_.Runners();
  Grid& g = ranks_;
  g.ClearData();
  g.SetRows(n + 1);
  // The rank columns are filled before the horse loop, so the branch below can overwrite columns 5
  // to 7 for a horse with no popularity.
  RankColumns(g, race_, 5, 6, 7);
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    HorseCell(g, h, 0, u, std::to_string(h));
    g.SetText(h, 1, u.Chaku);
    BackIf(g, h, 1, FinishColour(u.Chaku));
    g.SetText(h, 2, NarrowText(u.Bamei));
    // A popularity of "0" or "ﾄﾘｹｼ" shows the Ijo text in columns 3 to 7 without a colour; the
    // RankColour calls after it give none for those texts.
    if (u.TanNinki != "0" && u.TanNinki != kTorikeshi) {
      g.SetText(h, 3, u.TanNinki);
      g.SetText(h, 4, u.FukNinki);
    } else {
      for (int c = 3; c <= 7; ++c) {
        g.SetText(h, c, u.Ijo);
        g.At(h, c).back.reset();
      }
    }
    BackIf(g, h, 3, RankColour(u.TanNinki));
    BackIf(g, h, 4, RankColour(u.FukNinki));
  }
  g.currentRow = g.currentCol = 0;
}

void WinPlaceTables::BuildPayouts() {
  const RaceReaders& r = race_.Readers();
  Grid& g = payouts_;
  g.ClearData();
  // With no payout file the grid keeps only its header.
  if (r.pay.File()) {
    using Field = std::string (vPay::*)(int) const;
    struct Bet {
      const char* name;
      Field combination, ninki, pay;
      Rgb colour;
    };
    // Entry b must sit at the index vPay::kEntries gives its number of entries for, from win to
    // trifecta.
    static const Bet kBets[8] = {
        {"単勝", &vPay::Tan, &vPay::TanNinki, &vPay::TanPay, 0xFFC0C0},
        {"複勝", &vPay::Fuk, &vPay::FukNinki, &vPay::FukPay, 0xC0FFFF},
        {"枠連", &vPay::Wak, &vPay::WakNinki, &vPay::WakPay, 0xFFFFC0},
        {"馬連", &vPay::Uma, &vPay::UmaNinki, &vPay::UmaPay, 0xC0FFC0},
        {"ワイド", &vPay::Wide, &vPay::WideNinki, &vPay::WidePay, 0xE0E0E0},
        {"馬単", &vPay::Tan2, &vPay::Tan2Ninki, &vPay::Tan2Pay, 0xC0FFC0},
        {"３連複", &vPay::Fuk3, &vPay::Fuk3Ninki, &vPay::Fuk3Pay, 0xC0FFFF},
        {"３連単", &vPay::Tan3, &vPay::Tan3Ninki, &vPay::Tan3Pay, 0xC0FFC0},
    };
    for (int b = 0; b < 8; ++b) {
      const Bet& bet = kBets[b];
      for (int i = 1; i <= vPay::kEntries[b]; ++i) {
        const std::string combination = (r.pay.*bet.combination)(i);
        // Empty combinations are the unused entries and get no row.
        if (combination.empty()) continue;
        // The payout is read as a number and shown with thousands separators; a payout of 0 shows
        // empty.
        const long long pay = static_cast<long long>(ParseNumber((r.pay.*bet.pay)(i)));
        const int row = g.AddRow({bet.name, combination, (r.pay.*bet.ninki)(i), ThousandsText(pay)});
        g.At(row, 0).size = 9;
        g.SetBack(row, 0, bet.colour);
      }
    }
    // Each horse up to kMaxRunners marked "1" for a refund gets a row of its bracket, from the
    // race card, and number: "3枠 5番".
    for (int h = 1; h <= kMaxRunners; ++h) {
      if (r.pay.HenkanUma(h) != "1") continue;
      const int row = g.AddRow({"返還", std::to_string(r.den.Wakjun(h)) + "枠 " + std::to_string(h) + "番"});
      g.At(row, 0).size = 9;
    }
  }
  g.currentRow = g.currentCol = 0;
}

}  // namespace harbrook
