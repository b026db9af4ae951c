/*
 * Checks PDF page output and the print preview window by writing real PDFs and reading them back
 * with the pdfinfo and pdftoppm command-line tools. Each grid is one red block, so on a rendered
 * page the red pixels mark the picture and the dark pixels mark the title text. Find reduces each
 * kind of pixel to a bounding band, and the tests compare these bands with the margins, with each
 * other and with the grid's proportions. The preview tests open an AppContext in a temporary home
 * folder, and PdfPrinter routes the print dialog to a PDF file so printing can be checked without
 * a printer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStatusBar>

#include "platform/ini.h"
#include "printing/print_page.h"
#include "printing/print_preview_window.h"
#include "recording_dialogs.h"
#include "support/temp_dir.h"

namespace harbrook::gui {
namespace {

// QProcess arguments and QImage file names need QString, so every path handed to the tools or to
// Qt goes through this conversion.
QString Str(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// pdfinfo's "Pages:" and "Page size:" lines.
std::string PdfInfo(const std::filesystem::path& pdf, const std::string& key) {
  QProcess p;
  p.start("pdfinfo", {Str(pdf)});
  p.waitForFinished();
  // Only lines that begin with "key:" match, and the text after the colon is trimmed, so "Page
  // size:   1191 x 842 pts (A3)" yields "1191 x 842 pts (A3)".
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QString::fromStdString(key + ":")))
      return line.mid(static_cast<int>(key.size()) + 1).trimmed().toStdString();
  // An empty result covers a missing tool, a failed run or a missing line, so the caller's EXPECT
  // fails instead of crashing.
  return {};
}

// One page of the PDF as an image, 40 pixels per inch.
QImage PdfPage(const std::filesystem::path& pdf, int page = 1) {
  // With -singlefile, pdftoppm writes exactly "<prefix>.png" with no page-number suffix, so the
  // name is known in advance; each call overwrites the same page.png next to the PDF.
  auto png = pdf.parent_path() / "page";
  QProcess p;
  // Setting -f and -l to the same page renders only that page; at 40 dpi an A4 page is about 331 ×
  // 468 pixels.
  p.start("pdftoppm", {"-r", "40", "-png", "-singlefile", "-f", QString::number(page), "-l", QString::number(page),
                       Str(pdf), Str(png)});
  p.waitForFinished();
  // The RGB32 conversion lets pixel() give plain RGB values to the colour tests; a missing PNG
  // gives a null image, which the callers check.
  return QImage(Str(png) + ".png").convertToFormat(QImage::Format_RGB32);
}

// The thresholds are loose so that anti-aliased edge pixels of the pure red block still count as
// red.
bool Red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90; }
bool Dark(QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; }

// The rows and columns an image has pixels of a kind in.
struct Band {
  // The value -1 means nothing was found; Found tests only top because the first match sets all
  // four fields together.
  int top = -1, bottom = -1, left = -1, right = -1;
  bool Found() const { return top >= 0; }
};
// Visits every pixel row by row, so top is the first matching row and bottom the last, while left
// and right hold the smallest and largest matching column over all rows; matches at (5,7) and
// (6,8) give top 7, bottom 8, left 5, right 6.
Band Find(const QImage& image, bool (*kind)(QRgb)) {
  Band b;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (kind(image.pixel(x, y))) {
        if (b.top < 0) b.top = y;
        b.bottom = y;
        // left starts at -1, so a plain min would keep -1; the first match replaces it instead.
        b.left = b.left < 0 ? x : std::min(b.left, x);
        b.right = std::max(b.right, x);
      }
  return b;
}

// A grid that is one red block: cols × rows cells of 1000 × 300 twips, no lines, no text.
Grid RedGrid(int rows, int cols) {
  Grid g;
  g.Clear(rows, cols);
  // With no fixed rows and no grid lines, no header cells or line colour reach the picture, so the
  // red band's edges are the picture's edges.
  g.fixedRows = 0;
  g.gridLines = false;
  g.background = 0xFF0000;
  g.rowHeight = 300;
  return g;
}

TEST(PrintPage, ThePdfPageHoldsTheTitleLinesAboveThePictureFittedBelowThem) {
  test::TempDir dir;
  auto pdf = dir / "page.pdf";
  Grid wide = RedGrid(10, 30);
  // WritePdf returns an empty QString on success and an error text otherwise; the default
  // PrinterSetup gives the single A4 page checked below.
  ASSERT_EQ(WritePdf(Str(pdf), {}, {{"東京 11R ジャパンカップ G1\n二行目", PrintPicture::OfGrid(wide)}}, {}),
            QString());
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
  EXPECT_NE(PdfInfo(pdf, "Page size").find("(A4)"), std::string::npos);
  QImage page = PdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  Band title = Find(page, Dark), picture = Find(page, Red);
  ASSERT_TRUE(title.Found());
  ASSERT_TRUE(picture.Found());
  EXPECT_LT(title.bottom, picture.top);
  // A wide picture takes the printable width (10 mm margins are 16 pixels), keeping its proportions.
  EXPECT_NEAR(picture.left, 16, 2);
  // The last pixel column is width - 1, and the 16-pixel margin is taken off it, hence width - 17.
  EXPECT_NEAR(picture.right, page.width() - 17, 2);
  double aspect = double(picture.right - picture.left + 1) / (picture.bottom - picture.top + 1);
  // With 30 columns of 1000 twips over 10 rows of 300, the ratio is near 10 and the picture is
  // only about 30 pixels tall, so one pixel of height moves the measured ratio by about 0.3
  // (299/30 ≈ 9.97, 299/31 ≈ 9.65).
  EXPECT_NEAR(aspect, wide.TotalWidth() / double(wide.TotalHeight()), 0.3);

  // A tall one takes the height below the title and stays inside the bottom margin.
  Grid tall = RedGrid(200, 2);
  ASSERT_EQ(WritePdf(Str(pdf), {}, {{"タイトル", PrintPicture::OfGrid(tall)}}, {}), QString());
  page = PdfPage(pdf);
  title = Find(page, Dark);
  picture = Find(page, Red);
  EXPECT_LT(title.bottom, picture.top);
  // Height limits this picture, so its bottom sits on the printable bottom, one bottom margin up
  // from the last pixel row.
  EXPECT_NEAR(picture.bottom, page.height() - 17, 2);
  aspect = double(picture.right - picture.left + 1) / (picture.bottom - picture.top + 1);
  // The ratio is about 2000/60000, so the picture is roughly 14 pixels wide and one pixel of width
  // changes the ratio by about 0.003; a tight tolerance works here.
  EXPECT_NEAR(aspect, tall.TotalWidth() / double(tall.TotalHeight()), 0.01);

  // No title: no text, the picture starts at the top margin.
  ASSERT_EQ(WritePdf(Str(pdf), {}, {{"", PrintPicture::OfGrid(wide)}}, {}), QString());
  page = PdfPage(pdf);
  // No dark pixels at all shows that an empty title draws nothing and reserves no visible line.
  EXPECT_FALSE(Find(page, Dark).Found());
  EXPECT_NEAR(Find(page, Red).top, 16, 2);
}

TEST(PrintPage, ABatchIsOneFileWithAPagePerGridAndTheChoicesShapeThePaper) {
  test::TempDir dir;
  auto pdf = dir / "batch.pdf";
  Grid g = RedGrid(5, 5);
  std::vector<PrintedPage> pages = {
      {"1R", PrintPicture::OfGrid(g)}, {"2R", PrintPicture::OfGrid(g)}, {"3R", PrintPicture::OfGrid(g)}};
  PrinterSetup setup;
  setup.orientation = PrintOrientation::Landscape;
  setup.paper = PaperSize::A3;
  setup.colour = false;
  ASSERT_EQ(WritePdf(Str(pdf), setup, pages, {}), QString());
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "3");
  // A3 is 842 × 1191 points; pdfinfo reports width first, so landscape shows the longer side
  // first.
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "1191 x 842 pts (A3)");
  QImage third = PdfPage(pdf, 3);
  // The last page is rendered so the check covers more than the first page; its title still prints
  // dark.
  EXPECT_TRUE(Find(third, Dark).Found());
  EXPECT_FALSE(Find(third, Red).Found());  // monochrome: the red block prints grey
}

TEST(PrintPage, APdfThatCannotBeWrittenSaysSoAndLeavesNoFile) {
  test::TempDir dir;
  // The "missing" folder is never created, so the file cannot be opened.
  auto pdf = dir / "missing" / "page.pdf";
  QString error = WritePdf(Str(pdf), {}, {{"t", PrintPicture::OfGrid(RedGrid(2, 2))}}, {});
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // An empty temporary folder shows that no partial file or helper folder was left anywhere, not
  // only at the target path.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A target that is not a regular file is refused, and what it is stays as it was.
TEST(PrintPage, APdfIsNeverWrittenOverSomethingThatIsNotAFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "other.txt", "other");
  std::filesystem::create_directory(dir / "folder.pdf");
  std::error_code ec;
  // Creating a symlink can fail where the platform does not allow it; the error code is kept so
  // that the link cases are skipped and not failed.
  std::filesystem::create_symlink(dir / "other.txt", dir / "link.pdf", ec);
  for (const char* name : {"folder.pdf", "link.pdf"}) {
    // symlink_status does not follow links, so a link counts as present here even though its
    // target is a plain text file; a link that was never made is skipped.
    if (!std::filesystem::exists(std::filesystem::symlink_status(dir / name))) continue;
    QString error = WritePdf(Str(dir / name), {}, {{"t", PrintPicture::OfGrid(RedGrid(2, 2))}}, {});
    EXPECT_TRUE(error.startsWith(QStringLiteral("PDFファイルを保存できません"))) << error.toStdString();
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.pdf"));
  // The link points at other.txt, so its unchanged content shows that nothing was written through
  // the link.
  EXPECT_EQ(test::ReadBytes(dir / "other.txt"), "other");
  if (!ec) {
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.pdf"));
  }
}

TEST(PrintPage, AChoiceThatNamesNoItemLeavesThePrintersSetting) {
  Settings s;
  // Colour 5, orientation 9 and paper 9 are outside their choice lists, so ApplySetup must keep
  // the printer's own Letter, landscape and greyscale.
  s.PrnColor = 5;
  s.PrnOrientation = 9;
  s.PrnPaperSize = 9;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setColorMode(QPrinter::GrayScale);
  ApplySetup(printer, PrinterSetupOf(s));
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
  // Index 1 does name a paper, and it takes effect at once.
  s.PrnPaperSize = 1;
  ApplySetup(printer, PrinterSetupOf(s));
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::JisB5);
}

// The print dialog sends the page to a PDF file instead of a printer; the file dialog answers.
class PdfPrinter : public PrintDialogs {
 public:
  // An empty printTo acts as a cancelled dialog; otherwise the printer's output goes to that file.
  bool ChoosePrinter(QWidget*, QPrinter& printer) override {
    printer.setOutputFileName(printTo);
    return !printTo.isEmpty();
  }
  // The suggested name is kept for the checks, and the answer is saveTo, which may lack the ".pdf"
  // suffix.
  QString ChoosePdfFile(QWidget*, const QString& name) override {
    suggested = name;
    return saveTo;
  }
  QString printTo, saveTo, suggested;
};

// Members are built in declaration order, so home and clock exist before AppContext::Open uses
// them.
struct PrintPreviewTest : ::testing::Test {
  test::TempDir home;
  FixedClock clock{DateTime{{2023, 9, 2}, 10, 0, 0}};
  AppContext app = AppContext::Open(home.path(), clock);
  RecordingDialogs answers;
  PdfPrinter printer;

  std::vector<std::string> Panels(PrintPreviewWindow& w) {
    std::vector<std::string> out;
    // Panels 1 to 4 show colour, orientation, zoom and paper, as the expected lists below confirm.
    for (int p = 1; p <= 4; ++p) out.push_back(w.StatusPanelWidget(p)->text().toStdString());
    return out;
  }
};

TEST_F(PrintPreviewTest, PanelsShowTheStoredChoicesAndADashForAnIndexThatNamesNoItem) {
  Ini_Write(app.iniPath, "Printer", "PrnColor", "1");
  Ini_Write(app.iniPath, "Printer", "PrnOrientation", "1");
  Ini_Write(app.iniPath, "Printer", "PrnZoom", "5");  // a separator
  // Paper index 9 names no item, and the zoom index 5 is a separator, so both panels show "-".
  Ini_Write(app.iniPath, "Printer", "PrnPaperSize", "9");
  PrintPreviewWindow w(app, answers, printer);
  EXPECT_EQ(w.windowTitle(), QString("プリント"));
  EXPECT_EQ(Panels(w), (std::vector<std::string>{"モノクロ", "横", "-", "-"}));
  EXPECT_TRUE(w.MenuItem(PrintMenu::Colour, 1)->isChecked());
  EXPECT_FALSE(w.MenuItem(PrintMenu::Zoom, 0)->isChecked());
  EXPECT_EQ(w.MenuItem(PrintMenu::Zoom, 1), nullptr);
  // Zoom texts are padded with a leading space to the width of "100%".
  EXPECT_EQ(w.MenuItem(PrintMenu::Zoom, 6)->text(), QString(" 90%"));

  // Triggering a zoom item updates the setting and the zoom panel at once; item 8 is " 50%".
  w.MenuItem(PrintMenu::Zoom, 8)->trigger();
  EXPECT_EQ(app.settings.PrnZoom, 8);
  EXPECT_EQ(Panels(w)[2], " 50%");
}

TEST_F(PrintPreviewTest, ChoicesOutliveTheWindowAndPrintingUsesThem) {
  Grid g = RedGrid(6, 8);
  {
    PrintPreviewWindow w(app, answers, printer);
    // While the window is open, the previewed title is also kept in app.settings.PrintTitle.
    w.Preview(g, "東京 11R テスト");
    EXPECT_EQ(app.settings.PrintTitle, "東京 11R テスト");
    EXPECT_EQ(w.TitleLabel()->text(), QString("東京 11R テスト"));
    w.MenuItem(PrintMenu::Orientation, 1)->trigger();
    w.MenuItem(PrintMenu::Paper, 2)->trigger();
    // Closing drops the picture and the stored title, and writes the orientation and paper choices
    // to the ini file.
    w.close();
    EXPECT_TRUE(w.Picture().IsNull());
    EXPECT_EQ(app.settings.PrintTitle, "");
    EXPECT_EQ(Ini_Read(app.iniPath, "Printer", "PrnOrientation"), "1");
    EXPECT_EQ(Ini_Read(app.iniPath, "Printer", "PrnPaperSize"), "2");
  }
  app.settings.PrnOrientation = app.settings.PrnPaperSize = 0;  // the next window reads the file again
  PrintPreviewWindow w(app, answers, printer);
  w.Preview(g, "東京 11R テスト");
  // Colour was never changed, so it shows the default "カラー"; orientation 1 and paper 2 come back
  // from the file.
  EXPECT_EQ(Panels(w), (std::vector<std::string>{"カラー", "横", "100%", "Ａ３"}));

  auto printed = home / "printed.pdf";
  printer.printTo = Str(printed);
  w.PrintItem()->trigger();
  // No recorded message means the print went through without any error dialog.
  EXPECT_TRUE(answers.messages.empty());
  EXPECT_EQ(PdfInfo(printed, "Pages"), "1");
  EXPECT_EQ(PdfInfo(printed, "Page size"), "1191 x 842 pts (A3)");
  QImage page = PdfPage(printed);
  EXPECT_LT(Find(page, Dark).bottom, Find(page, Red).top);

  // "PDFに保存": the same page, ".pdf" added when the name lacks it.
  printer.saveTo = Str(home / "saved");
  w.MenuPdf()->trigger();
  // The suggested file name is built from the previewed title.
  EXPECT_TRUE(printer.suggested.endsWith("東京 11R テスト.pdf"));
  EXPECT_EQ(PdfInfo(home / "saved.pdf", "Page size"), "1191 x 842 pts (A3)");

  // A printer that cannot be opened ends in one warning.
  printer.printTo = Str(home / "no" / "such" / "folder.pdf");
  w.PrintItem()->trigger();
  ASSERT_EQ(answers.messages.size(), 1u);
  // rfind with position 0 returns 0 only when the message starts with "Print Err ".
  EXPECT_EQ(answers.messages[0].rfind("Print Err ", 0), 0u);
}

}  // namespace
}  // namespace harbrook::gui
