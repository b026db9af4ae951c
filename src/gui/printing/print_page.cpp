/*
 * Draws printed pages. PaintPage stacks the title lines and then the picture, which FitPicture
 * scales into whatever height the title leaves. PrintPages opens one painter on a printer, paints
 * each page and starts a new sheet between them, and returns a message text when the printer
 * fails. WritePdf runs PrintPages on a PDF printer aimed at the temporary path that
 * WriteFileThrough supplies, and gives WriteFileThrough a check of the finished file. ApplySetup
 * and CopyPrinterChoice carry the user's settings onto a QPrinter, and SystemPrintDialogs wraps
 * Qt's print and file dialogs.
 */
#include "printing/print_page.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"
#include "widgets/twips.h"

namespace harbrook::gui {

namespace {

// The error a printer that cannot be opened or fed reports: the runtime's printer error.
QString PrinterError() { return QStringLiteral("Print Err 482 Printer error"); }

QPageSize PageSizeOf(PaperSize paper) {
  // B5 and B4 map to the JIS sizes; any other value, A4 included, gives A4.
  switch (paper) {
    case PaperSize::B5:
      return QPageSize(QPageSize::JisB5);
    case PaperSize::A3:
      return QPageSize(QPageSize::A3);
    case PaperSize::B4:
      return QPageSize(QPageSize::JisB4);
    case PaperSize::A5:
      return QPageSize(QPageSize::A5);
    default:
      return QPageSize(QPageSize::A4);
  }
}

}  // namespace

void PaintPage(QPainter& painter, const QRectF& area, const PrintedPage& page, const TitleFont& font, int zoom) {
  // save and restore bracket the translate and scale, so the caller's painter comes back
  // unchanged.
  painter.save();
  painter.translate(area.topLeft());
  // A zoom of 0, below 0 or 100 draws at scale 1. Zoom 50 draws at half size, but the picture is
  // still fitted to the unscaled area, so at 150 it spills past the area.
  if (zoom > 0 && zoom != 100) painter.scale(zoom / 100.0, zoom / 100.0);

  // band is the height the title has taken so far, which is also where the picture starts.
  double band = 0;
  QString title = page.title;
  // Removing '\r' first lets "A\r\nB" split into two lines; band then grows by three line
  // spacings, two lines plus the empty one.
  title.remove(QLatin1Char('\r'));
  if (!title.isEmpty()) {
    QFont f(FontFamilyFor(font.name));
    f.setPointSizeF(font.size);
    painter.setFont(f);
    painter.setPen(Qt::black);
    QFontMetricsF metrics(f, painter.device());
    for (const QString& line : title.split(QLatin1Char('\n'))) {
      // The baseline sits at band plus the ascent, so the top of each line starts at band.
      painter.drawText(QPointF(0, band + metrics.ascent()), line);
      band += metrics.lineSpacing();
    }
    band += metrics.lineSpacing();  // the empty line between title and picture
  }

  const PrintPicture& picture = page.picture;
  // The picture is fitted into the height left below the title. Its scale is the fitted width over
  // its width in twips: a picture 10000 twips wide fitted to 2500 units draws at 0.25. A null
  // picture, or a fit with no width, draws the title alone.
  Extent fitted = FitPicture({picture.WidthTwips(), picture.HeightTwips()}, {area.width(), area.height() - band});
  if (!picture.IsNull() && fitted.width > 0) {
    painter.translate(0, band);
    picture.Paint(painter, fitted.width / picture.WidthTwips());
  }
  painter.restore();
}

void ApplySetup(QPrinter& printer, const PrinterSetup& setup) {
  // Each choice is optional: an unset one leaves the printer's own value in place.
  if (setup.colour) printer.setColorMode(*setup.colour ? QPrinter::Color : QPrinter::GrayScale);
  if (setup.paper) printer.setPageSize(PageSizeOf(*setup.paper));
  if (setup.orientation)
    printer.setPageOrientation(*setup.orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
}

void CopyPrinterChoice(const QPrinter& from, QPrinter& to) {
  // A PDF target keeps no printer name; a native one takes the chosen printer's name. The output
  // file name is copied either way.
  if (from.outputFormat() == QPrinter::PdfFormat) {
    to.setOutputFormat(QPrinter::PdfFormat);
  } else {
    to.setOutputFormat(QPrinter::NativeFormat);
    to.setPrinterName(from.printerName());
  }
  to.setOutputFileName(from.outputFileName());
  to.setPageLayout(from.pageLayout());
  to.setColorMode(from.colorMode());
  to.setCopyCount(from.copyCount());
  to.setDuplex(from.duplex());
}

QString PrintPages(QPrinter& printer, const std::vector<PrintedPage>& pages, const TitleFont& font, int zoom) {
  // An empty page list returns no error and opens no painter, so no empty document is started.
  if (pages.empty()) return {};
  QPainter painter;
  if (!painter.begin(&printer)) return PrinterError();
  QString error;
  // The area is the page's paintable rectangle in device pixels at the printer's resolution,
  // placed at the painter's origin.
  QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  for (size_t i = 0; i < pages.size(); ++i) {
    // A failed page feed is remembered but painting goes on. Because every failure gives the same
    // text, the result tells only that something failed.
    if (i > 0 && !printer.newPage()) error = PrinterError();  // go on: the rest may still print
    PaintPage(painter, area, pages[i], font, zoom);
  }
  if (!painter.end()) error = PrinterError();
  return error;
}

QString WritePdf(const QString& path, const PrinterSetup& setup, const std::vector<PrintedPage>& pages,
                 const TitleFont& font) {
  const QString failed = QStringLiteral("PDFファイルを保存できません\n") + path;
  // A path whose folder does not exist is refused before any temporary file is made.
  if (!QFileInfo(path).absoluteDir().exists()) return failed;
  QString printError;
  std::string error;
  const bool written = WriteFileThrough(
      std::filesystem::path(path.toStdU16String()),
      [&](const std::filesystem::path& temporary) {
        // Each write builds a fresh high-resolution PDF printer with 10 mm margins and A4.
        // ApplySetup then overrides the paper, colour and orientation the user chose, and a
        // missing zoom counts as 100.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdU16String(temporary.u16string()));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printer.setPageSize(QPageSize(QPageSize::A4));
        ApplySetup(printer, setup);
        printError = PrintPages(printer, pages, font, setup.zoom.value_or(100));
        return printError.isEmpty();
      },
      // A whole PDF starts with its header and ends with its end-of-file marker.
      [](const std::filesystem::path& file) {
        QFile f(QString::fromStdU16String(file.u16string()));
        if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-")) return false;
        // A file shorter than 64 bytes is read from its start, because the seek position is never
        // below 0.
        f.seek(std::max<qint64>(0, f.size() - 64));
        return f.readAll().contains("%%EOF");
      },
      &error);
  if (written) return {};
  // A printing error takes precedence over the file error. Only a failure of the file step itself
  // adds WriteFileThrough's reason.
  if (!printError.isEmpty()) return printError;
  return failed + QStringLiteral("\n") + QString::fromStdString(error);
}

bool SystemPrintDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  // Only acceptance counts; closing the dialog any other way returns false.
  return dialog.exec() == QDialog::Accepted;
}

QString SystemPrintDialogs::ChoosePdfFile(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("PDFに保存"), suggested, QStringLiteral("PDF (*.pdf)"));
}

}  // namespace harbrook::gui
