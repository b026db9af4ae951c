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
  // Scrolls so that row is the top row (-1: the first row); a hidden list does so when it shows.
  void ScrollToTop(int row);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Column widths: the given widths are minimums (they were measured for another font and screen);
  // a column widens to its header and its texts so that nothing is cut.
  void FitColumns();
  void ApplyPendingScroll();

  bool checkBoxes_;
  std::vector<ListColumn> columns_;
  int pendingTop_ = -2;  // -2: nothing to do
};

}  // namespace harbrook::gui
