#pragma once
// The rows of a report list view: column texts and a check box per row, columns with header,
// width in twips and alignment. Windows show it; core fills and sorts it.
#include <string>
#include <vector>

namespace harbrook {

enum class Align { Left, Centre, Right };

struct ListColumn {
  std::string header;
  int width = 0;  // twips
  Align align = Align::Left;
};

struct ListRow {
  std::vector<std::string> cells;  // one per column
  bool checked = false;
};

class ListModel {
 public:
  ListModel() = default;
  explicit ListModel(std::vector<ListColumn> columns) : columns_(std::move(columns)) {}

  const std::vector<ListColumn>& Columns() const { return columns_; }
  const std::vector<ListRow>& Rows() const { return rows_; }
  std::vector<ListRow>& Rows() { return rows_; }
  int ColumnOf(const std::string& header) const;  // -1 when there is no such column

  ListRow& AddRow(std::vector<std::string> cells, bool checked = false);
  void Clear() { rows_.clear(); }
  // Sorts rows ascending on a column's text (byte order, as the list view's text sort); rows with
  // equal texts keep their order.
  void SortByColumn(int column);
  // Removes the ticked rows; the others keep their order.
  void RemoveChecked();

 private:
  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
};

}  // namespace harbrook
