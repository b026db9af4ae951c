/*
 * Draws a core Grid with QPainter at a scale the caller gives in device units per twip, for the
 * screen view and for printing alike. PaintCell draws one cell: its background, an optional
 * picture found through two process-wide caches, text lines set one em apart, and its right and
 * bottom grid lines. PaintGrid walks the rows and columns, adding up twip sizes and skipping cells
 * outside an exposed rectangle. PrintPicture holds either a copied grid or an image and paints
 * whichever it has.
 */
#include "widgets/grid_picture.h"

#include <QFileInfo>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "widgets/twips.h"

namespace harbrook::gui {

namespace {

// A picture pixel is 1/96 inch and an inch is 1440 twips, so each picture pixel is 15 twips.
constexpr double kTwipsPerPicturePixel = 1440.0 / 96;
constexpr double kTextMarginTwips = 30;  // left and right of a cell's text
constexpr double kLineTwips = 15;        // one screen pixel
const QColor kDataLine(0xC0, 0xC0, 0xC0);
const QColor kHeaderLine(0x80, 0x80, 0x80);
const char kIconPrefix[] = "icon:";

// Function-local statics are built on first use and shared by every caller for the rest of the
// program.
QHash<QString, QImage>& Icons() {
  static QHash<QString, QImage> icons;
  return icons;
}

QHash<QString, QImage>& Files() {
  static QHash<QString, QImage> files;
  return files;
}

Qt::Alignment HorizontalOf(Align a) {
  switch (a) {
    case Align::Left:
      return Qt::AlignLeft;
    case Align::Right:
      return Qt::AlignRight;
    default:
      return Qt::AlignHCenter;
  }
}

Qt::Alignment VerticalOf(VAlign a) {
  switch (a) {
    case VAlign::Top:
      return Qt::AlignTop;
    case VAlign::Bottom:
      return Qt::AlignBottom;
    default:
      return Qt::AlignVCenter;
  }
}

QFont ScaledFont(const Grid& grid, int r, int c, double scale, const QPaintDevice* device) {
  QFont font(FontFamilyFor(grid.fontName));
  // The size in device units, set in points of the device so that it means the same everywhere.
  double units = std::max(grid.SizeOf(r, c) * 20 * scale, 0.5);
  // A device that reports no logical DPI is treated as 96.
  int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  font.setPointSizeF(units * 72.0 / dpi);
  font.setBold(grid.At(r, c).bold);
  return font;
}

// Where a picture of natural size sits in rect: shrunk to fit when larger, placed by the alignment.
QRectF PictureRect(const QImage& image, const QRectF& rect, const Cell& cell, double scale) {
  // Pictures drawn with extra detail (a device pixel ratio above 1) keep their size in picture pixels.
  QSizeF size = image.deviceIndependentSize() * kTwipsPerPicturePixel * scale;
  // Only a picture larger than the rect in either direction is shrunk, keeping its aspect ratio;
  // smaller ones are never enlarged.
  if (size.width() > rect.width() || size.height() > rect.height()) size.scale(rect.size(), Qt::KeepAspectRatio);
  double x = rect.left(), y = rect.top();
  // Left and Top keep the rect's corner; Centre and Right or Bottom shift the picture by the free
  // space.
  if (cell.pictureAlign == Align::Centre) x += (rect.width() - size.width()) / 2;
  if (cell.pictureAlign == Align::Right) x += rect.width() - size.width();
  if (cell.pictureVAlign == VAlign::Centre) y += (rect.height() - size.height()) / 2;
  if (cell.pictureVAlign == VAlign::Bottom) y += rect.height() - size.height();
  return QRectF(QPointF(x, y), size);
}

// Draws text in rect by the alignment. The layouts were made for the Windows gothic fonts, whose
// lines are one em apart; the IPA fonts standing in for them leave a fifth more, which would push
// the six lines of a newspaper cell out of it. So the lines of a text are set one em apart.
void DrawLines(QPainter& painter, const QRectF& rect, Qt::Alignment align, const QString& text, double em) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  // A single line keeps Qt's own placement by the full alignment.
  if (lines.size() < 2) {
    painter.drawText(rect, static_cast<int>(align), text);
    return;
  }
  // For example, three lines at em 18 make a block of 54 units; centred in a 90-unit rect, it
  // starts 18 units below the top.
  const double block = em * static_cast<double>(lines.size());
  double top = rect.top();
  if (align & Qt::AlignVCenter) top += (rect.height() - block) / 2;
  if (align & Qt::AlignBottom) top += rect.height() - block;
  const int horizontal = static_cast<int>(align & Qt::AlignHorizontal_Mask);
  for (const QString& line : lines) {
    // Each line gets its own band one em high, aligned horizontally as asked and centred
    // vertically in that band.
    painter.drawText(QRectF(rect.left(), top, rect.width(), em), horizontal | Qt::AlignVCenter, line);
    top += em;
  }
}

}  // namespace

QString FontFamilyFor(const std::string& windowsName) {
  // Only the exact fixed-pitch name gets kFixedGothic; every other name, an empty one included,
  // gets kProportionalGothic.
  return windowsName == "ＭＳ ゴシック" ? kFixedGothic : kProportionalGothic;
}

void RegisterIcon(const QString& name, const QImage& image) { Icons().insert(name, image); }

QImage CellPicture(const std::string& picture) {
  if (picture.empty()) return {};
  QString name = Q(picture);
  // The part after the prefix is looked up among the registered icons. An unregistered icon gives
  // a null image and is not put into Files.
  if (name.startsWith(kIconPrefix)) return Icons().value(name.mid(static_cast<int>(sizeof(kIconPrefix) - 1)));
  auto it = Files().find(name);
  if (it == Files().end()) {
    QImage image;
    // Only a regular file is loaded. A failed load leaves a null image, which is cached just as a
    // loaded one is.
    if (QFileInfo(name).isFile()) image.load(name);
    it = Files().insert(name, image);  // a missing file is remembered too: no look-up per paint
  }
  return it.value();
}

void ForgetPictureFiles() { Files().clear(); }

// PxToTwips(1) is twips per screen pixel, so its inverse is pixels per twip.
double ScreenScale() { return 1.0 / PxToTwips(1); }

// fromRgb ignores the alpha byte of the value, so the colour is always opaque.
QColor ToQColor(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

Qt::Alignment CellAlignment(const Grid& grid, int r, int c) {
  return HorizontalOf(grid.AlignOf(r, c)) | VerticalOf(grid.VAlignOf(r, c));
}

// Unlike ScaledFont, this keeps the grid's point size unscaled; the view uses it for Qt's text
// measures and for the model's FontRole.
QFont CellFont(const Grid& grid, int r, int c) {
  QFont font(FontFamilyFor(grid.fontName));
  font.setPointSizeF(grid.SizeOf(r, c));
  font.setBold(grid.At(r, c).bold);
  return font;
}

void PaintCell(QPainter& painter, const QRectF& rect, const Grid& grid, int r, int c, double scale) {
  const Cell& cell = grid.At(r, c);
  // The background is filled first, so the picture and the text draw over it.
  painter.fillRect(rect, ToQColor(grid.BackOf(r, c)));

  QImage picture = CellPicture(cell.picture);
  bool text = !cell.text.empty();
  if (!picture.isNull() || text) {
    painter.save();
    // Clipping to the cell keeps an oversized text or picture out of its neighbours. save and
    // restore undo the clip, font, pen and render hint.
    painter.setClipRect(rect, Qt::IntersectClip);
    if (!picture.isNull()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(PictureRect(picture, rect, cell, scale), picture);
    }
    if (text) {
      painter.setFont(ScaledFont(grid, r, c, scale, painter.device()));
      painter.setPen(ToQColor(grid.ForeOf(r, c)));
      // For example, scale 1/15 turns the 30-twip margin into 2 units on each side.
      double margin = kTextMarginTwips * scale;
      QString s = Q(cell.text);
      s.remove(QLatin1Char('\r'));
      // The em passed is the font size in device units, the same value ScaledFont sizes the font
      // by.
      DrawLines(painter, rect.adjusted(margin, 0, -margin, 0), CellAlignment(grid, r, c), s,
                grid.SizeOf(r, c) * 20 * scale);
    }
    painter.restore();
  }

  if (grid.gridLines) {
    // A line is one screen pixel at this scale, never thicker than the cell itself, so a cell with
    // no width or height gets none.
    double w = std::min({kLineTwips * scale, rect.width(), rect.height()});
    // Cells in fixed rows or fixed columns get the darker header colour.
    QColor line = r < grid.fixedRows || c < grid.fixedCols ? kHeaderLine : kDataLine;
    // Only the right and bottom edges are drawn; a cell's left and top lines come from its
    // neighbours' right and bottom edges.
    painter.fillRect(QRectF(rect.right() - w, rect.top(), w, rect.height()), line);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - w, rect.width(), w), line);
  }
}

QSizeF GridPictureSize(const Grid& grid, double scale) {
  return QSizeF(grid.TotalWidth() * scale, grid.TotalHeight() * scale);
}

void PaintGrid(QPainter& painter, const Grid& grid, double scale, const QRectF& exposed) {
  double y = 0;
  for (int r = 0; r < grid.Rows(); ++r) {
    double h = grid.RowHeight(r) * scale;
    // Rows are walked top to bottom, adding up y. Once a row starts below the exposed area no
    // later row can meet it, so the loop stops.
    if (exposed.isValid() && y > exposed.bottom()) break;
    // An invalid exposed rect, the default, means every cell is drawn.
    if (!exposed.isValid() || y + h >= exposed.top()) {
      double x = 0;
      for (int c = 0; c < grid.Cols(); ++c) {
        double w = grid.ColWidth(c) * scale;
        if (exposed.isValid() && x > exposed.right()) break;
        // Columns or rows of zero size are skipped and add nothing to the position.
        if (w > 0 && h > 0 && (!exposed.isValid() || x + w >= exposed.left()))
          PaintCell(painter, QRectF(x, y, w, h), grid, r, c, scale);
        x += w;
      }
    }
    y += h;
  }
}

QImage GridImage(const Grid& grid, double scale) {
  QSizeF size = GridPictureSize(grid, scale);
  // Sizes are rounded up so a last partial pixel is kept. The image is at least 1x1, so an empty
  // grid still gives a valid image.
  QImage image(std::max(1, static_cast<int>(std::ceil(size.width()))),
               std::max(1, static_cast<int>(std::ceil(size.height()))), QImage::Format_RGB32);
  // The pixels are filled white first, because a new QImage's contents are undefined.
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintGrid(painter, grid, scale);
  return image;
}

PrintPicture PrintPicture::OfGrid(const Grid& grid) {
  PrintPicture p;
  // The grid is copied into a shared const snapshot, so copies of this PrintPicture share one
  // snapshot.
  p.grid_ = std::make_shared<const Grid>(grid);
  return p;
}

PrintPicture PrintPicture::OfImage(const QImage& image) {
  PrintPicture p;
  p.image_ = image;
  return p;
}

// With a grid the size comes from the grid. Otherwise it comes from the image's pixel width at 15
// twips each, which is 0 for a null image.
double PrintPicture::WidthTwips() const { return grid_ ? grid_->TotalWidth() : image_.width() * kTwipsPerPicturePixel; }

double PrintPicture::HeightTwips() const {
  return grid_ ? grid_->TotalHeight() : image_.height() * kTwipsPerPicturePixel;
}

void PrintPicture::Paint(QPainter& painter, double scale, const QRectF& exposed) const {
  if (grid_) {
    PaintGrid(painter, *grid_, scale, exposed);
  } else if (!image_.isNull()) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is stretched to its twip size times scale; exposed is not used for images.
    painter.drawImage(QRectF(0, 0, WidthTwips() * scale, HeightTwips() * scale), image_);
    painter.restore();
  }
}

}  // namespace harbrook::gui
