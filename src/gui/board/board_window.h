#pragma once
// The start-time board ("発走時刻情報"): the board's grid, its status bar and the 10-second
// timer. A warning beeps, brings the board (after the main window) to the front, blinks the race's
// cell on a timer and then minimises the board: the program stays responsive throughout. Warnings
// that fall due while one blinks wait their turn.
#include <QMainWindow>
#include <array>
#include <deque>
#include <memory>

#include "board/start_board.h"
#include "config/app_context.h"

class QAction;
class QLabel;
class QTimer;

namespace harbrook::gui {

class GridView;

class BoardWindow : public QMainWindow {
  Q_OBJECT
 public:
  // meeting: the program's meeting table, read at every build. mainWindow is brought to the front
  // before the board when a warning comes.
  BoardWindow(AppContext& app, const Meeting& meeting, QWidget* mainWindow, QWidget* parent = nullptr);
  ~BoardWindow() override;

  // Shows the board, creating it on first use (or after it was closed) and building it anew.
  static BoardWindow* Open(std::unique_ptr<BoardWindow>& board, AppContext& app, const Meeting& meeting,
                           QWidget* mainWindow);

  // "再読込": the grid, status bar and timer from the meeting table of now.
  void Build();
  // WarningTimer's tick: the warning check; due warnings start (or queue for) their blinking.
  void CheckWarnings();
  // One flash of the blinking cell (the blink timer's tick).
  void BlinkStep();

  StartBoard& Board() { return board_; }
  GridView* TableView() const { return view_; }
  QLabel* StatusPanelWidget(int panel) const { return panels_[static_cast<size_t>(panel - 1)]; }  // 1 to 3
  QTimer* WarningTimer() const { return warningTimer_; }
  QTimer* BlinkTimer() const { return blink_; }
  QAction* MenuReload() const { return reload_; }
  QAction* MenuClose() const { return close_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void StartWarning();
  void ShowPanels();

  AppContext& app_;
  const Meeting& meeting_;
  QWidget* mainWindow_;
  StartBoard board_;
  GridView* view_ = nullptr;
  std::array<QLabel*, 3> panels_{};
  QTimer* warningTimer_ = nullptr;
  QTimer* blink_ = nullptr;
  QTimer* clock_ = nullptr;
  QAction* reload_ = nullptr;
  QAction* close_ = nullptr;
  std::deque<harbrook::StartWarning> warnings_;  // the first one is blinking
  int step_ = 0;
};

}  // namespace harbrook::gui
