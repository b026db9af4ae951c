/*
 * Implements ListModel's lookups and edits on its column and row vectors; a row may be longer than
 * the column list, but AddRow never makes one shorter.
 */
#include "tables/list_model.h"

#include <algorithm>

namespace harbrook {

int ListModel::ColumnOf(const std::string& header) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].header == header) return static_cast<int>(i);
  return -1;
}

// Pads cells to the column count; the returned reference can be moved by a later AddRow.
ListRow& ListModel::AddRow(std::vector<std::string> cells, bool checked) {
  cells.resize(std::max(cells.size(), columns_.size()));
  rows_.push_back(ListRow{std::move(cells), checked});
  return rows_.back();
}

void ListModel::SortByColumn(int column) {
  if (column < 0) return;
  auto c = static_cast<size_t>(column);
  // A row too short for the column compares as an empty text.
  std::stable_sort(rows_.begin(), rows_.end(), [c](const ListRow& a, const ListRow& b) {
    const std::string& x = c < a.cells.size() ? a.cells[c] : std::string();
    const std::string& y = c < b.cells.size() ? b.cells[c] : std::string();
    return x < y;
  });
}

void ListModel::RemoveChecked() {
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const ListRow& r) { return r.checked; }), rows_.end());
}

}  // namespace harbrook
