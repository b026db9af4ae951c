#pragma once
// The widget every window shows a core Grid with. The grid stays the caller's: the view reads it
// through a table model, paints every cell with the grid picture's PaintCell (so it looks like its
// printout), keeps the header rows and fixed columns in place while the data scrolls, and forwards
// the user's clicks with the grid's own row and column. It changes the grid only where the user
// does: the current cell on a click, column widths and row heights when the grid lets them be
// resized. After core changed the grid, call Refresh (or RefreshCell for one cell).
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include "tables/grid.h"
#include "widgets/grid_picture.h"

namespace harbrook::gui {

// The data cells of a grid (below its header rows, right of its fixed columns) as a table model.
// Display, background, foreground, font, alignment and decoration (the cell's picture) roles.
class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void SetGrid(Grid* grid);
  Grid* grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Horizontal: the header rows' texts of a column, one line each; vertical: the fixed columns'
  // texts of a row, separated by spaces.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Grid row and column of a model index, and back (invalid for header or fixed cells).
  int GridRow(const QModelIndex& index) const;
  int GridCol(const QModelIndex& index) const;
  QModelIndex IndexOf(int gridRow, int gridCol) const;

  // The whole grid changed (shape included); one cell changed.
  void Reset();
  void CellChanged(int gridRow, int gridCol);

 private:
  int FixedRows() const;
  int FixedCols() const;

  Grid* grid_ = nullptr;
};

class GridHeader;
class GridCorner;

class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(QWidget* parent = nullptr);
  explicit GridView(Grid* grid, QWidget* parent = nullptr);

  // Shows a grid (nullptr: nothing). The grid must outlive the view or be replaced first.
  void SetGrid(Grid* grid);
  Grid* grid() const { return model_->grid(); }
  GridModel* Model() const { return model_; }

  // The grid changed: shape, sizes, cells and the current cell shown anew.
  void Refresh();
  // On: each Refresh widens (never narrows) the grid's columns to their widest text, header rows
  // included, so no text is cut; the grid keeps the widths, its printout matches.
  void SetFitColumns(bool on) { fitColumns_ = on; }
  // One cell changed (a pick toggled): only it is drawn again.
  void RefreshCell(int r, int c);
  // Scrolls to the first row and column, as the windows do before taking a grid's picture.
  void ScrollToTopLeft();
  // The picture of the whole grid as it is now, for the print preview and printing.
  PrintPicture Picture() const;

  // Where cell (r, c) of the grid shows, in this widget's coordinates; empty when it is out of view.
  QRect CellRect(int r, int c) const;
  // The grid cell at a point of this widget; false when there is none.
  bool CellAt(const QPoint& widgetPos, int* r, int* c) const;

 signals:
  // A left click on a header-row cell (the window decides whether to sort).
  void HeaderClicked(int row, int col);
  // A left click on any other cell; on a data cell the current cell has moved there already.
  void CellClicked(int row, int col);
  void CellDoubleClicked(int row, int col);
  // A right click anywhere on the grid, with the screen position for a popup menu.
  void CellRightClicked(int row, int col, const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* e) override;
  void updateGeometries() override;

 private:
  friend class GridHeader;
  friend class GridCorner;
  void ApplySizes();
  // A press (or double click) on grid cell (r, c), from the data area or a header.
  void Pressed(int r, int c, Qt::MouseButton button, const QPoint& globalPos);
  void Released(int r, int c, Qt::MouseButton button, const QPoint& globalPos);
  void DoubleClicked(int r, int c);
  // The grid line under a viewport point that a drag may move: a column's right edge or a row's
  // bottom edge (grid coordinates), or -1.
  int ColumnEdgeAt(const QPoint& viewportPos) const;
  int RowEdgeAt(const QPoint& viewportPos) const;
  void SectionResized(Qt::Orientation orientation, int section, int size);

  GridModel* model_;
  GridHeader* top_;
  GridHeader* left_;
  QWidget* corner_;
  bool applying_ = false;
  bool fitColumns_ = false;
  // A press waiting for its release on the same cell to make a click.
  int pressRow_ = -1, pressCol_ = -1;
  bool pressPending_ = false;
  // A grid line being dragged in the data area.
  Qt::Orientation dragOrientation_ = Qt::Horizontal;
  int dragSection_ = -1, dragStart_ = 0, dragStartSize_ = 0;
};

}  // namespace harbrook::gui
