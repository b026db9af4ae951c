/*
 * Fixes how newspaper and pedigree pages are printed: A4, portrait, colour, 100 % zoom, with one
 * title font. Paper and PDF runs both use these choices, and each printed page pairs its title
 * with a picture of the grid.
 */
#include "newspaper/news_print.h"

#include <QPrinter>

#include "newspaper/news_icons.h"
#include "widgets/twips.h"

namespace harbrook::gui {

PrinterSetup NewsPrinterSetup() {
  PrinterSetup s;
  s.colour = true;
  s.orientation = PrintOrientation::Portrait;
  s.zoom = 100;
  s.paper = PaperSize::A4;
  return s;
}

TitleFont NewsTitleFont() { return TitleFont{"ＭＳ Ｐゴシック", 11}; }

PrintedPage NewsPrintedPage(const Grid& grid, const std::string& title) {
  RegisterNewsIcons();
  return PrintedPage{Q(title), PrintPicture::OfGrid(grid)};
}

QString PrintNewsPages(const QPrinter& chosen, const std::vector<PrintedPage>& pages) {
  // Each run gets a fresh printer. The choices copied from chosen come first, and the news setup
  // applied after them overrides any overlap.
  QPrinter printer(QPrinter::HighResolution);
  CopyPrinterChoice(chosen, printer);
  ApplySetup(printer, NewsPrinterSetup());
  return PrintPages(printer, pages, NewsTitleFont());
}

QString WriteNewsPdf(const QString& path, const std::vector<PrintedPage>& pages) {
  return WritePdf(path, NewsPrinterSetup(), pages, NewsTitleFont());
}

}  // namespace harbrook::gui
