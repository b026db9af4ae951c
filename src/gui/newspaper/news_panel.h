#pragma once
// The content of the odds viewer's tabs "仔馬News" and "３代血統": the page grid, its title label
// and the buttons "表示" (button 0), "プリント" (button 1), "プリンタ設定" (button 2) and "PDF保存"
// (button 3). The viewer tells the panel which race it has selected; "表示" draws that race's page,
// "プリント" prints the page shown on the printer chosen, as the newspaper window does.
#include <QPrinter>
#include <QWidget>
#include <array>
#include <string>

#include "config/app_context.h"
#include "newspaper/news_window.h"
#include "printing/print_page.h"
#include "tables/grid.h"
#include "widgets/dialogs.h"
#include "widgets/qt_pump.h"

class QLabel;
class QPushButton;

namespace harbrook::gui {

class GridView;

class NewsPanel : public QWidget {
  Q_OBJECT
 public:
  NewsPanel(AppContext& app, NewsPage page, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent = nullptr);

  // The race the viewer shows (its race key); empty when its race list is empty.
  void SetRace(const std::string& key) { key_ = key; }
  const std::string& Race() const { return key_; }

  // "表示": draws the page of the race set; without one the label says so.
  void ShowPage();
  // "プリント": prints the page shown, when it has runner rows.
  void PrintPage();
  // "プリンタ設定": the printer (or PDF file) the panel prints to, kept for the window's life.
  void PrinterSetupDialog();
  // "PDF保存": the page shown as a PDF file.
  void SavePdf();

  GridView* Grid() const { return gridView_; }
  QLabel* Label() const { return label_; }
  QPushButton* Command(int i) const { return buttons_[static_cast<size_t>(i)]; }
  const harbrook::Grid& Page() const { return grid_; }
  QPrinter& Printer() { return printer_; }

 private:
  AppContext& app_;
  NewsPage page_;
  Dialogs& dialogs_;
  PrintDialogs& printDialogs_;
  QtPump pump_;
  QPrinter printer_{QPrinter::HighResolution};
  harbrook::Grid grid_;
  std::string key_, title_;
  GridView* gridView_ = nullptr;
  QLabel* label_ = nullptr;
  std::array<QPushButton*, 4> buttons_{};
};

}  // namespace harbrook::gui
