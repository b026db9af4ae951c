/*
 * Turns a Grid into text for jvtool. PrintGrid walks each row and each column in turn, and it
 * writes either the cell's text as a JSON string or, with style, an object that Styled builds from
 * the cell.
 */
#include "grid_print.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "tool.h"

namespace harbrook::tool {

namespace {

// Only the low 24 bits are kept, so a value of 0x12ABCDEF prints as "#ABCDEF".
std::string Hex(Rgb colour) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return buf;
}

std::string Styled(const Cell& cell) {
  std::string out = "{\"text\":" + Json(cell.text);
  if (cell.back) out += ",\"back\":\"" + Hex(*cell.back) + "\"";
  if (cell.fore) out += ",\"fore\":\"" + Hex(*cell.fore) + "\"";
  if (cell.bold) out += ",\"bold\":true";
  // A size of zero or less counts as unset. %g prints 10.5 as "10.5" and 12.0 as "12".
  if (cell.size > 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", cell.size);
    out += ",\"size\":" + std::string(buf);
  }
  // Only the file name is printed, so "a/b/c.bmp" becomes "c.bmp".
  if (!cell.picture.empty()) out += ",\"picture\":" + Json(std::filesystem::path(cell.picture).filename().string());
  return out + "}";
}

}  // namespace

void PrintGrid(std::ostream& out, const Grid& grid, bool style) {
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c) {
      if (c > 0) out << '\t';
      const Cell& cell = grid.At(r, c);
      out << (style ? Styled(cell) : Json(cell.text));
    }
    out << '\n';
  }
}

}  // namespace harbrook::tool
