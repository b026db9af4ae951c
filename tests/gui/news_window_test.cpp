/*
 * Tests the newspaper window, its viewer panel, the main window's button that opens it, and the
 * icon registry, against a store holding three races. The fixture mixes a gtest fixture with
 * NewsStore: it points the app's settings at the store's folders and puts in the races, and each
 * test then builds a window over the app, the dialogs and a PdfTo. PDFs are checked by running
 * pdfinfo and pdftotext as outside programs and reading their standard output. Messages the
 * windows show are read back from RecordingDialogs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "core/newspaper/news_store.h"
#include "mainwindow/main_window.h"
#include "newspaper/news_icons.h"
#include "newspaper/news_panel.h"
#include "newspaper/newspaper_window.h"
#include "newspaper/page_layout.h"
#include "platform/ini.h"
#include "recording_dialogs.h"
#include "support/stand_in_jvlink.h"
#include "widgets/grid_picture.h"
#include "widgets/list_view.h"

namespace harbrook::gui {
namespace {

using test::NewsStore;

QString Str(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Standard error is dropped and waitForFinished uses Qt's default timeout. If the program cannot
// start, the output is empty, so checks built on it fail instead of hanging.
std::string RunProgram(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
}

// pdfinfo's value of a key ("Pages", "Page size").
std::string PdfInfo(const std::filesystem::path& pdf, const std::string& key) {
  // Takes the first line that begins with "key:" and returns the rest trimmed; for example,
  // "Pages:          2" with key "Pages" gives "2". It returns "" when no line matches.
  for (const QString& line : QString::fromStdString(RunProgram("pdfinfo", {Str(pdf)})).split('\n'))
    if (line.startsWith(QString::fromStdString(key + ":")))
      return line.mid(static_cast<int>(key.size()) + 1).trimmed().toStdString();
  return {};
}

// A week in the store: two races on 2025-08-03 (8 and 3 runners), one on 2025-07-27.
struct NewsWindowTest : ::testing::Test, NewsStore {
  // The fixed date is where the window's opening year "2025" and month "08月" come from.
  FixedClock clock{DateTime{{2025, 8, 3}, 10, 0, 0}};
  // This relies on declaration order: clock is declared before app, so it is built first and can
  // be handed to AppContext::Open.
  AppContext app = AppContext::Open(dir.path(), clock);
  RecordingDialogs dialogs;
  PdfTo pdf;

  NewsWindowTest() {
    // Each assignment goes through the reference DenDir() and the others return, so the window
    // reads the folders the store wrote into.
    app.settings.DenDir() = settings.DenDir();
    app.settings.UmaDir() = settings.UmaDir();
    app.settings.OdzDir() = settings.OdzDir();
    Race(kKey, 8);
    Race("202508030512", 3);
    Race("202507270511", 5);
  }
  // Puts one race record with n registered runners, then runners 1..n, all filed under the same
  // key.
  void Race(const std::string& key, int n) {
    PutRace(Ra(key).Num(ra::kTorokuTosu, n), key);
    for (int h = 1; h <= n; ++h) PutRunner(Se(key, h, Ketto(h)), h, key);
  }
};

TEST_F(NewsWindowTest, ListsTheWeekAndDrawsEitherPage) {
  NewspaperWindow w(app, dialogs, pdf);
  EXPECT_EQ(w.windowTitle().toStdString(), "Quillton仔馬 血統表");
  EXPECT_EQ(w.YearBox()->text().toStdString(), "2025");
  EXPECT_EQ(w.MonthBox()->currentText().toStdString(), "08月");
  EXPECT_TRUE(w.PageChoice(0)->isChecked());
  ASSERT_EQ(w.DateListView()->rowCount(), 1);  // August only
  EXPECT_EQ(w.DateListView()->item(0, 0)->text().toStdString(), "20250803");
  EXPECT_NE(w.TitleLabel()->text().toStdString().find("プリントは用紙Ａ４を使用します"), std::string::npos);

  w.MonthBox()->setCurrentIndex(0);
  // QComboBox emits activated only on user interaction, never on setCurrentIndex, so the test
  // emits it by hand to make the window reload its date list.
  emit w.MonthBox()->activated(0);
  ASSERT_EQ(w.DateListView()->rowCount(), 2);
  EXPECT_EQ(w.DateListView()->item(0, 0)->text().toStdString(), "20250803");

  w.SelectDate(0);
  ASSERT_EQ(w.RaceListView()->rowCount(), 2);
  EXPECT_EQ(w.RaceListView()->item(0, kNewsKey)->text().toStdString(), NewsStore::kKey);
  w.ClickRace(0);
  EXPECT_TRUE(w.Races().Rows()[0].checked);
  EXPECT_EQ(w.RaceListView()->item(0, 0)->checkState(), Qt::Checked);
  w.ClickRace(0);
  EXPECT_FALSE(w.Races().Rows()[0].checked);

  w.DrawRace(0);
  EXPECT_EQ(w.Page().Cols(), 14);
  // A header row, then eight rows and eight more for the eight runners of kKey.
  EXPECT_EQ(w.Page().Rows(), 1 + 8 + 8);
  EXPECT_EQ(w.TitleLabel()->text().toStdString().rfind("      2025/08/03 [2] 東京 11R", 0), 0u);
  EXPECT_TRUE(w.isEnabled());

  w.PageChoice(1)->setChecked(true);
  w.DrawRace(1);
  EXPECT_EQ(w.Page().Cols(), 10);
  EXPECT_EQ(w.Page().Rows(), 1 + 3 + 3);

  w.PageChoice(0)->setChecked(true);
  w.SimpleRunsBox()->setChecked(true);
  w.DrawRace(0);
  EXPECT_EQ(w.Page().ColWidth(13), 2710);

  w.StepYear(1);
  EXPECT_EQ(w.YearBox()->text().toStdString(), "2026");
  EXPECT_EQ(w.DateListView()->rowCount(), 0);
  // The year box holds text that is not a number; the step must still land on a year, and the test
  // expects 2025.
  w.YearBox()->setText("abc");
  w.StepYear(1);
  EXPECT_EQ(w.YearBox()->text().toStdString(), "2025");

  w.HideSilksBox()->setChecked(true);
  EXPECT_TRUE(app.settings.FukuHide);
  w.close();
  // Closing the window writes both ticked boxes to the ini file, and a new window reads them back.
  EXPECT_EQ(Ini_Read(app.iniPath, "Option", "NewsSeiseki"), "1");
  EXPECT_EQ(Ini_Read(app.iniPath, "Option", "NewsFukuHide"), "1");
  NewspaperWindow again(app, dialogs, pdf);
  EXPECT_TRUE(again.HideSilksBox()->isChecked());
  EXPECT_TRUE(again.SimpleRunsBox()->isChecked());
}

TEST_F(NewsWindowTest, TickedRacesMakeOnePdfPageEach) {
  NewspaperWindow w(app, dialogs, pdf);
  w.SelectDate(0);
  pdf.path = Str(dir / "day.pdf");
  // SavePdfTicked needs at least one ticked race. With none, it writes no file and shows
  // kNoTickText.
  w.SavePdfTicked();  // nothing ticked: no file, and it says why
  EXPECT_FALSE(std::filesystem::exists(dir / "day.pdf"));
  ASSERT_EQ(dialogs.messages, std::vector<std::string>{kNoTickText});
  dialogs.messages.clear();
  w.SetAllTicks(true);
  w.SavePdfTicked();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  EXPECT_EQ(PdfInfo(dir / "day.pdf", "Pages"), "2");
  EXPECT_NE(PdfInfo(dir / "day.pdf", "Page size").find("(A4)"), std::string::npos);
  // "-f 1 -l 1" limits the extraction to the first page, and "-" sends the text to standard
  // output.
  const std::string text = RunProgram("pdftotext", {"-f", "1", "-l", "1", Str(dir / "day.pdf"), "-"});
  EXPECT_NE(text.find("2025/08/03 [2] 東京 11R"), std::string::npos) << text;
  EXPECT_NE(text.find("テストホース1"), std::string::npos);

  // The printer gets the same: here a PDF printer.
  w.Printer().setOutputFormat(QPrinter::PdfFormat);
  w.Printer().setOutputFileName(Str(dir / "printed.pdf"));
  w.PrintTicked(NewsPage::Pedigree);
  EXPECT_EQ(PdfInfo(dir / "printed.pdf", "Pages"), "2");
  w.PrinterSetupDialog();
  // The setup dialog goes through the PdfTo object, which counts each call.
  EXPECT_EQ(pdf.printerDialogs, 1);
}

// The printer dialog of this test: it chooses a PDF file as the printer.
class PdfPrinterChosen : public PdfTo {
 public:
  // Acts as if the user picked a printer and accepted, making the printer a PDF file at whatever
  // path `file` holds at that moment.
  bool ChoosePrinter(QWidget*, QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  }
  QString file;
};

// A print that failed leaves the printer usable: a PDF file chosen afterwards is printed to, and
// the choice stays for the next print. A PDF of nothing says what is missing.
TEST_F(NewsWindowTest, AFailedPrintLeavesThePrinterUsable) {
  PdfPrinterChosen chosen;
  NewspaperWindow w(app, dialogs, chosen);
  chosen.path = Str(dir / "empty.pdf");
  w.SavePdfShown();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], kNoPageText);
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.pdf"));
  w.SelectDate(0);
  w.SavePdfTicked();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1], kNoTickText);
  dialogs.messages.clear();

  w.DrawRace(0);
  w.Printer().setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the print cannot write its file and the window reports an error.
  w.Printer().setOutputFileName(Str(dir / "no such folder" / "x.pdf"));  // a printer that cannot print
  w.PrintShown();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // rfind(..., 0) == 0 checks that the message begins with this text.
  EXPECT_EQ(dialogs.messages[0].rfind("Print Err 482", 0), 0u) << dialogs.messages[0];

  chosen.file = Str(dir / "after.pdf");
  w.PrinterSetupDialog();
  w.PrintShown();
  EXPECT_EQ(dialogs.messages.size(), 1u) << dialogs.messages.back();
  EXPECT_EQ(PdfInfo(dir / "after.pdf", "Pages"), "1");
  // After the failure, the printer chosen through the dialog replaces the broken output and is
  // kept.
  EXPECT_EQ(w.Printer().outputFileName(), chosen.file) << "the choice is kept";
  // With the first file removed, the next print must create it again, which proves the choice
  // still holds.
  std::filesystem::remove(dir / "after.pdf");
  w.PrintShown();
  EXPECT_EQ(PdfInfo(dir / "after.pdf", "Pages"), "1");

  // The viewer's newspaper tab chooses its printer the same way.
  NewsPanel panel(app, NewsPage::Newspaper, dialogs, chosen);
  panel.SetRace(NewsStore::kKey);
  panel.ShowPage();
  chosen.file = Str(dir / "panel-chosen.pdf");
  // The printer must be chosen before printing, so the chosen file exists for pdfinfo.
  panel.Command(2)->click();  // プリンタ設定
  panel.Command(1)->click();  // プリント
  EXPECT_EQ(PdfInfo(dir / "panel-chosen.pdf", "Pages"), "1");
  chosen.path = Str(dir / "panel-saved.pdf");
  panel.Command(3)->click();  // PDF保存
  EXPECT_EQ(PdfInfo(dir / "panel-saved.pdf", "Pages"), "1");
}

TEST_F(NewsWindowTest, ViewerPanelShowsAndPrintsItsRace) {
  NewsPanel panel(app, NewsPage::Newspaper, dialogs, pdf);
  EXPECT_EQ(panel.Command(0)->text().toStdString(), "表示");
  EXPECT_EQ(panel.Command(1)->text().toStdString(), "プリント");
  EXPECT_EQ(panel.Label()->text().toStdString().rfind("短：～１６００ｍ", 0), 0u);
  // The header row is built even before any race is set.
  EXPECT_NE(panel.Page().Text(0, 2).find("\n　　馬　名\n"), std::string::npos);  // no forecast heading
  panel.ShowPage();                                                              // no race yet
  EXPECT_EQ(panel.Page().Rows(), 1);
  panel.Printer().setOutputFormat(QPrinter::PdfFormat);
  panel.Printer().setOutputFileName(Str(dir / "panel.pdf"));
  // A page with only its header row prints nothing, so no file is created.
  panel.PrintPage();  // only the header: nothing printed
  EXPECT_FALSE(std::filesystem::exists(dir / "panel.pdf"));
  panel.SetRace(NewsStore::kKey);
  panel.ShowPage();
  EXPECT_EQ(panel.Page().Rows(), 1 + 8 + 8);
  EXPECT_EQ(panel.Label()->text().toStdString().rfind("      2025/08/03", 0), 0u);
  panel.PrintPage();
  EXPECT_EQ(PdfInfo(dir / "panel.pdf", "Pages"), "1");

  NewsPanel ped(app, NewsPage::Pedigree, dialogs, pdf);
  ped.SetRace("202508030512");
  ped.ShowPage();
  EXPECT_EQ(ped.Page().Cols(), 10);
  EXPECT_EQ(ped.Page().Rows(), 1 + 3 + 3);
}

TEST_F(NewsWindowTest, TheMainWindowsButtonOpensIt) {
  StandInJVLink jvlink;
  MainWindow main(app, jvlink, dialogs);
  main.TopButton(1)->click();
  // The window is created as a child of the main window, so findChild finds it. A second click
  // must reuse it, leaving exactly one.
  NewspaperWindow* news = main.findChild<NewspaperWindow*>();
  ASSERT_NE(news, nullptr);
  EXPECT_TRUE(news->isVisible());
  main.TopButton(1)->click();
  EXPECT_EQ(main.findChildren<NewspaperWindow*>().size(), 1);
  news->close();
}

TEST(NewsIcons, EveryPictureIsRegisteredAndSized) {
  RegisterNewsIcons();
  // Icon indices start at 1, and each count is the last index included.
  for (int i = 1; i <= kImageUmaCount; ++i) EXPECT_EQ(CellPicture(ImageUma(i)).deviceIndependentSize(), QSizeF(16, 16));
  for (int i = 1; i <= kImageTURFCount; ++i) EXPECT_FALSE(CellPicture(ImageTURF(i)).isNull()) << i;
  for (int i = 1; i <= kImageList1Count; ++i) {
    QImage p = CellPicture(ImageList1(i));
    ASSERT_FALSE(p.isNull()) << i;
    EXPECT_EQ(p.deviceIndependentSize(), QSizeF(20, 15));
    // A pixel width above the 20-unit device-independent width means the picture carries a device
    // pixel ratio above one.
    EXPECT_GT(p.width(), 20);  // drawn with detail for paper
  }
  EXPECT_TRUE(PositionIcon(29).isNull());
}

}  // namespace
}  // namespace harbrook::gui
