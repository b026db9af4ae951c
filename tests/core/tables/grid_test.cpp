/*
 * Exercises Grid, a table of cells with fixed header rows and columns whose text, colours, font
 * size, alignment and row height fall back to grid-wide defaults. Column0 builds a grid with one
 * header row and two columns, the second holding each row's original index, so ColumnTexts of that
 * column shows how a sort moved whole rows. The tests cover sorting with numbers before texts,
 * which strings read as numbers, cyan picks, resizing and out-of-range access, and height and
 * style fallbacks.
 */
#include "tables/grid.h"

#include <gtest/gtest.h>

namespace harbrook {
namespace {

// Clear(1, 2) makes one header row and two columns; AddRow appends below it, so text i lands on
// row i + 1 with i in column 1.
Grid Column0(const std::vector<std::string>& texts) {
  Grid g;
  g.Clear(1, 2);
  g.SetText(0, 0, "key");
  for (size_t i = 0; i < texts.size(); ++i) g.AddRow({texts[i], std::to_string(i)});
  return g;
}

// Reads column c of the data rows only, starting at fixedRows.
std::vector<std::string> ColumnTexts(const Grid& g, int c) {
  std::vector<std::string> out;
  for (int r = g.fixedRows; r < g.Rows(); ++r) out.push_back(g.Text(r, c));
  return out;
}

TEST(Grid, SortPutsNumbersByValueBeforeTextsAndKeepsEqualKeysInOrder) {
  Grid g = Column0({"10", "ﾄﾘｹｼ", " 2.5", "", "2.5", "abc", "-1", "9"});
  g.SetRowHeight(3, 600);  // " 2.5" is row 3; its height travels with it
  g.SortByColumn(0);
  // Numbers come first by value, " 2.5" (index 2) before "2.5" (index 4) since equal keys keep
  // their order, then the texts.
  EXPECT_EQ(ColumnTexts(g, 0), (std::vector<std::string>{"-1", " 2.5", "2.5", "9", "10", "", "abc", "ﾄﾘｹｼ"}));
  EXPECT_EQ(ColumnTexts(g, 1), (std::vector<std::string>{"6", "2", "4", "7", "0", "3", "5", "1"}));
  // After the sort " 2.5" is data row 2, and its 600 came with it.
  EXPECT_EQ(g.RowHeight(2), 600);
  EXPECT_EQ(g.Text(0, 0), "key");  // the header stays on top

  g.SortByColumnDescending(0);
  // Equal keys still keep input order: indices 2 and 4 stay 2 then 4, so this is not the ascending
  // result reversed.
  EXPECT_EQ(ColumnTexts(g, 1), (std::vector<std::string>{"1", "5", "3", "0", "7", "2", "4", "6"}));
}

TEST(Grid, OnlyPlainDecimalsReadAsNumbers) {
  struct Case {
    const char* text;
    bool number;
  } cases[] = {{"12", true},   {" 3.4 ", true},  {"-0.5", true}, {"1e5", false}, {"0x10", false}, {"inf", false},
               {"nan", false}, {"1.2.3", false}, {"-", false},   {"", false},    {"05R", false}};
  // Spaces around the digits, a sign and one point are allowed; exponents, hex, inf, nan, a lone
  // sign, empty text and trailing letters are not.
  for (const Case& c : cases) EXPECT_EQ(ReadsAsNumber(c.text, nullptr), c.number) << c.text;
}

TEST(Grid, PicksToggleBetweenCyanAndWhiteOnDataCellsOnly) {
  Grid g = Column0({"1", "2"});
  // TogglePick returns whether the cell is picked after the toggle, and false when nothing could
  // be picked.
  EXPECT_TRUE(g.TogglePick(1, 1));
  EXPECT_TRUE(g.IsPicked(1, 1));
  EXPECT_EQ(g.BackOf(1, 1), Grid::kPickColour);
  EXPECT_FALSE(g.TogglePick(0, 1));  // the header is never picked
  EXPECT_FALSE(g.TogglePick(9, 9));  // nor a cell outside the grid
  g.TogglePick(2, 0);
  EXPECT_EQ(g.Picks(), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}));
  EXPECT_FALSE(g.TogglePick(1, 1));
  EXPECT_EQ(g.BackOf(1, 1), kWhite);
  // A cell painted cyan by a builder counts as picked too: the colour is the pick.
  g.SetBack(2, 1, Grid::kPickColour);
  // The two picks are (2,0) and (2,1); (1,1) was unpicked above.
  EXPECT_EQ(g.Picks().size(), 2u);
}

TEST(Grid, ResizeKeepsCellsAndOutsideAccessIsHarmless) {
  Grid g;
  g.Clear(2, 2);
  g.SetText(1, 1, "x");
  // The header widens the grid to three columns of widths 400 + 500 + 600 = 1500 and sets each
  // column's alignment for its data cells.
  g.SetHeader({{"a", 400, Align::Left}, {"b", 500, Align::Right}, {"c", 600}});
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.Text(1, 1), "x");
  EXPECT_EQ(g.TotalWidth(), 1500);
  EXPECT_EQ(g.AlignOf(1, 1), Align::Right);
  EXPECT_EQ(g.AlignOf(0, 1), Align::Centre);  // header cells are centred
  // A write outside the grid is dropped without growing it, and the read there gives empty text.
  g.SetText(7, 7, "dropped");
  EXPECT_EQ(g.Text(7, 7), "");
  EXPECT_EQ(g.Rows(), 2);
  // ClearData removes the data rows but keeps the header row and its texts.
  g.ClearData();
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.Text(0, 2), "c");
  g.InsertRow(1);
  g.SetRowHeight(1, 40);
  EXPECT_EQ(g.RowHeight(1), 40);
  g.RemoveRow(1);
  EXPECT_EQ(g.Rows(), 1);
}

TEST(Grid, RowsWithoutAHeightOfTheirOwnCountAtTheDefaultHeight) {
  Grid g;
  g.Clear(3, 1);
  g.SetRowHeight(1, 1200);
  // A row without its own height takes rowHeight when that is non-zero, otherwise a height from
  // the font size.
  EXPECT_EQ(g.RowHeight(0), 270);  // one line of 10.5 points and a little air
  EXPECT_EQ(g.TotalHeight(), 270 + 1200 + 270);
  g.rowHeight = 400;
  EXPECT_EQ(g.TotalHeight(), 400 + 1200 + 400);
  g.rowHeight = 0;
  g.headerFontSize = 16;  // the larger font decides
  EXPECT_EQ(g.RowHeight(2), 380);
}

TEST(Grid, CellsFallBackToTheGridsHeaderAndDataLooks) {
  Grid g;
  g.Clear(2, 2);
  // With one fixed column, cell (1,0) is a header cell too.
  g.fixedCols = 1;
  EXPECT_EQ(g.BackOf(0, 1), g.headerBackground);
  EXPECT_EQ(g.BackOf(1, 0), g.headerBackground);
  EXPECT_EQ(g.BackOf(1, 1), g.background);
  // Default sizes: 10 for header cells, 10.5 for data cells.
  EXPECT_EQ(g.SizeOf(0, 0), 10);
  EXPECT_EQ(g.SizeOf(1, 1), 10.5);
  g.At(1, 1).size = 9;
  g.SetColours(1, 1, 0xFF0000, 0x00FF00);
  // An explicit size and colours set on a cell override the grid's fallbacks.
  EXPECT_EQ(g.SizeOf(1, 1), 9);
  EXPECT_EQ(g.ForeOf(1, 1), 0xFF0000u);
  EXPECT_EQ(g.BackOf(1, 1), 0x00FF00u);
}

}  // namespace
}  // namespace harbrook
