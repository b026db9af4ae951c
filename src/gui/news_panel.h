#pragma once
// The content of the odds viewer's tabs "仔馬News" and "３代血統": the page grid, its title label
// and the buttons "表示" (button 0) and "プリント" (button 1). The viewer tells the panel which race
// it has selected; "表示" draws that race's page, "プリント" prints the page shown.
#include <QPrinter>
#include <QWidget>
#include <string>

#include "config/app_context.h"
#include "dialogs.h"
#include "newspaper/news_window.h"
#include "qt_pump.h"
#include "tables/grid.h"

class QLabel;
class QPushButton;

namespace harbrook::gui {

class GridView;

class NewsPanel : public QWidget {
  Q_OBJECT
 public:
  NewsPanel(AppContext& app, NewsPage page, Dialogs& dialogs, QWidget* parent = nullptr);

  // The race the viewer shows (its race key); empty when its race list is empty.
  void SetRace(const std::string& key) { key_ = key; }
  const std::string& Race() const { return key_; }

  // "表示": draws the page of the race set, when there is one.
  void ShowPage();
  // "プリント": prints the page shown, when it has runner rows.
  void PrintPage();

  GridView* Grid() const { return gridView_; }
  QLabel* Label() const { return label_; }
  QPushButton* Command(int i) const { return i == 0 ? show_ : print_; }
  const harbrook::Grid& Page() const { return grid_; }
  QPrinter& Printer() { return printer_; }

 private:
  AppContext& app_;
  NewsPage page_;
  Dialogs& dialogs_;
  QtPump pump_;
  QPrinter printer_{QPrinter::HighResolution};
  harbrook::Grid grid_;
  std::string key_, title_;
  GridView* gridView_ = nullptr;
  QLabel* label_ = nullptr;
  QPushButton* show_ = nullptr;
  QPushButton* print_ = nullptr;
};

}  // namespace harbrook::gui
