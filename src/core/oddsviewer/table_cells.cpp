#include "oddsviewer/table_cells.h"

#include "oddsviewer/viewer_text.h"

namespace harbrook {

void SetLayout(Grid& grid, const std::vector<ColumnSpec>& columns) {
  grid.Clear(1, static_cast<int>(columns.size()));
  grid.SetHeader(columns);
}

void HorseCell(Grid& g, int r, int c, const HorseRow& u, const std::string& text) {
  g.SetText(r, c, text);
  if (u.Found) g.SetColours(r, c, u.WakFore, u.WakBack);
}

void RankColumns(Grid& g, const LoadedRace& race, int rankCol, int wideCol, int tanCol) {
  const RaceReaders& r = race.Readers();
  auto put = [&](int h, int c, const std::string& text) {
    g.SetText(h, c, text);
    // An overwritten rank keeps no colour of the rank it replaced.
    g.At(h, c).back.reset();
    BackIf(g, h, c, RankColour(text));
  };
  for (int h = 1; h <= race.Runners(); ++h) {
    // The bracket comes from the row when it holds 1 to 8, else from Wakjun.
    if (r.wak.File() && !r.wak.UmaOdds()) {
      const HorseRow& u = race.Row(h);
      const int bracket = u.Found && u.Wak >= 1 && u.Wak <= 8 ? u.Wak : r.wak.Wakjun(h);
      put(h, rankCol, r.wak.WakNinki(bracket));
    }
    if (r.uma.File()) put(h, rankCol, r.uma.Rank(h));
    if (r.wide.File()) put(h, wideCol, r.wide.Rank(h));
    if (r.tan.File()) put(h, tanCol, r.tan.Rank(h));
  }
}

}  // namespace harbrook
