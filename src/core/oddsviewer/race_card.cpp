/*
 * Fills the race card grid, one row per horse of the loaded race, from each horse's row data and
 * the shared rank columns. The grid is built on the first Find with build set after a Clear, and
 * HorseOnRow reads horse numbers back out of it.
 */
#include "oddsviewer/race_card.h"

#include "codes/bytefield.h"
#include "codes/number.h"
#include "oddsviewer/table_cells.h"
#include "oddsviewer/viewer_text.h"

namespace harbrook {

namespace {
constexpr Align L = Align::Left, C = Align::Centre, R = Align::Right;
}  // namespace

RaceCardTable::RaceCardTable(const LoadedRace& race) : race_(race) {
  SetLayout(card_, {{"枠", 400, C},
                    {"馬", 400, C},
                    {"着", 400, C},
                    {"馬名", 2000, L},
                    {"勝負服", 700, C},
                    {"単勝", 800, R},
                    {"複勝L", 800, R},
                    {"複勝H", 800, R},
                    {"単勝", 500, C},
                    {"複勝", 500, C},
                    {"馬連", 500, C},
                    {"ワ", 500, C},
                    {"馬単", 500, C},
                    {"馬体", 700, C},
                    {"増減", 500, C},
                    {"騎手", 1200, C},
                    {"見習", 500, C},
                    {"斤量", 700, C},
                    {"調教師", 1200, C}});
  card_.resizableCols = card_.resizableRows = true;
}

Grid* RaceCardTable::Find(ViewerGrid grid, bool build) {
  if (grid != ViewerGrid::Card) return nullptr;
  // built_ is set before Build, so a race that is not loaded is not retried until Clear.
  if (build && !built_) {
    built_ = true;
    Build();
  }
  return &card_;
}

void RaceCardTable::Clear() {
  card_.ClearData();
  card_.currentRow = card_.currentCol = 0;
  built_ = false;
}

int RaceCardTable::HorseOnRow(int row) {
  // Builds the grid if needed and reads the horse number from column 1, since rows may have been
  // reordered. Row 0 is the header, and a number outside 1 to the runner count gives 0.
  const Grid& g = *Find(ViewerGrid::Card, true);
  if (row < 1 || row >= g.Rows()) return 0;
  const int h = ParseInt(g.Text(row, 1));
  return h >= 1 && h <= race_.Runners() ? h : 0;
}

void RaceCardTable::Build() {
  if (!race_.Loaded()) return;
  Grid& g = card_;
  const int n = race_.Runners();
  g.ClearData();
  g.SetRows(n + 1);
  // Rank columns 10 to 12 are filled first, so a horse with an Ijo text can overwrite them below.
  RankColumns(g, race_, 10, 11, 12);
  for (int h = 1; h <= n; ++h) {
    const HorseRow& u = race_.Row(h);
    HorseCell(g, h, 0, u, u.Found ? std::to_string(u.Wak) : "");
    g.SetText(h, 1, std::to_string(h));
    g.SetText(h, 2, u.Chaku);
    g.SetText(h, 3, u.Bamei);
    g.At(h, 3).size = 9;
    g.At(h, 4).picture = u.Silks;
    g.SetText(h, 5, u.Tan);
    g.SetText(h, 6, u.FukL);
    g.SetText(h, 7, u.FukH);
    // Popularities show only when the win popularity is neither 0 nor the scratch text. Otherwise
    // a nonblank Ijo replaces the win odds, puts the scratch text in both place columns, and sets
    // 消 without colour in columns 8 to 12.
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
    // Finishes 1 to 3 colour the number, finish and name cells.
    if (auto c = FinishColour(u.Chaku))
      for (int col = 1; col <= 3; ++col) g.SetBack(h, col, *c);
  }
  g.currentRow = g.currentCol = 0;
}

}  // namespace harbrook
