// The popularity tables: the win/place table with its odds gaps, the rank table and the status
// panels (Ninki_Table), the multi-odds of the marked horses (Multi_Odds, Multi_Uma) and the
// popularity orders of the two- and three-horse bets (Ninki_Ren, Ninki_Ren3).
#include <algorithm>

#include "codes/bytefield.h"
#include "codes/narrow.h"
#include "codes/number.h"
#include "oddsviewer/odds_viewer.h"
#include "oddsviewer/viewer_text.h"

namespace harbrook {

namespace {

// The trimmed text as a whole number; 0 when it is empty or not one.
int Whole(std::string_view text) {
  double v = 0;
  // The cast truncates a fractional reading toward zero.
  return ReadsAsNumber(std::string(text), &v) ? static_cast<int>(v) : 0;
}

}  // namespace

void OddsViewer::Ninki_Table() {
  const RaceReaders& r = *readers_;
  // Without r.wak's file nothing here runs: the grids, the panels and the payout table keep what
  // they showed.
  if (!r.wak.File()) return;
  const int n = raceTosu_;

  // Win/place table.
  Grid& g = MSFlexGrid4[0];
  g.ClearData();
  // One row for each runner plus the header, so row h is horse h.
  g.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    g.SetText(h, 0, std::to_string(h));
    if (u.Found) g.SetColours(h, 0, u.WakFore, u.WakBack);
    g.SetText(h, 1, u.Bamei);
    g.At(h, 1).size = 9;
    BackIf(g, h, 1, RankColour(u.TanNinki));
    g.SetText(h, 5, r.wak.Tan(h));
    g.SetText(h, 6, r.wak.FukL(h));
    g.SetText(h, 7, r.wak.FukH(h));
    // A win popularity of "0" marks the horse as scratched, and its three popularity columns read
    // " 取消" instead.
    if (r.wak.TanNinki(h) == "0") {
      for (int c = 11; c <= 13; ++c) g.SetText(h, c, " 取消");
    } else {
      g.SetText(h, 11, r.wak.TanNinki(h));
      g.SetText(h, 12, r.wak.FukNinki(h));
      g.SetText(h, 13, r.wak.FukNinkiHigh(h));
    }
    for (int c = 11; c <= 13; ++c) BackIf(g, h, c, FinishColour(g.Text(h, c)));
    g.SetText(h, 14, u.Chaku);
    BackIf(g, h, 14, FinishColour(u.Chaku));
  }
  // Odds gaps: the value at each position of an order goes to the row of the horse there.
  for (int p = 1; p <= n; ++p) {
    // Each order gives, at position p, a horse number and a gap value. The gap goes into column 8,
    // 9 or 10 of that horse's row, not of row p, and an unreadable or out-of-range horse number is
    // skipped.
    const std::pair<std::string, std::string> orders[3] = {{r.wak.SrtTanUma(p), r.wak.SrtTanSisu(p)},
                                                           {r.wak.SrtFukLUma(p), r.wak.SrtFukLSisu(p)},
                                                           {r.wak.SrtFukHUma(p), r.wak.SrtFukHSisu(p)}};
    for (int k = 0; k < 3; ++k) {
      const int row = ParseInt(orders[k].first);
      if (row < 1 || row > n) continue;
      g.SetText(row, 8 + k, orders[k].second);
      BackIf(g, row, 8 + k, GapColour(orders[k].second));
    }
  }
  // Gap highlight: a horse beyond the third favourite after which the win odds at least double,
  // and at least one place order doubles too. A missing popularity is never beyond the third.
  for (int h = 1; h <= n; ++h) {
    // GapHundredths reads a gap in hundredths, so 200 means double. For example, a fifth favourite
    // with gaps 2.10, 1.50 and 2.40 gets columns 8 and 10 coloured.
    if (Whole(rows_[static_cast<size_t>(h)].TanNinki) <= 3 || GapHundredths(g.Text(h, 8)) < 200) continue;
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

  // Rank table.
  Grid& rank = MSFlexGrid4[1];
  rank.ClearData();
  rank.SetRows(n + 1);
  RankColumns(rank, 5, 6, 7);
  for (int h = 1; h <= n; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    rank.SetText(h, 0, std::to_string(h));
    if (u.Found) rank.SetColours(h, 0, u.WakFore, u.WakBack);
    rank.SetText(h, 1, u.Chaku);
    BackIf(rank, h, 1, FinishColour(u.Chaku));
    rank.SetText(h, 2, NarrowText(u.Bamei));
    // A popularity of "0" or kTorikeshi gives no rank: columns 3 to 7 all show u.Ijo and lose
    // their background.
    if (u.TanNinki != "0" && u.TanNinki != kTorikeshi) {
      rank.SetText(h, 3, u.TanNinki);
      rank.SetText(h, 4, u.FukNinki);
    } else {
      for (int c = 3; c <= 7; ++c) {
        rank.SetText(h, c, u.Ijo);
        rank.At(h, c).back.reset();
      }
    }
    BackIf(rank, h, 3, RankColour(u.TanNinki));
    BackIf(rank, h, 4, RankColour(u.FukNinki));
  }
  rank.currentRow = rank.currentCol = 0;

  // Status panels.
  const OddsReader* readers[6] = {&r.wak, &r.uma, &r.wide, &r.tan, &r.fuk, &r.tan3};
  static const char* kLabels[6] = {"単複枠　", "馬連　　", "ワイド　", "馬単　　", "３連複　", "３連単　"};
  for (int i = 0; i < 6; ++i) {
    const std::string t = readers[i]->OddsTime();
    // Panels 1 to 6 show each reader's odds time behind its label, with 00:00 shown as 確定. Panel 7
    // takes the race title, and panel 0 is not touched.
    panels_[static_cast<size_t>(i + 1)] = std::string(kLabels[i]) + (t == "00:00" ? "確定" : t);
  }
  panels_[7] = RaceTitle();

  Pay_Table();
}

// ---- multi-odds -----------------------------------------------------------------------------------

void OddsViewer::PairColumns(Grid& g, int row, int a, int b) {
  const RaceReaders& r = *readers_;
  // Writes the popularity pair and the combination first. Odds then go in columns 3 to 7, each
  // with its combination five columns to the right (3→8 … 7→12), and the place popularity goes in
  // 13. A reader whose file is absent leaves its columns as they were.
  g.SetText(row, 1, Ninki_Pair_Text(ParseInt(r.wak.NinkiTan(a)), ParseInt(r.wak.NinkiTan(b))));
  g.SetText(row, 2, Kumi_Pair_Text(a, b));
  if (r.uma.File()) {
    g.SetText(row, 3, r.uma.Odds(a, b));
    g.SetText(row, 8, r.uma.Uma(a, b));
  }
  if (r.wide.File()) {
    g.SetText(row, 4, r.wide.WideL(a, b));
    g.SetText(row, 9, r.wide.Uma(a, b));
  }
  if (r.tan.File()) {
    g.SetText(row, 5, r.tan.Odds(a, b));
    g.SetText(row, 10, r.tan.Uma(a, b));
    // r.tan is read in both orders: (a,b) into column 5 and (b,a) into column 6.
    g.SetText(row, 6, r.tan.Odds(b, a));
    g.SetText(row, 11, r.tan.Uma(b, a));
  }
  if (r.wak.File()) {
    // The bracket odds are looked up by the two horses' Wakjun values, not by their horse numbers.
    const int w1 = r.wak.Wakjun(a), w2 = r.wak.Wakjun(b);
    g.SetText(row, 7, r.wak.Odds(w1, w2));
    g.SetText(row, 12, r.wak.Wak(w1, w2));
  }
  g.SetText(row, 13, Ninki_Pair_Text(ParseInt(r.wak.NinkiFuk(a)), ParseInt(r.wak.NinkiFuk(b))));
}

// Columns 1 to 16 of a three-horse multi-odds row for (A, B, C): the third horse's popularity
// first, the trio, then the six trifecta orders.
void OddsViewer::TripleColumns(Grid& g, int row, int a, int b, int c) {
  const RaceReaders& r = *readers_;
  g.SetText(row, 1,
            Ninki_Trio_Text(ParseInt(r.wak.NinkiTan(c)), ParseInt(r.wak.NinkiTan(a)), ParseInt(r.wak.NinkiTan(b))));
  g.SetText(row, 2, Kumi_Trio_Text(a, b, c));
  if (r.fuk.File()) {
    g.SetText(row, 3, r.fuk.Odds(c, a, b));
    g.SetText(row, 10, r.fuk.Uma(c, a, b));
  }
  TrifectaColumns(g, row, a, b, c, 0);
}

// The trifecta orders ABC, ACB, BAC, BCA, CAB, CBA of a triple from firstOrder (0..5) on, odds in
// columns 4 to 9 and combinations in columns 11 to 16.
void OddsViewer::TrifectaColumns(Grid& g, int row, int a, int b, int c, int firstOrder) {
  const RaceReaders& r = *readers_;
  if (!r.tan3.File()) return;
  // With a=1, b=2, c=3 and firstOrder 1, orders 1 to 5 (1-3-2 through 3-2-1) fill columns 5 to 9
  // and 12 to 16, while columns 4 and 11 keep what the caller wrote.
  const int orders[6][3] = {{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}};
  for (int i = firstOrder; i < 6; ++i) {
    const auto& o = orders[i];
    g.SetText(row, 4 + i, r.tan3.Odds(o[0], o[1], o[2]));
    g.SetText(row, 11 + i, r.tan3.Uma(o[0], o[1], o[2]));
  }
}

void OddsViewer::Multi_Odds(int mode) {
  const RaceReaders& r = *readers_;
  if (!r.wak.File()) return;
  const bool firsts = marks.Count(0) > 0, seconds = marks.Count(1) > 0;
  // Mode 1 runs with any first or second mark; every other mode runs only with a first mark.
  if (mode == 1 ? !(firsts || seconds) : !firsts) return;  // the tables keep what they show
  const int n = raceTosu_;
  Grid& pairs = MSFlexGrid2[0];
  Grid& triples = MSFlexGrid3[0];
  pairs.ClearData();
  triples.ClearData();
  auto marked = [&](int col, int h) { return marks.Marked(col, h); };
  auto addTriple = [&](int a, int b, int c) {
    // Column 0 gets the row count taken before AddRow runs, which, with the header row, numbers
    // the data rows 1, 2, 3 and so on.
    TripleColumns(triples, triples.AddRow({std::to_string(triples.Rows())}), a, b, c);
  };
  for (int a = 1; a <= n; ++a) {
    if (!marked(0, a)) continue;
    // Mode 0 pairs the first-marked horses among themselves, once each (b > a). Other modes pair
    // each first-marked a with every other b, and mode 1 narrows b to second-marked horses.
    for (int b = mode == 0 ? a + 1 : 1; b <= n; ++b) {
      if (b == a || (mode == 0 && !marked(0, b)) || (mode == 1 && !marked(1, b))) continue;
      PairColumns(pairs, pairs.AddRow({std::to_string(pairs.Rows())}), a, b);
      // Triples by mode: mode 0 takes each first-marked c above b when more than two horses are
      // marked, mode 1 each third-marked c other than a and b, and mode 2 each c above b when b is
      // second-marked. Other modes take each c above b. For example, mode 0 with marks on 2, 5 and
      // 7 gives pairs 2-5, 2-7 and 5-7 and the single triple 2-5-7.
      switch (mode) {
        case 0:
          if (marks.Count(0) > 2)
            for (int c = b + 1; c <= n; ++c)
              if (marked(0, c)) addTriple(a, b, c);
          break;
        case 1:
          if (marks.Count(2) > 0)
            for (int c = 1; c <= n; ++c)
              if (marked(2, c) && c != a && c != b) addTriple(a, b, c);
          break;
        case 2:
          if (marked(1, b))
            for (int c = b + 1; c <= n; ++c)
              if (c != a) addTriple(a, b, c);
          break;
        default:
          for (int c = b + 1; c <= n; ++c)
            if (c != a) addTriple(a, b, c);
          break;
      }
    }
  }
  pairs.currentRow = pairs.currentCol = 0;
  triples.currentRow = triples.currentCol = 0;
}

void OddsViewer::Multi_Uma(int horse) {
  const RaceReaders& r = *readers_;
  if (!r.wak.File()) return;
  const int n = raceTosu_;
  // Horse 0 stands for horse 1; any other number outside 1..n leaves the tables as they were.
  const int a = horse == 0 ? 1 : horse;
  if (a < 1 || a > n) return;
  Grid& pairs = MSFlexGrid2[0];
  pairs.ClearData();
  pairs.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    pairs.SetText(h, 0, std::to_string(h));
    pairs.SetColours(h, 0, r.wak.Wkcfont(h), r.wak.WakColor(h));
    // Every horse gets a row, but the axis horse's own row holds only its number and colours.
    if (h != a) PairColumns(pairs, h, a, h);
  }
  Grid& triples = MSFlexGrid3[0];
  triples.ClearData();
  // The triples are the pairs b<c of the n-1 other horses, giving (n-1)(n-2)/2 rows. For example,
  // 10 runners give 36, and two runners or fewer leave only the header.
  triples.SetRows(n >= 2 ? (n - 1) * (n - 2) / 2 + 1 : 1);
  int row = 0;
  for (int b = 1; b <= n; ++b)
    for (int c = b + 1; c <= n; ++c) {
      if (b == a || c == a) continue;
      ++row;
      triples.SetText(row, 0, std::to_string(row));
      TripleColumns(triples, row, a, b, c);
    }
  pairs.currentRow = pairs.currentCol = 0;
  triples.currentRow = triples.currentCol = 0;
}

// ---- popularity orders ------------------------------------------------------------------------------

namespace {

// Sorts the filled data rows (1..filled) on column c and leaves the unfilled rows after them, then
// numbers every data row in column 0.
void SortFilledAndNumber(Grid& g, int filled, int total, int c) {
  // Shrinking to the filled rows keeps the empty ones out of the sort, and growing back puts them
  // after the sorted rows.
  g.SetRows(filled + 1);
  g.SortByColumn(c);
  g.SetRows(total + 1);
  for (int row = 1; row <= total; ++row) g.SetText(row, 0, std::to_string(row));
  g.currentRow = g.currentCol = 0;
}

}  // namespace

void OddsViewer::Ninki_Ren(int kind) {
  const RaceReaders& r = *readers_;
  // Kind 0 reads r.uma and any other kind reads r.tan. Both also need r.wak, and a missing file
  // leaves the table as it was.
  if (!r.wak.File() || (kind == 0 && !r.uma.File()) || (kind != 0 && !r.tan.File())) return;
  const int n = raceTosu_;
  // Kind 0 counts unordered pairs and the others count ordered ones: 10 runners give 45 or 90
  // rows.
  const int total = kind == 0 ? n * (n - 1) / 2 : n * (n - 1);
  Grid& g = MSFlexGrid2[1];
  g.ClearData();
  g.SetRows(total + 1);
  int row = 0;
  const int entries = kind == 0 ? vUma::kEntries : vTan::kEntries;
  // An entry with an empty first horse uses no row. The loop stops once total rows are filled, so
  // any further entries are dropped.
  for (int k = 1; k <= entries && row < total; ++k) {
    const std::string first = kind == 0 ? r.uma.zUma1(k) : r.tan.zUma1(k);
    if (first.empty()) continue;
    const int a = ParseInt(first), b = ParseInt(kind == 0 ? r.uma.zUma2(k) : r.tan.zUma2(k));
    ++row;
    PairColumns(g, row, a, b);
    // The entry's own odds and combination overwrite what PairColumns looked up, in the column the
    // table is then sorted on.
    if (kind == 0) {
      g.SetText(row, 3, r.uma.zOdds(k));
      g.SetText(row, 8, r.uma.zUma(k));
    } else {
      g.SetText(row, 5, r.tan.zOdds(k));
      g.SetText(row, 10, r.tan.zUma(k));
    }
  }
  SortFilledAndNumber(g, row, total, kind == 0 ? 3 : 5);
}

void OddsViewer::Ninki_Ren3(int kind) {
  const RaceReaders& r = *readers_;
  if (!r.wak.File() || (kind == 0 && !r.fuk.File()) || (kind != 0 && !r.tan3.File())) return;
  const int n = raceTosu_;
  // With 10 runners this is 120 rows for kind 0 and 720 otherwise.
  const int total = kind == 0 ? n * (n - 1) * (n - 2) / 6 : n * (n - 1) * (n - 2);
  Grid& g = MSFlexGrid3[1];
  g.ClearData();
  g.SetRows(total + 1);
  int row = 0;
  const int entries = kind == 0 ? vFuk::kEntries : vTan3::kEntries;
  for (int k = 1; k <= entries && row < total; ++k) {
    const std::string first = kind == 0 ? r.fuk.zUma1(k) : r.tan3.zUma1(k);
    if (first.empty()) continue;
    const int a = ParseInt(first);
    const int b = ParseInt(kind == 0 ? r.fuk.zUma2(k) : r.tan3.zUma2(k));
    const int c = ParseInt(kind == 0 ? r.fuk.zUma3(k) : r.tan3.zUma3(k));
    ++row;
    g.SetText(row, 1,
              Ninki_Trio_Text(ParseInt(r.wak.NinkiTan(a)), ParseInt(r.wak.NinkiTan(b)), ParseInt(r.wak.NinkiTan(c))));
    g.SetText(row, 2, Kumi_Trio_Text(a, b, c));
    if (kind == 0) {
      g.SetText(row, 3, r.fuk.zOdds(k));
      g.SetText(row, 10, r.fuk.zUma(k));
      TrifectaColumns(g, row, a, b, c, 0);
    } else {
      if (r.fuk.File()) {
        g.SetText(row, 3, r.fuk.Odds(a, b, c));
        g.SetText(row, 10, r.fuk.Uma(a, b, c));
      }
      g.SetText(row, 4, r.tan3.zOdds(k));
      g.SetText(row, 11, r.tan3.zUma(k));
      // Starting at order 1 keeps the entry's own a-b-c odds in column 4; kind 0 fills all six
      // orders.
      TrifectaColumns(g, row, a, b, c, 1);
    }
  }
  // The sort is on the column that holds the entry's own odds: 3 for kind 0, 4 otherwise.
  SortFilledAndNumber(g, row, total, kind == 0 ? 3 : 4);
}

}  // namespace harbrook
