/*
 * Sets up the program's main window and routes its buttons to the command handlers. The window has
 * a row of top buttons, tabs for the bet list, the race list, five notice lists and downloads, and
 * a status bar of labelled panels. Race, notice and download commands go through RunCommand, which
 * disables those buttons for the length of the call and passes app_, state_ and the window to free
 * handler functions. state_ holds the race list, notices and meeting, and ShowLists copies them
 * into the views. ApplyResizeRules keeps the width fixed, Main_Exit saves the position to the ini
 * file, Form_Load restores it and starts JV-Link, and closing the window ends the application.
 */
#include "frm_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "betlist/bet_list.h"
#include "codes/number.h"
#include "frm_news.h"
#include "list_view.h"
#include "platform/ini.h"
#include "mainwindow/main_layout.h"
#include "twips.h"

namespace harbrook::gui {

namespace ml = main_layout;

namespace {

// The larger font that Button gives when bigFont is set.
QFont ButtonFont() {
  QFont f(kProportionalGothic);
  f.setPointSizeF(11.25);
  return f;
}

// Texts written with CRLF line breaks become single '\n' breaks, so "a\r\nb" shows on two lines in
// a label or button.
QString Crlf(const std::string& s) { return Q(s).replace("\r\n", "\n"); }

QPushButton* Button(const char* caption, QWidget* parent, bool bigFont = false) {
  auto* b = new QPushButton(Crlf(caption), parent);
  if (bigFont) b->setFont(ButtonFont());
  return b;
}

// True when a window whose client area is client can be reached on some screen: the top of its
// client area lies on the screen, with a good part of its width.
bool Reachable(const QRect& client) {
  // A screen counts only if the overlap in width is at least 100 px, or the whole width when
  // narrower, and the top edge lies at least 20 px above the bottom of the area. For example, a
  // client 800 px wide at left 1900 on a screen spanning 0 to 1919 overlaps 1919 − 1900 + 1 = 20
  // px and is unreachable there.
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    const int overlap = std::min(client.right(), area.right()) - std::max(client.left(), area.left()) + 1;
    if (overlap >= std::min(100, client.width()) && client.top() >= area.top() && client.top() <= area.bottom() - 20)
      return true;
  }
  return false;
}

// The frame position that brings a window of this size back onto the primary screen.
QPoint OntoScreen(const QRect& client) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the window goes to the origin.
  if (!screen) return QPoint(0, 0);
  const QRect area = screen->availableGeometry();
  // Each axis is first pulled back so the far edge fits, then kept from passing the near edge.
  // With area 0 to 1919, width 800 and left 1900, this gives min(1900, 1120) = 1120, then max(0,
  // 1120) = 1120.
  return QPoint(std::max(area.left(), std::min(client.left(), area.right() + 1 - client.width())),
                std::max(area.top(), std::min(client.top(), area.bottom() + 1 - client.height())));
}

Qt::Alignment PanelAlign(Align a) {
  switch (a) {
    case Align::Centre: return Qt::AlignCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    // Any other alignment value shows left-aligned.
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

FrmMain::FrmMain(AppContext& app, JVLink& jvlink, Dialogs& dialogs, QWidget* parent)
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
    // The stretch goes in before the fifth button (index 4, the close command), which sits at the
    // right end. The owner button is inserted at position 4, ahead of the stretch, so it joins the
    // left group.
    command1_[static_cast<size_t>(i)] = Button(ml::kTopButtons[static_cast<size_t>(i)], central, true);
    if (i == 4) top->addStretch(1);
    top->addWidget(command1_[static_cast<size_t>(i)]);
    // The index picks the action in Command1_Click, so it must follow the order of kTopButtons.
    connect(command1_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // The owner window opens from here as well as from the odds viewer.
  commandFuku_ = Button("馬主別勝負服", central, true);
  top->insertWidget(4, commandFuku_);
  connect(commandFuku_, &QPushButton::clicked, this, &FrmMain::OpenOwners);
  v->addLayout(top);

  tab_ = new QTabWidget(central);
  tab_->addTab(BuildTabBet(), Q(ml::kTabs[0]));
  tab_->addTab(BuildTabRaces(), Q(ml::kTabs[1]));
  // The notice tab for list n fills listViewJV_[n]; these sit at tab indexes 2 to 6.
  for (int list = 0; list < 5; ++list) tab_->addTab(BuildTabNotice(list), Q(ml::kTabs[static_cast<size_t>(2 + list)]));
  tab_->addTab(BuildTabDownload(), Q(ml::kTabs[7]));
  // The window opens on the race list tab.
  tab_->setCurrentIndex(1);
  v->addWidget(tab_, 1);
  setCentralWidget(central);

  for (size_t p = 0; p < panels_.size(); ++p) {
    const auto& panel = ml::kStatusPanels[p];
    auto* label = new QLabel(this);
    label->setMinimumWidth(TwipsToPx(panel.width));
    label->setAlignment(PanelAlign(panel.align));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(panel.raised ? QFrame::Raised : QFrame::Sunken);
    // A panel marked as stretching takes any spare width in the status bar.
    statusBar()->addWidget(label, panel.stretch ? 1 : 0);
    panels_[p] = label;
  }
  // Panel 2 shows the meeting date, the record being read and download messages. A fixed width
  // (room for the usual texts) keeps the panels to its right still; a longer text is cut short and
  // shown whole as a tip.
  QFontMetrics metrics(panels_[1]->font());
  // The width is the designed width or the widest sample text, whichever is larger.
  int panel2 = TwipsToPx(ml::kStatusPanels[1].width);
  for (const char* usual : {"00年00月00日(水)", "20261231中山12R", "-301 認証エラーサービスキー"})
    panel2 = std::max(panel2, metrics.horizontalAdvance(Q(usual)));
  // The frame on both sides and 8 px of padding are added. Making min equal max is what
  // SetStatusPanel tests to decide on cutting the text short.
  panels_[1]->setFixedWidth(panel2 + 2 * panels_[1]->frameWidth() + 8);
  SetStatusPanel(3, std::string("ver ") + AppVersion);

  // The views start out showing whatever state_ holds at construction.
  ShowLists();
}

QWidget* FrmMain::BuildTabBet() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  listView1_ = new ListView(true, w);
  listView1_->SetColumns(ml::BetListColumns());
  // The model and the view share one column set, so ReadChecks and Show line up row for row.
  betList_ = ListModel(ml::BetListColumns());
  h->addWidget(listView1_, 1);
  auto* buttons = new QVBoxLayout;
  command2_ = Button(ml::kBetButtons[0], w, true);
  command3_[0] = Button(ml::kBetButtons[1], w, true);
  command3_[1] = Button(ml::kBetButtons[2], w, true);
  for (auto* b : {command2_, command3_[0], command3_[1]}) buttons->addWidget(b);
  buttons->addStretch(1);
  h->addLayout(buttons);
  connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(command3_[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
  connect(command3_[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
  return w;
}

QWidget* FrmMain::BuildTabRaces() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  listView2_ = new ListView(true, w);
  listView2_->SetColumns(ml::RaceListColumns());
  h->addWidget(listView2_, 1);
  // The column of buttons keeps the width of its widest button, whatever its label says.
  auto* column = new QWidget(w);
  auto* side = new QVBoxLayout(column);
  side->setContentsMargins(0, 0, 0, 0);
  int width = 0;
  for (int i = 0; i < 3; ++i) {
    commandKS_[static_cast<size_t>(i)] = Button(ml::kCommandKS[static_cast<size_t>(i)], column);
    side->addWidget(commandKS_[static_cast<size_t>(i)]);
    width = std::max(width, commandKS_[static_cast<size_t>(i)]->sizeHint().width());
    connect(commandKS_[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { RunCommand([this, i] { CommandKS_Click(i, app_, state_, *this); }); });
  }
  labelKS_ = new QLabel(Crlf(ml::LabelKS()), column);
  labelKS_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  labelKS_->setWordWrap(true);
  side->addWidget(labelKS_, 1);
  // Fixing the column at the buttons' width keeps the wrapping label from widening it.
  column->setFixedWidth(width);
  h->addWidget(column);
  return w;
}

QWidget* FrmMain::BuildTabNotice(int list) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  auto* view = new ListView(false, w);
  view->SetColumns(ml::NoticeColumns(list));
  listViewJV_[static_cast<size_t>(list)] = view;
  h->addWidget(view, 1);
  // Only the first notice tab has buttons, so commandJV_ is filled when list 0 is built, which the
  // constructor always does.
  if (list == 0) {
    auto* side = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
      commandJV_[static_cast<size_t>(i)] = Button(ml::kCommandJV[static_cast<size_t>(i)], w);
      side->addWidget(commandJV_[static_cast<size_t>(i)]);
      connect(commandJV_[static_cast<size_t>(i)], &QPushButton::clicked, this,
              [this, i] { RunCommand([this, i] { CommandJV_Click(i, app_, state_, *this); }); });
    }
    side->addStretch(1);
    h->addLayout(side);
  }
  return w;
}

QWidget* FrmMain::BuildTabDownload() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    commandDL_[static_cast<size_t>(i)] = Button(ml::kCommandDL[static_cast<size_t>(i)], w);
    commandDL_[static_cast<size_t>(i)]->setMinimumHeight(TwipsToPx(500));
    // Buttons fill by column: 0 to 2 go down the first column, 3 to 5 down the second.
    grid->addWidget(commandDL_[static_cast<size_t>(i)], i % 3, i / 3);
    connect(commandDL_[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { RunCommand([this, i] { CommandDL_Click(i, app_, state_, *this); }); });
  }
  v->addLayout(grid);
  auto* labels = new QHBoxLayout;
  labelJV_[0] = new QLabel(w);
  labelJV_[1] = new QLabel(w);
  for (auto* l : labelJV_) {
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  labels->addWidget(labelJV_[0], 1);
  labels->addWidget(labelJV_[1], 1);
  v->addLayout(labels, 1);
  auto* bottom = new QHBoxLayout;
  frameDL_ = new QGroupBox(Q(ml::kFrameDL), w);
  auto* frameLayout = new QHBoxLayout(frameDL_);
  checkDL_ = new QCheckBox(Q(ml::kCheckDL), frameDL_);
  // The box starts ticked when the OdzSave setting is nonzero.
  checkDL_->setChecked(app_.settings.OdzSave != 0);
  frameLayout->addWidget(checkDL_);
  bottom->addWidget(frameDL_);
  bottom->addStretch(1);
  commandPED_ = Button(ml::kCommandPED, w);
  bottom->addWidget(commandPED_);
  v->addLayout(bottom);
  SetLabelJV(0, ml::LabelJV0());
  SetLabelJV(1, ml::LabelJV1());
  return w;
}

void FrmMain::ShowLists() {
  listView1_->Show(betList_);
  listView2_->Show(state_.raceList);
  // Each notice list shows in the view with the same index, so there must not be more lists than
  // the five views.
  for (size_t i = 0; i < state_.notices.size(); ++i) listViewJV_[i]->Show(state_.notices[i]);
}

void FrmMain::LoadMeeting() { Meeting_Reload(app_, state_, *this); }

void FrmMain::LoadNotices() {
  // The notices are read anew for the current meeting, and then every list is shown again.
  JV_INFO(app_, state_.meeting, state_.notices);
  ShowLists();
}

void FrmMain::SetLabelJV(int index, const std::string& text) {
  // Only labels 0 and 1 exist; other indexes are ignored here and give an empty string in LabelJV.
  if (index < 0 || index > 1) return;
  // The text is kept as given, CRLF included, so LabelJV returns exactly what was set.
  labelJVText_[static_cast<size_t>(index)] = text;
  labelJV_[static_cast<size_t>(index)]->setText(Crlf(text));
}

std::string FrmMain::LabelJV(int index) const {
  return index >= 0 && index <= 1 ? labelJVText_[static_cast<size_t>(index)] : std::string();
}

void FrmMain::SetStatusPanel(int panel, const std::string& text) {
  // Panels are numbered from 1; other numbers are ignored, and StatusPanel gives an empty string
  // for them.
  if (panel < 1 || panel > 7) return;
  QLabel* label = panels_[static_cast<size_t>(panel - 1)];
  // The full text is stored even when the label shows it cut short.
  panelText_[static_cast<size_t>(panel - 1)] = text;
  // A panel that can grow shows the text whole.
  if (label->minimumWidth() != label->maximumWidth()) {
    label->setText(Q(text));
    return;
  }
  // The room is the label width less both frames and 4 px; a longer text ends in an ellipsis and
  // shows whole in the tooltip.
  const int room = label->width() - 2 * label->frameWidth() - 4;
  const QString shown = label->fontMetrics().elidedText(Q(text), Qt::ElideRight, room);
  label->setText(shown);
  // The tooltip is cleared once the text fits, so no stale tip stays.
  label->setToolTip(shown == Q(text) ? QString() : Q(text));
}

std::string FrmMain::StatusPanel(int panel) const {
  return panel >= 1 && panel <= 7 ? panelText_[static_cast<size_t>(panel - 1)] : std::string();
}

void FrmMain::ScrollRaceList(int row) { listView2_->ScrollToTop(row); }

void FrmMain::ShowError(const std::string& text) { dialogs_.Message(this, Crlf(text), Icon::Error); }

void FrmMain::SetLabelKS(const std::string& text) { labelKS_->setText(Crlf(text)); }

void FrmMain::RunCommand(const std::function<void()>& command) {
  // The window stays responsive during a download; its download buttons wait for the end.
  std::vector<QPushButton*> buttons(commandDL_.begin(), commandDL_.end());
  buttons.insert(buttons.end(), commandKS_.begin(), commandKS_.end());
  buttons.insert(buttons.end(), commandJV_.begin(), commandJV_.end());
  for (auto* b : buttons) b->setEnabled(false);
  // The command runs to its end before the buttons are enabled again.
  command();
  for (auto* b : buttons) b->setEnabled(true);
}

void FrmMain::Form_Load() {
  // The saved position is that of the client area, inside the window frame: the one measure that
  // is the same before the window shows (when its frame is not known yet) and when it closes, so a
  // restart puts the window exactly where it was. Without one the frame goes to the top-left
  // corner; a position no screen shows any more is brought back onto the screen.
  const std::string top = Ini_Read(app_.iniPath, "Preview Window", "MainTop");
  const std::string left = Ini_Read(app_.iniPath, "Preview Window", "MainLeft");
  // The saved values are twips, turned into pixels here; the size is the one the constructor gave.
  const QRect client(TwipsToPx(ParseNumber(left)), TwipsToPx(ParseNumber(top)), width(), height());
  // With both values missing, the window goes to the top-left corner; a saved position is used
  // when some screen shows it, and otherwise it is pulled onto the primary screen.
  if (top.empty() && left.empty()) move(0, 0);
  else if (Reachable(client)) setGeometry(client);
  else move(OntoScreen(client));
  // A nonzero result is shown with its code, and the window stays open and usable.
  int r = jvlink_.JVInit(JvSid());
  if (r != 0) dialogs_.Message(this, QString("JvInitエラー:%1").arg(r), Icon::None);
}

void FrmMain::Command1_Click(int index) {
  switch (index) {
    // Settings, the start board and the odds viewer are opened by whoever is connected to these
    // signals.
    case 0: emit OpenSettings(); break;
    case 1: ShowNews(); break;
    case 2: emit OpenStartBoard(); break;
    case 3: emit OpenOddsViewer(); break;
    case 4: close(); break;
    default: break;
  }
}

void FrmMain::ShowNews() {
  if (!news_) {
    // The news window is created on first use and deleted when it closes; showing it again raises
    // it and gives it the focus.
    news_ = new FrmNews(app_, dialogs_, printDialogs_, this);
    news_->setAttribute(Qt::WA_DeleteOnClose);
  }
  news_->show();
  news_->raise();
  news_->activateWindow();
}

int FrmMain::AddBetPicks(OddsViewer& viewer) {
  // The ticks in the view are read into betList_ first, so the user's choices survive when the
  // list is collected and shown again.
  listView1_->ReadChecks(betList_);
  const BetCount count = CollectBets(viewer, betList_, app_.settings, [this](const std::string& text) {
    dialogs_.Message(this, Q(text), Icon::Error);
  });
  listView1_->Show(betList_);
  // The caller learns how many bets were added.
  return count.added;
}

void FrmMain::Command2_Click() {
  const BetOutputResult result = WriteBetFile(betList_, state_.meeting, app_.settings);
  // A result with no message shows nothing; only a Failed status gets the error icon.
  if (!result.message.empty())
    dialogs_.Message(this, Q(result.message), result.status == BetOutputResult::Failed ? Icon::Error : Icon::None);
}

void FrmMain::Command3_Click(int index) {
  // Index 0 empties the list; index 1 removes the ticked rows, read from the view just before.
  listView1_->ReadChecks(betList_);
  if (index == 0) betList_.Clear();
  else betList_.RemoveChecked();
  listView1_->Show(betList_);
}

void FrmMain::ApplyResizeRules() {
  // adjusting_ stops the resize below from running the rules again through resizeEvent. Minimised,
  // maximised and full-screen windows are left as they are.
  if (adjusting_ || isMinimized() || isMaximized() || isFullScreen()) return;
  int width = TwipsToPx(ml::kNormalWidth);
  int minHeight = TwipsToPx(ml::kMinHeight);
  // The width always returns to the normal width, while the height may grow but not drop below the
  // minimum. A drag to a narrower, shorter size snaps back to the normal width and the minimum
  // height.
  int height = std::max(this->height(), minHeight);
  // Returning when nothing changed avoids an endless round of resize events.
  if (this->width() == width && this->height() == height) return;
  adjusting_ = true;
  resize(width, height);
  adjusting_ = false;
}

void FrmMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  ApplyResizeRules();
}

void FrmMain::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // The rules are applied again when the window returns from a maximised or minimised state.
  if (e->type() == QEvent::WindowStateChange) ApplyResizeRules();
}

void FrmMain::Main_Exit() {
  // exited_ makes the save run only once.
  if (exited_) return;
  exited_ = true;
  if (!isMinimized() && !isMaximized() && !isFullScreen()) {
    const QPoint client = geometry().topLeft();  // the measure Form_Load restores
    // The position is saved as twips, and only for a normal window, so a maximised close keeps the
    // last normal position.
    Ini_Write(app_.iniPath, "Preview Window", "MainTop", NumberText(static_cast<float>(PxToTwips(client.y()))));
    Ini_Write(app_.iniPath, "Preview Window", "MainLeft", NumberText(static_cast<float>(PxToTwips(client.x()))));
  }
}

void FrmMain::closeEvent(QCloseEvent* e) {
  Main_Exit();
  e->accept();
  // Listeners hear of the close before the event loop is told to end.
  emit Closed();
  // Closing the main window ends the program at once: other windows go without their own close
  // handling.
  QCoreApplication::exit(0);
}

}  // namespace harbrook::gui
