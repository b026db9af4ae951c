/*
 * The odds viewer's main window: a menu bar of matrix views, a band of option frames (multi mode,
 * odds time, axis horses, race choice), a button row and two download message lines, then a
 * splitter of two tab panes, and status panels at the bottom. Choosing a meeting day fills the
 * race list; choosing a race by row or by venue and number reaches LoadRace, which selects it in
 * viewer_ and calls ShowRace. ShowRace empties every view and marks its grid in notShown_, but
 * only the grids of the tabs in front are built; a tab switch builds the rest through
 * ShowTabGrids. The chart tab likewise waits on movementStale_ until it is in front. While
 * loading_ is set, signals from controls being filled change nothing.
 */
#include "oddsviewer/odds_viewer_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "codes/bytefield.h"
#include "jvlink/jv_error.h"
#include "newspaper/news_panel.h"
#include "oddsviewer/odds_chart.h"
#include "oddsviewer/odds_movement.h"
#include "oddsviewer/viewer_window.h"
#include "printing/print_preview_window.h"
#include "staff/staff_pages.h"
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
  // A minimum width of zero lets layouts squeeze the label below its text; paintEvent then
  // shortens the text to whatever width is left.
  QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }
  // The tooltip always carries the whole text, because the painted text may be cut.
  void SetFullText(const QString& text) {
    setText(text);
    setToolTip(text);
    update();
  }

 protected:
  // Paints the text itself instead of through QLabel: left aligned, vertically centred, with "…"
  // at the right when it is wider than the contents rectangle.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
  }
};

// An empty tab page that another part of the program fills.
QWidget* Placeholder() {
  // The page must have a layout: BuildPeoplePages adds its content through page->layout(), which
  // would be null without one.
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  return page;
}

// Items are added in order, so an index is a position in items; Load and SetOddsTime rely on this
// to map the odds time fields to indexes and back.
QComboBox* ComboOf(QWidget* parent, const std::vector<std::string>& items) {
  auto* c = new QComboBox(parent);
  for (const auto& item : items) c->addItem(Q(item));
  return c;
}

// The horse name in a grid cell (the tables pad it to a fixed width).
std::string NameIn(const Grid& g, int row, int col) { return TrimBlanks(g.Text(row, col)); }

}  // namespace

// loading_ stays set while the window is built, so the initial setChecked and text changes of the
// controls reach neither the viewer nor the meeting lists. BuildPeoplePages runs after both panes
// exist because it fills their tabs by index.
OddsViewerWindow::OddsViewerWindow(AppContext& app, JVLink& jvlink, Dialogs& dialogs, PrintDialogs& printDialogs,
                                   QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      jvlink_(jvlink),
      dialogs_(dialogs),
      printDialogs_(printDialogs),
      viewer_(app.settings),
      races_(OddsRaceList()) {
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
  leftTabs_ = new TabPane(split_);
  rightTabs_ = new TabPane(split_);
  BuildLeftPane();
  BuildRightPane();
  BuildPeoplePages();
  split_->addWidget(leftTabs_);
  split_->addWidget(rightTabs_);
  split_->setStretchFactor(0, 2);
  split_->setStretchFactor(1, 3);
  v->addWidget(split_, 1);
  setCentralWidget(central);
  BuildStatusBar();
  // A tab brought to the front builds and shows the grids that ShowRace left marked as not shown.
  connect(leftTabs_, &TabPane::currentChanged, this, [this](int tab) { ShowTabGrids(LeftTabGrids(tab)); });
  connect(rightTabs_, &TabPane::currentChanged, this, [this](int tab) {
    ShowTabGrids(RightTabGrids(tab));
    // The chart is read only when its tab is in front; changes made while it was hidden only set
    // movementStale_.
    if (tab == right_tab::Movement && movementStale_) ShowMovement();
  });
  // A refusal of "ダウンロード" goes once the download that caused it has ended.
  auto* refusals = new QTimer(this);
  // Checked once a second, whether or not the window is visible.
  connect(refusals, &QTimer::timeout, this, [this] { ExpireRefusal(*this, viewer_.Loaded()); });
  refusals->start(1000);
  // With no race selected yet, this puts the emptied grids in every view.
  ShowRace();
  loading_ = false;
}

// The views show grids of the viewer, which goes with the members: they go first.
OddsViewerWindow::~OddsViewerWindow() {
  // Member destructors, viewer_ included, run before QWidget's destructor deletes the child views,
  // so the views must let go of their grids here.
  for (auto& [grid, view] : views_) view->SetGrid(nullptr);
}

// Builds and loads the window on the first call only, so settings are read and JVInit runs once
// per window; later calls just bring the existing one up, restoring it from minimised.
OddsViewerWindow* OddsViewerWindow::Open(std::unique_ptr<OddsViewerWindow>& window, AppContext& app, JVLink& jvlink,
                                         Dialogs& dialogs, PrintDialogs& printDialogs) {
  if (!window) {
    window = std::make_unique<OddsViewerWindow>(app, jvlink, dialogs, printDialogs);
    window->Load();
  }
  window->show();
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
  return window.get();
}

// ---- building ----

void OddsViewerWindow::BuildMenus() {
  // One menu per matrix type, its views in an exclusive action group; viewItems_[type] keeps them
  // in caption order, so ViewItem(type, view) can index them.
  for (int type = 0; type < matrix::kTypes; ++type) {
    QMenu* menu = menuBar()->addMenu(Q(kViewMenus[static_cast<size_t>(type)]));
    auto* group = new QActionGroup(menu);
    const std::vector<std::string> captions = MatrixTables::ViewCaptions(type);
    for (int view = 0; view < static_cast<int>(captions.size()); ++view) {
      QAction* a = menu->addAction(Q(captions[static_cast<size_t>(view)]));
      a->setCheckable(true);
      group->addAction(a);
      viewItems_[static_cast<size_t>(type)].push_back(a);
      connect(a, &QAction::triggered, this, [this, type, view] { ChooseView(type, view); });
    }
  }
  mainMenuAction_ = menuBar()->addAction(QStringLiteral("メインメニュー(&M)"));
  closeAction_ = menuBar()->addAction(QStringLiteral("閉じる(&X)"));
  connect(mainMenuAction_, &QAction::triggered, this, &OddsViewerWindow::ShowMainMenu);
  connect(closeAction_, &QAction::triggered, this, &QWidget::close);

  // The favourites menu is only ever a context menu.
  favouritesMenu_ = new QMenu(Q(kFavouritesMenu), this);
  // Entry 2 is a separator, so favouritesItems_ holds a separator action at that index; the other
  // entries are reached through the favourites_item constants.
  for (size_t i = 0; i < kFavouritesItems.size(); ++i)
    favouritesItems_[i] = i == 2 ? favouritesMenu_->addSeparator() : favouritesMenu_->addAction(Q(kFavouritesItems[i]));
  // favouriteName_ is set by ShowFavouritesMenu just before the popup, so each action acts on the
  // name that opened the menu.
  connect(favouritesItems_[favourites_item::Add], &QAction::triggered, this,
          [this] { emit FavouriteAdd(favouriteName_); });
  connect(favouritesItems_[favourites_item::Search], &QAction::triggered, this,
          [this] { emit FavouriteSearch(favouriteName_); });
  connect(favouritesItems_[favourites_item::Delete], &QAction::triggered, this, [this] { emit FavouriteDelete(); });
}

// The frames above the panes and the buttons under them.
QWidget* OddsViewerWindow::BuildOptions() {
  // Builds the option frames, the buttons and the message row; the race choice frame takes the
  // spare width.
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  auto* frames = new QHBoxLayout;
  frames->addWidget(BuildMultiModeBox(w));
  frames->addWidget(BuildOddsTimeFrame(w));
  frames->addWidget(BuildAxisFrame(w));
  frames->addWidget(BuildRaceChoiceFrame(w), 1);
  v->addLayout(frames);
  v->addLayout(BuildButtonRow(w));
  v->addLayout(BuildMessageRow(w));
  // The message labels exist only after BuildMessageRow above, so the hint can be set only here.
  SetLabelJV(0, kGapHint);
  return w;
}

QGroupBox* OddsViewerWindow::BuildMultiModeBox(QWidget* parent) {
  multiModeBox_ = new QGroupBox(Q(kMultiFrame), parent);
  auto* modes = new QGridLayout(multiModeBox_);
  // Four modes in a two-by-two grid: i = 0 at (0,0), 1 at (0,1), 2 at (1,0), 3 at (1,1).
  for (int i = 0; i < 4; ++i) {
    QRadioButton*& button = multiModeButtons_[static_cast<size_t>(i)];
    button = new QRadioButton(Q(kMultiModes[static_cast<size_t>(i)]), multiModeBox_);
    modes->addWidget(button, i / 2, i % 2);
    connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of mode emits toggled for both the button turned off and the one turned on; only
      // the latter acts, and not while loading.
      if (!on || loading_) return;
      viewer_.Combinations().ChooseMode(i);
      Refresh({ViewerGrid::MultiPairs, ViewerGrid::MultiTriples});
    });
  }
  // Set while loading_ is true, so this default choice does not reach viewer_.
  multiModeButtons_[CombinationTables::kBox]->setChecked(true);
  return multiModeBox_;
}

QGroupBox* OddsViewerWindow::BuildOddsTimeFrame(QWidget* parent) {
  auto* frame = new QGroupBox(Q(kOddsTimeFrame), parent);
  auto* times = new QGridLayout(frame);
  // The button's position i is what SetOddsTime stores as OdzTime.
  for (int i = 0; i < 3; ++i) {
    oddsTimeButtons_[static_cast<size_t>(i)] = new QRadioButton(Q(kOddsTimes[static_cast<size_t>(i)]), frame);
    // Only the button turned on calls SetOddsTime; the one turned off also emits toggled.
    connect(oddsTimeButtons_[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this](bool on) {
      if (on) SetOddsTime();
    });
  }
  oddsHourBox_ = ComboOf(frame, OdzHourList());
  oddsMinuteBox_ = ComboOf(frame, OdzMinuteList());
  minutesBeforeBox_ = ComboOf(frame, OdzStartList());
  // Row 0 holds the first button alone, row 1 the second with hour and minute, row 2 the third
  // with the minutes-before box across two columns.
  times->addWidget(oddsTimeButtons_[0], 0, 0);
  times->addWidget(oddsTimeButtons_[1], 1, 0);
  times->addWidget(oddsHourBox_, 1, 1);
  times->addWidget(oddsMinuteBox_, 1, 2);
  times->addWidget(oddsTimeButtons_[2], 2, 0);
  times->addWidget(minutesBeforeBox_, 2, 1, 1, 2);
  // A change in any box calls SetOddsTime, which reads every control again, even when that box's
  // button is not the checked one.
  for (QComboBox* box : {oddsHourBox_, oddsMinuteBox_, minutesBeforeBox_})
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { SetOddsTime(); });
  return frame;
}

QGroupBox* OddsViewerWindow::BuildAxisFrame(QWidget* parent) {
  auto* frame = new QGroupBox(Q(kAxisFrame), parent);
  auto* axes = new QVBoxLayout(frame);
  // The same building for the trio and the trifecta axis box; type picks the member being filled.
  for (int type : {matrix::kTrio, matrix::kTrifecta}) {
    QComboBox*& box = type == matrix::kTrio ? axisTrio_ : axisTrifecta_;
    box = new QComboBox(frame);
    // Where the window has room, wide enough for a horse number and the longest horse name (nine
    // full-width characters); at the smallest size it gives way to the frames beside it.
    const QFontMetrics metrics = box->fontMetrics();
    // The minimum contents length is counted in widths of 'x': for example a name 210 px wide with
    // an 'x' of 7 px gives 30 + 2 = 32 characters.
    const int name = metrics.horizontalAdvance(QStringLiteral("18 ") + QString(9, QChar(0x30F2)));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(name / metrics.horizontalAdvance(QLatin1Char('x')) + 2);
    // At the smallest size the box may shrink to a horse number and five full-width characters.
    box->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("18 ") + QString(5, QChar(0x30F2))));
    axes->addWidget(box);
    // activated fires only on a user's choice, so the refill in ShowAxisLists chooses no axis;
    // index 0 (and -1) leaves the axis as it is.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, type](int index) {
      if (index <= 0) return;
      viewer_.Matrices().ChooseAxis(type, index);
      Refresh({MatrixGrid(type)});
      rightTabs_->setCurrentIndex(ViewMenuTab(type));
    });
  }
  axes->addStretch(1);
  return frame;
}

QGroupBox* OddsViewerWindow::BuildRaceChoiceFrame(QWidget* parent) {
  auto* frame = new QGroupBox(Q(kRaceChoiceFrame), parent);
  auto* choice = new QHBoxLayout(frame);
  venues_ = new QListWidget(frame);
  // Wide enough for a venue name followed by an eight-digit date, plus room for frame and scroll
  // bar.
  venues_->setMinimumWidth(venues_->fontMetrics().horizontalAdvance(QStringLiteral("東京20260101")) + 24);
  raceNumbers_ = new QListWidget(frame);
  // Race numbers flow left to right and wrap into equal cells, re-laid out when the list is
  // resized.
  raceNumbers_->setFlow(QListView::LeftToRight);
  raceNumbers_->setWrapping(true);
  raceNumbers_->setResizeMode(QListView::Adjust);
  raceNumbers_->setUniformItemSizes(true);
  raceNumbers_->setSpacing(1);
  for (const auto& r : harbrook::RaceNumberList()) raceNumbers_->addItem(Q(r));
  // At least three "00R" cells side by side.
  raceNumbers_->setMinimumWidth(raceNumbers_->fontMetrics().horizontalAdvance(QStringLiteral("00R")) * 3 + 36);
  // With an Ignored vertical policy the lists take the height the frame row gets instead of asking
  // for room for every item.
  for (QListWidget* l : {venues_, raceNumbers_}) {
    l->setMinimumHeight(0);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  }
  choice->addWidget(venues_, 2);
  choice->addWidget(raceNumbers_, 3);
  // Only a click on a race number loads a race; choosing a venue alone loads nothing.
  connect(raceNumbers_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { SelectRaceByNumber(); });
  return frame;
}

// The buttons and the download's choice.
QHBoxLayout* OddsViewerWindow::BuildButtonRow(QWidget* parent) {
  auto* row = new QHBoxLayout;
  // Creates the button with caption kOddsButtons[which], puts it in the row and wires its click to
  // action.
  auto add = [&](QPushButton*& button, int which, auto action) {
    button = new QPushButton(Q(kOddsButtons[static_cast<size_t>(which)]), parent);
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, action);
  };
  add(printPreviewButton_, odds_button::PrintPreview, [this] { PrintPreview(); });
  add(quinellaOrderButton_, odds_button::QuinellaOrder, [this] { ShowPopularity(OrderKind::Unordered); });
  add(exactaOrderButton_, odds_button::ExactaOrder, [this] { ShowPopularity(OrderKind::Ordered); });
  add(downloadButton_, odds_button::Download, [this] { Download(); });
  add(clearMarksButton_, odds_button::ClearMarks, [this] { ClearMarks(); });
  add(addBetsButton_, odds_button::AddBets, [this] { AddBets(); });
  // The download's choice: the time series of the race's odds as well.
  timeSeriesBox_ = new QCheckBox(Q(kTimeSeriesChoice), parent);
  row->addWidget(timeSeriesBox_);
  row->addStretch(1);
  return row;
}

// The two message lines of the download side by side, on a line of their own: the whole width
// of the window, so a refusal reads whole at the smallest size too.
QHBoxLayout* OddsViewerWindow::BuildMessageRow(QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 0, 0, 0);
  // Each of the two labels takes half the row; the Ignored horizontal policy keeps a long text
  // from widening the window.
  for (auto*& l : messageLabels_) {
    l = new ElidedLabel(parent);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(l, 1);
  }
  return row;
}

QWidget* OddsViewerWindow::BuildTabMeetings() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(4, 4, 4, 4);
  auto* year = new QHBoxLayout;
  yearEdit_ = new QLineEdit(page);
  yearEdit_->setAlignment(Qt::AlignCenter);
  // Room for five digits plus the frame.
  yearEdit_->setFixedWidth(yearEdit_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  yearEdit_->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: #00FF00; }"));
  year->addWidget(yearEdit_);
  auto* steps = new QVBoxLayout;
  steps->setSpacing(0);
  // The same building for both step buttons; up adds one year, down takes one away.
  for (QToolButton** button : {&yearUp_, &yearDown_}) {
    const bool up = button == &yearUp_;
    *button = new QToolButton(page);
    (*button)->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    (*button)->setFixedSize(18, 11);
    steps->addWidget(*button);
    connect(*button, &QToolButton::clicked, this, [this, up] { StepYear(up ? 1 : -1); });
  }
  year->addLayout(steps);
  monthBox_ = ComboOf(page, MeetingMonths());
  year->addWidget(monthBox_);
  allMonthsButton_ = new QPushButton(QStringLiteral("全月"), page);
  year->addWidget(allMonthsButton_);
  year->addStretch(1);
  v->addLayout(year);
  auto* buttons = new QHBoxLayout;
  yearListButton_ = new QPushButton(QStringLiteral("指定年度読込"), page);
  ownersButton_ = new QPushButton(QStringLiteral("馬主別勝負服"), page);
  buttons->addWidget(yearListButton_);
  buttons->addWidget(ownersButton_);
  buttons->addStretch(1);
  v->addLayout(buttons);

  auto* lists = new QHBoxLayout;
  meetingDays_ = new ListView(false, page);
  meetingDays_->SetColumns({{"開催日", 1200, Align::Left}});
  meetingDays_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Exactly as wide as its one column plus a vertical scroll bar and the frame.
  meetingDays_->setFixedWidth(meetingDays_->columnWidth(0) + meetingDays_->verticalScrollBar()->sizeHint().width() + 6);
  lists->addWidget(meetingDays_);
  helpLabel_ = new QLabel(Q(kOddsHelp));
  helpLabel_->setTextFormat(Qt::PlainText);
  helpLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  helpLabel_->setMargin(4);
  auto* scroll = new QScrollArea(page);
  scroll->setWidget(helpLabel_);
  scroll->setWidgetResizable(true);
  lists->addWidget(scroll, 1);
  v->addLayout(lists, 1);

  // textChanged fires on every keystroke and on setText, so each edit lists the meetings again;
  // Load sets the year with loading_ set and lists once afterwards.
  connect(yearEdit_, &QLineEdit::textChanged, this, [this](const QString&) {
    if (!loading_) ListMeetingsFromControls();
  });
  connect(monthBox_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ListMeetingsFromControls(); });
  // Month index 0 stands for all months.
  connect(allMonthsButton_, &QPushButton::clicked, this, [this] {
    monthBox_->setCurrentIndex(0);
    ListMeetingsFromControls();
  });
  connect(yearListButton_, &QPushButton::clicked, this, [this] { ListMeetings(U(yearEdit_->text()), "00"); });
  connect(ownersButton_, &QPushButton::clicked, this, &OddsViewerWindow::OpenOwners);
  connect(meetingDays_, &QTableWidget::cellClicked, this, [this](int row, int) { SelectDay(row); });
  return page;
}

GridView* OddsViewerWindow::AddGrid(ViewerGrid grid, QWidget* parent) {
  // The view shows the viewer's grid as it is, to be built later. The view must be in views_
  // before ConnectGrid, which looks it up with at() and would throw otherwise.
  auto* view = new GridView(&viewer_.GridAsIs(grid), parent);
  // The race's own tables show every text whole: long horse names, a scratched runner's mark.
  view->SetFitColumns(grid == ViewerGrid::WinPlace || grid == ViewerGrid::Ranks || grid == ViewerGrid::Payouts ||
                      grid == ViewerGrid::DataMining || grid == ViewerGrid::Card);
  views_[grid] = view;
  ConnectGrid(grid);
  return view;
}

void OddsViewerWindow::BuildLeftPane() {
  // One page per left tab, in tab order so the left_tab constants address them; a tab with grids
  // shows only the first of them.
  for (int t = 0; t < static_cast<int>(kOddsLeftTabs.size()); ++t) {
    QWidget* page = nullptr;
    const std::vector<ViewerGrid> grids = LeftTabGrids(t);
    if (t == left_tab::Meetings) {
      page = BuildTabMeetings();
    } else if (t == left_tab::Races) {
      raceList_ = new ListView(false);
      raceList_->SetColumns(races_.Columns());
      raceList_->setSelectionMode(QAbstractItemView::SingleSelection);
      connect(raceList_, &QTableWidget::cellClicked, this, [this](int row, int) { SelectRace(row); });
      page = raceList_;
    } else if (!grids.empty()) {
      page = AddGrid(grids.front(), nullptr);
    } else {
      page = Placeholder();  // "投票券" stays empty; the favourites and people are filled elsewhere
    }
    leftTabs_->addTab(page, Q(kOddsLeftTabs[static_cast<size_t>(t)]));
  }
  // The tickets tab is present but cannot be chosen.
  leftTabs_->setTabEnabled(left_tab::Tickets, false);
}

void OddsViewerWindow::BuildRightPane() {
  for (int t = 0; t < static_cast<int>(kOddsRightTabs.size()); ++t) {
    QWidget* page = nullptr;
    const std::vector<ViewerGrid> grids = RightTabGrids(t);
    // The prize ranking is held to its columns' width; the pairs table beside it takes the rest.
    if (t == right_tab::Prize) {
      page = new QWidget;
      auto* h = new QHBoxLayout(page);
      h->setContentsMargins(0, 0, 0, 0);
      GridView* ranking = AddGrid(ViewerGrid::PrizeRanking, page);
      const Grid& g = viewer_.GridAsIs(ViewerGrid::PrizeRanking);
      ranking->setMinimumWidth(TwipsToPx(g.TotalWidth()) + ranking->verticalScrollBar()->sizeHint().width() + 4);
      ranking->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      h->addWidget(ranking);
      h->addWidget(AddGrid(ViewerGrid::PrizePairs, page), 1);
    } else if (!grids.empty()) {
      page = AddGrid(grids.front(), nullptr);
    } else if (t == right_tab::Movement) {
      // The settings file is read here once for the drop percentage the chart panel keeps.
      movement_ = new OddsChartPanel(app_.settings, SharpDropPercent(SettingsFile::Load(app_.iniPath)));
      page = movement_;
    } else if (t == right_tab::Newspaper || t == right_tab::Pedigree) {
      const bool paper = t == right_tab::Newspaper;
      auto* panel = new NewsPanel(app_, paper ? NewsPage::Newspaper : NewsPage::Pedigree, dialogs_, printDialogs_);
      (paper ? newspaper_ : pedigree_) = panel;
      // With word wrap on, a long title wraps instead of forcing the label wider.
      panel->Label()->setWordWrap(true);  // a long page title must not hold the pane wide
      page = panel;
    } else {
      page = Placeholder();  // one jockey's or trainer's day, filled elsewhere
    }
    rightTabs_->addTab(page, Q(kOddsRightTabs[static_cast<size_t>(t)]));
  }
}

// The favourites and the day's jockeys and trainers go into their tabs and follow the window: a
// meeting day chosen, a double click on the race card's people, the favourites menu.
void OddsViewerWindow::BuildPeoplePages() {
  // The people pages get the date of the loaded race, or an empty string when none is loaded.
  people_ = new StaffPages(
      app_, dialogs_, [this] { return viewer_.Loaded() ? viewer_.Race().Readers().den.xDate() : std::string(); }, this);
  const auto fill = [](QWidget* page, QWidget* content) { page->layout()->addWidget(content); };
  fill(LeftTab(left_tab::Favourites), people_->Favourites());
  fill(LeftTab(left_tab::Jockeys), people_->DayList(Person::Jockey));
  fill(LeftTab(left_tab::Trainers), people_->DayList(Person::Trainer));
  fill(RightTab(right_tab::Jockey), people_->RidesList(Person::Jockey));
  fill(RightTab(right_tab::Trainer), people_->RidesList(Person::Trainer));
  connect(this, &OddsViewerWindow::DaySelected, people_, &StaffPages::SelectDay);
  connect(this, &OddsViewerWindow::ShowJockey, people_, &StaffPages::ShowJockey);
  connect(this, &OddsViewerWindow::ShowTrainer, people_, &StaffPages::ShowTrainer);
  connect(this, &OddsViewerWindow::FavouriteAdd, people_, &StaffPages::AddFavourite);
  connect(this, &OddsViewerWindow::FavouriteSearch, people_, &StaffPages::SearchFavourite);
  connect(this, &OddsViewerWindow::FavouriteDelete, people_, &StaffPages::DeleteFavourite);
  // The people pages may switch the right pane to one of their tabs.
  connect(people_, &StaffPages::ShowRightTab, rightTabs_, &TabPane::setCurrentIndex);
  connect(people_, &StaffPages::FavouritesMenuRequested, this,
          [this](const std::string& name, const QPoint& pos) { ShowFavouritesMenu(name, true, pos); });
}

void OddsViewerWindow::BuildStatusBar() {
  const QFontMetrics metrics(font());
  // Every panel but the last is at least as wide as a bet kind with a time; the last is raised,
  // left aligned and stretches over the rest.
  const int width = metrics.horizontalAdvance(QStringLiteral("３連複　00:00")) + 12;
  for (size_t p = 0; p < statusLabels_.size(); ++p) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    const bool last = p + 1 == statusLabels_.size();
    label->setFrameShadow(last ? QFrame::Raised : QFrame::Sunken);
    label->setAlignment(last ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (!last) label->setMinimumWidth(width);
    statusBar()->addWidget(label, last ? 1 : 0);
    statusLabels_[p] = label;
  }
}

void OddsViewerWindow::ConnectGrid(ViewerGrid grid) {
  // Header and cell clicks record lastView_, so PrintPreview prints the grid last clicked in the
  // right tab.
  GridView* view = views_.at(grid);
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

QWidget* OddsViewerWindow::LeftTab(int i) const { return leftTabs_->widget(i); }
QWidget* OddsViewerWindow::RightTab(int i) const { return rightTabs_->widget(i); }

// Null for a type or view out of range, so callers can check before setChecked.
QAction* OddsViewerWindow::ViewItem(int type, int view) const {
  if (type < 0 || type >= matrix::kTypes) return nullptr;
  const auto& items = viewItems_[static_cast<size_t>(type)];
  return view >= 0 && view < static_cast<int>(items.size()) ? items[static_cast<size_t>(view)] : nullptr;
}

// ---- load and close ----

void OddsViewerWindow::Load() {
  // loading_ is set while the controls are filled from the settings, so their signals do not run
  // SetOddsTime or list meetings; the list is made once after loading_ is cleared.
  loading_ = true;
  const OddsWindowSettings s = LoadOddsWindowSettings(app_.iniPath);
  RestoreWindowPlace(*this, s.place, FirstUseSize());
  const OddsTimeChoice& oddsTime = app_.settings.oddsTime;
  viewer_.Race().SetOddsTime(oddsTime);
  viewer_.Matrices().SetViews(s.viewIndex);
  // OdzTime is used directly as the button index.
  oddsTimeButtons_[static_cast<size_t>(oddsTime.OdzTime)]->setChecked(true);
  oddsHourBox_->setCurrentIndex(oddsTime.OdzHour);
  oddsMinuteBox_->setCurrentIndex(oddsTime.OdzMinute);
  minutesBeforeBox_->setCurrentIndex(oddsTime.OdzStart);
  // Checks the item of each type's current view; the action group unchecks the others.
  for (int type = 0; type < matrix::kTypes; ++type)
    if (QAction* a = ViewItem(type, viewer_.Matrices().Views()[static_cast<size_t>(type)])) a->setChecked(true);

  const DateTime now = app_.clock.Now();
  yearEdit_->setText(QString::number(now.date.year));
  // Month indexes follow month numbers, with index 0 standing for all months.
  monthBox_->setCurrentIndex(now.date.month);
  loading_ = false;
  ListMeetingsFromControls();
  viewer_.ResetRace();
  ShowRace();
  leftTabs_->setCurrentIndex(left_tab::Meetings);
  rightTabs_->setCurrentIndex(right_tab::Card);

  // A failed initialisation shows its message in an error dialog; the window stays open.
  const int r = jvlink_.JVInit(JvSid());
  if (r != 0) ShowError(JvInitErrorText(jvlink_, r));
}

void OddsViewerWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Run on every show; the rest only on the first, so later shows keep the border where the user
  // left it.
  ExpireRefusal(*this, viewer_.Loaded());
  if (shown_) return;
  shown_ = true;
  // The compact tables on the left, as wide as the win/place table where the window has room for
  // it beside half as much again; the wide ones on the right. The user may move the border.
  centralWidget()->layout()->activate();
  const int room = split_->width() - split_->handleWidth();
  // For example a room of 1000 px and a win/place pane of 450 gives 450 and 550; a room of 600
  // caps the left at 360, leaving 240.
  const int left = std::min(PaneWidth(ViewerGrid::WinPlace), room * 3 / 5);
  split_->setSizes({left, room - left});
}

int OddsViewerWindow::PaneWidth(ViewerGrid grid) {
  // Room for the columns that widen to fit a race's texts: a long horse name, the scratched marks.
  constexpr int kNameSlack = 28;
  const GridView* view = views_.at(grid);
  // The table's column width in pixels, plus the scroll bar, both frame sides and the slack.
  return TwipsToPx(viewer_.GridAsIs(grid).TotalWidth()) + view->verticalScrollBar()->sizeHint().width() +
         2 * view->frameWidth() + kNameSlack;
}

QSize OddsViewerWindow::FirstUseSize() {
  // The win/place table and the race card side by side, as far as the screen has room.
  QSize size(PaneWidth(ViewerGrid::WinPlace) + split_->handleWidth() + PaneWidth(ViewerGrid::Card) + 8,
             TwipsToPx(10500));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize area = screen->availableGeometry().size() - QSize(16, 48);  // the window frame
    size = size.boundedTo(area);
  }
  // Never below the window's minimum, even on a small screen.
  return size.expandedTo(minimumSize());
}

void OddsViewerWindow::closeEvent(QCloseEvent* e) {
  OddsWindowSettings s;
  // The place is saved only when one can be taken from the window; the odds time goes into the
  // app's settings too, so the next window starts with it.
  const std::optional<WindowPlace> place = CurrentWindowPlace(*this);
  if (place) s.place = *place;
  s.viewIndex = viewer_.Matrices().Views();
  app_.settings.oddsTime = viewer_.Race().OddsTime();
  SaveOddsWindowSettings(app_.iniPath, s, place.has_value(), app_.settings.oddsTime);
  e->accept();
}

// ---- meeting days and races ----

void OddsViewerWindow::ListMeetingsFromControls() {
  // A month index of -1 (nothing chosen) counts as 0, all months.
  ListMeetings(U(yearEdit_->text()), TwoDigits(std::max(monthBox_->currentIndex(), 0)));
}

void OddsViewerWindow::ListMeetings(const std::string& year, const std::string& month) {
  std::optional<std::vector<std::string>> days;
  {
    // The busy cursor ends with this block, before the status panel is put back.
    Busy busy(this);
    days = harbrook::ListMeetings(app_.settings, year, month, &pump_,
                                  [this](const std::string& text) { SetStatusPanel(1, text); });
  }
  SetStatusPanel(1, viewer_.Race().StatusPanel(1));  // the listing's progress is over
  // Without a result the day list, race list and venues stay as they were.
  if (!days) return;
  days_ = *days;
  ListModel list({{"開催日", 1200, Align::Left}});
  for (const auto& d : days_) list.AddRow({d});
  meetingDays_->Show(list);
  // A new day list leaves no day chosen: its races, the venues and the selected race go.
  races_.Clear();
  raceList_->Show(races_);
  venues_->clear();  // the venues of a day no longer listed
  ForgetRace();
}

void OddsViewerWindow::ForgetRace() {
  // Clears the selection, both news panels and the viewer's race, then shows the emptied window.
  selectedRace_.reset();
  raceList_->clearSelection();
  raceList_->setCurrentCell(-1, -1);
  for (NewsPanel* panel : {newspaper_, pedigree_}) panel->SetRace("");
  viewer_.ResetRace();
  ShowRace();
}

void OddsViewerWindow::SelectDay(int row) {
  // Rows outside the day list are ignored.
  if (row < 0 || row >= static_cast<int>(days_.size())) return;
  const std::string date = days_[static_cast<size_t>(row)];
  races_ = DayRaces(app_.settings, date);
  raceList_->Show(races_);
  leftTabs_->setCurrentIndex(left_tab::Races);
  // ForgetRace runs after races_ is refilled and before the venues are listed, and the people
  // pages learn the date.
  ForgetRace();
  emit DaySelected(date);
  venues_->clear();
  for (const auto& venue : DayVenues(races_)) venues_->addItem(Q(venue));
}

void OddsViewerWindow::SelectRace(int row) {
  if (row < 0 || row >= static_cast<int>(races_.Rows().size())) return;
  // A row without a race key loads nothing, but the pane still switches to win/place.
  if (const std::optional<RaceKey> key = RaceOfRow(races_, row)) LoadRace(*key);
  leftTabs_->setCurrentIndex(left_tab::WinPlace);
}

void OddsViewerWindow::SelectRaceByNumber() {
  QListWidgetItem* venue = venues_->currentItem();
  QListWidgetItem* number = raceNumbers_->currentItem();
  if (!venue || !number || races_.Rows().empty()) return;
  // FindRace gives -1 when the venue has no race with that number.
  const int row = FindRace(races_, U(venue->text()), U(number->text()));
  // A number the venue has no race with loads the race selected before again.
  if (const std::optional<RaceKey> key = row >= 0 ? RaceOfRow(races_, row) : selectedRace_) LoadRace(*key);
}

void OddsViewerWindow::LoadRace(const RaceKey& key) {
  selectedRace_ = key;
  viewer_.SelectRace(key);
  for (NewsPanel* panel : {newspaper_, pedigree_}) panel->SetRace(key.Text());
  ShowRace();
}

void OddsViewerWindow::StepYear(int delta) {
  // Steps from the typed year, with the current year given to the step.
  yearEdit_->setText(Q(harbrook::StepYear(U(yearEdit_->text()), delta, app_.clock.Now().date.year)));
}

// ---- showing ----

void OddsViewerWindow::ShowRace() {
  // Every view follows its emptied grid at once; the grids of the tabs in front show the race.
  for (auto& [grid, view] : views_) {
    view->Refresh();
    notShown_.insert(grid);
  }
  ShowTabGrids(LeftTabGrids(leftTabs_->currentIndex()));
  ShowTabGrids(RightTabGrids(rightTabs_->currentIndex()));
  setWindowTitle(Q(viewer_.Race().Caption()));
  // Refreshes status panels 1 to 7 from the race.
  for (int i = 1; i <= 7; ++i) SetStatusPanel(i, viewer_.Race().StatusPanel(i));
  ShowAxisLists();
  // The news panels are emptied only when no races are listed.
  for (NewsPanel* panel : {newspaper_, pedigree_})
    if (panel && races_.Rows().empty()) panel->SetRace("");
  ExpireRefusal(*this, viewer_.Loaded());
  // The chart is read again only when its tab is in front; otherwise on the next switch to it.
  movementStale_ = true;
  if (rightTabs_->currentIndex() == right_tab::Movement) ShowMovement();
}

void OddsViewerWindow::ShowMovement() {
  movementStale_ = false;
  if (!movement_) return;
  // Without a loaded and selected race the chart panel shows no race.
  if (!viewer_.Loaded() || !selectedRace_) return movement_->SetRace(std::nullopt, std::nullopt);
  const vDen& den = viewer_.Race().Readers().den;
  // The chosen odds time is resolved against the race's date and start time, then turned into
  // minutes for the chart.
  const std::string time = RequestedOddsTime(viewer_.Race().OddsTime(), den.xDate(), den.StartTime());
  movement_->SetRace(selectedRace_, MovementMinute(*selectedRace_, time));
}

void OddsViewerWindow::ShowTabGrids(const std::vector<ViewerGrid>& grids) {
  for (ViewerGrid g : grids) {
    if (!notShown_.count(g)) continue;
    // GridOf builds the grid for the race before its view is refreshed.
    viewer_.GridOf(g);
    views_.at(g)->Refresh();
    notShown_.erase(g);
  }
}

// Builds and shows the given grids whether or not their tab is in front, and clears their marks.
void OddsViewerWindow::Refresh(std::initializer_list<ViewerGrid> grids) {
  for (ViewerGrid g : grids) {
    viewer_.GridOf(g);
    views_.at(g)->Refresh();
    notShown_.erase(g);
  }
}

void OddsViewerWindow::ShowAxisLists() {
  for (int type : {matrix::kTrio, matrix::kTrifecta}) {
    QComboBox* box = type == matrix::kTrio ? axisTrio_ : axisTrifecta_;
    // clear and setCurrentIndex do not emit activated, so refilling chooses no axis.
    box->clear();
    for (const auto& item : viewer_.Matrices().AxisList(type)) box->addItem(Q(item));
    box->setCurrentIndex(viewer_.Matrices().AxisListIndex(type));
  }
}

void OddsViewerWindow::SetOddsTime() {
  // Ignored while loading, when the controls are being set from the settings.
  if (loading_) return;
  OddsTimeChoice choice = viewer_.Race().OddsTime();
  // The radio buttons share a parent and exclude each other, so at most one sets OdzTime; with
  // none checked the old value stays.
  for (int i = 0; i < 3; ++i)
    if (oddsTimeButtons_[static_cast<size_t>(i)]->isChecked()) choice.OdzTime = static_cast<int16_t>(i);
  // An index of -1 (box empty) is stored as 0.
  choice.OdzHour = static_cast<int16_t>(std::max(oddsHourBox_->currentIndex(), 0));
  choice.OdzMinute = static_cast<int16_t>(std::max(oddsMinuteBox_->currentIndex(), 0));
  choice.OdzStart = static_cast<int16_t>(std::max(minutesBeforeBox_->currentIndex(), 0));
  viewer_.Race().SetOddsTime(choice);
  movementStale_ = true;
  if (rightTabs_->currentIndex() == right_tab::Movement) ShowMovement();
}

// ---- buttons and menus ----

void OddsViewerWindow::ShowPopularity(OrderKind kind) {
  // Both orders are built before their grids are refreshed.
  viewer_.Combinations().BuildPairOrder(kind);
  viewer_.Combinations().BuildTripleOrder(kind);
  Refresh({ViewerGrid::PairOrder, ViewerGrid::TripleOrder});
  rightTabs_->setCurrentIndex(right_tab::PairOrder);
}

void OddsViewerWindow::ClearMarks() {
  viewer_.WinPlace().ClearMarkCells();
  Refresh({ViewerGrid::WinPlace});
  leftTabs_->setCurrentIndex(left_tab::WinPlace);
}

void OddsViewerWindow::AddBets() {
  emit CollectPicks();
  // Every view is refreshed, since the collected picks may be in any grid.
  for (auto& [grid, view] : views_) view->Refresh();  // collected picks turn white again
}

void OddsViewerWindow::ChooseView(int type, int view) {
  if (type < 0 || type >= matrix::kTypes) return;
  viewer_.Matrices().ChooseView(type, view);
  // Views() is read back after ChooseView, so the item checked is the view the matrices kept,
  // which need not be view.
  if (QAction* a = ViewItem(type, viewer_.Matrices().Views()[static_cast<size_t>(type)])) a->setChecked(true);
  Refresh({MatrixGrid(type)});
  rightTabs_->setCurrentIndex(ViewMenuTab(type));
}

void OddsViewerWindow::PrintPreview() {
  // The grid the current right tab shows: the one last clicked there, else its first.
  QWidget* page = rightTabs_->widget(rightTabs_->currentIndex());
  // The chart tab with a movement previews the chart as a picture; with no movement it falls
  // through and finds the panel's moves table as a grid view.
  if (page == movement_ && !movement_->Movement().Empty()) return PreviewMovement();
  // The view last clicked counts only when it lies on this page; a deleted one reads as null.
  GridView* view = lastView_ && page->isAncestorOf(lastView_) ? lastView_.data() : nullptr;
  if (!view) {
    const QList<GridView*> views = page->findChildren<GridView*>();
    // The page itself when it is a grid view, else its first grid view.
    view = qobject_cast<GridView*>(page) ? static_cast<GridView*>(page) : views.isEmpty() ? nullptr : views.first();
  }
  if (!view || !view->grid()) return;
  // The preview window is made on first use and kept as a child of this window.
  if (!preview_) preview_ = new PrintPreviewWindow(app_, dialogs_, printDialogs_, this);
  view->ScrollToTopLeft();
  preview_->Preview(*view->grid(), viewer_.Race().Title());
}

void OddsViewerWindow::PreviewMovement() {
  // The chart goes through the print preview (and to PDF) as a picture, like any grid.
  if (!preview_) preview_ = new PrintPreviewWindow(app_, dialogs_, printDialogs_, this);
  // The chart is drawn as a 1000 by 600 picture.
  preview_->Preview(PrintPicture::OfImage(movement_->Picture(QSize(1000, 600))), viewer_.Race().Title());
}

void OddsViewerWindow::Download() {
  // A second request while one is running is ignored.
  if (downloading_) return;
  // When the gate takes the request this call ends; the callback it is given runs Download again
  // later, and only if the window still exists.
  if (downloadGate_ && downloadGate_([window = QPointer<OddsViewerWindow>(this)] {
        if (window) window->Download();
      }))
    return;
  downloading_ = true;
  downloadButton_->setEnabled(false);
  // The button is disabled and downloading_ set for the whole download; ShowRace runs after both
  // are cleared.
  DownloadRaceOdds(app_, viewer_, *this, timeSeriesBox_->isChecked());
  downloadButton_->setEnabled(true);
  downloading_ = false;
  ShowRace();
}

void OddsViewerWindow::RacesChanged(const std::vector<std::string>& raceKeys) {
  const std::optional<RaceKey>& shown = viewer_.Race().Key();
  // Ignored during this window's own download, without a loaded race, or when the shown race is
  // not among the keys.
  if (downloading_ || !viewer_.Loaded() || !shown ||
      std::find(raceKeys.begin(), raceKeys.end(), shown->Text()) == raceKeys.end())
    return;
  viewer_.ReloadRace();
  ShowRace();
}

void OddsViewerWindow::ShowFavouritesMenu(const std::string& name, bool fromList, const QPoint& globalPos) {
  // From a favourites list, search and delete are offered; from a grid, only adding.
  favouriteName_ = name;
  favouritesItems_[favourites_item::Add]->setEnabled(!fromList);
  favouritesItems_[favourites_item::Search]->setEnabled(fromList);
  favouritesItems_[favourites_item::Delete]->setEnabled(fromList);
  favouritesMenu_->popup(globalPos);
}

// ---- grid mouse actions ----

void OddsViewerWindow::HeaderClick(ViewerGrid grid, int col) {
  // The view is refreshed only when the sort changed.
  if (viewer_.SortByHeader(grid, col)) views_.at(grid)->Refresh();
}

void OddsViewerWindow::CellClick(ViewerGrid grid, int row, int col) {
  // A card row with a horse (HorseOnRow gives 0 for none) brings that horse's line forward in the
  // chart.
  if (grid == ViewerGrid::Card && movement_)
    if (const int horse = viewer_.Card().HorseOnRow(row)) movement_->HighlightHorse(horse);
  // A toggled mark changes the multi grids too; the return keeps the click from also counting as a
  // pick.
  if (grid == ViewerGrid::WinPlace && viewer_.ToggleMark(row, col)) {
    Refresh({ViewerGrid::WinPlace, ViewerGrid::MultiPairs, ViewerGrid::MultiTriples});
    return;
  }
  // A pick changes one cell, so only that cell is redrawn.
  if (viewer_.ClickPick(grid, row, col)) views_.at(grid)->RefreshCell(row, col);
}

void OddsViewerWindow::CellDoubleClick(ViewerGrid grid, int row, int col) {
  if (grid == ViewerGrid::WinPlace) {
    // The flow from a row feeds the multi grids alone.
    viewer_.FlowFromRow(row);
    Refresh({ViewerGrid::MultiPairs, ViewerGrid::MultiTriples});
    return;
  }
  // Only the card's jockey and trainer columns open a person.
  if (grid != ViewerGrid::Card || (col != kCardJockeyCol && col != kCardTrainerCol)) return;
  const int horse = viewer_.Card().HorseOnRow(row);
  if (horse == 0) return;
  const HorseRow& u = viewer_.Race().Row(horse);
  if (col == kCardJockeyCol) {
    rightTabs_->setCurrentIndex(right_tab::Jockey);
    emit ShowJockey(u.KisiCode);
  } else {
    rightTabs_->setCurrentIndex(right_tab::Trainer);
    emit ShowTrainer(u.ChokCode);
  }
}

void OddsViewerWindow::CellRightClick(ViewerGrid grid, int row, const QPoint& globalPos) {
  const Grid& g = viewer_.GridOf(grid);
  // Row 0 is the header; rows past the grid are ignored.
  if (row < 1 || row >= g.Rows()) return;
  switch (grid) {
    case ViewerGrid::WinPlace:
      // The name column is 1 in the win/place table and 2 in the ranks table.
      ShowFavouritesMenu(NameIn(g, row, 1), false, globalPos);
      break;
    case ViewerGrid::Ranks:
      ShowFavouritesMenu(NameIn(g, row, 2), false, globalPos);
      break;
    case ViewerGrid::Card:
      ShowFavouritesMenu(viewer_.Race().Row(viewer_.Card().HorseOnRow(row)).Bamei, false, globalPos);
      break;
    default:
      break;
  }
}

// ---- the download form ----

void OddsViewerWindow::SetLabelJV(int index, const std::string& text) {
  // Only indexes 0 and 1 exist. The label shows CRLF as spaces on one line, while messageText_
  // keeps the text as given for LabelJV.
  if (index < 0 || index > 1) return;
  messageText_[static_cast<size_t>(index)] = text;
  static_cast<ElidedLabel*>(messageLabels_[static_cast<size_t>(index)])->SetFullText(Q(text).replace("\r\n", " "));
}

std::string OddsViewerWindow::LabelJV(int index) const {
  return index >= 0 && index <= 1 ? messageText_[static_cast<size_t>(index)] : std::string();
}

// Panels are numbered 1 to 7 and stored from index 0.
void OddsViewerWindow::SetStatusPanel(int panel, const std::string& text) {
  if (panel < 1 || panel > 7) return;
  statusText_[static_cast<size_t>(panel - 1)] = text;
  statusLabels_[static_cast<size_t>(panel - 1)]->setText(Q(text));
}

std::string OddsViewerWindow::StatusPanel(int panel) const {
  return panel >= 1 && panel <= 7 ? statusText_[static_cast<size_t>(panel - 1)] : std::string();
}

void OddsViewerWindow::ShowError(const std::string& text) {
  // CRLF becomes a plain line break in the dialog.
  dialogs_.Message(this, Q(text).replace("\r\n", "\n"), Icon::Error);
}

}  // namespace harbrook::gui
