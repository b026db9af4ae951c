// Race_Show: the race card, the data-mining tables and the silks table of the loaded race, and
// the calls that fill the popularity tables and the matrices.
#include <algorithm>

#include "codes/bytefield.h"
#include "codes/narrow.h"
#include "codes/number.h"
#include "oddsviewer/odds_viewer.h"
#include "oddsviewer/viewer_text.h"

namespace harbrook {

namespace {

// The horse number in its bracket colours (none for a horse whose runner record is missing).
void HorseCell(Grid& g, int r, int c, const UmaRow& u, const std::string& text) {
  // The text is always set; the bracket colours only for a found horse.
  g.SetText(r, c, text);
  if (u.Found) g.SetColours(r, c, u.WakFore, u.WakBack);
}

}  // namespace

void OddsViewer::Race_Show() {
  const RaceReaders& r = *readers_;
  // Nothing is shown without a race card record. The matrices, axis lists and popularity
  // combinations further need the bracket odds file.
  if (!r.den.File()) return;
  Ninki_Table();
  DM_Show();
  Fuku_Show();
  RaceCard();
  if (!r.wak.File()) return;
  Wak_Matrix(ViewIndex[0]);
  for (int k = 1; k <= 3; ++k) Odds_Matrix(ViewIndex[static_cast<size_t>(k)], k, 0);
  AxisLists();
  // The horse number read from the bracket reader's SrtTanUma(1) is passed to matrices 4 and 5.
  const int favourite = ParseInt(r.wak.SrtTanUma(1));
  Odds_Matrix(ViewIndex[4], 4, favourite);
  Odds_Matrix(ViewIndex[5], 5, favourite);
  Ninki_Ren(0);
  Ninki_Ren3(0);
}

void OddsViewer::AxisLists() {
  for (int t = 0; t < 2; ++t) {
    // Two lists, trio then trifecta, each a title entry followed by one entry per horse (two-digit
    // number and name). The selection is reset to the title.
    auto& list = axisLists_[static_cast<size_t>(t)];
    list = {t == 0 ? "３連複" : "３連単"};
    for (int h = 1; h <= raceTosu_; ++h) list.push_back(TwoDigits(h) + " " + rows_[static_cast<size_t>(h)].Bamei);
    axisIndex_[static_cast<size_t>(t)] = 0;
  }
}

void OddsViewer::RankColumns(Grid& g, int rankCol, int wideCol, int tanCol) {
  const RaceReaders& r = *readers_;
  // Each put replaces the text, clears the cell's old colour and colours ranks 1 to 5.
  auto put = [&](int h, int c, const std::string& text) {
    g.SetText(h, c, text);
    // An overwritten rank keeps no colour of the rank it replaced.
    g.At(h, c).back.reset();
    BackIf(g, h, c, RankColour(text));
  };
  for (int h = 1; h <= raceTosu_; ++h) {
    // Without quinella odds in the bracket file, the rank column shows the bracket popularity. The
    // bracket comes from the runner row when it holds 1 to 8, else from Wakjun.
    if (r.wak.File() && !r.wak.UmaOdds()) {
      // Without quinella odds the bracket popularity stands in: the rank of the horse's own bracket.
      const UmaRow& u = rows_[static_cast<size_t>(h)];
      const int bracket = u.Found && u.Wak >= 1 && u.Wak <= 8 ? u.Wak : r.wak.Wakjun(h);
      put(h, rankCol, r.wak.WakNinki(bracket));
    }
    if (r.uma.File()) put(h, rankCol, r.uma.Rank(h));
    if (r.wide.File()) put(h, wideCol, r.wide.Rank(h));
    if (r.tan.File()) put(h, tanCol, r.tan.Rank(h));
  }
}

void OddsViewer::RaceCard() {
  Grid& g = MSFlexGrid1[0];
  g.ClearData();
  g.SetRows(raceTosu_ + 1);
  // Rank columns first, so a horse with an Ijo text can overwrite columns 10 to 12 with 消 below.
  RankColumns(g, 10, 11, 12);
  for (int h = 1; h <= raceTosu_; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    HorseCell(g, h, 0, u, u.Found ? std::to_string(u.Wak) : "");
    g.SetText(h, 1, std::to_string(h));
    g.SetText(h, 2, u.Chaku);
    g.SetText(h, 3, u.Bamei);
    g.At(h, 3).size = 9;
    g.At(h, 4).picture = u.Silks;
    g.SetText(h, 5, u.Tan);
    g.SetText(h, 6, u.FukL);
    g.SetText(h, 7, u.FukH);
    // Popularities only for a horse that has one. Otherwise a nonblank Ijo replaces the odds with
    // its own text and the scratch text, and sets columns 8 to 12 to 消 without colour.
    if (u.TanNinki != "0" && u.TanNinki != kTorikeshi) {
      g.SetText(h, 8, u.TanNinki);
      g.SetText(h, 9, u.FukNinki);
      BackIf(g, h, 8, RankColour(u.TanNinki));
      BackIf(g, h, 9, RankColour(u.FukNinki));
    } else if (!TrimBlanks(u.Ijo).empty()) {
      g.SetText(h, 5, u.Ijo);
      g.SetText(h, 6, kTorikeshi);
      g.SetText(h, 7, kTorikeshi);
      for (int c = 8; c <= 12; ++c) {
        g.SetText(h, c, "消");
        g.At(h, c).back.reset();
      }
    }
    g.SetText(h, 13, u.Batai);
    g.SetText(h, 14, u.Zogen);
    g.SetText(h, 15, u.Kisi);
    g.At(h, 15).size = 9;
    g.SetText(h, 16, u.Minarai);
    g.SetText(h, 17, u.Futan);
    g.SetText(h, 18, u.Chok);
    g.At(h, 18).size = 9;
    if (auto c = FinishColour(u.Chaku))
      for (int col = 1; col <= 3; ++col) g.SetBack(h, col, *c);
  }
  g.currentRow = g.currentCol = 0;
}

void OddsViewer::DM_Show() {
  const RaceReaders& r = *readers_;
  // Results are shown even without a data-mining file. With neither, both grids return before
  // being cleared and keep their previous content.
  const bool results = r.den.DataKubunSei();
  if (!r.dmt.File() && !results) return;

  Grid& g9 = MSFlexGrid9;
  g9.ClearData();
  g9.SetRows(raceTosu_ + 1);
  for (int h = 1; h <= raceTosu_; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    HorseCell(g9, h, 0, u, std::to_string(h));
    g9.SetText(h, 1, NarrowText(u.Bamei));
    g9.SetText(h, 2, u.DataMiningRank);
    g9.SetText(h, 3, u.DataMiningTime);
    g9.SetText(h, 4, u.DataMiningGosaP);
    g9.SetText(h, 5, u.DataMiningGosaM);
    // With results, finishes 1 to 5 colour columns 1 to 5. Before results, forecast ranks 1 to 3
    // colour columns 1 to 4.
    if (results) {
      if (!u.Chaku.empty())
        for (int c = 1; c <= 5; ++c) BackIf(g9, h, c, RankColour(u.Chaku));
    } else {
      for (int c = 1; c <= 4; ++c) BackIf(g9, h, c, FinishColour(u.DataMiningRank));
    }
  }
  g9.currentRow = g9.currentCol = 0;

  Grid& g = MSFlexGrid10;
  g.ClearData();
  // Column 6's header is a fixed text for results; otherwise it is Ｇ plus the data-mining file's
  // DataKubunTEXT.
  g.SetText(0, 6, results ? "確定Ｇ" : "Ｇ" + r.dmt.DataKubunTEXT());
  const std::string surface = r.den.TrackRyaku();
  // Background by the track abbreviation; any other value gets white.
  g.background = surface == "芝"   ? Rgb{0xC0FFC0}
                 : surface == "ダ" ? Rgb{0xF0F0F0}  // the system's button face
                 : surface == "サ" ? Rgb{0xFFC080}
                 : surface == "障" ? Rgb{0x80FF80}
                                   : kWhite;
  g.SetRows(raceTosu_ + 1);
  for (int h = 1; h <= raceTosu_; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    HorseCell(g, h, 0, u, std::to_string(h));
    g.SetText(h, 1, u.Bamei);
    g.At(h, 1).size = 9;
    g.SetBack(h, 1, kWhite);
    g.SetText(h, 3, u.DataMiningRank);
    g.SetText(h, 4, u.TanNinki);
    g.SetText(h, 5, u.Chaku);
    // Forecast rank 1 to 3 colours columns 2 and 3, popularity 1 to 3 colours column 4, and finish
    // 1 to 3 colours column 5; anything else is white.
    const Rgb dmColour = FinishColour(u.DataMiningRank).value_or(kWhite);
    g.SetBack(h, 2, dmColour);
    g.SetBack(h, 3, dmColour);
    g.SetBack(h, 4, FinishColour(u.TanNinki).value_or(kWhite));
    g.SetBack(h, 5, FinishColour(u.Chaku).value_or(kWhite));
    // Without a top value, or without this horse's forecast time, the row gets no difference or
    // band cell.
    if (dmTopValue_.empty() || u.DataMiningTime.empty()) continue;
    // Forecast values are in hundredths of a second, so is their difference.
    const double d = RoundHundredths(ParseNumber(u.DataMiningValue) - ParseNumber(dmTopValue_));
    g.SetText(h, 2, HundredthsText(d));
    // The band column for the difference: 0.23 becomes 23 hundredths, past 20 but within 40, so
    // column 8; 0.03 falls in column 6. The cell shows the silks, or arrows by forecast rank when
    // there is no picture.
    const int c = DmBandColumn(d);
    if (!u.Silks.empty())
      g.At(h, c).picture = u.Silks;
    else
      g.SetText(h, c, u.DataMiningRank == "1" ? "＜＜＜" : u.DataMiningRank == "2" ? "＜＜" : "＜");
  }
  g.currentRow = g.currentCol = 0;
}

void OddsViewer::Fuku_Show() {
  Grid& g = MSFlexGrid8;
  g.ClearData();
  g.SetRows(raceTosu_ + 1);
  for (int h = 1; h <= raceTosu_; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    // Taller rows hold the two-line name cell.
    g.SetRowHeight(h, 600);
    HorseCell(g, h, 0, u, std::to_string(h));
    // A horse without a runner record shows only its number.
    if (!u.Found) continue;
    // Name, then on a second line sex, age and Keiro.
    g.SetText(h, 1, u.Bamei + "\n" + u.Sex + std::to_string(u.Age) + " " + u.Keiro);
    g.At(h, 1).size = 9;
    g.At(h, 2).picture = u.Silks;
    g.SetText(h, 3, u.Banusi);
    g.At(h, 3).size = 9;
  }
  g.currentRow = g.currentCol = 0;
}

}  // namespace harbrook
