#include "frm_main.h"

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
#include <QVBoxLayout>

#include "codes/number.h"
#include "list_view.h"
#include "platform/ini.h"
#include "shell/main_layout.h"
#include "twips.h"

namespace harbrook::gui {

namespace ml = main_layout;

namespace {

QFont ButtonFont() {
  QFont f(kProportionalGothic);
  f.setPointSizeF(11.25);
  return f;
}

QString Crlf(const std::string& s) { return Q(s).replace("\r\n", "\n"); }

QPushButton* Button(const char* caption, QWidget* parent, bool bigFont = false) {
  auto* b = new QPushButton(Crlf(caption), parent);
  if (bigFont) b->setFont(ButtonFont());
  return b;
}

Qt::Alignment PanelAlign(Align a) {
  switch (a) {
    case Align::Centre: return Qt::AlignCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

FrmMain::FrmMain(AppContext& app, JVLink& jvlink, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), app_(app), jvlink_(jvlink), dialogs_(dialogs) {
  setWindowTitle(QString::fromUtf8(AppTitle) + " for JRA-VAN");
  resize(TwipsToPx(ml::kDesignWidth), TwipsToPx(ml::kDesignHeight));

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(4, 4, 4, 0);

  auto* top = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    command1_[static_cast<size_t>(i)] = Button(ml::kTopButtons[static_cast<size_t>(i)], central, true);
    if (i == 4) top->addStretch(1);
    top->addWidget(command1_[static_cast<size_t>(i)]);
    connect(command1_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  v->addLayout(top);

  tab_ = new QTabWidget(central);
  tab_->addTab(BuildTabBet(), Q(ml::kTabs[0]));
  tab_->addTab(BuildTabRaces(), Q(ml::kTabs[1]));
  for (int list = 0; list < 5; ++list) tab_->addTab(BuildTabNotice(list), Q(ml::kTabs[static_cast<size_t>(2 + list)]));
  tab_->addTab(BuildTabDownload(), Q(ml::kTabs[7]));
  tab_->setCurrentIndex(1);
  v->addWidget(tab_, 1);
  setCentralWidget(central);

  for (size_t p = 0; p < panels_.size(); ++p) {
    const auto& spec = ml::kStatusPanels[p];
    auto* label = new QLabel(this);
    label->setMinimumWidth(TwipsToPx(spec.width));
    label->setAlignment(PanelAlign(spec.align));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(spec.raised ? QFrame::Raised : QFrame::Sunken);
    statusBar()->addWidget(label, spec.stretch ? 1 : 0);
    panels_[p] = label;
  }
  panels_[2]->setText(QString("ver ") + AppVersion);

  ShowLists();
}

QWidget* FrmMain::BuildTabBet() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  listView1_ = new ListView(true, w);
  listView1_->SetColumns(ml::BetListColumns());
  betList_ = ListModel(ml::BetListColumns());
  h->addWidget(listView1_, 1);
  auto* buttons = new QVBoxLayout;
  command2_ = Button(ml::kBetButtons[0], w, true);
  command3_[0] = Button(ml::kBetButtons[1], w, true);
  command3_[1] = Button(ml::kBetButtons[2], w, true);
  for (auto* b : {command2_, command3_[0], command3_[1]}) buttons->addWidget(b);
  buttons->addStretch(1);
  h->addLayout(buttons);
  connect(command3_[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
  connect(command3_[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
  return w;
}

QWidget* FrmMain::BuildTabRaces() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  listView2_ = new ListView(true, w);
  listView2_->SetColumns(ml::RaceListColumns());
  raceList_ = ListModel(ml::RaceListColumns());
  h->addWidget(listView2_, 1);
  auto* side = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    commandKS_[static_cast<size_t>(i)] = Button(ml::kCommandKS[static_cast<size_t>(i)], w);
    side->addWidget(commandKS_[static_cast<size_t>(i)]);
  }
  labelKS_ = new QLabel(Crlf(ml::LabelKS()), w);
  labelKS_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  labelKS_->setWordWrap(true);
  side->addWidget(labelKS_, 1);
  h->addLayout(side);
  return w;
}

QWidget* FrmMain::BuildTabNotice(int list) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  auto* view = new ListView(false, w);
  view->SetColumns(ml::NoticeColumns(list));
  listViewJV_[static_cast<size_t>(list)] = view;
  notices_[static_cast<size_t>(list)] = ListModel(ml::NoticeColumns(list));
  h->addWidget(view, 1);
  if (list == 0) {
    auto* side = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
      commandJV_[static_cast<size_t>(i)] = Button(ml::kCommandJV[static_cast<size_t>(i)], w);
      side->addWidget(commandJV_[static_cast<size_t>(i)]);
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
    grid->addWidget(commandDL_[static_cast<size_t>(i)], i % 3, i / 3);
  }
  v->addLayout(grid);
  auto* labels = new QHBoxLayout;
  labelJV_[0] = new QLabel(Crlf(ml::LabelJV0()), w);
  labelJV_[1] = new QLabel(Crlf(ml::LabelJV1()), w);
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
  checkDL_->setChecked(app_.settings.OdzSave != 0);
  frameLayout->addWidget(checkDL_);
  bottom->addWidget(frameDL_);
  bottom->addStretch(1);
  commandPED_ = Button(ml::kCommandPED, w);
  bottom->addWidget(commandPED_);
  v->addLayout(bottom);
  return w;
}

void FrmMain::ShowLists() {
  listView1_->Show(betList_);
  listView2_->Show(raceList_);
  for (size_t i = 0; i < notices_.size(); ++i) listViewJV_[i]->Show(notices_[i]);
}

void FrmMain::Form_Load() {
  double topTwips = ParseNumber(Ini_Read(app_.iniPath, "Preview Window", "MainTop"));
  double leftTwips = ParseNumber(Ini_Read(app_.iniPath, "Preview Window", "MainLeft"));
  move(TwipsToPx(leftTwips), TwipsToPx(topTwips));
  int r = jvlink_.JVInit(JvSid());
  if (r != 0) dialogs_.Message(this, QString("JvInitエラー:%1").arg(r), Icon::None);
}

void FrmMain::Command1_Click(int index) {
  switch (index) {
    case 0: emit OpenSettings(); break;
    case 1: emit OpenNewspaper(); break;
    case 2: emit OpenStartBoard(); break;
    case 3: emit OpenOddsViewer(); break;
    case 4: close(); break;
    default: break;
  }
}

void FrmMain::Command3_Click(int index) {
  listView1_->ReadChecks(betList_);
  if (index == 0) betList_.Clear();
  else betList_.RemoveChecked();
  listView1_->Show(betList_);
}

void FrmMain::ApplyResizeRules() {
  if (adjusting_ || isMinimized() || isMaximized() || isFullScreen()) return;
  int width = TwipsToPx(ml::kNormalWidth);
  int minHeight = TwipsToPx(ml::kMinHeight);
  int height = std::max(this->height(), minHeight);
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
  if (e->type() == QEvent::WindowStateChange) ApplyResizeRules();
}

void FrmMain::Main_Exit() {
  if (exited_) return;
  exited_ = true;
  if (!isMinimized() && !isMaximized() && !isFullScreen()) {
    Ini_Write(app_.iniPath, "Preview Window", "MainTop", NumberText(static_cast<float>(PxToTwips(y()))));
    Ini_Write(app_.iniPath, "Preview Window", "MainLeft", NumberText(static_cast<float>(PxToTwips(x()))));
  }
}

void FrmMain::closeEvent(QCloseEvent* e) {
  Main_Exit();
  e->accept();
  // Closing the main window ends the program at once: other windows go without their own close
  // handling.
  QCoreApplication::exit(0);
}

}  // namespace harbrook::gui
