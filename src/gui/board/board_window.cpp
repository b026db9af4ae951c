/*
 * Shows a board grid built from the meeting, plus three status-bar panels, and polls the board for
 * start warnings on a timer. Warnings found by a poll are queued. The first one sets the panels,
 * beeps, brings the windows forward and blinks its cell for a fixed number of steps. After that
 * the board finishes it and the next queued warning starts. A one-second timer keeps the clock
 * panel current, and rebuilding or closing stops the blinking and empties the queue.
 */
#include "board/board_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "widgets/grid_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {

BoardWindow::BoardWindow(AppContext& app, const Meeting& meeting, QWidget* mainWindow, QWidget* parent)
    : QMainWindow(parent), app_(app), meeting_(meeting), mainWindow_(mainWindow), board_(app.clock) {
  setWindowTitle(Q(kStartCaption));
  // Keeps the minimize and close buttons but removes maximize from the title bar.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) &
                 ~Qt::WindowMaximizeButtonHint);

  QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  reload_ = file->addAction(QStringLiteral("再読込"));
  close_ = menuBar()->addAction(QStringLiteral("閉じる(&X)"));
  connect(reload_, &QAction::triggered, this, &BoardWindow::Build);
  connect(close_, &QAction::triggered, this, &QWidget::close);

  view_ = new GridView(&board_.Table(), this);
  setCentralWidget(view_);
  for (size_t p = 0; p < panels_.size(); ++p) {
    auto* label = new QLabel(this);
    label->setMinimumWidth(TwipsToPx(kStartPanelWidths[p]));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(p == 1 ? QFrame::Raised : QFrame::Sunken);
    statusBar()->addWidget(label);
    panels_[p] = label;
  }

  warningTimer_ = new QTimer(this);
  warningTimer_->setInterval(kStartTimerMs);
  connect(warningTimer_, &QTimer::timeout, this, &BoardWindow::CheckWarnings);
  blink_ = new QTimer(this);
  blink_->setInterval(kBlinkMs);
  connect(blink_, &QTimer::timeout, this, &BoardWindow::BlinkStep);
  clock_ = new QTimer(this);
  clock_->setInterval(1000);
  connect(clock_, &QTimer::timeout, this, [this] { panels_[0]->setText(Q(ClockText(app_.clock.Now()))); });

  resize(TwipsToPx(kStartWidth), TwipsToPx(kStartHeight));
  // Centers the window on the primary screen's available area; the move is skipped when there is
  // no primary screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
  Build();
}

// The view shows the board's grid, which goes with the members, before Qt deletes the children.
BoardWindow::~BoardWindow() { delete view_; }

BoardWindow* BoardWindow::Open(std::unique_ptr<BoardWindow>& board, AppContext& app, const Meeting& meeting,
                               QWidget* mainWindow) {
  // The window is created on first use; a hidden one, such as one closed earlier, is rebuilt so it
  // shows current data, while a visible one is only brought forward.
  if (!board)
    board = std::make_unique<BoardWindow>(app, meeting, mainWindow);
  else if (board->isHidden())
    board->Build();
  board->showNormal();
  board->raise();
  board->activateWindow();
  return board.get();
}

void BoardWindow::Build() {
  // A rebuild ends any blinking: the cells it paints belong to the old grid.
  blink_->stop();
  warnings_.clear();
  board_.Build(meeting_, app_.settings.StartTime);
  view_->Refresh();
  ShowPanels();
  // The warning poll runs only while the board reports its timer on; the clock timer is started
  // either way.
  if (board_.TimerOn())
    warningTimer_->start();
  else
    warningTimer_->stop();
  clock_->start();
}

void BoardWindow::ShowPanels() {
  panels_[0]->setText(Q(ClockText(app_.clock.Now())));
  panels_[1]->setText(Q(board_.Panel2()));
  panels_[2]->setText(Q(board_.Panel3()));
}

void BoardWindow::CheckWarnings() {
  // Only an idle queue starts a warning here; while one is blinking, new warnings wait and
  // BlinkStep starts them in order.
  const bool idle = warnings_.empty();
  for (const harbrook::StartWarning& w : board_.CheckWarnings()) warnings_.push_back(w);
  if (idle && !warnings_.empty()) StartWarning();
}

void BoardWindow::StartWarning() {
  const harbrook::StartWarning& w = warnings_.front();
  panels_[1]->setText(Q(w.status));
  panels_[2]->setText(Q(w.startTime));
  showMinimized();
  QApplication::beep();
  showNormal();
  if (mainWindow_) {
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  // Raised after the main window, so the board ends up in front of it.
  raise();
  activateWindow();
  step_ = 0;
  blink_->start();
}

void BoardWindow::BlinkStep() {
  if (warnings_.empty()) {
    blink_->stop();
    return;
  }
  const harbrook::StartWarning w = warnings_.front();
  // Each tick advances the step; after kBlinkSteps ticks the warning is finished and removed.
  board_.Blink(w, ++step_);
  view_->RefreshCell(w.meeting, w.race);
  if (step_ < kBlinkSteps) return;
  blink_->stop();
  showMinimized();
  board_.FinishWarning(w);
  view_->Refresh();
  warnings_.pop_front();
  if (!warnings_.empty()) StartWarning();
}

// Stops every timer and drops queued warnings, so nothing fires while the window is closed.
void BoardWindow::closeEvent(QCloseEvent* e) {
  warningTimer_->stop();
  blink_->stop();
  clock_->stop();
  warnings_.clear();
  e->accept();
}

}  // namespace harbrook::gui
