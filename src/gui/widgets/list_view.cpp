/*
 * Shows a core ListModel in a read-only table. SetColumns sets the headers and their alignment.
 * Show rebuilds one item per cell from the model's rows. ReadChecks copies the first column's
 * check states back into the model. Column widths are refit after every SetColumns and Show.
 * ScrollToTop stores the wanted top row and applies it at once when the list is visible, otherwise
 * on its next showEvent.
 */
#include "widgets/list_view.h"

#include <QHeaderView>
#include <algorithm>

#include "widgets/twips.h"

namespace harbrook::gui {

namespace {
// Anything other than Centre or Right is left-aligned; all results are centred vertically.
Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Centre:
      return Qt::AlignCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
}  // namespace

ListView::ListView(bool checkBoxes, QWidget* parent) : QTableWidget(parent), checkBoxes_(checkBoxes) {
  QFont f = font();
  f.setPointSizeF(10);
  setFont(f);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setShowGrid(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setVisible(false);
  // Row height comes from the 10-point font set above, so the font must be set before this line.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
}

void ListView::SetColumns(const std::vector<ListColumn>& columns) {
  columns_ = columns;
  setColumnCount(static_cast<int>(columns.size()));
  for (int c = 0; c < columnCount(); ++c) {
    const auto& col = columns[static_cast<size_t>(c)];
    auto* header = new QTableWidgetItem(Q(col.header));
    header->setTextAlignment(ToQt(col.align));
    setHorizontalHeaderItem(c, header);
  }
  FitColumns();
}

void ListView::FitColumns() {
  for (int c = 0; c < columnCount(); ++c) {
    // The column's width, converted from twips, is only a floor; the header's or texts' size hint
    // wins when larger.
    const int least = TwipsToPx(columns_[static_cast<size_t>(c)].width);
    setColumnWidth(c, std::max({least, horizontalHeader()->sectionSizeHint(c), sizeHintForColumn(c)}));
  }
}

void ListView::ScrollToTop(int row) {
  pendingTop_ = row;
  if (isVisible()) ApplyPendingScroll();
}

void ListView::showEvent(QShowEvent* e) {
  QTableWidget::showEvent(e);
  ApplyPendingScroll();
}

void ListView::ApplyPendingScroll() {
  // -2 means nothing is pending; any other out-of-range value, -1 included, scrolls to the first
  // row.
  if (pendingTop_ == -2) return;
  if (pendingTop_ >= 0 && pendingTop_ < rowCount())
    scrollTo(model()->index(pendingTop_, 0), PositionAtTop);
  else
    scrollToTop();
  // Cleared so that a later showEvent does not scroll again.
  pendingTop_ = -2;
}

void ListView::Show(const ListModel& model) {
  const auto& rows = model.Rows();
  setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rowCount(); ++r) {
    const ListRow& row = rows[static_cast<size_t>(r)];
    for (int c = 0; c < columnCount(); ++c) {
      auto cell = static_cast<size_t>(c);
      // A row with fewer cells than columns gets empty items, and cells past the last column are
      // not shown.
      auto* item = new QTableWidgetItem(cell < row.cells.size() ? Q(row.cells[cell]) : QString());
      item->setTextAlignment(ToQt(cell < columns_.size() ? columns_[cell].align : Align::Left));
      if (c == 0 && checkBoxes_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
      }
      setItem(r, c, item);
    }
  }
  FitColumns();
}

void ListView::ReadChecks(ListModel& model) const {
  if (!checkBoxes_) return;
  auto& rows = model.Rows();
  // Stops at the shorter of the view and the model, so a model that shrank since Show is not
  // overrun.
  for (int r = 0; r < rowCount() && r < static_cast<int>(rows.size()); ++r)
    if (auto* it = item(r, 0)) rows[static_cast<size_t>(r)].checked = it->checkState() == Qt::Checked;
}

}  // namespace harbrook::gui
