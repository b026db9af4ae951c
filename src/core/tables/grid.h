#pragma once
// The table model behind every grid the windows show: rows × columns of cells, each with its text
// (which may hold line breaks), colours, font size, weight, alignment and picture; column widths and
// row heights in twips; header rows; the current cell. Builders in core fill it, a window only shows
// it, and printing renders the whole of it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tables/colour.h"
#include "tables/list_model.h"

namespace harbrook {

enum class VAlign { Top, Centre, Bottom };

struct Cell {
  std::string text;         // UTF-8; "\n" breaks lines
  std::optional<Rgb> back;  // unset: the grid's header or data background
  std::optional<Rgb> fore;  // unset: the grid's text colour
  double size = 0;          // font size in points; 0: the grid's (header or data) size
  bool bold = false;
  std::optional<Align> align;  // unset: the column's alignment (data rows) or centred (header rows)
  std::optional<VAlign> valign;
  std::string picture;                 // an image file shown in the cell, or "icon:NAME" for a built-in picture
  Align pictureAlign = Align::Centre;  // where the picture sits in the cell
  VAlign pictureVAlign = VAlign::Centre;
  // The number the cell sorts by when its text is a number dressed for reading ("1016万"); unset:
  // the text itself.
  std::optional<double> sortNumber;
};

struct GridColumn {
  int width = 1000;  // twips
  Align align = Align::Centre;
  VAlign valign = VAlign::Centre;
};

// A column as a table layout lists it: header text, width in twips, alignment of its data cells.
struct ColumnSpec {
  std::string header;
  int width = 1000;
  Align align = Align::Centre;
};

class Grid {
 public:
  // The pick colour: a picked odds cell is a cell with this background.
  static constexpr Rgb kPickColour = 0x00FFFF;  // cyan

  Grid() { Resize(1, 1); }

  // ---- shape ----
  int Rows() const { return static_cast<int>(cells_.size()); }
  int Cols() const { return static_cast<int>(columns_.size()); }
  // Keeps the cells that remain; new cells are empty, new columns take the default layout.
  void Resize(int rows, int cols);
  void SetRows(int rows) { Resize(rows, Cols()); }
  void SetCols(int cols) { Resize(Rows(), cols); }
  // Every cell emptied, the grid rows × cols; column layout and grid-wide settings stay.
  void Clear(int rows, int cols);
  // Keeps the header rows only (what the windows call "cleared to the header row").
  void ClearData() { Resize(fixedRows, Cols()); }
  // Inserts an empty row before row r (r == Rows() appends); removes row r.
  void InsertRow(int r);
  void RemoveRow(int r);
  // Appends a data row holding texts (missing cells empty); gives its index.
  int AddRow(const std::vector<std::string>& texts);

  // ---- cells ----
  bool InRange(int r, int c) const { return r >= 0 && c >= 0 && r < Rows() && c < Cols(); }
  // Cells outside the grid read as an empty cell; writing outside grows nothing and is dropped.
  const Cell& At(int r, int c) const;
  Cell& At(int r, int c);
  const std::string& Text(int r, int c) const { return At(r, c).text; }
  void SetText(int r, int c, std::string text);
  void SetBack(int r, int c, Rgb colour);
  void SetFore(int r, int c, Rgb colour);
  void SetColours(int r, int c, Rgb fore, Rgb back);
  // The back colour a cell shows: its own, else the header or data background.
  Rgb BackOf(int r, int c) const;
  Rgb ForeOf(int r, int c) const;
  double SizeOf(int r, int c) const;
  Align AlignOf(int r, int c) const;
  VAlign VAlignOf(int r, int c) const;

  // ---- layout ----
  const GridColumn& Column(int c) const;
  GridColumn& Column(int c);
  int ColWidth(int c) const { return Column(c).width; }
  void SetColWidth(int c, int twips) { Column(c).width = twips; }
  // The height row r shows: its own, else the grid's default (DefaultRowHeight).
  int RowHeight(int r) const;
  // rowHeight when set, else the height of one line of the larger of the data and header fonts.
  int DefaultRowHeight() const;
  void SetRowHeight(int r, int twips);
  // Header texts, widths and alignments of the first columns.specs.size() columns; sets the column
  // count when it is smaller.
  void SetHeader(const std::vector<ColumnSpec>& specs, int headerRow = 0);
  int TotalWidth() const;
  int TotalHeight() const;

  // ---- sorting ----
  // Sorts the data rows (below the header rows) ascending on column c: cells that read wholly as
  // numbers (or carry a sortNumber) compare as numbers and come before texts, texts compare by
  // character code; rows with equal keys keep their order. Row heights move with their rows.
  void SortByColumn(int c);
  // The same, descending (equal keys still keep their order).
  void SortByColumnDescending(int c);

  // ---- picks ----
  bool IsPicked(int r, int c) const;
  // A data cell toggles between the pick colour and white; gives whether it is now picked.
  bool TogglePick(int r, int c);
  // Every picked cell, row by row.
  std::vector<std::pair<int, int>> Picks() const;

  // ---- grid-wide settings ----
  std::string fontName = "ＭＳ ゴシック";
  double fontSize = 10.5;      // data cells
  double headerFontSize = 10;  // header rows
  int fixedRows = 1;           // header rows at the top
  int fixedCols = 0;           // fixed columns at the left (drawn like headers)
  int rowHeight = 0;           // twips; 0: fits one line of the font (DefaultRowHeight)
  Rgb background = kWhite;     // data cells
  Rgb headerBackground = 0xF0F0F0;
  Rgb foreground = kBlack;
  Rgb selectionColour = 0x0000FF;
  bool resizableCols = false;
  bool resizableRows = false;
  bool gridLines = true;
  int currentRow = 0, currentCol = 0;

 private:
  void Sort(int c, bool descending);

  std::vector<std::vector<Cell>> cells_;
  std::vector<int> rowHeights_;  // 0: default
  std::vector<GridColumn> columns_;
};

// True when the whole text (spaces around it aside) reads as a decimal number; its value in *value.
bool ReadsAsNumber(const std::string& text, double* value);

// A grid's texts as TSV: every row (the header row first), cells joined by TAB, as they stand.
std::string GridTsv(const Grid& grid);

}  // namespace harbrook
