#pragma once
// A report list view over a core ListModel: columns with header, width and alignment, a check box
// per row when asked, grid lines, full-row and multiple selection.
#include <QTableWidget>

#include "tables/list_model.h"

namespace harbrook::gui {

class ListView : public QTableWidget {
  Q_OBJECT
 public:
  explicit ListView(bool checkBoxes, QWidget* parent = nullptr);
  void SetColumns(const std::vector<ListColumn>& columns);
  // Shows the model's rows (replacing what is shown).
  void Show(const ListModel& model);
  // Copies the ticks the user set back into the model.
  void ReadChecks(ListModel& model) const;

 private:
  bool checkBoxes_;
  std::vector<ListColumn> columns_;
};

}  // namespace harbrook::gui
