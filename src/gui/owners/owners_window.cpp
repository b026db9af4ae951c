/*
 * Builds the owner window around the core's FukuOwners object: five command buttons, a grid view
 * over the core's table, and two status-bar labels that the core fills through the form overrides.
 * Open creates the window only once, places and shows it, then Load places it again and runs the
 * core's load. Each button goes through Run, which raises running_ so that neither another command
 * nor a grid click is taken while one runs, and which refreshes the grid afterwards. Closing stops
 * the core's mode and saves the window place.
 */
#include "owners/owners_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "codes/number.h"
#include "widgets/grid_view.h"
#include "widgets/twips.h"
#include "widgets/window_place.h"

namespace harbrook::gui {

// owners_ is declared after jvlink_ and pump_, so both exist before the window is handed to the
// core as its form.
OwnersWindow::OwnersWindow(AppContext& app, JVLink& jvlink, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), app_(app), jvlink_(jvlink), dialogs_(dialogs), owners_(app, *this) {
  setWindowTitle(Q(kFukuCaption));
  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(4, 4, 4, 0);
  auto* top = new QHBoxLayout;
  // Buttons are numbered from 1: kFukuButtons is read at i - 1, and the lambda keeps i, so the
  // third button calls RunAction(3), a week download with the hourglass.
  for (int i = 1; i <= 5; ++i) {
    const FukuButton& b = kFukuButtons[static_cast<size_t>(i - 1)];
    auto* button = new QPushButton(Q(b.caption), central);
    button->setToolTip(Q(b.tooltip));
    top->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, i] { RunAction(i); });
    actionButtons_[static_cast<size_t>(i - 1)] = button;
  }
  top->addStretch(1);
  v->addLayout(top);
  view_ = new GridView(&owners_.Table(), central);
  v->addWidget(view_, 1);
  setCentralWidget(central);
  connect(view_, &GridView::HeaderClicked, this, &OwnersWindow::ClickCell);
  connect(view_, &GridView::CellClicked, this, &OwnersWindow::ClickCell);

  for (size_t p = 0; p < panels_.size(); ++p) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Panel 1 keeps a minimum width and no stretch; panel 2 stretches over the rest of the bar.
    if (p == 0) label->setMinimumWidth(TwipsToPx(kFukuPanel1Width));
    statusBar()->addWidget(label, p == 0 ? 0 : 1);
    panels_[p] = label;
  }
  setMinimumSize(TwipsToPx(kFukuMinWidth), TwipsToPx(kFukuMinHeight));
  // Each side is the larger of the design size and the minimum, so the first size is never below
  // what setMinimumSize allows.
  resize(TwipsToPx(std::max(kFukuWidth, kFukuMinWidth)), TwipsToPx(std::max(kFukuHeight, kFukuMinHeight)));
}

// The view shows the owner grid, which goes with the members, before Qt deletes the children.
OwnersWindow::~OwnersWindow() { delete view_; }

OwnersWindow* OwnersWindow::Open(std::unique_ptr<OwnersWindow>& window, AppContext& app, JVLink& jvlink,
                                 Dialogs& dialogs) {
  if (!window) {
    window = std::make_unique<OwnersWindow>(app, jvlink, dialogs);
    // Placed before it shows, so that the window manager does not put it where room is left.
    RestoreWindowPlace(*window, app.iniPath, ini::kOwnersWindow, window->size());
    window->show();
    window->Load();
  }
  // Runs for a new window and for one that already exists, so a minimized window is restored and
  // brought to the front.
  window->showNormal();
  window->raise();
  window->activateWindow();
  return window.get();
}

void OwnersWindow::Load() {
  RestoreWindowPlace(*this, app_.iniPath, ini::kOwnersWindow, size());
  owners_.Load();
  view_->Refresh();
}

void OwnersWindow::SetStatusPanel(int panel, const std::string& text) {
  // Only panels 1 and 2 exist: any other number is ignored here and reads back as empty text.
  if (panel == 1 || panel == 2) panels_[static_cast<size_t>(panel - 1)]->setText(Q(text));
}

std::string OwnersWindow::StatusPanel(int panel) const {
  return panel == 1 || panel == 2 ? U(panels_[static_cast<size_t>(panel - 1)]->text()) : std::string();
}

void OwnersWindow::ShowError(const std::string& text) {
  // The core's "\r\n" line ends become "\n" before the message is shown.
  dialogs_.Message(this, Q(text).replace("\r\n", "\n"), Icon::Error);
}

void OwnersWindow::Run(const std::function<void()>& command, bool hourglass) {
  // A second command arriving while one runs is dropped rather than queued.
  if (running_) return;
  running_ = true;
  for (auto* b : actionButtons_) b->setEnabled(false);
  // The override cursor is pushed and popped as a pair, and only the two week downloads ask for
  // it.
  if (hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
  command();
  if (hourglass) QApplication::restoreOverrideCursor();
  for (auto* b : actionButtons_) b->setEnabled(true);
  running_ = false;
  // The grid is refreshed once, after the buttons are enabled again, whatever the command changed.
  view_->Refresh();
}

void OwnersWindow::RunAction(int i) {
  // Buttons 1 and 2 remake the silks (false, true), 3 and 4 download the week (true, false), 5
  // lists the owners; other numbers do nothing.
  switch (i) {
    case 1:
      Run([this] { owners_.RemakeSilks(false); }, false);
      break;
    case 2:
      Run([this] { owners_.RemakeSilks(true); }, false);
      break;
    case 3:
      Run([this] { owners_.DownloadWeek(true); }, true);
      break;
    case 4:
      Run([this] { owners_.DownloadWeek(false); }, true);
      break;
    case 5:
      Run([this] { owners_.ListOwners(); }, false);
      break;
    default:
      break;
  }
}

void OwnersWindow::ClickCell(int row, int col) {
  if (running_) return;  // the grid is being filled
  // The view is redrawn only when the core reports that the click changed the table.
  if (owners_.ClickCell(row, col)) view_->Refresh();
}

void OwnersWindow::closeEvent(QCloseEvent* e) {
  // The core's mode is stopped before the place is saved and the close is accepted.
  owners_.StopMode();
  SaveWindowPlace(*this, app_.iniPath, ini::kOwnersWindow);
  e->accept();
}

}  // namespace harbrook::gui
