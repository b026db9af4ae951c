#pragma once
// The printed page: title lines at the top, an empty line, then the picture made as large as the
// rest of the printable area allows, keeping its proportions. One routine draws it for the system
// printer, for PDF files and for batches of pages in one document.
#include <QString>
#include <string>
#include <vector>

#include "printing/print_choices.h"
#include "widgets/grid_picture.h"

class QPainter;
class QPrinter;
class QWidget;

namespace harbrook::gui {

struct PrintedPage {
  QString title;  // may hold several lines; empty: no title lines, the picture starts at the top
  PrintPicture picture;
};

// The font of the title lines, by its Windows name.
struct TitleFont {
  std::string name = "ＭＳ Ｐゴシック";
  double size = 11;  // points
};

// Draws one page into area (the painter's units): the title from the top, then the picture
// fitted below it. zoom (percent) shrinks or enlarges the whole page from area's top-left corner,
// as a printer's zoom does; what falls outside the paper is lost.
void PaintPage(QPainter& painter, const QRectF& area, const PrintedPage& page, const TitleFont& font, int zoom = 100);

// Sets what the choices ask of the printer: colour mode, orientation, paper. The zoom is applied
// when the page is drawn (PrinterSetup::zoom).
void ApplySetup(QPrinter& printer, const PrinterSetup& setup);

// The user's choice of printer (the printer or a file, PDF or not, paper, orientation, colour,
// copies, duplex) onto a fresh printer for one print run. A run that fails can leave its printer
// unusable ("Cannot be changed while printer is active"): printing through a copy leaves the chosen
// one as it was, so the next run, and the next printer dialog, start from the user's choice.
void CopyPrinterChoice(const QPrinter& from, QPrinter& to);

// Prints the pages as one document, one page each. Empty text when all went well, else the
// message to show ("Print Err " & number & " " & description).
QString PrintPages(QPrinter& printer, const std::vector<PrintedPage>& pages, const TitleFont& font, int zoom = 100);

// The same pages as a PDF file at path, written to a temporary file beside it, checked (a whole PDF)
// and renamed over path (WriteFileThrough), so a failure never leaves half a file and keeps the old
// one; a target that is not a regular file is refused. Empty text when written, else the message to
// show.
QString WritePdf(const QString& path, const PrinterSetup& setup, const std::vector<PrintedPage>& pages,
                 const TitleFont& font);

// The dialogs of printing, a seam for tests.
class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // The system print dialog over printer (already set up); false when cancelled.
  virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
  // The file to save a PDF to, starting at suggested; empty when cancelled.
  virtual QString ChoosePdfFile(QWidget* parent, const QString& suggested) = 0;
};

class SystemPrintDialogs : public PrintDialogs {
 public:
  bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
  QString ChoosePdfFile(QWidget* parent, const QString& suggested) override;
};

}  // namespace harbrook::gui
