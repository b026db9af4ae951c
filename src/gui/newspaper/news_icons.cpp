#include "newspaper/news_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "newspaper/page_layout.h"
#include "widgets/grid_picture.h"
#include "widgets/twips.h"

namespace harbrook::gui {

namespace {

// Device pixels per picture pixel: pictures count at 96 per inch, paper wants several times that.
constexpr double kDetail = 4;

QImage Canvas(double width, double height) {
  QImage image(static_cast<int>(width * kDetail + 0.5), static_cast<int>(height * kDetail + 0.5),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kDetail);
  image.fill(Qt::transparent);
  return image;
}

QFont BoldFont(const QString& family, int pixels) {
  QFont f(family);
  f.setPixelSize(pixels);  // picture pixels: the painter scales them to the image's detail
  f.setBold(true);
  return f;
}

// A rounded badge filled with colour and a centred white text.
QImage Badge(double width, double height, const QColor& colour, const QString& text, const QFont& font) {
  QImage image = Canvas(width, height);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QRectF r(0.5, 0.5, width - 1, height - 1);
  p.setPen(QPen(colour.darker(130), 0.8));
  p.setBrush(colour);
  p.drawRoundedRect(r, 3, 3);
  p.setPen(Qt::white);
  p.setFont(font);
  p.drawText(r, Qt::AlignCenter, text);
  return image;
}

// The cell a fitness picture lies under: the page's statistics columns are 1700 × 1330 twips.
constexpr double kFitnessWidth = 1700 * 96.0 / 1440, kFitnessHeight = kNewsRowHeight * 96.0 / 1440;

struct Surface {
  QColor bar;
  QColor tint[3];  // weakest to strongest
};

const Surface kSurfaces[] = {
    {QColor(0x2E, 0x8B, 0x2E), {QColor(0xEE, 0xF8, 0xEA), QColor(0xDD, 0xF0, 0xD4), QColor(0xC6, 0xE6, 0xB8)}},  // 芝
    {QColor(0xA8, 0x62, 0x1C), {QColor(0xFB, 0xF3, 0xE6), QColor(0xF6, 0xE5, 0xC9), QColor(0xEF, 0xD3, 0xA8)}},  // ダ
    {QColor(0x2F, 0x63, 0xB0), {QColor(0xEC, 0xF2, 0xFB), QColor(0xD8, 0xE5, 0xF7), QColor(0xC0, 0xD5, 0xF2)}},  // 障
};

}  // namespace

QImage SexIcon(int i) {
  static const struct {
    const char* text;
    QColor colour;
  } kSexes[] = {{"牡", QColor(0x1E, 0x5A, 0xC8)}, {"牝", QColor(0xD2, 0x2D, 0x5A)}, {"セ", QColor(0x2E, 0x8B, 0x57)}};
  if (i < 1 || i > 3) return {};
  return Badge(16, 16, kSexes[i - 1].colour, QString::fromUtf8(kSexes[i - 1].text), BoldFont(kFixedGothic, 12));
}

QImage FitnessIcon(int i) {
  QImage image = Canvas(kFitnessWidth, kFitnessHeight);
  if (i < 1 || i > 11 || i == 10) return image;  // no fitness: nothing under the text
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF cell(0, 0, kFitnessWidth, kFitnessHeight);
  if (i == 11) {
    // The statistics column: a light band behind every other text line, a rule between the record
    // block and the going block (six lines of the page font, centred).
    const double line = 10.5 * 96 / 72;  // one em of the page font: the grid sets lines one em apart
    const double top = (kFitnessHeight - 6 * line) / 2;
    for (int k = 1; k < 6; k += 2) p.fillRect(QRectF(0, top + k * line, kFitnessWidth, line), QColor(0xF3, 0xF3, 0xF3));
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.6, Qt::DashLine));
    p.drawLine(QPointF(4, top + 3 * line), QPointF(kFitnessWidth - 4, top + 3 * line));
    return image;
  }
  const Surface& s = kSurfaces[(i - 1) / 3];
  const int level = (i - 1) % 3;  // 0: venue only, 1: distance only, 2: both
  p.fillRect(cell, s.tint[level]);
  // A bar at the left edge: one, two or three segments filled from the bottom.
  const double segment = (kFitnessHeight - 8) / 3;
  for (int k = 0; k < 3; ++k) {
    QRectF seg(1.5, kFitnessHeight - 4 - (k + 1) * segment + 1, 3.5, segment - 2);
    p.fillRect(seg, k <= level ? s.bar : QColor(s.bar.red(), s.bar.green(), s.bar.blue(), 50));
  }
  p.setPen(QPen(QColor(s.bar.red(), s.bar.green(), s.bar.blue(), 110), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawRect(cell.adjusted(0.4, 0.4, -0.4, -0.4));
  return image;
}

QImage PositionIcon(int i) {
  if (i < 1 || i > kImageList1Count) return {};
  QColor colour = i == 1   ? QColor(0xD0, 0x1C, 0x1C)
                  : i == 2 ? QColor(0x1C, 0x52, 0xCC)
                  : i == 3 ? QColor(0x1E, 0x8C, 0x3A)
                  : i <= 5 ? QColor(0xD9, 0x7A, 0x00)
                           : QColor(0x80, 0x80, 0x80);
  return Badge(20, 15, colour, QString::number(i), BoldFont(QStringLiteral("DejaVu Sans"), i < 10 ? 12 : 10));
}

void RegisterNewsIcons() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int i = 1; i <= kImageUmaCount; ++i) RegisterIcon(Q(ImageUma(i)).mid(5), SexIcon(i));
  for (int i = 1; i <= kImageTURFCount; ++i) RegisterIcon(Q(ImageTURF(i)).mid(5), FitnessIcon(i));
  for (int i = 1; i <= kImageList1Count; ++i) RegisterIcon(Q(ImageList1(i)).mid(5), PositionIcon(i));
}

}  // namespace harbrook::gui
