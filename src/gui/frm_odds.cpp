/*
 * Builds and drives the odds window: a main window with option frames, command buttons, two tab
 * panes in a splitter and a seven-panel status bar, all showing the state of one OddsViewer.
 * Choosing a meeting day fills the race list, choosing a race hands its key to viewer_, and
 * ShowRace then redraws every grid view, the caption, the status panels and the axis combos.
 * Smaller controls change one setting in viewer_ and redraw only the grids it feeds. The loading_
 * flag mutes control handlers while the constructor and Form_Load set controls from code. Settings
 * are read in Form_Load, which only Open calls, and written back in closeEvent.
 */
#include "frm_odds.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "codes/bytefield.h"
#include "jvlink/jv_error.h"
#include "newspaper/news_panel.h"
#include "oddsviewer/viewer_window.h"
#include "printing/print_preview_window.h"
#include "staff_pages.h"
#include "widgets/busy.h"
#include "widgets/grid_view.h"
#include "widgets/list_view.h"
#include "widgets/tab_pane.h"
#include "widgets/twips.h"
#include "widgets/window_place.h"

namespace harbrook::gui {

namespace {

// A one-line label that shortens a text too long for it with "…" and shows it whole as a tip, so
// a long message never widens the window or is cut off unseen.
class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // A zero minimum width lets the layout squeeze the label to any width, while the height stays
  // QLabel's so one line still fits.
  QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }
  // The tooltip carries the whole text, because paintEvent may draw only its start.
  void SetFullText(const QString& text) {
    setText(text);
    setToolTip(text);
    update();
  }

 protected:
  // Replaces QLabel's own drawing. The text is cut at the right edge of the contents rect to
  // whatever fits, with "…" added, and centred vertically.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
  }
};

// An empty tab page that another part of the program fills.
QWidget* Placeholder() {
  auto* page = new QWidget;
  // The page gets a layout even though it is empty, because BuildPeoplePages adds its content
  // through page->layout().
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  return page;
}

// Items keep their order, so a combo's index equals the item's position in the list; SetOddsTime
// and Form_Load rely on that mapping.
QComboBox* ComboOf(QWidget* parent, const std::vector<std::string>& items) {
  auto* c = new QComboBox(parent);
  for (const auto& item : items) c->addItem(Q(item));
  return c;
}

// The horse name in a grid cell (the tables pad it to a fixed width).
std::string NameIn(const Grid& g, int row, int col) { return TrimBlanks(g.Text(row, col)); }

}  // namespace

// The building order matters. The tab panes must exist before the pages are added to them, and the
// status bar must exist before ShowRace writes panels 1 to 7. races_ starts as OddsRaceList() so
// that listView2_ can take its columns.
FrmODDS::FrmODDS(AppContext& app, JVLink& jvlink, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      jvlink_(jvlink),
      dialogs_(dialogs),
      printDialogs_(printDialogs),
      viewer_(app.settings),
      races_(OddsRaceList()) {
  // Set before BuildOptions, whose setChecked on the first multi option fires toggled; the handler
  // then returns without touching viewer_.
  loading_ = true;
  setWindowTitle(Q(kOddsCaption));
  setMinimumSize(TwipsToPx(kOddsMinWidth), TwipsToPx(kOddsMinHeight));
  BuildMenus();

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(4, 2, 4, 0);
  v->setSpacing(4);
  v->addWidget(BuildOptions());
  split_ = new QSplitter(Qt::Horizontal, central);
  split_->setChildrenCollapsible(false);
  // Both panes are children of the splitter from the start. BuildLeftPane, BuildRightPane and
  // BuildPeoplePages fill them.
  ssTab1_ = new TabPane(split_);
  ssTab2_ = new TabPane(split_);
  BuildLeftPane();
  BuildRightPane();
  // This must follow both pane builds, since it fetches finished tab pages by index.
  BuildPeoplePages();
  split_->addWidget(ssTab1_);
  split_->addWidget(ssTab2_);
  // Extra width on resize goes 2:3 to left and right. The first split is set in showEvent.
  split_->setStretchFactor(0, 2);
  split_->setStretchFactor(1, 3);
  v->addWidget(split_, 1);
  setCentralWidget(central);
  BuildStatusBar();
  // Fills the views from viewer_'s current state before any race is chosen.
  ShowRace();
  loading_ = false;
}

// The views show grids of the viewer, which goes with the members: they go first.
FrmODDS::~FrmODDS() {
  for (auto& [grid, view] : views_) view->SetGrid(nullptr);
}

// The caller's unique_ptr holds the single instance. Only the call that creates it runs Form_Load,
// so settings and the meeting list load once; later calls only bring the window forward.
FrmODDS* FrmODDS::Open(std::unique_ptr<FrmODDS>& window, AppContext& app, JVLink& jvlink, Dialogs& dialogs,
                       PrintDialogs& printDialogs) {
  if (!window) {
    window = std::make_unique<FrmODDS>(app, jvlink, dialogs, printDialogs);
    window->Form_Load();
  }
  window->show();
  // A minimized window is restored before it is raised and activated.
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
  return window.get();
}

// ---- building ----

void FrmODDS::BuildMenus() {
  // There are six view menus, one per type 0 to 5, which is the same range that ViewItem and
  // ChooseView accept. Each menu's actions sit in one QActionGroup, which is exclusive by default,
  // so checking one view unchecks the others.
  for (int type = 0; type < 6; ++type) {
    QMenu* menu = menuBar()->addMenu(Q(kViewMenus[static_cast<size_t>(type)]));
    auto* group = new QActionGroup(menu);
    const std::vector<std::string> captions = OddsViewer::ViewCaptions(type);
    for (int view = 0; view < static_cast<int>(captions.size()); ++view) {
      QAction* a = menu->addAction(Q(captions[static_cast<size_t>(view)]));
      a->setCheckable(true);
      group->addAction(a);
      // viewItems_[type][view] follows the caption order, so a saved view index finds its action
      // directly.
      viewItems_[static_cast<size_t>(type)].push_back(a);
      connect(a, &QAction::triggered, this, [this, type, view] { ChooseView(type, view); });
    }
  }
  // These are direct menu bar actions with no submenu.
  menuM_ = menuBar()->addAction(QStringLiteral("メインメニュー(&M)"));
  menuX_ = menuBar()->addAction(QStringLiteral("閉じる(&X)"));
  connect(menuM_, &QAction::triggered, this, &FrmODDS::ShowMainMenu);
  connect(menuX_, &QAction::triggered, this, &QWidget::close);

  // The favourites menu is only ever a context menu.
  menuC_ = new QMenu(Q(kFavouritesMenu), this);
  // Slot 2 holds the separator, so the real actions are at 0, 1 and 3. The connects and
  // ShowFavouritesMenu use only those slots.
  for (size_t i = 0; i < kFavouritesItems.size(); ++i)
    menuC1_[i] = i == 2 ? menuC_->addSeparator() : menuC_->addAction(Q(kFavouritesItems[i]));
  // chumokuName_ is read when the action fires; ShowFavouritesMenu sets it just before the popup.
  connect(menuC1_[0], &QAction::triggered, this, [this] { emit FavouriteAdd(chumokuName_); });
  connect(menuC1_[1], &QAction::triggered, this, [this] { emit FavouriteSearch(chumokuName_); });
  connect(menuC1_[3], &QAction::triggered, this, [this] { emit FavouriteDelete(); });
}

QWidget* FrmODDS::BuildOptions() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  auto* frames = new QHBoxLayout;

  auto* frame1 = new QGroupBox(Q(kFrame1), w);
  auto* g1 = new QGridLayout(frame1);
  // The four modes are laid out 2 by 2, at row i/2 and column i%2; for example, i = 3 goes to row
  // 1, column 1. Radio buttons in one group box exclude each other.
  for (int i = 0; i < 4; ++i) {
    option1_[static_cast<size_t>(i)] = new QRadioButton(Q(kMultiModes[static_cast<size_t>(i)]), frame1);
    g1->addWidget(option1_[static_cast<size_t>(i)], i / 2, i % 2);
    connect(option1_[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // This skips the unchecked half of each toggle pair and any change made while loading.
      if (!on || loading_) return;
      viewer_.ChooseMultiMode(i);
      Refresh({ViewerGrid::Multi, ViewerGrid::Multi3});
    });
  }
  option1_[0]->setChecked(true);
  frames->addWidget(frame1);

  auto* frame2 = new QGroupBox(Q(kFrame2), w);
  auto* g2 = new QGridLayout(frame2);
  // Only the newly checked button calls SetOddsTime, which itself returns while loading_ is set.
  for (int i = 0; i < 3; ++i) {
    option2_[static_cast<size_t>(i)] = new QRadioButton(Q(kOddsTimes[static_cast<size_t>(i)]), frame2);
    connect(option2_[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this](bool on) {
      if (on) SetOddsTime();
    });
  }
  // combo_ slots: 0 to 2 are the odds time combos, 3 and 4 are the axis combos for kinds 4 and 5,
  // and 5 is the month combo.
  combo_[0] = ComboOf(frame2, OdzHourList());
  combo_[1] = ComboOf(frame2, OdzMinuteList());
  combo_[2] = ComboOf(frame2, OdzStartList());
  g2->addWidget(option2_[0], 0, 0);
  g2->addWidget(option2_[1], 1, 0);
  g2->addWidget(combo_[0], 1, 1);
  g2->addWidget(combo_[1], 1, 2);
  g2->addWidget(option2_[2], 2, 0);
  g2->addWidget(combo_[2], 2, 1, 1, 2);
  // currentIndexChanged also fires for the setCurrentIndex calls in Form_Load; SetOddsTime ignores
  // those through loading_.
  for (int i = 0; i < 3; ++i)
    connect(combo_[static_cast<size_t>(i)], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { SetOddsTime(); });
  frames->addWidget(frame2);

  auto* frame3 = new QGroupBox(Q(kFrame3), w);
  auto* v3 = new QVBoxLayout(frame3);
  // Kind 4 uses combo_[3] and kind 5 uses combo_[4]. Right tab 4 shows SanFuku and tab 5 shows
  // SanTan (see kPlain), so setCurrentIndex(kind) opens the grid just refreshed.
  for (int kind : {4, 5}) {
    QComboBox*& c = combo_[static_cast<size_t>(kind - 1)];
    c = new QComboBox(frame3);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(9);
    v3->addWidget(c);
    // activated comes only from the user, so ShowAxisLists can refill the combo without calling
    // this. Index 0 never selects an axis.
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, kind](int index) {
      if (index <= 0) return;
      viewer_.ChooseAxis(kind, index);
      Refresh({kind == 4 ? ViewerGrid::SanFuku : ViewerGrid::SanTan});
      ssTab2_->setCurrentIndex(kind);
    });
  }
  v3->addStretch(1);
  frames->addWidget(frame3);

  auto* frame4 = new QGroupBox(Q(kFrame4), w);
  auto* h4 = new QHBoxLayout(frame4);
  list1_ = new QListWidget(frame4);
  // The width fits the sample text plus padding for frame and scrollbar.
  list1_->setMinimumWidth(list1_->fontMetrics().horizontalAdvance(QStringLiteral("東京20260101")) + 24);
  list2_ = new QListWidget(frame4);
  // Race numbers flow left to right and wrap into rows of equal-sized items that reflow when the
  // list is resized.
  list2_->setFlow(QListView::LeftToRight);
  list2_->setWrapping(true);
  list2_->setResizeMode(QListView::Adjust);
  list2_->setUniformItemSizes(true);
  list2_->setSpacing(1);
  for (const auto& r : RaceNumberList()) list2_->addItem(Q(r));
  list2_->setMinimumWidth(list2_->fontMetrics().horizontalAdvance(QStringLiteral("00R")) * 3 + 36);
  // An ignored vertical policy keeps the lists' contents from setting the height of the options
  // area.
  for (QListWidget* l : {list1_, list2_}) {
    l->setMinimumHeight(0);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  }
  h4->addWidget(list1_, 2);
  h4->addWidget(list2_, 3);
  // Both the venue and the number must be selected; SelectRaceByNumber checks this.
  connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { SelectRaceByNumber(); });
  frames->addWidget(frame4, 1);
  v->addLayout(frames);

  auto* buttons = new QHBoxLayout;
  for (int i = 0; i < 6; ++i) {
    command1_[static_cast<size_t>(i)] = new QPushButton(Q(kOddsCommands[static_cast<size_t>(i)]), w);
    buttons->addWidget(command1_[static_cast<size_t>(i)]);
    // The button's index goes to Command1_Click; index 3 downloads and is disabled while that
    // runs.
    connect(command1_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  auto* labels = new QVBoxLayout;
  labels->setSpacing(0);
  // SetLabelJV and LabelJV accept indexes 0 and 1 into these labels. The ignored horizontal policy
  // lets them shrink and elide.
  for (auto*& l : labelJV_) {
    l = new ElidedLabel(w);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    labels->addWidget(l);
  }
  buttons->addSpacing(6);
  buttons->addLayout(labels, 1);
  v->addLayout(buttons);
  // This can only run once the labels above exist.
  SetLabelJV(0, kLabelJV0Start);
  return w;
}

QWidget* FrmODDS::BuildTabMeetings() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(4, 4, 4, 4);
  auto* year = new QHBoxLayout;
  text1_ = new QLineEdit(page);
  text1_->setAlignment(Qt::AlignCenter);
  // Fixed to five digits' width plus padding.
  text1_->setFixedWidth(text1_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  text1_->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: #00FF00; }"));
  year->addWidget(text1_);
  auto* updown = new QVBoxLayout;
  updown->setSpacing(0);
  for (int i = 0; i < 2; ++i) {
    upDown_[static_cast<size_t>(i)] = new QToolButton(page);
    upDown_[static_cast<size_t>(i)]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
    upDown_[static_cast<size_t>(i)]->setFixedSize(18, 11);
    updown->addWidget(upDown_[static_cast<size_t>(i)]);
    // Up passes +1 and down passes −1. harbrook::StepYear also gets the current year.
    connect(upDown_[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { StepYear(i == 0 ? 1 : -1); });
  }
  year->addLayout(updown);
  // The month combo's index is used as the month number: Form_Load sets it from the clock's month,
  // and ListMeetingsFromControls formats it as two digits.
  combo_[5] = ComboOf(page, MeetingMonths());
  year->addWidget(combo_[5]);
  command4_ = new QPushButton(QStringLiteral("全月"), page);
  year->addWidget(command4_);
  year->addStretch(1);
  v->addLayout(year);
  auto* buttons = new QHBoxLayout;
  command3_ = new QPushButton(QStringLiteral("指定年度読込"), page);
  command2_ = new QPushButton(QStringLiteral("馬主別勝負服"), page);
  buttons->addWidget(command3_);
  buttons->addWidget(command2_);
  buttons->addStretch(1);
  v->addLayout(buttons);

  auto* lists = new QHBoxLayout;
  listView1_ = new ListView(false, page);
  listView1_->SetColumns({{"開催日", 1200, Align::Left}});
  listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  listView1_->setFixedWidth(listView1_->columnWidth(0) + listView1_->verticalScrollBar()->sizeHint().width() + 6);
  lists->addWidget(listView1_);
  label1_ = new QLabel(Q(kOddsLabel1));
  label1_->setTextFormat(Qt::PlainText);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label1_->setMargin(4);
  auto* scroll = new QScrollArea(page);
  scroll->setWidget(label1_);
  scroll->setWidgetResizable(true);
  lists->addWidget(scroll, 1);
  v->addLayout(lists, 1);

  // textChanged fires for every edit, for StepYear and for Form_Load's setText. The last is muted
  // by loading_, and Form_Load then lists once itself.
  connect(text1_, &QLineEdit::textChanged, this, [this](const QString&) {
    if (!loading_) ListMeetingsFromControls();
  });
  connect(combo_[5], QOverload<int>::of(&QComboBox::activated), this, [this](int) { ListMeetingsFromControls(); });
  // Resets the month to index 0, which ListMeetingsFromControls passes as "00", the same month
  // value that command3_ passes.
  connect(command4_, &QPushButton::clicked, this, [this] {
    combo_[5]->setCurrentIndex(0);
    ListMeetingsFromControls();
  });
  connect(command3_, &QPushButton::clicked, this, [this] { ListMeetings(U(text1_->text()), "00"); });
  connect(command2_, &QPushButton::clicked, this, &FrmODDS::OpenOwners);
  // The clicked row goes to SelectDay, which bounds-checks it against days_.
  connect(listView1_, &QTableWidget::cellClicked, this, [this](int row, int) { SelectDay(row); });
  return page;
}

// The view points at a grid owned by viewer_. It must be in views_ before ConnectGrid, which looks
// it up with at(). Adding the same grid twice would replace the earlier map entry.
GridView* FrmODDS::AddGrid(ViewerGrid grid, QWidget* parent) {
  auto* view = new GridView(&viewer_.GridOf(grid), parent);
  views_[grid] = view;
  ConnectGrid(grid);
  return view;
}

void FrmODDS::BuildLeftPane() {
  // Tab positions here must match kOddsLeftTabs and the left_tab constants that the rest of the
  // window uses.
  for (size_t t = 0; t < kOddsLeftTabs.size(); ++t) {
    QWidget* page = nullptr;
    switch (t) {
      case 0:
        page = BuildTabMeetings();
        break;
      case 1:
        listView2_ = new ListView(false);
        listView2_->SetColumns(races_.Columns());
        listView2_->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(listView2_, &QTableWidget::cellClicked, this, [this](int row, int) { SelectRace(row); });
        page = listView2_;
        break;
      case 2:
        page = AddGrid(ViewerGrid::WinPlace, nullptr);
        break;
      case 3:
        page = AddGrid(ViewerGrid::Rank, nullptr);
        break;
      case 4:
        page = AddGrid(ViewerGrid::Pay, nullptr);
        break;
      case 9:
        page = AddGrid(ViewerGrid::Silks, nullptr);
        break;
      case 10:
        page = AddGrid(ViewerGrid::DataMining, nullptr);
        break;
      default:
        page = Placeholder();
        break;  // 5 "投票券" stays empty; 6 to 8 are filled elsewhere
    }
    ssTab1_->addTab(page, Q(kOddsLeftTabs[t]));
  }
  // The tickets tab stays visible but cannot be chosen.
  ssTab1_->setTabEnabled(left_tab::Tickets, false);
}

void FrmODDS::BuildRightPane() {
  // Tab t from 0 to 10 shows kPlain[t], so this order fixes which right tab each of these grids
  // occupies.
  static const ViewerGrid kPlain[] = {ViewerGrid::Card,    ViewerGrid::UmaRen, ViewerGrid::Wide,   ViewerGrid::UmaTan,
                                      ViewerGrid::SanFuku, ViewerGrid::SanTan, ViewerGrid::Multi,  ViewerGrid::Multi3,
                                      ViewerGrid::Ninki,   ViewerGrid::Ninki3, ViewerGrid::WakuRen};
  for (size_t t = 0; t < kOddsRightTabs.size(); ++t) {
    QWidget* page = nullptr;
    if (t <= 10) {
      page = AddGrid(kPlain[t], nullptr);
    } else if (t == 13) {
      page = AddGrid(ViewerGrid::DmTime, nullptr);
    } else if (t == 14) {
      page = new QWidget;
      auto* h = new QHBoxLayout(page);
      h->setContentsMargins(0, 0, 0, 0);
      // This tab holds two grids in one page. The Prize grid is fixed to its total column width in
      // pixels plus a scrollbar, and PrizePairs takes the rest. PrintPreview finds them as
      // children of the page.
      GridView* ranking = AddGrid(ViewerGrid::Prize, page);
      const Grid& g = viewer_.GridOf(ViewerGrid::Prize);
      ranking->setMinimumWidth(TwipsToPx(g.TotalWidth()) + ranking->verticalScrollBar()->sizeHint().width() + 4);
      ranking->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      h->addWidget(ranking);
      h->addWidget(AddGrid(ViewerGrid::PrizePairs, page), 1);
    } else if (t == 15 || t == 16) {
      // The panels are kept so that race changes and day listings can call SetRace on them.
      auto* panel = new NewsPanel(app_, t == 15 ? NewsPage::Newspaper : NewsPage::Pedigree, dialogs_);
      (t == 15 ? newsUMA_ : newsPED_) = panel;
      panel->Label()->setWordWrap(true);  // a long page title must not hold the pane wide
      page = panel;
    } else {
      page = Placeholder();  // 11, 12: one jockey's or trainer's day, filled elsewhere
    }
    ssTab2_->addTab(page, Q(kOddsRightTabs[t]));
  }
}

// The favourites and the day's jockeys and trainers go into their tabs and follow the window: a
// meeting day chosen, a double click on the race card's people, the favourites menu.
void FrmODDS::BuildPeoplePages() {
  // StaffPages asks for the date when it needs it: the loaded race's date, or an empty string when
  // no race is loaded.
  people_ = new StaffPages(
      app_, dialogs_, [this] { return viewer_.Loaded() ? viewer_.Readers().den.xDate() : std::string(); }, this);
  // This relies on each target page having a layout, which Placeholder gives.
  const auto fill = [](QWidget* page, QWidget* content) { page->layout()->addWidget(content); };
  fill(LeftTab(left_tab::Favourites), people_->Favourites());
  fill(LeftTab(left_tab::Jockeys), people_->DayList(0));
  fill(LeftTab(left_tab::Trainers), people_->DayList(1));
  fill(RightTab(right_tab::Jockey), people_->DetailList(0));
  fill(RightTab(right_tab::Trainer), people_->DetailList(1));
  connect(this, &FrmODDS::DaySelected, people_, &StaffPages::SelectDay);
  connect(this, &FrmODDS::ShowJockey, people_, &StaffPages::ShowJockey);
  connect(this, &FrmODDS::ShowTrainer, people_, &StaffPages::ShowTrainer);
  connect(this, &FrmODDS::FavouriteAdd, people_, &StaffPages::AddFavourite);
  connect(this, &FrmODDS::FavouriteSearch, people_, &StaffPages::SearchFavourite);
  connect(this, &FrmODDS::FavouriteDelete, people_, &StaffPages::DeleteFavourite);
  connect(people_, &StaffPages::ShowRightTab, ssTab2_, &TabPane::setCurrentIndex);
  // A request from the favourites list opens the menu with fromList true, which enables search and
  // delete and disables add.
  connect(people_, &StaffPages::FavouritesMenuRequested, this,
          [this](const std::string& name, const QPoint& pos) { ShowFavouritesMenu(name, true, pos); });
}

void FrmODDS::BuildStatusBar() {
  const QFontMetrics metrics(font());
  // Every panel except the last gets this minimum width; the last is raised, left-aligned and
  // takes the spare width with stretch 1.
  const int width = metrics.horizontalAdvance(QStringLiteral("３連複　00:00")) + 12;
  for (size_t p = 0; p < panels_.size(); ++p) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    const bool last = p + 1 == panels_.size();
    label->setFrameShadow(last ? QFrame::Raised : QFrame::Sunken);
    label->setAlignment(last ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (!last) label->setMinimumWidth(width);
    // panels_[p] serves status panel p+1, as SetStatusPanel maps it.
    statusBar()->addWidget(label, last ? 1 : 0);
    panels_[p] = label;
  }
}

void FrmODDS::ConnectGrid(ViewerGrid grid) {
  GridView* view = views_.at(grid);
  // The last clicked view is remembered for PrintPreview.
  connect(view, &GridView::HeaderClicked, this, [this, grid, view](int, int col) {
    lastView_ = view;
    HeaderClick(grid, col);
  });
  connect(view, &GridView::CellClicked, this, [this, grid, view](int row, int col) {
    lastView_ = view;
    CellClick(grid, row, col);
  });
  connect(view, &GridView::CellDoubleClicked, this,
          [this, grid](int row, int col) { CellDoubleClick(grid, row, col); });
  connect(view, &GridView::CellRightClicked, this,
          [this, grid](int row, int, const QPoint& pos) { CellRightClick(grid, row, pos); });
}

QWidget* FrmODDS::LeftTab(int i) const { return ssTab1_->widget(i); }
QWidget* FrmODDS::RightTab(int i) const { return ssTab2_->widget(i); }

// Returns null for a type outside 0 to 5 or a view outside the menu, so a saved index that is out
// of range is simply not checked.
QAction* FrmODDS::ViewItem(int type, int view) const {
  if (type < 0 || type > 5) return nullptr;
  const auto& items = viewItems_[static_cast<size_t>(type)];
  return view >= 0 && view < static_cast<int>(items.size()) ? items[static_cast<size_t>(view)] : nullptr;
}

// ---- load and close ----

void FrmODDS::Form_Load() {
  // While set, the programmatic changes below neither write back into viewer_.oddsTime nor list
  // meetings.
  loading_ = true;
  const OddsWindowSettings s = OddsWindow_Load(app_.iniPath);
  // The default size is given in twips and converted to pixels.
  RestoreWindowPlace(*this, s.place, QSize(TwipsToPx(16000), TwipsToPx(10500)));
  viewer_.oddsTime = app_.settings.oddsTime;
  viewer_.ViewIndex = s.viewIndex;
  // OdzTime indexes option2_ directly, so the stored value must be 0, 1 or 2.
  option2_[static_cast<size_t>(viewer_.oddsTime.OdzTime)]->setChecked(true);
  combo_[0]->setCurrentIndex(viewer_.oddsTime.OdzHour);
  combo_[1]->setCurrentIndex(viewer_.oddsTime.OdzMinute);
  combo_[2]->setCurrentIndex(viewer_.oddsTime.OdzStart);
  for (int type = 0; type < 6; ++type)
    if (QAction* a = ViewItem(type, viewer_.ViewIndex[static_cast<size_t>(type)])) a->setChecked(true);

  const DateTime now = app_.clock.Now();
  // The year and month start at the clock's date; the resulting textChanged is muted because
  // loading_ is still set.
  text1_->setText(QString::number(now.date.year));
  combo_[5]->setCurrentIndex(now.date.month);
  loading_ = false;
  // Lists meetings once, explicitly, now that handlers may run.
  ListMeetingsFromControls();
  viewer_.Race_Reset();
  ShowRace();
  ssTab1_->setCurrentIndex(left_tab::Meetings);
  ssTab2_->setCurrentIndex(right_tab::Card);

  // A non-zero result from JVInit shows an error dialog; the window stays open either way.
  const int r = jvlink_.JVInit(JvSid());
  if (r != 0) ShowError(JvInitErrorText(jvlink_, r));
}

void FrmODDS::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // shown_ limits this to the first show, so the border the user moves is kept when the window is
  // shown again.
  if (shown_) return;
  shown_ = true;
  // The compact tables on the left, the wide ones on the right; the user may move the border.
  centralWidget()->layout()->activate();
  const int room = split_->width();
  // Taking the right side as the remainder makes the two sizes sum to room exactly: room 1001
  // gives 400 and 601.
  split_->setSizes({room * 2 / 5, room - room * 2 / 5});
}

void FrmODDS::closeEvent(QCloseEvent* e) {
  OddsWindowSettings s;
  // The place is copied only when one is available, and OddsWindow_Save is told whether it was.
  const std::optional<WindowPlace> place = CurrentWindowPlace(*this);
  if (place) s.place = *place;
  s.viewIndex = viewer_.ViewIndex;
  // The odds time goes back into the shared settings before they are saved.
  app_.settings.oddsTime = viewer_.oddsTime;
  OddsWindow_Save(app_.iniPath, s, place.has_value(), app_.settings.oddsTime);
  e->accept();
}

// ---- meeting days and races ----

void FrmODDS::ListMeetingsFromControls() {
  // The max clamps an index of −1 (no current item) to 0, which becomes "00".
  ListMeetings(U(text1_->text()), TwoDigits(std::max(combo_[5]->currentIndex(), 0)));
}

void FrmODDS::ListMeetings(const std::string& year, const std::string& month) {
  // Busy lives only in this inner scope, so it ends before panel 1 is restored below.
  std::optional<std::vector<std::string>> days;
  {
    Busy busy(this);
    // The listing's progress text goes to status panel 1 while it runs.
    days = harbrook::ListMeetings(app_.settings, year, month, &pump_,
                                  [this](const std::string& text) { SetStatusPanel(1, text); });
  }
  SetStatusPanel(1, viewer_.StatusPanel(1));  // the listing's progress is over
  // On nullopt, the earlier lists stay as they were. An empty result clears them.
  if (!days) return;
  days_ = *days;
  ListModel list({{"開催日", 1200, Align::Left}});
  for (const auto& d : days_) list.AddRow({d});
  listView1_->Show(list);
  // A new listing clears the race list, the venues and the news panels, since no day is chosen.
  races_.Clear();
  listView2_->Show(races_);
  list1_->clear();  // the venues of a day no longer listed
  for (NewsPanel* panel : {newsUMA_, newsPED_}) panel->SetRace("");
}

void FrmODDS::SelectDay(int row) {
  if (row < 0 || row >= static_cast<int>(days_.size())) return;
  const std::string date = days_[static_cast<size_t>(row)];
  // The previous race is reset in viewer_ so that no grid shows a race of another day.
  races_ = DayRaces(app_.settings, date);
  listView2_->Show(races_);
  ssTab1_->setCurrentIndex(left_tab::Races);
  viewer_.Race_Reset();
  ShowRace();
  // StaffPages receives the date through the connection made in BuildPeoplePages.
  emit DaySelected(date);
  list1_->clear();
  // The venues filled here feed SelectRaceByNumber.
  for (const auto& venue : DayVenues(races_)) list1_->addItem(Q(venue));
}

void FrmODDS::SelectRace(int row) {
  if (row < 0 || row >= static_cast<int>(races_.Rows().size())) return;
  // The key comes from the kRaceKey cell of the race row.
  LoadRace(races_.Rows()[static_cast<size_t>(row)].cells[kRaceKey]);
  ssTab1_->setCurrentIndex(left_tab::Odds);
}

void FrmODDS::SelectRaceByNumber() {
  QListWidgetItem* venue = list1_->currentItem();
  QListWidgetItem* number = list2_->currentItem();
  if (!venue || !number || races_.Rows().empty()) return;
  // A negative row means the venue has no race with that number.
  const int row = FindRace(races_, U(venue->text()), U(number->text()));
  // A number the venue has no race with loads the race selected before again.
  LoadRace(row >= 0 ? races_.Rows()[static_cast<size_t>(row)].cells[kRaceKey] : selKey_);
}

void FrmODDS::LoadRace(const std::string& key) {
  // An empty key does nothing, so the fallback in SelectRaceByNumber is harmless before any race
  // has been loaded.
  if (key.empty()) return;
  // Kept as the fallback for a race number that is not found.
  selKey_ = key;
  viewer_.SelectRace(key);
  for (NewsPanel* panel : {newsUMA_, newsPED_}) panel->SetRace(key);
  ShowRace();
}

void FrmODDS::StepYear(int delta) {
  text1_->setText(Q(harbrook::StepYear(U(text1_->text()), delta, app_.clock.Now().date.year)));
}

// ---- showing ----

void FrmODDS::ShowRace() {
  // Redraws every grid view, then the caption, status panels 1 to 7 and both axis combos, all from
  // viewer_.
  for (auto& [grid, view] : views_) view->Refresh();
  setWindowTitle(Q(viewer_.Caption()));
  for (int i = 1; i <= 7; ++i) SetStatusPanel(i, viewer_.StatusPanel(i));
  ShowAxisLists();
  // The news panels are blanked whenever no races are listed.
  for (NewsPanel* panel : {newsUMA_, newsPED_})
    if (panel && races_.Rows().empty()) panel->SetRace("");
}

void FrmODDS::Refresh(std::initializer_list<ViewerGrid> grids) {
  for (ViewerGrid g : grids) views_.at(g)->Refresh();
}

void FrmODDS::ShowAxisLists() {
  for (int kind : {4, 5}) {
    QComboBox* c = combo_[static_cast<size_t>(kind - 1)];
    // Refilled from viewer_ and set to its index. setCurrentIndex does not emit activated, so this
    // does not re-enter the axis handler.
    c->clear();
    for (const auto& item : viewer_.AxisList(kind)) c->addItem(Q(item));
    c->setCurrentIndex(viewer_.AxisListIndex(kind));
  }
}

void FrmODDS::SetOddsTime() {
  if (loading_) return;
  // Reads all three radio buttons and combos together, whichever one changed. The max turns an
  // index of −1 into 0.
  for (int i = 0; i < 3; ++i)
    if (option2_[static_cast<size_t>(i)]->isChecked()) viewer_.oddsTime.OdzTime = static_cast<int16_t>(i);
  viewer_.oddsTime.OdzHour = static_cast<int16_t>(std::max(combo_[0]->currentIndex(), 0));
  viewer_.oddsTime.OdzMinute = static_cast<int16_t>(std::max(combo_[1]->currentIndex(), 0));
  viewer_.oddsTime.OdzStart = static_cast<int16_t>(std::max(combo_[2]->currentIndex(), 0));
}

// ---- buttons and menus ----

void FrmODDS::Command1_Click(int i) {
  switch (i) {
    case 0:
      PrintPreview();
      break;
    case 1:
    case 2:
      // Button 1 passes 0 and button 2 passes 1; for example, i = 2 calls Ninki_Ren(1) and
      // Ninki_Ren3(1).
      viewer_.Ninki_Ren(i - 1);
      viewer_.Ninki_Ren3(i - 1);
      Refresh({ViewerGrid::Ninki, ViewerGrid::Ninki3});
      ssTab2_->setCurrentIndex(right_tab::Ninki);
      break;
    case 3:
      Download();
      break;
    case 4:
      viewer_.ClearMarkCells();
      Refresh({ViewerGrid::WinPlace});
      ssTab1_->setCurrentIndex(left_tab::Odds);
      break;
    case 5:
      emit CollectPicks();
      // Every view is redrawn, not only one grid.
      for (auto& [grid, view] : views_) view->Refresh();  // collected picks turn white again
      break;
    default:
      break;
  }
}

void FrmODDS::ChooseView(int type, int view) {
  if (type < 0 || type > 5) return;
  viewer_.ChooseView(type, view);
  // Checks the view that viewer_ holds after the call, which keeps the menu in step if viewer_ did
  // not take the requested view.
  if (QAction* a = ViewItem(type, viewer_.ViewIndex[static_cast<size_t>(type)])) a->setChecked(true);
  // Type 0 redraws WakuRen, and so on up to type 5, which redraws SanTan.
  static const ViewerGrid kGrids[6] = {ViewerGrid::WakuRen, ViewerGrid::UmaRen,  ViewerGrid::Wide,
                                       ViewerGrid::UmaTan,  ViewerGrid::SanFuku, ViewerGrid::SanTan};
  Refresh({kGrids[type]});
  ssTab2_->setCurrentIndex(ViewMenuTab(type));
}

void FrmODDS::PrintPreview() {
  // The grid the current right tab shows: the one last clicked there, else its first.
  QWidget* page = ssTab2_->widget(ssTab2_->currentIndex());
  // The last clicked view counts only if it lies inside the current right page.
  GridView* view = lastView_ && page->isAncestorOf(lastView_) ? lastView_.data() : nullptr;
  if (!view) {
    const QList<GridView*> views = page->findChildren<GridView*>();
    // Most pages are a GridView themselves; the prize page holds two, and the first is taken. A
    // page with no grid prints nothing.
    view = qobject_cast<GridView*>(page) ? static_cast<GridView*>(page) : views.isEmpty() ? nullptr : views.first();
  }
  if (!view || !view->grid()) return;
  // The preview window is made once, parented to this window, and reused.
  if (!preview_) preview_ = new PrintPreviewWindow(app_, dialogs_, printDialogs_, this);
  view->ScrollToTopLeft();
  preview_->Preview(*view->grid(), viewer_.RaceTitle());
}

void FrmODDS::Download() {
  // Guards against a nested call while Odds_Download is still running; the button is also disabled
  // for that time.
  if (downloading_) return;
  downloading_ = true;
  command1_[3]->setEnabled(false);
  Odds_Download(app_, viewer_, *this);
  command1_[3]->setEnabled(true);
  downloading_ = false;
  // Redraws everything from viewer_ after the download.
  ShowRace();
}

void FrmODDS::ShowFavouritesMenu(const std::string& name, bool fromList, const QPoint& globalPos) {
  chumokuName_ = name;
  // Opened from a grid, only add is enabled; opened from the favourites list, only search and
  // delete are.
  menuC1_[0]->setEnabled(!fromList);
  menuC1_[1]->setEnabled(fromList);
  menuC1_[3]->setEnabled(fromList);
  menuC_->popup(globalPos);
}

// ---- grid mouse actions ----

void FrmODDS::HeaderClick(ViewerGrid grid, int col) {
  // Only the sorted grid is redrawn, and only when SortByHeader reports a change.
  if (viewer_.SortByHeader(grid, col)) views_.at(grid)->Refresh();
}

void FrmODDS::CellClick(ViewerGrid grid, int row, int col) {
  // A mark toggled on the win/place grid also redraws the two Multi grids.
  if (grid == ViewerGrid::WinPlace && viewer_.ToggleMark(row, col)) {
    Refresh({ViewerGrid::WinPlace, ViewerGrid::Multi, ViewerGrid::Multi3});
    return;
  }
  // Any other pick click redraws just the clicked cell.
  if (viewer_.ClickPick(grid, row, col)) views_.at(grid)->RefreshCell(row, col);
}

void FrmODDS::CellDoubleClick(ViewerGrid grid, int row, int col) {
  if (grid == ViewerGrid::WinPlace) {
    viewer_.FlowFromRow(row);
    Refresh({ViewerGrid::Multi, ViewerGrid::Multi3});
    return;
  }
  // Beyond this point, only the jockey and trainer columns of the race card act.
  if (grid != ViewerGrid::Card || (col != kCardJockeyCol && col != kCardTrainerCol)) return;
  const int horse = viewer_.CardHorse(row);
  // A CardHorse of 0 means the row has no horse, so nothing is shown.
  if (horse == 0) return;
  const UmaRow& u = viewer_.Row(horse);
  if (col == kCardJockeyCol) {
    // The detail tab is switched before the signal, so StaffPages fills a visible list.
    ssTab2_->setCurrentIndex(right_tab::Jockey);
    emit ShowJockey(u.KisiCode);
  } else {
    ssTab2_->setCurrentIndex(right_tab::Trainer);
    emit ShowTrainer(u.ChokCode);
  }
}

void FrmODDS::CellRightClick(ViewerGrid grid, int row, const QPoint& globalPos) {
  const Grid& g = viewer_.GridOf(grid);
  // Row 0 and rows past the grid's end are ignored.
  if (row < 1 || row >= g.Rows()) return;
  switch (grid) {
    case ViewerGrid::WinPlace:
      // The name sits in column 1 of the win/place grid and column 2 of the rank grid, trimmed of
      // its padding.
      ShowFavouritesMenu(NameIn(g, row, 1), false, globalPos);
      break;
    case ViewerGrid::Rank:
      ShowFavouritesMenu(NameIn(g, row, 2), false, globalPos);
      break;
    case ViewerGrid::Card:
      ShowFavouritesMenu(viewer_.Row(viewer_.CardHorse(row)).Bamei, false, globalPos);
      break;
    default:
      break;
  }
}

// ---- the download form ----

void FrmODDS::SetLabelJV(int index, const std::string& text) {
  if (index < 0 || index > 1) return;
  labelJVText_[static_cast<size_t>(index)] = text;
  // The raw text is stored for LabelJV, and the label shows it with CRLF replaced by a space so it
  // stays on one line: "A\r\nB" is shown as "A B".
  static_cast<ElidedLabel*>(labelJV_[static_cast<size_t>(index)])->SetFullText(Q(text).replace("\r\n", " "));
}

std::string FrmODDS::LabelJV(int index) const {
  return index >= 0 && index <= 1 ? labelJVText_[static_cast<size_t>(index)] : std::string();
}

void FrmODDS::SetStatusPanel(int panel, const std::string& text) {
  // Panels 1 to 7 map to slots 0 to 6. Other numbers are ignored, and StatusPanel returns an empty
  // string for them.
  if (panel < 1 || panel > 7) return;
  panelText_[static_cast<size_t>(panel - 1)] = text;
  panels_[static_cast<size_t>(panel - 1)]->setText(Q(text));
}

std::string FrmODDS::StatusPanel(int panel) const {
  return panel >= 1 && panel <= 7 ? panelText_[static_cast<size_t>(panel - 1)] : std::string();
}

// CRLF becomes a plain newline for the message box.
void FrmODDS::ShowError(const std::string& text) { dialogs_.Message(this, Q(text).replace("\r\n", "\n"), Icon::Error); }

}  // namespace harbrook::gui
