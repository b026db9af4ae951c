#pragma once
// How newspaper and pedigree pages go to paper and PDF: A4 portrait in colour at 100 %, the title
// in "ＭＳ Ｐゴシック" 11 points at the top, the page's picture fitted into the area below it.
#include <QString>
#include <string>
#include <vector>

#include "printing/print_page.h"
#include "tables/grid.h"

class QPrinter;

namespace harbrook::gui {

// What the newspaper window asks of the printer.
PrinterSetup NewsPrinterSetup();
TitleFont NewsTitleFont();

// A drawn page with its title, as a page to print. The grid is copied.
PrintedPage NewsPrintedPage(const Grid& grid, const std::string& title);

// Prints the pages as one document on a fresh printer with the choices of chosen (set up for
// newspaper pages), so that a failed run leaves chosen usable. Empty text when all went well, else
// the message to show.
QString PrintNewsPages(const QPrinter& chosen, const std::vector<PrintedPage>& pages);
// The same pages as one PDF file; empty text when written, else the message to show.
QString WriteNewsPdf(const QString& path, const std::vector<PrintedPage>& pages);

}  // namespace harbrook::gui
