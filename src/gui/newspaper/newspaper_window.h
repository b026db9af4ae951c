#pragma once
// The newspaper window "Quillton仔馬 血統表": the stored races by year, month and meeting date; a
// double click on a race draws its race newspaper or pedigree page; single and batch printing of
// ticked races straight to the printer, and the same as PDF files. Listing, drawing and printing
// are core's; the window disables itself while one of them runs.
#include <QMainWindow>
#include <QPrinter>
#include <array>
#include <memory>
#include <string>

#include "config/app_context.h"
#include "newspaper/news_window.h"
#include "printing/print_page.h"
#include "tables/grid.h"
#include "tables/list_model.h"
#include "widgets/dialogs.h"
#include "widgets/qt_pump.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;

namespace harbrook::gui {

class GridView;
class ListView;

class NewspaperWindow : public QMainWindow {
  Q_OBJECT
 public:
  NewspaperWindow(AppContext& app, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent = nullptr);

  // Controls, by their role.
  QPushButton* TickButton(int i) const { return tickButtons_[static_cast<size_t>(i)]; }  // "オフ", "オン"
  QPushButton* PrintNewspapersButton() const { return printNewspapersButton_; }          // batch print of newspapers
  QPushButton* PrintPedigreesButton() const { return printPedigreesButton_; }          // batch print of pedigree pages
  QPushButton* PrintButton() const { return printButton_; }                            // "プリント"
  QPushButton* PrinterSetupButton() const { return printerSetupButton_; }              // "プリンタ設定"
  QPushButton* CloseButton() const { return closeButton_; }                            // "閉じる"
  QPushButton* PdfButton(int i) const { return pdfButtons_[static_cast<size_t>(i)]; }  // page shown, ticked
  QLineEdit* YearBox() const { return yearBox_; }
  QToolButton* YearStep(int i) const { return yearStep_[static_cast<size_t>(i)]; }  // 0 up, 1 down
  QComboBox* MonthBox() const { return monthBox_; }
  QCheckBox* HideSilksBox() const { return hideSilksBox_; }
  QCheckBox* SimpleRunsBox() const { return simpleRunsBox_; }
  QRadioButton* PageChoice(int i) const { return pageChoice_[static_cast<size_t>(i)]; }
  ListView* DateListView() const { return dateListView_; }
  ListView* RaceListView() const { return raceListView_; }
  GridView* PageView() const { return gridView_; }
  QLabel* TitleLabel() const { return titleLabel_; }
  const Grid& Page() const { return grid_; }
  const ListModel& Races() const { return races_; }
  // The printer the window prints to; "プリンタ設定" sets it up.
  QPrinter& Printer() { return printer_; }

  // What the controls do (also for tests).
  void ListDates(const std::string& year, const std::string& month);
  void ListRaces(const std::string& date);
  void SelectDate(int row);  // a click on the date list
  void ClickRace(int row);   // a click on a race row: toggles its tick
  void DrawRace(int row);    // a double click on a race row
  void SetAllTicks(bool on);
  void StepYear(int delta);
  void PrintShown();                // "プリント"
  void PrintTicked(NewsPage page);  // the two batch buttons
  void SavePdfShown();              // "PDF保存"
  void SavePdfTicked();             // "チェックオンPDF保存", as the page choice says
  void PrinterSetupDialog();        // "プリンタ設定"

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Load();
  void ListDatesFromControls();
  void ShowRaces();
  NewsPage ChosenPage() const;
  // The pages of the ticked races, drawn one after the other in the window's grid.
  std::vector<PrintedPage> TickedPages(NewsPage page);
  void Report(const QString& error);

  AppContext& app_;
  Dialogs& dialogs_;
  PrintDialogs& printDialogs_;
  QtPump pump_;
  QPrinter printer_{QPrinter::HighResolution};
  Grid grid_;
  ListModel races_;
  std::vector<std::string> dates_;
  int dateSortOrder_ = 0;  // the next column-click sort of the date list: 0 ascending, 1 descending
  std::string title_;

  std::array<QPushButton*, 2> tickButtons_{};
  QPushButton *printNewspapersButton_ = nullptr, *printPedigreesButton_ = nullptr, *printButton_ = nullptr,
              *printerSetupButton_ = nullptr, *closeButton_ = nullptr;
  std::array<QPushButton*, 2> pdfButtons_{};
  QLineEdit* yearBox_ = nullptr;
  std::array<QToolButton*, 2> yearStep_{};
  QComboBox* monthBox_ = nullptr;
  QCheckBox *hideSilksBox_ = nullptr, *simpleRunsBox_ = nullptr;
  std::array<QRadioButton*, 2> pageChoice_{};
  ListView *dateListView_ = nullptr, *raceListView_ = nullptr;
  GridView* gridView_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QSplitter* split_ = nullptr;  // the lists over the page
};

}  // namespace harbrook::gui
