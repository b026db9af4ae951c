/*
 * Builds the main window: the top row of buttons, a tab widget with the bet list, the race list,
 * five notice lists, the download page and (when built with the database) the ledger tab, and a
 * status bar of labels. The meeting, notice and download buttons run through RunCommand. It
 * disables those buttons while the command runs, refreshes the ledger afterwards and reschedules
 * the automatic download. That download is an AutopilotRunner driven by one single-shot timer:
 * ScheduleAutopilot arms it, and RunAutopilotStep runs a step that is due and arms it again. A
 * button pressed during a step is queued with RunAfterStep. Progress labels and status panels keep
 * their full texts, so LabelJV and StatusPanel return them even when the shown text is cut.
 */
#include "mainwindow/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "betlist/bet_list.h"
#include "codes/number.h"
#include "jvlink/jv_error.h"
#include "mainwindow/main_layout.h"
#ifdef HARBROOK_WITH_DATABASE
#include "database/database_window.h"
#include "ledger/ledger_pane.h"
#endif
#include "newspaper/newspaper_window.h"
#include "widgets/list_view.h"
#include "widgets/twips.h"
#include "widgets/window_place.h"

namespace harbrook::gui {

namespace ml = main_layout;

namespace {

// The larger font of the top and bet buttons.
QFont ButtonFont() {
  QFont f(kProportionalGothic);
  f.setPointSizeF(11.25);
  return f;
}

// Captions and messages use CRLF line breaks; Qt labels need LF.
QString Crlf(const std::string& s) { return Q(s).replace("\r\n", "\n"); }

QPushButton* Button(const char* caption, QWidget* parent, bool bigFont = false) {
  auto* b = new QPushButton(Crlf(caption), parent);
  if (bigFont) b->setFont(ButtonFont());
  return b;
}

// Any alignment other than Centre or Right is left-aligned.
Qt::Alignment PanelAlign(Align a) {
  switch (a) {
    case Align::Centre:
      return Qt::AlignCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

MainWindow::MainWindow(AppContext& app, JVLink& jvlink, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), app_(app), jvlink_(jvlink), dialogs_(dialogs) {
  setWindowTitle(QString::fromUtf8(AppTitle) + " for JRA-VAN");
  // Born at the size the resize rule gives a normal window: a resize while the window first shows
  // would place it by its client area before its frame is known, and undo a frame position.
  resize(TwipsToPx(ml::kNormalWidth), TwipsToPx(ml::kMinHeight));

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(4, 4, 4, 0);

  auto* top = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    topButtons_[static_cast<size_t>(i)] = Button(ml::kTopButtons[static_cast<size_t>(i)], central, true);
    // The stretch goes before the fifth button, which closes the window, so it sits at the right
    // end.
    if (i == 4) top->addStretch(1);
    top->addWidget(topButtons_[static_cast<size_t>(i)]);
    connect(topButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { RunTopButton(i); });
  }
  // The owner window opens from here as well as from the odds viewer.
  ownersButton_ = Button("馬主別勝負服", central, true);
  // The layout now holds buttons 0 to 3, the stretch and button 4. Index 4 puts the owners button
  // before the stretch, and the database button at 5 follows it.
  top->insertWidget(4, ownersButton_);
  connect(ownersButton_, &QPushButton::clicked, this, &MainWindow::OpenOwners);
#ifdef HARBROOK_WITH_DATABASE
  databaseButton_ = Button("データベース", central, true);
  top->insertWidget(5, databaseButton_);
  connect(databaseButton_, &QPushButton::clicked, this, &MainWindow::ShowDatabase);
#endif
  v->addLayout(top);

  tab_ = new QTabWidget(central);
  tab_->addTab(BuildTabBet(), Q(ml::kTabs[0]));
  tab_->addTab(BuildTabRaces(), Q(ml::kTabs[1]));
  // Notice lists 0 to 4 take tab captions 2 to 6.
  for (int list = 0; list < 5; ++list) tab_->addTab(BuildTabNotice(list), Q(ml::kTabs[static_cast<size_t>(2 + list)]));
  tab_->addTab(BuildTabDownload(), Q(ml::kTabs[7]));
#ifdef HARBROOK_WITH_DATABASE
  ledger_ = new LedgerPane(app_, dialogs_, tab_);
  tab_->addTab(ledger_, QStringLiteral("収支"));
#endif
  // The window opens on the race list.
  tab_->setCurrentIndex(1);
  connect(tab_, &QTabWidget::currentChanged, this, [this](int index) {
    // Without the database there is no ledger tab, and the lambda returns at once. Each time the
    // ledger tab comes up it settles again, and ledgerShown_ lets later refreshes run even while
    // no ledger file exists.
    if (!ledger_ || tab_->widget(index) != ledger_) return;
    ledgerShown_ = true;
    RefreshLedger();
  });
  v->addWidget(tab_, 1);
  setCentralWidget(central);

  // Each label takes its minimum width, alignment, frame shadow and stretch from its entry in
  // kStatusPanels.
  for (size_t p = 0; p < panels_.size(); ++p) {
    const auto& panel = ml::kStatusPanels[p];
    auto* label = new QLabel(this);
    label->setMinimumWidth(TwipsToPx(panel.width));
    label->setAlignment(PanelAlign(panel.align));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(panel.raised ? QFrame::Raised : QFrame::Sunken);
    statusBar()->addWidget(label, panel.stretch ? 1 : 0);
    panels_[p] = label;
  }
  // Panel 2 shows the meeting date, the record being read and download messages. A fixed width
  // (room for the usual texts) keeps the panels to its right still; a longer text is cut short and
  // shown whole as a tip.
  QFontMetrics metrics(panels_[1]->font());
  // The width is the larger of the configured width and the widest usual text. Fixing it makes
  // minimum equal maximum, which sends SetStatusPanel down its eliding path for this panel only.
  int panel2 = TwipsToPx(ml::kStatusPanels[1].width);
  for (const char* usual : {"00年00月00日(水)", "20261231中山12R", "-301 認証エラーサービスキー"})
    panel2 = std::max(panel2, metrics.horizontalAdvance(Q(usual)));
  panels_[1]->setFixedWidth(panel2 + 2 * panels_[1]->frameWidth() + 8);
  // Panel 3 shows the version from the start.
  SetStatusPanel(3, std::string("ver ") + AppVersion);

  // Fills every list from the models as they stand.
  ShowLists();
}

QWidget* MainWindow::BuildTabBet() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  betListView_ = new ListView(true, w);
  betListView_->SetColumns(ml::BetListColumns());
  // betList_ holds the rows and their ticks. The view is redrawn from it after every change.
  betList_ = ListModel(ml::BetListColumns());
  h->addWidget(betListView_, 1);
  auto* buttons = new QVBoxLayout;
  betFileButton_ = Button(ml::kBetButtons[0], w, true);
  removeBetsButtons_[0] = Button(ml::kBetButtons[1], w, true);
  removeBetsButtons_[1] = Button(ml::kBetButtons[2], w, true);
  for (auto* b : {betFileButton_, removeBetsButtons_[0], removeBetsButtons_[1]}) buttons->addWidget(b);
  buttons->addStretch(1);
  h->addLayout(buttons);
  connect(betFileButton_, &QPushButton::clicked, this, [this] { WriteBetFile(); });
  // 0 clears the whole list, 1 removes only the ticked rows (see RemoveBets).
  connect(removeBetsButtons_[0], &QPushButton::clicked, this, [this] { RemoveBets(0); });
  connect(removeBetsButtons_[1], &QPushButton::clicked, this, [this] { RemoveBets(1); });
  return w;
}

QWidget* MainWindow::BuildTabRaces() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  raceListView_ = new ListView(true, w);
  raceListView_->SetColumns(ml::RaceListColumns());
  h->addWidget(raceListView_, 1);
  // The column of buttons keeps the width of its widest button, whatever its label says.
  auto* column = new QWidget(w);
  auto* side = new QVBoxLayout(column);
  side->setContentsMargins(0, 0, 0, 0);
  int width = 0;
  for (int i = 0; i < 3; ++i) {
    meetingButtons_[static_cast<size_t>(i)] = Button(ml::kMeetingButtons[static_cast<size_t>(i)], column);
    side->addWidget(meetingButtons_[static_cast<size_t>(i)]);
    // The column is fixed to the widest sizeHint of the three buttons, and the note wraps inside
    // that width.
    width = std::max(width, meetingButtons_[static_cast<size_t>(i)]->sizeHint().width());
    connect(meetingButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { RunCommand([this, i] { RunMeetingButton(i, app_, state_, *this); }); });
  }
  meetingNote_ = new QLabel(Crlf(ml::MeetingNoteText()), column);
  meetingNote_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  meetingNote_->setWordWrap(true);
  side->addWidget(meetingNote_, 1);
  column->setFixedWidth(width);
  h->addWidget(column);
  return w;
}

QWidget* MainWindow::BuildTabNotice(int list) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  auto* view = new ListView(false, w);
  view->SetColumns(ml::NoticeColumns(list));
  noticeListViews_[static_cast<size_t>(list)] = view;
  h->addWidget(view, 1);
  // Only the first notice list has buttons.
  if (list == 0) {
    auto* side = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
      noticeButtons_[static_cast<size_t>(i)] = Button(ml::kNoticeButtons[static_cast<size_t>(i)], w);
      side->addWidget(noticeButtons_[static_cast<size_t>(i)]);
      connect(noticeButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this,
              [this, i] { RunCommand([this, i] { RunNoticeButton(i, app_, state_, *this); }); });
    }
    side->addStretch(1);
    h->addLayout(side);
  }
  return w;
}

QWidget* MainWindow::BuildTabDownload() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    downloadButtons_[static_cast<size_t>(i)] = Button(ml::kDownloadButtons[static_cast<size_t>(i)], w);
    downloadButtons_[static_cast<size_t>(i)]->setMinimumHeight(TwipsToPx(500));
    // i % 3 gives the row and i / 3 the column, so there are three rows in two columns: i = 4 goes
    // to row 1, column 1.
    grid->addWidget(downloadButtons_[static_cast<size_t>(i)], i % 3, i / 3);
    connect(downloadButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { RunCommand([this, i] { RunDownloadButton(i, app_, state_, *this); }); });
  }
  v->addLayout(grid);
  auto* labels = new QHBoxLayout;
  progressLabels_[0] = new QLabel(w);
  progressLabels_[1] = new QLabel(w);
  for (auto* l : progressLabels_) {
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  labels->addWidget(progressLabels_[0], 1);
  labels->addWidget(progressLabels_[1], 1);
  v->addLayout(labels, 1);
  auto* bottom = new QHBoxLayout;
  latestOddsFrame_ = new QGroupBox(Q(ml::kLatestOddsFrame), w);
  auto* frameLayout = new QHBoxLayout(latestOddsFrame_);
  latestOddsOnlyBox_ = new QCheckBox(Q(ml::kLatestOddsOnly), latestOddsFrame_);
  // The box starts from the saved OdzSave setting.
  latestOddsOnlyBox_->setChecked(app_.settings.OdzSave != 0);
  frameLayout->addWidget(latestOddsOnlyBox_);
  bottom->addWidget(latestOddsFrame_);
  autopilotBox_ = new QCheckBox(QStringLiteral("自動取得"), w);
  autopilotStatus_ = new QLabel(w);
  autopilotStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bottom->addWidget(autopilotBox_);
  bottom->addWidget(autopilotStatus_, 1);
  autopilotTimer_ = new QTimer(this);
  // Single shot: each run is rearmed by ScheduleAutopilot.
  autopilotTimer_->setSingleShot(true);
  connect(autopilotTimer_, &QTimer::timeout, this, [this] { RunAutopilotStep(); });
  // clicked fires only on the user's click, not on the setChecked inside SetAutopilot, so there is
  // no loop.
  connect(autopilotBox_, &QCheckBox::clicked, this, [this](bool on) { SetAutopilot(on); });
  newspaperButton_ = Button(ml::kNewspaperButton, w);
  bottom->addWidget(newspaperButton_);
  v->addLayout(bottom);
  SetLabelJV(0, ml::ProgressStartText());
  SetLabelJV(1, ml::AutoOddsHelpText());
  return w;
}

void MainWindow::ShowLists() {
  betListView_->Show(betList_);
  raceListView_->Show(state_.raceList);
  // Lists are matched by index to state_.notices, one view for each notice list.
  for (size_t i = 0; i < state_.notices.size(); ++i) noticeListViews_[i]->Show(state_.notices[i]);
}

void MainWindow::LoadMeeting() { ReloadMeeting(app_, state_, *this); }

void MainWindow::LoadNotices() {
  ReadNotices(app_, state_.meeting, state_.notices);
  ShowLists();
}

void MainWindow::SetLabelJV(int index, const std::string& text) {
  // An index other than 0 or 1 is ignored. The raw text is kept for LabelJV, and only the shown
  // copy has its line breaks converted.
  if (index < 0 || index > 1) return;
  progressTexts_[static_cast<size_t>(index)] = text;
  progressLabels_[static_cast<size_t>(index)]->setText(Crlf(text));
}

std::string MainWindow::LabelJV(int index) const {
  return index >= 0 && index <= 1 ? progressTexts_[static_cast<size_t>(index)] : std::string();
}

void MainWindow::SetStatusPanel(int panel, const std::string& text) {
  if (panel < 1 || panel > 7) return;
  QLabel* label = panels_[static_cast<size_t>(panel - 1)];
  panelText_[static_cast<size_t>(panel - 1)] = text;
  // Panels without a fixed width show the whole text. The fixed panel 2 is cut with an ellipsis to
  // fit inside its frame, less 4 px, and carries the whole text as a tip only when it was cut.
  if (label->minimumWidth() != label->maximumWidth()) {
    label->setText(Q(text));
    return;
  }
  const int room = label->width() - 2 * label->frameWidth() - 4;
  const QString shown = label->fontMetrics().elidedText(Q(text), Qt::ElideRight, room);
  label->setText(shown);
  label->setToolTip(shown == Q(text) ? QString() : Q(text));
}

std::string MainWindow::StatusPanel(int panel) const {
  return panel >= 1 && panel <= 7 ? panelText_[static_cast<size_t>(panel - 1)] : std::string();
}

void MainWindow::ScrollRaceList(int row) { raceListView_->ScrollToTop(row); }

void MainWindow::ShowError(const std::string& text) { dialogs_.Message(this, Crlf(text), Icon::Error); }

void MainWindow::SetMeetingNote(const std::string& text) { meetingNote_->setText(Crlf(text)); }

void MainWindow::RunCommand(const std::function<void()>& command) {
  // A button pressed during an automatic download: the step stops at its next record and the
  // button's download runs after it.
  if (autopilot_ && autopilot_->Running()) {
    // The deferred call comes back through RunCommand, so it gets the same button locking and
    // ledger refresh later.
    autopilot_->RunAfterStep([this, command] { RunCommand(command); });
    return;
  }
  // The window stays responsive during a download; its download buttons wait for the end.
  commandRunning_ = true;
  std::vector<QPushButton*> buttons(downloadButtons_.begin(), downloadButtons_.end());
  buttons.insert(buttons.end(), meetingButtons_.begin(), meetingButtons_.end());
  buttons.insert(buttons.end(), noticeButtons_.begin(), noticeButtons_.end());
  // Only the download, meeting and notice buttons are locked. The bet and top buttons stay usable.
  for (auto* b : buttons) b->setEnabled(false);
  command();
  for (auto* b : buttons) b->setEnabled(true);
  commandRunning_ = false;
  // A download may have brought results, so the ledger settles again.
  RefreshLedger();
  // The button may have renewed the meeting table or fetched what a step was waiting for.
  if (autopilot_) {
    autopilot_->MeetingReloaded();
    ScheduleAutopilot();
  }
}

void MainWindow::SetAutopilot(bool on) {
  autopilotBox_->setChecked(on);
  SettingsFile file = SettingsFile::Load(app_.iniPath);
  // The start flag is written only when it changes.
  if (file.Flag(ini::kAutopilotStart) != on) {
    file.SetInt(ini::kAutopilotStart, on ? 1 : 0);
    file.Save();
  }
  if (!on) {
    autopilotTimer_->stop();
    autopilotStatus_->clear();
    // A running step stops at its next record; the runner goes when it has returned.
    if (autopilot_ && autopilot_->Running())
      autopilot_->RunAfterStep([] {});
    else
      autopilot_.reset();
    return;
  }
  // A runner still present (switched off during a step, then on again) is kept and not made anew.
  if (!autopilot_) autopilot_ = std::make_unique<AutopilotRunner>(app_, state_, *this, AutopilotSettings::Load(file));
  lastStepText_.clear();
  ScheduleAutopilot();
}

void MainWindow::StartAutopilotIfSet() {
  // Switches the automatic download on at start when the saved flag asks for it.
  if (SettingsFile::Load(app_.iniPath).Flag(ini::kAutopilotStart)) SetAutopilot(true);
}

// One timer, set to the next step's due time. It wakes at least once a minute, so a machine that
// slept (whose timers do not count the sleep) catches up soon after waking.
void MainWindow::ScheduleAutopilot() {
  if (!autopilot_) return;
  const DateTime now = app_.clock.Now();
  const std::optional<AutopilotStep> next = autopilot_->Next();
  long waitMs = 60000;
  // The wait is the minutes to the step's due minute, less the seconds past the current minute,
  // clamped to 0 to 60 s. Due 3 minutes on at second 20 gives 160000, clamped to 60000. Due next
  // minute at second 45 gives 15000. Due now or earlier gives 0.
  if (next) waitMs = std::clamp((next->due - MinuteOf(now)) * 60000 - now.second * 1000L, 0L, 60000L);
  autopilotTimer_->start(static_cast<int>(waitMs));
  const std::string status = autopilot_->StatusText();
  // The last step's report comes before the runner's status, joined by a full-width slash.
  autopilotStatus_->setText(Q(lastStepText_.empty() ? status : lastStepText_ + "　／　" + status));
}

void MainWindow::RunAutopilotStep() {
  if (!autopilot_) return;
  const std::optional<AutopilotStep> next = autopilot_->Next();
  // A button's download is running (its event loop let the timer in): the step waits for it.
  if (!next || next->due > MinuteOf(app_.clock.Now()) || commandRunning_ || autopilot_->Running())
    return ScheduleAutopilot();
  const StepReport report = autopilot_->RunStep(*next);
  // The user may have switched off during the step. The runner then goes and no new timer is set.
  if (!autopilotBox_->isChecked()) {
    autopilot_.reset();
    return;
  }
  lastStepText_ = ReportText(report);
  if (report.meetingChanged || report.noticesChanged) ShowLists();
  // Other windows hear of a new meeting table or changed races. Races that changed may also settle
  // bets in the ledger.
  if (report.meetingChanged || !report.racesChanged.empty())
    emit AutopilotStepDone(report.meetingChanged, report.racesChanged);
  if (!report.racesChanged.empty()) RefreshLedger();
  ScheduleAutopilot();
}

bool MainWindow::RunAfterAutopilotStep(const std::function<void()>& download) {
  // false means no step is running, and the caller should download at once.
  if (!autopilot_ || !autopilot_->Running()) return false;
  autopilot_->RunAfterStep(download);
  return true;
}

void MainWindow::Load() {
  RestoreWindowPlace(*this, app_.iniPath, ini::kMainWindow, QSize());
  int r = jvlink_.JVInit(JvSid());
  // A nonzero JVInit result is shown as a message and does not stop loading.
  if (r != 0) dialogs_.Message(this, Q(JvInitErrorText(jvlink_, r)), Icon::None);
}

void MainWindow::RunTopButton(int index) {
  switch (index) {
    case 0:
      emit OpenSettings();
      break;
    case 1:
      ShowNews();
      break;
    case 2:
      emit OpenStartBoard();
      break;
    case 3:
      emit OpenOddsViewer();
      break;
    case 4:
      // Index 4 closes the window, which goes through closeEvent and ends the program.
      close();
      break;
    default:
      break;
  }
}

void MainWindow::ShowNews() {
  // Made on first use and deleted on close (WA_DeleteOnClose). Later calls bring it to the front.
  if (!news_) {
    news_ = new NewspaperWindow(app_, dialogs_, printDialogs_, this);
    news_->setAttribute(Qt::WA_DeleteOnClose);
  }
  news_->show();
  news_->raise();
  news_->activateWindow();
}

void MainWindow::RefreshLedger() {
#ifdef HARBROOK_WITH_DATABASE
  std::error_code ec;
  // Refreshes only when the ledger tab has been shown or a ledger file exists. The error_code form
  // keeps exists from throwing.
  if (ledger_ && (ledgerShown_ || std::filesystem::exists(LedgerFile(app_), ec))) ledger_->Refresh();
#endif
}

void MainWindow::ShowDatabase() {
#ifdef HARBROOK_WITH_DATABASE
  if (!database_) {
    database_ = new DatabaseWindow(app_, *this, this);
    database_->setAttribute(Qt::WA_DeleteOnClose);
  }
  database_->show();
  database_->raise();
  database_->activateWindow();
#endif
}

int MainWindow::AddBetPicks(OddsViewer& viewer) {
  // Ticks are read back first, so the redraw below keeps what the user ticked.
  betListView_->ReadChecks(betList_);
  const BetCount count = CollectBets(viewer, betList_, app_.settings,
                                     [this](const std::string& text) { dialogs_.Message(this, Q(text), Icon::Error); });
  betListView_->Show(betList_);
  return count.added;
}

void MainWindow::WriteBetFile() {
  const BetOutputResult result = harbrook::WriteBetFile(betList_, state_.meeting, app_.settings);
#ifdef HARBROOK_WITH_DATABASE
  // Every bet that goes out is kept in the ledger.
  if (result.status == BetOutputResult::Written) {
    ledgerShown_ = true;
    ledger_->AddBetFile(result.path, BetRowDays(betList_, state_.meeting));
  }
#endif
  // Panel 1 shows the output status only when there is text for it.
  if (const std::string said = BetOutputStatusText(result, app_.settings); !said.empty()) SetStatusPanel(1, said);
  if (!result.message.empty())
    dialogs_.Message(this, Q(result.message), result.status == BetOutputResult::Failed ? Icon::Error : Icon::None);
}

void MainWindow::RemoveBets(int index) {
  // Ticks are read first, so RemoveChecked sees the user's latest ticks.
  betListView_->ReadChecks(betList_);
  if (index == 0)
    betList_.Clear();
  else
    betList_.RemoveChecked();
  betListView_->Show(betList_);
}

void MainWindow::ApplyResizeRules() {
  // adjusting_ stops the resize below from re-entering through resizeEvent. Minimised, maximised
  // and full-screen windows keep their size.
  if (adjusting_ || isMinimized() || isMaximized() || isFullScreen()) return;
  int width = TwipsToPx(ml::kNormalWidth);
  int minHeight = TwipsToPx(ml::kMinHeight);
  int height = std::max(this->height(), minHeight);
  // The width is always fixed and the height has a floor. A window that already fits is left
  // alone, which ends the resize chain.
  if (this->width() == width && this->height() == height) return;
  adjusting_ = true;
  resize(width, height);
  adjusting_ = false;
}

void MainWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ApplyResizeRules();
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // A return to the normal state has the rules applied again.
  if (e->type() == QEvent::WindowStateChange) ApplyResizeRules();
}

void MainWindow::SavePlace() {
  // exited_ makes the place get saved once only, however often this is called.
  if (exited_) return;
  exited_ = true;
  SaveWindowPlace(*this, app_.iniPath, ini::kMainWindow);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  SavePlace();
  e->accept();
  emit Closed();
  // Closing the main window ends the program at once: other windows go without their own close
  // handling.
  QCoreApplication::exit(0);
}

}  // namespace harbrook::gui
