#pragma once
// Cells that several of the odds viewer's tables fill the same way.
#include <string>
#include <vector>

#include "oddsviewer/loaded_race.h"
#include "tables/grid.h"

namespace harbrook {

// A grid with one header row of these columns and no data rows.
void SetLayout(Grid& grid, const std::vector<ColumnSpec>& columns);

// The horse number cell in its bracket colours (none for a horse whose runner record is missing).
void HorseCell(Grid& grid, int row, int col, const HorseRow& horse, const std::string& text);

// Each horse's rank by the quinella, quinella-place and exacta odds (row h = horse h) in the three
// columns given, coloured for ranks 1 to 5. Without quinella odds (before 2005, or a small field)
// the bracket popularity of the horse's bracket stands in for the quinella rank.
void RankColumns(Grid& grid, const LoadedRace& race, int rankCol, int wideCol, int tanCol);

}  // namespace harbrook
