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
class QToolButton;

namespace harbrook::gui {

class GridView;
class ListView;

class NewspaperWindow : public QMainWindow {
  Q_OBJECT
 public:
  NewspaperWindow(AppContext& app, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent = nullptr);

  // Controls, by their designer names.
  QPushButton* Command1(int i) const { return command1_[static_cast<size_t>(i)]; }      // "オフ", "オン"
  QPushButton* Command2() const { return command2_; }                                   // batch print of newspapers
  QPushButton* Command3() const { return command3_; }                                   // batch print of pedigree pages
  QPushButton* Command4() const { return command4_; }                                   // "プリント"
  QPushButton* Command5() const { return command5_; }                                   // "プリンタ設定"
  QPushButton* Command6() const { return command6_; }                                   // "閉じる"
  QPushButton* CommandPdf(int i) const { return commandPdf_[static_cast<size_t>(i)]; }  // page shown, ticked
  QLineEdit* Text1() const { return text1_; }
  QToolButton* UpDown1(int i) const { return upDown_[static_cast<size_t>(i)]; }  // 0 up, 1 down
  QComboBox* Combo1() const { return combo1_; }
  QCheckBox* Check1() const { return check1_; }
  QCheckBox* Check2() const { return check2_; }
  QRadioButton* Option1(int i) const { return option1_[static_cast<size_t>(i)]; }
  ListView* ListView1() const { return listView1_; }
  ListView* ListView2() const { return listView2_; }
  GridView* MSFlexGrid1() const { return gridView_; }
  QLabel* Label1() const { return label1_; }
  const Grid& Page() const { return grid_; }
  const ListModel& Races() const { return races_; }
  // The printer the window prints to; "プリンタ設定" sets it up.
  QPrinter& Printer() { return printer_; }

  // What the controls do (also for tests).
  void News_ListDates(const std::string& year, const std::string& month);
  void News_ListRaces(const std::string& date);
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

  std::array<QPushButton*, 2> command1_{};
  QPushButton *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr, *command5_ = nullptr,
              *command6_ = nullptr;
  std::array<QPushButton*, 2> commandPdf_{};
  QLineEdit* text1_ = nullptr;
  std::array<QToolButton*, 2> upDown_{};
  QComboBox* combo1_ = nullptr;
  QCheckBox *check1_ = nullptr, *check2_ = nullptr;
  std::array<QRadioButton*, 2> option1_{};
  ListView *listView1_ = nullptr, *listView2_ = nullptr;
  GridView* gridView_ = nullptr;
  QLabel* label1_ = nullptr;
};

}  // namespace harbrook::gui
