/*
 * Implements the grid on three parallel stores kept in step by Resize, InsertRow, RemoveRow and
 * Sort: cells_ (one vector of Cols() cells per row), rowHeights_ (0 for the default) and columns_.
 * Reads outside the grid get an empty cell or the default column, and writes go to scratch
 * objects, so callers need not check bounds. Cell styles that are left unset fall back to the
 * grid-wide settings, header or data by fixedRows.
 */
#include "tables/grid.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace harbrook {

namespace {
const Cell kEmptyCell{};
// At and Column hand these out for positions outside the grid and reset them first, so each such
// access starts empty and anything written there is never shown.
Cell scratchCell;  // writes outside the grid land here and are dropped
GridColumn scratchColumn;
}  // namespace

// Trims spaces only, then allows digits, one '.' and a sign only in front, and needs at least one
// digit: " -12.5 " gives -12.5 and "-.5" gives -0.5, while "1e5", "1-2" and "." fail.
bool ReadsAsNumber(const std::string& text, double* value) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  size_t e = text.find_last_not_of(' ');
  std::string t = text.substr(b, e - b + 1);
  // Only plain decimal numbers: no hex, exponents, "inf" or "nan" that strtod would take.
  bool digit = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char ch = t[i];
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (!(ch == '.' || ((ch == '-' || ch == '+') && i == 0))) {
      return false;
    }
  }
  if (!digit || std::count(t.begin(), t.end(), '.') > 1) return false;
  // errno is cleared so that an out-of-range value (ERANGE) is caught; the whole trimmed text must
  // parse.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || errno == ERANGE) return false;
  if (value) *value = v;
  return true;
}

// Negative sizes clamp to 0. New rows get the default height, and the current cell is clamped
// inside the new shape, to 0 when a dimension is 0.
void Grid::Resize(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  cells_.resize(static_cast<size_t>(rows));
  for (auto& row : cells_) row.resize(static_cast<size_t>(cols));
  rowHeights_.resize(static_cast<size_t>(rows), 0);
  columns_.resize(static_cast<size_t>(cols));
  currentRow = std::clamp(currentRow, 0, std::max(rows - 1, 0));
  currentCol = std::clamp(currentCol, 0, std::max(cols - 1, 0));
}

// Emptying cells_ first makes Resize build every row fresh; columns_ is kept, so existing columns
// keep their widths and alignments.
void Grid::Clear(int rows, int cols) {
  cells_.clear();
  rowHeights_.clear();
  Resize(rows, cols);
  currentRow = currentCol = 0;
}

void Grid::InsertRow(int r) {
  if (r < 0 || r > Rows()) return;
  cells_.insert(cells_.begin() + r, std::vector<Cell>(static_cast<size_t>(Cols())));
  rowHeights_.insert(rowHeights_.begin() + r, 0);
}

void Grid::RemoveRow(int r) {
  if (r < 0 || r >= Rows()) return;
  cells_.erase(cells_.begin() + r);
  rowHeights_.erase(rowHeights_.begin() + r);
  Resize(Rows(), Cols());
}

// Widens the grid when texts outnumber the columns: 3 columns and 5 texts give 5 columns, the two
// new ones with the default layout.
int Grid::AddRow(const std::vector<std::string>& texts) {
  int r = Rows();
  Resize(r + 1, std::max(Cols(), static_cast<int>(texts.size())));
  for (size_t c = 0; c < texts.size(); ++c) cells_[static_cast<size_t>(r)][c].text = texts[c];
  return r;
}

const Cell& Grid::At(int r, int c) const {
  return InRange(r, c) ? cells_[static_cast<size_t>(r)][static_cast<size_t>(c)] : kEmptyCell;
}

Cell& Grid::At(int r, int c) {
  if (!InRange(r, c)) {
    scratchCell = Cell{};
    return scratchCell;
  }
  return cells_[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

void Grid::SetText(int r, int c, std::string text) { At(r, c).text = std::move(text); }
void Grid::SetBack(int r, int c, Rgb colour) { At(r, c).back = colour; }
void Grid::SetFore(int r, int c, Rgb colour) { At(r, c).fore = colour; }
void Grid::SetColours(int r, int c, Rgb fore, Rgb back) {
  Cell& cell = At(r, c);
  cell.fore = fore;
  cell.back = back;
}

// Outside the grid the empty cell is read, so the colour follows where r and c fall: r = -1 gives
// headerBackground.
Rgb Grid::BackOf(int r, int c) const {
  const Cell& cell = At(r, c);
  if (cell.back) return *cell.back;
  return r < fixedRows || c < fixedCols ? headerBackground : background;
}

Rgb Grid::ForeOf(int r, int c) const { return At(r, c).fore.value_or(foreground); }

// Only header rows use headerFontSize; fixed columns take the data size.
double Grid::SizeOf(int r, int c) const {
  const Cell& cell = At(r, c);
  if (cell.size > 0) return cell.size;
  return r < fixedRows ? headerFontSize : fontSize;
}

Align Grid::AlignOf(int r, int c) const {
  const Cell& cell = At(r, c);
  if (cell.align) return *cell.align;
  return r < fixedRows ? Align::Centre : Column(c).align;
}

VAlign Grid::VAlignOf(int r, int c) const {
  const Cell& cell = At(r, c);
  if (cell.valign) return *cell.valign;
  return r < fixedRows ? VAlign::Centre : Column(c).valign;
}

const GridColumn& Grid::Column(int c) const {
  static const GridColumn kDefault{};
  return c >= 0 && c < Cols() ? columns_[static_cast<size_t>(c)] : kDefault;
}

GridColumn& Grid::Column(int c) {
  if (c < 0 || c >= Cols()) {
    scratchColumn = GridColumn{};
    return scratchColumn;
  }
  return columns_[static_cast<size_t>(c)];
}

int Grid::RowHeight(int r) const {
  if (r < 0 || r >= Rows()) return 0;
  int h = rowHeights_[static_cast<size_t>(r)];
  return h > 0 ? h : DefaultRowHeight();
}

// With the default 10.5 and 10 point fonts this gives 10.5 × 20 + 60 = 270 twips.
int Grid::DefaultRowHeight() const {
  if (rowHeight > 0) return rowHeight;
  // The gothic fonts' line is one em (20 twips a point); 60 twips leave a little air around it.
  return static_cast<int>(std::lround(std::max(fontSize, headerFontSize) * 20)) + 60;
}

void Grid::SetRowHeight(int r, int twips) {
  if (r >= 0 && r < Rows()) rowHeights_[static_cast<size_t>(r)] = std::max(twips, 0);
}

void Grid::SetHeader(const std::vector<ColumnSpec>& specs, int headerRow) {
  if (Cols() < static_cast<int>(specs.size())) SetCols(static_cast<int>(specs.size()));
  if (Rows() <= headerRow) SetRows(headerRow + 1);
  for (size_t c = 0; c < specs.size(); ++c) {
    int col = static_cast<int>(c);
    SetText(headerRow, col, specs[c].header);
    Column(col).width = specs[c].width;
    Column(col).align = specs[c].align;
  }
}

int Grid::TotalWidth() const {
  return std::accumulate(columns_.begin(), columns_.end(), 0,
                         [](int sum, const GridColumn& col) { return sum + col.width; });
}

int Grid::TotalHeight() const {
  int sum = 0;
  for (int r = 0; r < Rows(); ++r) sum += RowHeight(r);
  return sum;
}

void Grid::SortByColumn(int c) { Sort(c, false); }
void Grid::SortByColumnDescending(int c) { Sort(c, true); }

// Needs at least two data rows. Keys point into the cell texts, which stay in place until the rows
// are moved after sorting.
void Grid::Sort(int c, bool descending) {
  if (c < 0 || c >= Cols() || Rows() <= fixedRows + 1) return;
  struct Key {
    bool number;
    double value;
    const std::string* text;
    size_t row;
  };
  std::vector<Key> keys;
  keys.reserve(static_cast<size_t>(Rows() - fixedRows));
  for (int r = fixedRows; r < Rows(); ++r) {
    const Cell& cell = cells_[static_cast<size_t>(r)][static_cast<size_t>(c)];
    Key k{false, 0, &cell.text, static_cast<size_t>(r)};
    // A sortNumber wins over the text; with none, "10", "9", "abc" and "2" sort ascending as 2, 9,
    // 10, abc.
    k.number = cell.sortNumber ? (k.value = *cell.sortNumber, true) : ReadsAsNumber(*k.text, &k.value);
    keys.push_back(k);
  }
  auto less = [](const Key& a, const Key& b) {
    if (a.number != b.number) return a.number;  // numbers before texts
    if (a.number) return a.value < b.value;
    return *a.text < *b.text;
  };
  // Descending swaps the arguments of less, so there texts come before numbers.
  if (descending)
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) { return less(b, a); });
  else
    std::stable_sort(keys.begin(), keys.end(), less);

  // Header rows are copied unchanged, then each data row and its height are moved over in key
  // order.
  std::vector<std::vector<Cell>> cells(cells_.begin(), cells_.begin() + fixedRows);
  std::vector<int> heights(rowHeights_.begin(), rowHeights_.begin() + fixedRows);
  cells.reserve(cells_.size());
  heights.reserve(cells_.size());
  for (const Key& k : keys) {
    cells.push_back(std::move(cells_[k.row]));
    heights.push_back(rowHeights_[k.row]);
  }
  cells_ = std::move(cells);
  rowHeights_ = std::move(heights);
}

bool Grid::IsPicked(int r, int c) const {
  const Cell& cell = At(r, c);
  return InRange(r, c) && cell.back && *cell.back == kPickColour;
}

// Header rows never toggle, though fixed columns below them do. Unpicking sets an explicit white
// back, so the cell stops following the grid background.
bool Grid::TogglePick(int r, int c) {
  if (!InRange(r, c) || r < fixedRows) return false;
  bool picked = !IsPicked(r, c);
  At(r, c).back = picked ? kPickColour : kWhite;
  return picked;
}

std::vector<std::pair<int, int>> Grid::Picks() const {
  std::vector<std::pair<int, int>> out;
  for (int r = fixedRows; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (IsPicked(r, c)) out.emplace_back(r, c);
  return out;
}

// Every row ends in '\n', the last one too; an empty grid gives an empty string.
std::string GridTsv(const Grid& grid) {
  std::string out;
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c) out += (c > 0 ? "\t" : "") + grid.Text(r, c);
    out += '\n';
  }
  return out;
}

}  // namespace harbrook
