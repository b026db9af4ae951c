/*
 * Shows a core Grid in a QTableView. The grid's fixed rows become a custom top header, its fixed
 * columns a left header, the cells where they overlap a corner widget, and the remaining cells the
 * model's table. GridModel offsets indexes by the clamped fixed counts, and every part paints
 * through PaintCell. Mouse events from the viewport, the headers and the corner are turned into
 * grid coordinates by CellAt and passed to Pressed, Released and DoubleClicked. Sizes flow both
 * ways: ApplySizes copies them into the view, and the user's resizing writes them back unless
 * applying_ is set.
 */
#include "widgets/grid_view.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "widgets/twips.h"

namespace harbrook::gui {

namespace {

constexpr int kEdgeGrip = 3;  // pixels either side of a grid line where a drag resizes

// Fixed counts are clamped to the grid's size, so a grid declaring more fixed rows than it has
// cannot make model counts negative. A null grid has no fixed rows or columns.
int FixedRowsOf(const Grid* g) { return g ? std::clamp(g->fixedRows, 0, g->Rows()) : 0; }
int FixedColsOf(const Grid* g) { return g ? std::clamp(g->fixedCols, 0, g->Cols()) : 0; }
// Sizes are kept in twips on the grid and turned into pixels only for layout.
int RowPx(const Grid& g, int r) { return TwipsToPx(g.RowHeight(r)); }
int ColPx(const Grid& g, int c) { return TwipsToPx(g.ColWidth(c)); }

// Widens each column of the grid to its widest line of text, with the cell's text margins (two
// pixels either side) and its grid line.
void WidenColumnsToTexts(Grid& g) {
  // Columns only ever grow here: a column already wider than its text keeps its width.
  for (int c = 0; c < g.Cols(); ++c) {
    int widest = 0;
    for (int r = 0; r < g.Rows(); ++r) {
      const std::string& text = g.Text(r, c);
      if (text.empty()) continue;
      const QFontMetrics metrics(CellFont(g, r, c));
      for (const QString& line : Q(text).split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // A column with no text at all keeps its width.
    if (widest == 0) continue;
    // The five pixels are two of margin on each side plus one for the grid line. For example, a
    // widest line of 95 px asks for the twips of 100 px, rounded up.
    const int twips = static_cast<int>(std::ceil(PxToTwips(widest + 5)));
    if (twips > g.ColWidth(c)) g.SetColWidth(c, twips);
  }
}

// Paints the data cells, and the current cell's focus frame.
class GridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only data cells come here; GridHeader and GridCorner paint the fixed cells.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cast holds because this delegate is installed only on GridView, whose model is a
    // GridModel.
    const auto* model = static_cast<const GridModel*>(index.model());
    const Grid* grid = model->grid();
    if (!grid) return;
    int r = model->GridRow(index), c = model->GridCol(index);
    PaintCell(*painter, option.rect, *grid, r, c, ScreenScale());
    // The grid's own current cell, not the view's, decides where the dotted focus frame goes.
    if (r == grid->currentRow && c == grid->currentCol) {
      painter->save();
      QPen pen(Qt::black, 1, Qt::DotLine);
      painter->setPen(pen);
      painter->setBrush(Qt::NoBrush);
      // The frame is inset so it is drawn inside the cell, clear of its right and bottom grid
      // lines.
      painter->drawRect(option.rect.adjusted(1, 1, -3, -3));
      painter->restore();
    }
  }
};

}  // namespace

// ---- GridModel ----

void GridModel::SetGrid(Grid* grid) {
  // A reset around the swap tells the attached views that every index is stale, so none of them
  // keeps pointing into the old grid.
  beginResetModel();
  grid_ = grid;
  endResetModel();
}

int GridModel::FixedRows() const { return FixedRowsOf(grid_); }
int GridModel::FixedCols() const { return FixedColsOf(grid_); }

int GridModel::rowCount(const QModelIndex& parent) const {
  // Only rows below the fixed ones are model rows. For example, 20 grid rows with 1 fixed row give
  // 19 model rows, and model row 0 is grid row 1.
  return parent.isValid() || !grid_ ? 0 : grid_->Rows() - FixedRows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !grid_ ? 0 : grid_->Cols() - FixedCols();
}

// An invalid index maps to -1, which no grid accepts as a row or column.
int GridModel::GridRow(const QModelIndex& index) const { return index.isValid() ? index.row() + FixedRows() : -1; }
int GridModel::GridCol(const QModelIndex& index) const { return index.isValid() ? index.column() + FixedCols() : -1; }

QModelIndex GridModel::IndexOf(int gridRow, int gridCol) const {
  // Fixed cells and coordinates out of range have no model index, so an invalid one is returned.
  if (!grid_ || !grid_->InRange(gridRow, gridCol) || gridRow < FixedRows() || gridCol < FixedCols()) return {};
  return index(gridRow - FixedRows(), gridCol - FixedCols());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid()) return {};
  int r = GridRow(index), c = GridCol(index);
  const Cell& cell = grid_->At(r, c);
  switch (role) {
    case Qt::DisplayRole:
      return Q(cell.text);
    case Qt::BackgroundRole:
      return ToQColor(grid_->BackOf(r, c));
    case Qt::ForegroundRole:
      return ToQColor(grid_->ForeOf(r, c));
    case Qt::FontRole:
      return CellFont(*grid_, r, c);
    case Qt::TextAlignmentRole:
      return static_cast<int>(CellAlignment(*grid_, r, c));
    // Picture files come through CellPicture's cache, so repeated calls do not read the file
    // again.
    case Qt::DecorationRole: {
      QImage picture = CellPicture(cell.picture);
      return picture.isNull() ? QVariant() : QVariant(picture);
    }
    case Qt::ToolTipRole: {
      // A text its column cuts (a long silks description) shows whole over the cell.
      const QFontMetrics metrics(CellFont(*grid_, r, c));
      // If any one line is wider than the column's pixel width less six, the tooltip is the whole
      // text; otherwise there is no tooltip.
      const int room = TwipsToPx(grid_->ColWidth(c)) - 6;
      for (const QString& line : Q(cell.text).split('\n'))
        if (metrics.horizontalAdvance(line) > room) return Q(cell.text);
      return {};
    }
    default:
      return {};
  }
}

// A column's header text stacks the fixed rows' texts with newlines, and a row's header text joins
// the fixed columns' texts with spaces. Only DisplayRole is answered.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!grid_ || role != Qt::DisplayRole) return {};
  QStringList texts;
  if (orientation == Qt::Horizontal) {
    for (int r = 0; r < FixedRows(); ++r) texts << Q(grid_->Text(r, section + FixedCols()));
    return texts.join('\n');
  }
  for (int c = 0; c < FixedCols(); ++c) texts << Q(grid_->Text(section + FixedRows(), c));
  return texts.join(' ');
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  // Items are enabled and selectable but never editable; the view also switches selection off.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// An empty reset: the grid object stays the same, but its rows, columns and texts may have changed
// under the model.
void GridModel::Reset() {
  beginResetModel();
  endResetModel();
}

void GridModel::CellChanged(int gridRow, int gridCol) {
  QModelIndex i = IndexOf(gridRow, gridCol);
  // Fixed cells have no index, so nothing is emitted for them; RefreshCell repaints the headers
  // instead.
  if (i.isValid()) emit dataChanged(i, i);
}

// ---- headers: the header rows above the data, the fixed columns left of it ----

class GridHeader : public QHeaderView {
 public:
  GridHeader(Qt::Orientation orientation, GridView* view) : QHeaderView(orientation, view), view_(view) {
    // Built-in click handling is off; the overridden mouse events report clicks to the view
    // instead.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    // A minimum of one pixel lets narrow grid columns and rows keep their own size.
    setMinimumSectionSize(1);
  }

  // The top header is as tall as the fixed rows' heights added up, and the left header as wide as
  // the fixed columns' widths added up.
  QSize sizeHint() const override {
    const Grid* g = view_->grid();
    int extent = 0;
    if (g && orientation() == Qt::Horizontal)
      for (int r = 0; r < FixedRowsOf(g); ++r) extent += RowPx(*g, r);
    if (g && orientation() == Qt::Vertical)
      for (int c = 0; c < FixedColsOf(g); ++c) extent += ColPx(*g, c);
    return orientation() == Qt::Horizontal ? QSize(0, extent) : QSize(extent, 0);
  }

 protected:
  // One header section covers every fixed row (top) or every fixed column (left). Its cells are
  // stacked inside it, and the section is offset by the fixed counts to give grid coordinates.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    const Grid* g = view_->grid();
    if (!g) return;
    if (orientation() == Qt::Horizontal) {
      int c = section + FixedColsOf(g), y = rect.top();
      for (int r = 0; r < FixedRowsOf(g); y += RowPx(*g, r), ++r)
        PaintCell(*painter, QRect(rect.left(), y, rect.width(), RowPx(*g, r)), *g, r, c, ScreenScale());
    } else {
      int r = section + FixedRowsOf(g), x = rect.left();
      for (int c = 0; c < FixedColsOf(g); x += ColPx(*g, c), ++c)
        PaintCell(*painter, QRect(x, rect.top(), ColPx(*g, c), rect.height()), *g, r, c, ScreenScale());
    }
  }

  void mousePressEvent(QMouseEvent* e) override {
    QPoint pos = e->position().toPoint();
    int r, c;
    // A press on a resize handle is left to the base alone. Elsewhere the point is mapped into the
    // view's frame so CellAt can find the fixed cell.
    if (!OnHandle(pos) && view_->CellAt(viewport()->mapTo(view_, pos), &r, &c))
      view_->Pressed(r, c, e->button(), e->globalPosition().toPoint());
    QHeaderView::mousePressEvent(e);  // resizing, when on a handle
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base runs first to end any resize. The release is then always reported, with -1 off the
    // cells, so Released can clear a pending press.
    QHeaderView::mouseReleaseEvent(e);
    int r = -1, c = -1;
    view_->CellAt(viewport()->mapTo(view_, e->position().toPoint()), &r, &c);
    view_->Released(r, c, e->button(), e->globalPosition().toPoint());
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    // Not the base: it would size a section to its contents on a handle.
    int r, c;
    if (e->button() == Qt::LeftButton && !OnHandle(e->position().toPoint()) &&
        view_->CellAt(viewport()->mapTo(view_, e->position().toPoint()), &r, &c))
      view_->DoubleClicked(r, c);
  }

 private:
  // A point within the grip margin of a section's end, or of its start when an earlier section
  // exists, lies on a handle. The handle counts only when its section is Interactive.
  bool OnHandle(const QPoint& pos) const {
    int p = orientation() == Qt::Horizontal ? pos.x() : pos.y();
    int section = logicalIndexAt(p);
    if (section < 0) return false;
    int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    int start = sectionViewportPosition(section), end = start + sectionSize(section);
    bool nearEnd = end - p <= margin, nearStart = p - start <= margin && section > 0;
    // For example, a point near the start of section 3 is on the handle at section 2's end.
    int handle = nearEnd ? section : nearStart ? section - 1 : -1;
    return handle >= 0 && sectionResizeMode(handle) == Interactive;
  }

  GridView* view_;
};

// The cells where the header rows meet the fixed columns.
class GridCorner : public QWidget {
 public:
  // The corner is a child of the view; updateGeometries places it and raises it.
  explicit GridCorner(GridView* view) : QWidget(view), view_(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const Grid* g = view_->grid();
    if (!g) return;
    QPainter painter(this);
    int y = 0;
    for (int r = 0; r < FixedRowsOf(g); y += RowPx(*g, r), ++r) {
      int x = 0;
      for (int c = 0; c < FixedColsOf(g); x += ColPx(*g, c), ++c)
        PaintCell(painter, QRect(x, y, ColPx(*g, c), RowPx(*g, r)), *g, r, c, ScreenScale());
    }
  }
  // Corner cells are fixed cells, so a press reaches Pressed, but Released reports a left click
  // only as a header click.
  void mousePressEvent(QMouseEvent* e) override {
    int r, c;
    if (view_->CellAt(mapTo(view_, e->position().toPoint()), &r, &c))
      view_->Pressed(r, c, e->button(), e->globalPosition().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    int r = -1, c = -1;
    view_->CellAt(mapTo(view_, e->position().toPoint()), &r, &c);
    view_->Released(r, c, e->button(), e->globalPosition().toPoint());
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    int r, c;
    if (e->button() == Qt::LeftButton && view_->CellAt(mapTo(view_, e->position().toPoint()), &r, &c))
      view_->DoubleClicked(r, c);
  }

 private:
  GridView* view_;
};

// ---- GridView ----

GridView::GridView(QWidget* parent) : GridView(nullptr, parent) {}

GridView::GridView(Grid* grid, QWidget* parent)
    : QTableView(parent),
      model_(new GridModel(this)),
      top_(new GridHeader(Qt::Horizontal, this)),
      left_(new GridHeader(Qt::Vertical, this)),
      corner_(new GridCorner(this)) {
  setHorizontalHeader(top_);
  setVerticalHeader(left_);
  // The built-in corner button is off because GridCorner covers that spot.
  setCornerButtonEnabled(false);
  setItemDelegate(new GridDelegate(this));
  setModel(model_);
  setShowGrid(false);  // the cells draw their own lines, as on paper
  // With no selection, the current cell is the only marked cell, and it is mirrored into the grid.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  // Mouse tracking lets mouseMoveEvent set the resize cursor while no button is held.
  viewport()->setMouseTracking(true);
  connect(top_, &QHeaderView::sectionResized, this,
          [this](int section, int, int size) { SectionResized(Qt::Horizontal, section, size); });
  connect(left_, &QHeaderView::sectionResized, this,
          [this](int section, int, int size) { SectionResized(Qt::Vertical, section, size); });
  // SetGrid runs last, once the headers and the model are in place, and ends in a Refresh.
  SetGrid(grid);
}

void GridView::SetGrid(Grid* grid) {
  // applying_ keeps the headers' resize signals during the reset from being written back to the
  // grid.
  applying_ = true;
  model_->SetGrid(grid);
  applying_ = false;
  Refresh();
}

void GridView::Refresh() {
  Grid* g = grid();
  // A click or drag still under way belongs to the old contents and is dropped.
  pressPending_ = false;
  dragSection_ = -1;
  ForgetPictureFiles();  // a silks picture may have been drawn anew
  // The headers' sections return to their default sizes on a reset: that is no user's resizing.
  applying_ = true;
  // Rows at the grid's default height take the section default, so ApplySizes sets only the rows
  // that differ.
  if (g) left_->setDefaultSectionSize(TwipsToPx(g->DefaultRowHeight()));
  // Columns are widened before the reset, so the sizes applied next include the widening.
  if (g && fitColumns_) WidenColumnsToTexts(*g);
  model_->Reset();
  applying_ = false;
  ApplySizes();
  QModelIndex current = g ? model_->IndexOf(g->currentRow, g->currentCol) : QModelIndex();
  // The grid's current cell is kept aside while the view's current index is set from it, and is
  // then put back.
  int keepRow = g ? g->currentRow : 0, keepCol = g ? g->currentCol : 0;
  setCurrentIndex(current);
  if (g) {  // an empty current index must not move the grid's current cell
    g->currentRow = keepRow;
    g->currentCol = keepCol;
  }
  // The corner is not part of the table, so it is repainted by hand.
  corner_->update();
  viewport()->update();
}

void GridView::ApplySizes() {
  Grid* g = grid();
  applying_ = true;
  int fr = FixedRowsOf(g), fc = FixedColsOf(g);
  if (g) {
    // Every data column is set from the grid, but only rows away from the default height are set;
    // the rest already have the default size.
    for (int c = fc; c < g->Cols(); ++c) setColumnWidth(c - fc, ColPx(*g, c));
    int standard = g->DefaultRowHeight();
    for (int r = fr; r < g->Rows(); ++r)
      if (g->RowHeight(r) != standard) setRowHeight(r - fr, RowPx(*g, r));
  }
  // Sections can be dragged only where the grid allows resizing; otherwise they are Fixed.
  top_->setSectionResizeMode(g && g->resizableCols ? QHeaderView::Interactive : QHeaderView::Fixed);
  left_->setSectionResizeMode(g && g->resizableRows ? QHeaderView::Interactive : QHeaderView::Fixed);
  // A grid with no fixed rows hides the top header, and one with no fixed columns hides the left
  // header.
  top_->setVisible(fr > 0);
  left_->setVisible(fc > 0);
  applying_ = false;
  // applying_ is cleared before the geometry updates; updateGeometries then places the corner.
  top_->updateGeometry();
  left_->updateGeometry();
  updateGeometries();
}

void GridView::RefreshCell(int r, int c) {
  // Fixed cells live in the headers and the corner, which the model does not cover, so these
  // repaint whole.
  if (grid() && (r < FixedRowsOf(grid()) || c < FixedColsOf(grid()))) {
    top_->viewport()->update();
    left_->viewport()->update();
    corner_->update();
  }
  model_->CellChanged(r, c);
}

void GridView::ScrollToTopLeft() {
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

// The picture is a copy of the grid as it is now; a view with no grid gives a null picture.
PrintPicture GridView::Picture() const { return grid() ? PrintPicture::OfGrid(*grid()) : PrintPicture(); }

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  // The corner shows only when both headers do. It takes the left header's width and the top
  // header's height where they meet, raised above both.
  bool both = !top_->isHidden() && !left_->isHidden();
  corner_->setVisible(both);
  if (both) {
    corner_->setGeometry(left_->x(), top_->y(), left_->width(), top_->height());
    corner_->raise();
  }
}

// The rect is in the view's own frame. Fixed cells add up grid sizes from the header's edge and do
// not scroll. Data cells ask the table, so scrolling is included.
QRect GridView::CellRect(int r, int c) const {
  const Grid* g = grid();
  // No grid, or a cell out of range, gives an empty rect.
  if (!g || !g->InRange(r, c)) return {};
  int fr = FixedRowsOf(g), fc = FixedColsOf(g);
  int x = 0, w = ColPx(*g, c), y = 0, h = RowPx(*g, r);
  if (c < fc) {
    x = left_->x();
    for (int k = 0; k < c; ++k) x += ColPx(*g, k);
  } else {
    x = viewport()->x() + columnViewportPosition(c - fc);
    w = columnWidth(c - fc);
  }
  if (r < fr) {
    y = top_->y();
    for (int k = 0; k < r; ++k) y += RowPx(*g, k);
  } else {
    y = viewport()->y() + rowViewportPosition(r - fr);
    h = rowHeight(r - fr);
  }
  return QRect(x, y, w, h);
}

// pos is in the view's frame. The column and the row are found separately: inside the visible left
// header by walking the fixed columns' widths, otherwise inside the viewport by columnAt plus the
// fixed count. The top header and the rows are found the same way.
bool GridView::CellAt(const QPoint& pos, int* r, int* c) const {
  const Grid* g = grid();
  if (!g) return false;
  int fr = FixedRowsOf(g), fc = FixedColsOf(g);
  int col = -1, row = -1;
  if (!left_->isHidden() && pos.x() >= left_->x() && pos.x() < left_->x() + left_->width()) {
    for (int k = 0, x = left_->x(); k < fc; x += ColPx(*g, k), ++k)
      if (pos.x() < x + ColPx(*g, k)) {
        col = k;
        break;
      }
  } else if (pos.x() >= viewport()->x() && pos.x() < viewport()->x() + viewport()->width()) {
    int j = columnAt(pos.x() - viewport()->x());
    if (j >= 0) col = j + fc;
  }
  if (!top_->isHidden() && pos.y() >= top_->y() && pos.y() < top_->y() + top_->height()) {
    for (int k = 0, y = top_->y(); k < fr; y += RowPx(*g, k), ++k)
      if (pos.y() < y + RowPx(*g, k)) {
        row = k;
        break;
      }
  } else if (pos.y() >= viewport()->y() && pos.y() < viewport()->y() + viewport()->height()) {
    int i = rowAt(pos.y() - viewport()->y());
    if (i >= 0) row = i + fr;
  }
  // Both must be found. A point outside the cells fails and leaves *r and *c untouched.
  if (row < 0 || col < 0) return false;
  *r = row;
  *c = col;
  return true;
}

void GridView::Pressed(int r, int c, Qt::MouseButton button, const QPoint&) {
  Grid* g = grid();
  if (!g) return;
  // Taking focus on a press lets keys act on this grid after a click.
  setFocus(Qt::MouseFocusReason);
  // The pressed cell is remembered so Released can tell a click from a press on one cell and a
  // release on another.
  pressPending_ = true;
  pressRow_ = r;
  pressCol_ = c;
  // As the grid's own: a left press on a data cell makes it the current cell before any click.
  if (button == Qt::LeftButton) {
    QModelIndex i = model_->IndexOf(r, c);
    if (i.isValid()) setCurrentIndex(i);
  }
}

void GridView::Released(int r, int c, Qt::MouseButton button, const QPoint& globalPos) {
  // For example, a press on (3,2) and a release on (4,2) emit nothing; any release clears the
  // pending press.
  bool same = pressPending_ && r == pressRow_ && c == pressCol_;
  pressPending_ = false;
  Grid* g = grid();
  if (!same || !g) return;
  if (button == Qt::RightButton) {
    emit CellRightClicked(r, c, globalPos);
  } else if (button == Qt::LeftButton) {
    // Left clicks in fixed rows are header clicks in any column. Left clicks in fixed columns
    // below them are ordinary cell clicks.
    if (r < FixedRowsOf(g))
      emit HeaderClicked(r, c);
    else
      emit CellClicked(r, c);
  }
}

void GridView::DoubleClicked(int r, int c) {
  pressPending_ = false;  // the release that follows is no second click
  emit CellDoubleClicked(r, c);
}

int GridView::ColumnEdgeAt(const QPoint& pos) const {
  const Grid* g = grid();
  if (!g || !g->resizableCols) return -1;
  int j = columnAt(pos.x());
  if (j < 0) return -1;
  int start = columnViewportPosition(j), end = start + columnWidth(j);
  if (end - pos.x() <= kEdgeGrip) return j;
  if (pos.x() - start <= kEdgeGrip && j > 0) return j - 1;
  return -1;
}

// The same test as for columns, on row edges.
int GridView::RowEdgeAt(const QPoint& pos) const {
  const Grid* g = grid();
  if (!g || !g->resizableRows) return -1;
  int i = rowAt(pos.y());
  if (i < 0) return -1;
  int start = rowViewportPosition(i), end = start + rowHeight(i);
  if (end - pos.y() <= kEdgeGrip) return i;
  if (pos.y() - start <= kEdgeGrip && i > 0) return i - 1;
  return -1;
}

// An edge takes priority over a cell press: the drag records the section, the start position and
// the start size, and Pressed is not called.
void GridView::mousePressEvent(QMouseEvent* e) {
  QPoint pos = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    // Column edges are tested first; a row edge is tested only when no column edge is near.
    int col = ColumnEdgeAt(pos), row = col < 0 ? RowEdgeAt(pos) : -1;
    if (col >= 0 || row >= 0) {
      dragOrientation_ = col >= 0 ? Qt::Horizontal : Qt::Vertical;
      dragSection_ = col >= 0 ? col : row;
      dragStart_ = col >= 0 ? pos.x() : pos.y();
      dragStartSize_ = col >= 0 ? columnWidth(col) : rowHeight(row);
      return;
    }
  }
  int r, c;
  // Viewport positions are mapped to the view's frame, which CellAt expects.
  if (CellAt(viewport()->mapTo(this, pos), &r, &c)) Pressed(r, c, e->button(), e->globalPosition().toPoint());
}

void GridView::mouseMoveEvent(QMouseEvent* e) {
  QPoint pos = e->position().toPoint();
  if (dragSection_ >= 0) {
    int delta = (dragOrientation_ == Qt::Horizontal ? pos.x() : pos.y()) - dragStart_;
    // The new size is the start size plus the mouse's travel, and never below one pixel. The
    // resize raises sectionResized, which writes the size back to the grid in twips.
    int size = std::max(1, dragStartSize_ + delta);
    if (dragOrientation_ == Qt::Horizontal)
      setColumnWidth(dragSection_, size);
    else
      setRowHeight(dragSection_, size);
    return;
  }
  // With no button held, the cursor shows whether a drag here would resize a column, a row or
  // nothing.
  if (e->buttons() == Qt::NoButton) {
    if (ColumnEdgeAt(pos) >= 0)
      viewport()->setCursor(Qt::SplitHCursor);
    else if (RowEdgeAt(pos) >= 0)
      viewport()->setCursor(Qt::SplitVCursor);
    else
      viewport()->unsetCursor();
  }
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
  // The release that ends a drag is not a click.
  if (dragSection_ >= 0) {
    dragSection_ = -1;
    return;
  }
  int r = -1, c = -1;
  CellAt(viewport()->mapTo(this, e->position().toPoint()), &r, &c);
  Released(r, c, e->button(), e->globalPosition().toPoint());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
  int r, c;
  // A double click on a resize edge, or during a drag, is not a cell double click.
  if (e->button() == Qt::LeftButton && dragSection_ < 0 && ColumnEdgeAt(e->position().toPoint()) < 0 &&
      RowEdgeAt(e->position().toPoint()) < 0 && CellAt(viewport()->mapTo(this, e->position().toPoint()), &r, &c))
    DoubleClicked(r, c);
}

// Every valid current index, from the keyboard or a press, is written to the grid's current cell
// in grid coordinates; the repaint moves the focus frame.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (Grid* g = grid(); g && current.isValid()) {
    g->currentRow = model_->GridRow(current);
    g->currentCol = model_->GridCol(current);
  }
  viewport()->update();
}

void GridView::focusInEvent(QFocusEvent* e) {
  // Not the item view's: it would make the first data cell current on focus, and the windows read
  // the grid's current cell.
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();
}

void GridView::SectionResized(Qt::Orientation orientation, int section, int size) {
  Grid* g = grid();
  // While applying_ is set the resize comes from the view itself, not the user, and must not
  // change the grid.
  if (applying_ || !g) return;
  // Pixels are rounded to the nearest twip; at 15 twips to a pixel, 100 px are stored as 1500
  // twips.
  int twips = static_cast<int>(std::lround(PxToTwips(size)));
  if (orientation == Qt::Horizontal)
    g->SetColWidth(section + FixedColsOf(g), twips);
  else
    g->SetRowHeight(section + FixedRowsOf(g), twips);
}

}  // namespace harbrook::gui
