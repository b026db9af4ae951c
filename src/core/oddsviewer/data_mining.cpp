/*
 * Builds the viewer's data-mining grids and the silks grid from the HorseRow values LoadedRace has
 * already read. Each family builds lazily: the first Find with build set fills its grids once, and
 * Clear empties them so the next Find builds again. DataMiningTables fills both of its grids in
 * one Build, so asking for either tab fills the other as well.
 */
#include "oddsviewer/data_mining.h"

#include <cstdio>

#include "codes/narrow.h"
#include "codes/number.h"
#include "oddsviewer/table_cells.h"
#include "oddsviewer/viewer_text.h"

namespace harbrook {

namespace {
constexpr Align L = Align::Left, C = Align::Centre, R = Align::Right;
}  // namespace

// ---- data mining ----------------------------------------------------------------------------------

DataMiningTables::DataMiningTables(const LoadedRace& race) : race_(race) {
  SetLayout(forecasts_, {{"馬", 360, C},
                         {"馬名", 1300, L},
                         {"ＤＭ", 500, C},
                         {"タイム", 900, C},
                         {"誤差＋", 700, C},
                         {"誤差－", 700, C}});
  // Seven fixed columns, then fifteen bands labelled 0.2～ to 3.0～ in steps of 0.2 (i·0.2 printed
  // with one decimal), then Over, for 23 columns in all.
  std::vector<ColumnSpec> times = {{"No", 400, C},   {"馬名", 1800, L}, {"秒差", 600, R}, {"ＤＭ", 470, C},
                                   {"人気", 470, C}, {"着順", 470, C},  {"G", 700, C}};
  for (int i = 1; i <= 15; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f～", i * 0.2);
    times.push_back({buf, 700, C});
  }
  times.push_back({"Over", 700, C});
  SetLayout(times_, times);
  // Only the header cells from column 6 on are left-aligned.
  for (int c = 6; c < times_.Cols(); ++c) times_.At(0, c).align = Align::Left;
}

Grid* DataMiningTables::Find(ViewerGrid grid, bool build) {
  Grid* g = grid == ViewerGrid::DataMining ? &forecasts_ : grid == ViewerGrid::DataMiningTimes ? &times_ : nullptr;
  if (g && build && !built_) {
    built_ = true;
    Build();
  }
  return g;
}

void DataMiningTables::Clear() {
  // A race without forecasts must not keep the previous race's horses in these tables.
  forecasts_.ClearData();
  times_.ClearData();
  // Build rewrites the column-6 header and the background for each race, so Clear restores both.
  times_.SetText(0, 6, "G");
  times_.background = kWhite;
  built_ = false;
}

void DataMiningTables::Build() {
  if (!race_.Loaded()) return;
  const RaceReaders& r = race_.Readers();
  // A race with results shows these tables even when no data-mining file is stored.
  const bool results = r.den.DataKubunSei();
  if (!r.dmt.File() && !results) return;
  const int n = race_.Runners();

  Grid& g9 = forecasts_;
  g9.ClearData();
  g9.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    HorseCell(g9, h, 0, u, std::to_string(h));
    g9.SetText(h, 1, NarrowText(u.Bamei));
    g9.SetText(h, 2, u.DataMiningRank);
    g9.SetText(h, 3, u.DataMiningTime);
    g9.SetText(h, 4, u.DataMiningGosaP);
    g9.SetText(h, 5, u.DataMiningGosaM);
    // With results, a finished horse's columns 1 to 5 take its finishing-position colour; before
    // results, columns 1 to 4 take the forecast rank's colour.
    if (results) {
      if (!u.Chaku.empty())
        for (int c = 1; c <= 5; ++c) BackIf(g9, h, c, RankColour(u.Chaku));
    } else {
      for (int c = 1; c <= 4; ++c) BackIf(g9, h, c, FinishColour(u.DataMiningRank));
    }
  }
  g9.currentRow = g9.currentCol = 0;

  Grid& g = times_;
  g.ClearData();
  // With results the header reads 確定Ｇ; otherwise it reads Ｇ followed by the data-mining file's
  // data kind text.
  g.SetText(0, 6, results ? "確定Ｇ" : "Ｇ" + r.dmt.DataKubunTEXT());
  const std::string surface = r.den.TrackRyaku();
  // The background follows the track's abbreviation; any other surface stays white.
  g.background = surface == "芝"   ? Rgb{0xC0FFC0}
                 : surface == "ダ" ? Rgb{0xF0F0F0}  // the system's button face
                 : surface == "サ" ? Rgb{0xFFC080}
                 : surface == "障" ? Rgb{0x80FF80}
                                   : kWhite;
  g.SetRows(n + 1);
  // The forecast value of the horse ranked 1, which LoadedRace keeps while reading the rows.
  const std::string& top = race_.DMTopValue();
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    HorseCell(g, h, 0, u, std::to_string(h));
    g.SetText(h, 1, u.Bamei);
    g.At(h, 1).size = 9;
    g.SetBack(h, 1, kWhite);
    g.SetText(h, 3, u.DataMiningRank);
    g.SetText(h, 4, u.TanNinki);
    g.SetText(h, 5, u.Chaku);
    const Rgb dmColour = FinishColour(u.DataMiningRank).value_or(kWhite);
    g.SetBack(h, 2, dmColour);
    g.SetBack(h, 3, dmColour);
    g.SetBack(h, 4, FinishColour(u.TanNinki).value_or(kWhite));
    g.SetBack(h, 5, FinishColour(u.Chaku).value_or(kWhite));
    // Without a top value or a forecast time, the row keeps only its name, rank, popularity and
    // position.
    if (top.empty() || u.DataMiningTime.empty()) continue;
    // Forecast values are in hundredths of a second, so is their difference.
    const double d = RoundHundredths(ParseNumber(u.DataMiningValue) - ParseNumber(top));
    // The top-ranked horse shows a difference of 0, since it is measured against itself.
    g.SetText(h, 2, HundredthsText(d));
    const int c = DmBandColumn(d);
    // The mark goes in the band column for the difference. It is the owner's silks when stored;
    // otherwise it is arrows by forecast rank: three for 1st, two for 2nd and one for any other.
    if (!u.Silks.empty())
      g.At(h, c).picture = u.Silks;
    else
      g.SetText(h, c, u.DataMiningRank == "1" ? "＜＜＜" : u.DataMiningRank == "2" ? "＜＜" : "＜");
  }
  g.currentRow = g.currentCol = 0;
}

// ---- silks ----------------------------------------------------------------------------------------

SilksTable::SilksTable(const LoadedRace& race) : race_(race) {
  SetLayout(silks_, {{"馬", 400, C}, {"馬名", 2000, L}, {"服", 800, C}, {"馬主", 2000, L}});
}

Grid* SilksTable::Find(ViewerGrid grid, bool build) {
  if (grid != ViewerGrid::Silks) return nullptr;
  if (build && !built_) {
    built_ = true;
    Build();
  }
  return &silks_;
}

void SilksTable::Clear() {
  silks_.ClearData();
  built_ = false;
}

void SilksTable::Build() {
  if (!race_.Loaded()) return;
  Grid& g = silks_;
  const int n = race_.Runners();
  g.ClearData();
  g.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    // Taller rows hold the two-line name cell and the silks picture.
    g.SetRowHeight(h, 600);
    HorseCell(g, h, 0, u, std::to_string(h));
    // A horse whose runner record did not load shows only its number.
    if (!u.Found) continue;
    g.SetText(h, 1, u.Bamei + "\n" + u.Sex + std::to_string(u.Age) + " " + u.Keiro);
    g.At(h, 1).size = 9;
    g.At(h, 2).picture = u.Silks;
    g.SetText(h, 3, u.Banusi);
    g.At(h, 3).size = 9;
  }
  g.currentRow = g.currentCol = 0;
}

}  // namespace harbrook
