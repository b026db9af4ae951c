#pragma once
// The owner window ("馬主別勝負服"): five buttons along the top, the owner grid with silks
// pictures, a two-panel status bar, and a JV-Link control of its own. Its commands are core's
// (FukuOwners); while one runs the buttons wait, and the week download is refused while any other
// download of the program runs.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "config/app_context.h"
#include "owners/fuku.h"
#include "widgets/dialogs.h"
#include "widgets/qt_pump.h"

class QLabel;
class QPushButton;

namespace harbrook::gui {

class GridView;

class OwnersWindow : public QMainWindow, public FukuForm {
  Q_OBJECT
 public:
  OwnersWindow(AppContext& app, JVLink& jvlink, Dialogs& dialogs, QWidget* parent = nullptr);
  ~OwnersWindow() override;

  // Shows the window, creating and loading it on first use.
  static OwnersWindow* Open(std::unique_ptr<OwnersWindow>& window, AppContext& app, JVLink& jvlink, Dialogs& dialogs);

  // Load: position and size from the settings file, then the core's load (folder, JVInit).
  void Load();

  // The five buttons along the top, 1 to 5 from the left (kFukuButtons).
  QPushButton* ActionButton(int i) const { return actionButtons_[static_cast<size_t>(i - 1)]; }
  GridView* TableView() const { return view_; }
  QLabel* StatusPanelWidget(int panel) const { return panels_[static_cast<size_t>(panel - 1)]; }  // 1 or 2
  FukuOwners& Owners() { return owners_; }

  // The download form.
  JVLink& JVLink1() override { return jvlink_; }
  void SetStatusPanel(int panel, const std::string& text) override;
  std::string StatusPanel(int panel) const override;
  void ShowError(const std::string& text) override;
  EventPump& Pump() override { return pump_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void RunAction(int i);
  void ClickCell(int row, int col);
  // Runs a command with the buttons disabled (and, for downloads, the hourglass), then shows the grid.
  void Run(const std::function<void()>& command, bool hourglass);

  AppContext& app_;
  JVLink& jvlink_;
  Dialogs& dialogs_;
  QtPump pump_;
  FukuOwners owners_;
  std::array<QPushButton*, 5> actionButtons_{};
  GridView* view_ = nullptr;
  std::array<QLabel*, 2> panels_{};
  bool running_ = false;
};

}  // namespace harbrook::gui
