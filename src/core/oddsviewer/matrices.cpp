// The odds matrices of the two- and three-horse bets (Wak_Matrix, Odds_Matrix), the payouts table
// (Pay_Table) and the choices that rebuild a matrix: its view and the axis horse.
#include <algorithm>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "oddsviewer/odds_viewer.h"
#include "oddsviewer/viewer_text.h"

namespace harbrook {

namespace {

// Row and column orders of the views 0..6: 'H' horse number, 'W' win popularity, 'O' the bet type's
// own order.
struct MatrixView {
  char rows, cols;
  const char* corner;
};
constexpr MatrixView kViews[7] = {{'H', 'H', "標準"}, {'H', 'W', "U-T"}, {'H', 'O', "U-O"}, {'W', 'O', "O-T"},
                                  {'O', 'W', "T-O"},  {'W', 'W', "T-T"}, {'O', 'O', "O-O"}};

}  // namespace

void OddsViewer::Wak_Matrix(int view) {
  const RaceReaders& r = *readers_;
  Grid& g = MSFlexGrid1[6];
  g.Clear(1, 1);
  if (!r.wak.File()) return;
  view = view == 1 ? 1 : 0;
  g.Clear(9, 9);
  for (int a = 1; a <= 8; ++a) {
    g.Column(a).width = 800;
    g.Column(a).align = Align::Right;
    g.SetText(a, 0, std::to_string(a));
    g.SetColours(a, 0, r.wak.WkRenfont(a), r.wak.WkRenColor(a));
    g.At(a, 0).align = Align::Centre;
    const int c = view == 0 ? a : ParseInt(r.wak.WakNinki(a));
    g.SetText(0, a, c > 0 ? std::to_string(c) : "");
    g.SetColours(0, a, r.wak.WkRenfont(c), r.wak.WkRenColor(c));
    g.At(0, a).align = Align::Centre;
    for (int b = 1; b <= 8; ++b) g.SetText(a, b, r.wak.Odds(b, a));
  }
  g.SetText(0, 0, view == 0 ? "標準" : "人気");
  g.currentRow = g.currentCol = 0;
}

// The horses by position 1..RaceTosu of an order: 'H' horse number, 'W' win popularity, 'O' the
// order of bet type kind (1 to 5). A position the order does not fill holds 0.
std::vector<int> OddsViewer::HorseOrder(int kind, char which) const {
  const RaceReaders& r = *readers_;
  std::vector<int> order(static_cast<size_t>(raceTosu_) + 1, 0);
  for (int i = 1; i <= raceTosu_; ++i) {
    std::string h;
    if (which == 'H') {
      h = std::to_string(i);
    } else if (which == 'W') {
      h = r.wak.SrtTanUma(i);
    } else {
      switch (kind) {
        case 1:
          h = r.uma.RankUma(i);
          break;
        case 2:
          h = r.wide.RankUma(i);
          break;
        case 3:
          h = r.tan.RankUma(i);
          break;
        case 4:
          h = r.fuk.RankUma(i);
          break;
        default:
          h = r.tan3.RankUma(i);
          break;
      }
    }
    const int n = ParseInt(h);
    order[static_cast<size_t>(i)] = n >= 1 && n <= raceTosu_ ? n : 0;
  }
  return order;
}

void OddsViewer::Odds_Matrix(int view, int kind, int axis) {
  if (kind < 1 || kind > 5) return;
  RaceReaders& r = *readers_;
  Grid& g = MSFlexGrid1[static_cast<size_t>(kind)];
  if (!r.wak.File()) {
    g.Clear(1, 1);
    return;
  }
  const OddsReader* readers[6] = {nullptr, &r.uma, &r.wide, &r.tan, &r.fuk, &r.tan3};
  if (!readers[kind]->File()) return;
  if (kind == 4) r.fuk.Odds_Ninki(axis);
  if (kind == 5) r.tan3.Odds_Ninki(axis);
  if (kind >= 4) matrixAxis_[static_cast<size_t>(kind - 4)] = axis;

  const MatrixView& v = kViews[std::clamp(view, 0, 6)];
  const std::vector<int> rows = HorseOrder(kind, v.rows), cols = HorseOrder(kind, v.cols);
  const int n = raceTosu_;
  g.Clear(1, 1);
  g.Clear(n + 1, n + 1);
  auto horseCell = [&](int row, int col, int h) {
    g.SetText(row, col, h > 0 ? std::to_string(h) : "");
    if (h > 0) g.SetColours(row, col, r.wak.Wkcfont(h), r.wak.WakColor(h));
    g.At(row, col).align = Align::Centre;
  };
  for (int i = 1; i <= n; ++i) {
    g.Column(i).width = 1000;
    g.Column(i).align = Align::Right;
    horseCell(i, 0, rows[static_cast<size_t>(i)]);
    horseCell(0, i, cols[static_cast<size_t>(i)]);
  }
  for (int i = 1; i <= n; ++i) {
    const int R = rows[static_cast<size_t>(i)];
    if (R == 0) continue;
    for (int j = 1; j <= n; ++j) {
      const int C = cols[static_cast<size_t>(j)];
      if (C == 0 || R == C) continue;
      switch (kind) {
        case 1:
          g.SetText(i, j, r.uma.Odds(R, C));
          break;
        case 2:
          g.SetText(i, j, r.wide.WideL(R, C));
          break;
        case 3:
          g.SetText(i, j, r.tan.Odds(C, R));
          break;  // the column horse first
        case 4:
          if (R != axis && C != axis) g.SetText(i, j, r.fuk.Odds(axis, C, R));
          break;
        default:
          if (R != axis && C != axis) g.SetText(i, j, r.tan3.Odds(axis, C, R));
          break;
      }
    }
  }
  g.SetText(0, 0, v.corner);
  g.At(0, 0).size = 10;
  g.At(0, 0).align = Align::Centre;
  g.currentRow = g.currentCol = 0;
}

// The axis of a trio or trifecta matrix rebuilt without a chosen horse: the horse chosen in its
// list, else the win favourite.
int OddsViewer::DefaultAxis(int kind) const {
  const int chosen = AxisListIndex(kind);
  if (chosen > 0) return chosen;
  return ParseInt(readers_->wak.SrtTanUma(1));
}

void OddsViewer::ChooseView(int type, int view) {
  if (type < 0 || type > 5) return;
  const int most = type == 0 ? 1 : 6;
  ViewIndex[static_cast<size_t>(type)] = static_cast<int16_t>(std::clamp(view, 0, most));
  if (type == 0)
    Wak_Matrix(ViewIndex[0]);
  else
    Odds_Matrix(ViewIndex[static_cast<size_t>(type)], type, type >= 4 ? DefaultAxis(type) : 0);
}

void OddsViewer::ChooseAxis(int kind, int index) {
  if (kind != 4 && kind != 5) return;
  const int t = kind - 4;
  if (index <= 0 || index >= static_cast<int>(axisLists_[static_cast<size_t>(t)].size())) return;
  axisIndex_[static_cast<size_t>(t)] = index;
  Odds_Matrix(ViewIndex[static_cast<size_t>(kind)], kind, index);
}

void OddsViewer::Pay_Table() {
  const RaceReaders& r = *readers_;
  Grid& g = MSFlexGrid4[2];
  g.ClearData();
  if (r.pay.File()) {
    using Field = std::string (vPay::*)(int) const;
    struct Bet {
      const char* name;
      Field combination, ninki, pay;
      Rgb colour;
    };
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
        if (combination.empty()) continue;
        const long long pay = static_cast<long long>(ParseNumber((r.pay.*bet.pay)(i)));
        const int row = g.AddRow({bet.name, combination, (r.pay.*bet.ninki)(i), ThousandsText(pay)});
        g.At(row, 0).size = 9;
        g.SetBack(row, 0, bet.colour);
      }
    }
    for (int h = 1; h <= kMaxRunners; ++h) {
      if (r.pay.HenkanUma(h) != "1") continue;
      const int row = g.AddRow({"返還", std::to_string(r.den.Wakjun(h)) + "枠 " + std::to_string(h) + "番"});
      g.At(row, 0).size = 9;
    }
  }
  g.currentRow = g.currentCol = 0;
}

}  // namespace harbrook
