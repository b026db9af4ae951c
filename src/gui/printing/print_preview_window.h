#pragma once
// The print preview "プリント": the picture of a grid with its title, the colour, orientation,
// zoom and paper menus with their status panels, "印刷" through the system print dialog and
// "PDFに保存". The choices live in [Printer] of the settings file: read when the window loads,
// written when it closes. The menus' logic (captions, panel texts, printer values) is core's.
#include <QMainWindow>
#include <array>
#include <map>

#include "config/app_context.h"
#include "printing/print_choices.h"
#include "printing/print_page.h"
#include "widgets/dialogs.h"
#include "widgets/grid_picture.h"

class QAction;
class QLabel;
class QScrollArea;

namespace harbrook::gui {

class PictureBox;

class PrintPreviewWindow : public QMainWindow {
  Q_OBJECT
 public:
  PrintPreviewWindow(AppContext& app, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent = nullptr);

  // What a caller's "印刷プレビュ" does: hands over the picture and the title to print (the title
  // becomes the settings record's PrintTitle) and shows the window. A window that was closed loads
  // its choices again.
  void Preview(const PrintPicture& picture, const std::string& title);
  void Preview(const Grid& grid, const std::string& title) { Preview(PrintPicture::OfGrid(grid), title); }

  // Controls, by their role. MenuItem is an item of the colour, orientation, zoom or paper menu;
  // null for a separator or an index outside the menu.
  QAction* MenuItem(PrintMenu menu, int index) const;
  QAction* PrintItem() const { return print_; }  // "印刷"
  QAction* MenuPdf() const { return pdf_; }      // "PDFに保存"
  QAction* CloseItem() const { return close_; }
  QLabel* StatusPanelWidget(int panel) const { return panels_[static_cast<size_t>(panel - 1)]; }  // 1 to 4
  QLabel* TitleLabel() const { return title_; }
  QScrollArea* PictureArea() const { return area_; }
  const PrintPicture& Picture() const;

  // A menu item chosen: its index stored in the settings record and its caption in the panel.
  void Choose(PrintMenu menu, int index);
  // "印刷": the page through the system print dialog; failures end in one warning.
  void Print();
  // "PDFに保存": the same page as a PDF file chosen in a file dialog.
  void SavePdf();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Load();
  void ShowChoices();
  PrintedPage Page() const;

  AppContext& app_;
  Dialogs& dialogs_;
  PrintDialogs& printDialogs_;
  bool loaded_ = false;
  std::map<std::pair<PrintMenu, int>, QAction*> items_;
  QAction* print_ = nullptr;
  QAction* pdf_ = nullptr;
  QAction* close_ = nullptr;
  std::array<QLabel*, 4> panels_{};
  QLabel* title_ = nullptr;
  QScrollArea* area_ = nullptr;
  PictureBox* box_ = nullptr;
};

}  // namespace harbrook::gui
