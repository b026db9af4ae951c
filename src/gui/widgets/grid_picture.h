#pragma once
// How a core Grid looks, drawn at any scale: the grid view paints its cells with PaintCell, and
// "the picture of the whole grid" (print preview, printing, image export) is PaintGrid over every
// cell, so the screen and the paper look alike.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <string>

#include "tables/grid.h"

class QPainter;

namespace harbrook::gui {

// The installed family that stands in for a Windows font name: IPAGothic for "ＭＳ ゴシック"
// (fixed pitch), IPAPGothic for "ＭＳ Ｐゴシック" and any other name.
QString FontFamilyFor(const std::string& windowsName);

// Built-in pictures that cells name as "icon:NAME"; windows register theirs before showing grids
// (the newspaper its sex, course-fitness and finishing-position icons). An icon's pixels count at
// 96 per inch, like picture files; an image drawn with a device pixel ratio keeps its size in
// those pixels and its extra detail shows on paper.
void RegisterIcon(const QString& name, const QImage& image);
// The picture a cell names: a registered icon or an image file (BMP, PNG ...). Null when there is
// none or the file cannot be read. Files are read once and kept until ForgetPictureFiles.
QImage CellPicture(const std::string& picture);
void ForgetPictureFiles();

// Device units per twip on the screen.
double ScreenScale();

// The look of one cell as Qt values: colour, horizontal and vertical alignment, font (in points).
QColor ToQColor(Rgb rgb);
Qt::Alignment CellAlignment(const Grid& grid, int r, int c);
QFont CellFont(const Grid& grid, int r, int c);

// Draws cell (r, c) into rect: background, picture, text, and the grid lines along its right and
// bottom edges. scale is device units per twip: fonts, text margins, pictures and lines follow it.
void PaintCell(QPainter& painter, const QRectF& rect, const Grid& grid, int r, int c, double scale);

// The size of the whole grid at scale.
QSizeF GridPictureSize(const Grid& grid, double scale);
// Draws the whole grid, all rows and columns, with its top-left corner at the painter's origin.
// With exposed (in the same units) only the cells that meet it are drawn.
void PaintGrid(QPainter& painter, const Grid& grid, double scale, const QRectF& exposed = QRectF());
// The whole grid as an image, at the screen's scale unless told.
QImage GridImage(const Grid& grid, double scale = ScreenScale());

// A picture to print or preview: a snapshot of a grid (drawn as vectors at any size) or an image.
class PrintPicture {
 public:
  PrintPicture() = default;
  // Copies the grid: the picture stays as it was when taken, whatever happens to the grid later.
  static PrintPicture OfGrid(const Grid& grid);
  // An image whose pixels count at 96 per inch.
  static PrintPicture OfImage(const QImage& image);

  bool IsNull() const { return !grid_ && image_.isNull(); }
  double WidthTwips() const;
  double HeightTwips() const;
  // Draws the picture at scale (device units per twip) with its top-left corner at the origin.
  void Paint(QPainter& painter, double scale, const QRectF& exposed = QRectF()) const;

 private:
  std::shared_ptr<const Grid> grid_;
  QImage image_;
};

}  // namespace harbrook::gui
