#pragma once
// How jvtool prints a grid: row 0 first, one line per row, cells joined by TAB. Each cell is a JSON
// string of its text; with style, a JSON object holding the text and only what is set on that cell
// ("back", "fore" as "#RRGGBB", "bold", "size", "picture" as the picture's file name).
#include <iosfwd>

#include "tables/grid.h"

namespace harbrook::tool {

void PrintGrid(std::ostream& out, const Grid& grid, bool style);

}  // namespace harbrook::tool
