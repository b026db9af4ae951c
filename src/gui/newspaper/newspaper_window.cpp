/*
 * Builds the newspaper window and carries out its actions. The constructor lays out two rows of
 * controls and a vertical splitter with the date and race lists above the page grid, wires the
 * signals, then calls Load. Load restores the window's place and settings and lists the current
 * month's dates. Choosing a date lists its races, a click toggles a race's tick, and a double
 * click draws the race into grid_ and title_. Batch printing and PDF saving redraw each ticked
 * race into that same grid, so afterwards the page shown is the last one drawn. closeEvent saves
 * the check boxes and the list pane's height in twips.
 */
#include "newspaper/newspaper_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "newspaper/news_icons.h"
#include "newspaper/news_print.h"
#include "newspaper/page_layout.h"
#include "widgets/busy.h"
#include "widgets/grid_view.h"
#include "widgets/list_view.h"
#include "widgets/twips.h"
#include "widgets/window_place.h"

namespace harbrook::gui {

namespace {

// Captions are UTF-8 literals, decoded with fromUtf8.
QPushButton* Button(const char* caption, QWidget* parent) {
  return new QPushButton(QString::fromUtf8(caption), parent);
}

// The designed widths are minimums: a column whose texts need more (the system's list font is wider
// than the one the widths were made for) grows to show them whole.
void WidenToContents(ListView* list) {
  // Example: a column designed at 80 px whose texts need 120 px stays at 120 px; if they need only
  // 50 px, it goes back to 80 px.
  for (int c = 0; c < list->columnCount(); ++c) {
    const int designed = list->columnWidth(c);
    list->resizeColumnToContents(c);
    if (list->columnWidth(c) < designed) list->setColumnWidth(c, designed);
  }
}

// A one-column model of the dates in the order given. DateList({}) is built only for its column
// layout.
ListModel DateList(const std::vector<std::string>& dates) {
  ListModel list({{"開催日", 1000, Align::Left}});
  for (const auto& d : dates) list.AddRow({d});
  return list;
}

}  // namespace

NewspaperWindow::NewspaperWindow(AppContext& app, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent)
    : QMainWindow(parent), app_(app), dialogs_(dialogs), printDialogs_(printDialogs) {
  RegisterNewsIcons();
  setWindowTitle(QString::fromUtf8(kNewsCaption));
  setMinimumSize(TwipsToPx(kNewsMinWidth), TwipsToPx(kNewsMinHeight));

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(6, 6, 6, 6);

  // First row: what to list and how to draw.
  auto* top = new QHBoxLayout;
  yearBox_ = new QLineEdit(central);
  yearBox_->setAlignment(Qt::AlignCenter);
  yearBox_->setFixedWidth(TwipsToPx(900));
  yearBox_->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: #00FF00; }"));
  QFont yearFont(kProportionalGothic);
  yearFont.setPointSizeF(9.75);
  yearBox_->setFont(yearFont);
  top->addWidget(yearBox_);
  auto* updown = new QVBoxLayout;
  updown->setSpacing(0);
  // Button 0 is the up arrow and steps the year by +1; button 1 steps it by -1.
  for (int i = 0; i < 2; ++i) {
    yearStep_[static_cast<size_t>(i)] = new QToolButton(central);
    yearStep_[static_cast<size_t>(i)]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
    yearStep_[static_cast<size_t>(i)]->setFixedSize(18, 12);
    updown->addWidget(yearStep_[static_cast<size_t>(i)]);
    connect(yearStep_[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { StepYear(i == 0 ? 1 : -1); });
  }
  top->addLayout(updown);
  monthBox_ = new QComboBox(central);
  // The combo index itself is used as the month number: ListDatesFromControls formats currentIndex
  // with TwoDigits, and Load sets the index from the current month.
  for (const auto& m : NewsMonths()) monthBox_->addItem(Q(m));
  top->addWidget(monthBox_);
  top->addSpacing(12);
  pageChoice_[0] = new QRadioButton(QStringLiteral("仔馬"), central);
  pageChoice_[1] = new QRadioButton(QStringLiteral("血統"), central);
  top->addWidget(pageChoice_[0]);
  top->addWidget(pageChoice_[1]);
  top->addSpacing(12);
  hideSilksBox_ = new QCheckBox(QStringLiteral("勝負服を非表示"), central);
  hideSilksBox_->setToolTip(QStringLiteral("プリントでインク節約"));
  simpleRunsBox_ = new QCheckBox(QStringLiteral("過去８走簡易表示"), central);
  top->addWidget(hideSilksBox_);
  top->addWidget(simpleRunsBox_);
  top->addStretch(1);
  closeButton_ = Button("閉じる", central);
  top->addWidget(closeButton_);
  v->addLayout(top);

  // Second row: ticks, printing and PDF files.
  auto* buttons = new QHBoxLayout;
  tickButtons_[0] = Button("オフ", central);
  tickButtons_[1] = Button("オン", central);
  printNewspapersButton_ = Button("競馬新聞チェックオン一括プリント", central);
  printPedigreesButton_ = Button("血統新聞チェックオン一括プリント", central);
  printButton_ = Button("プリント", central);
  printerSetupButton_ = Button("プリンタ設定", central);
  pdfButtons_[0] = Button("PDF保存", central);
  pdfButtons_[1] = Button("チェックオンPDF保存", central);
  for (QPushButton* b : {tickButtons_[0], tickButtons_[1], printNewspapersButton_, printPedigreesButton_, printButton_,
                         printerSetupButton_, pdfButtons_[0], pdfButtons_[1]})
    buttons->addWidget(b);
  buttons->addStretch(1);
  v->addLayout(buttons);

  // The two lists side by side over the page.
  auto* split = split_ = new QSplitter(Qt::Vertical, central);
  split->setChildrenCollapsible(false);
  auto* lists = new QWidget(split);
  auto* lh = new QHBoxLayout(lists);
  lh->setContentsMargins(0, 0, 0, 0);
  dateListView_ = new ListView(false, lists);
  dateListView_->SetColumns(DateList({}).Columns());
  dateListView_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Wide enough for an eight-digit date text plus 48 pixels for margins and the scroll bar.
  dateListView_->setFixedWidth(dateListView_->fontMetrics().horizontalAdvance(QStringLiteral("20260101")) + 48);
  raceListView_ = new ListView(true, lists);
  raceListView_->SetColumns(NewsRaceList().Columns());
  raceListView_->setSelectionMode(QAbstractItemView::SingleSelection);
  lh->addWidget(dateListView_);
  lh->addWidget(raceListView_, 1);
  auto* page = new QWidget(split);
  auto* pv = new QVBoxLayout(page);
  pv->setContentsMargins(0, 0, 0, 0);
  titleLabel_ = new QLabel(page);
  titleLabel_->setTextFormat(Qt::PlainText);
  titleLabel_->setFont(QFont(kFixedGothic, 10));
  pv->addWidget(titleLabel_);
  gridView_ = new GridView(&grid_, page);
  pv->addWidget(gridView_, 1);
  split->addWidget(lists);
  split->addWidget(page);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 4);
  v->addWidget(split, 1);
  setCentralWidget(central);
  // Every caption whole: the window is never narrower than its buttons need.
  setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));

  // activated fires only on a user's choice, not on setCurrentIndex. textChanged also fires on
  // setText, so every edit of the year, typed or stepped, lists the dates again.
  connect(monthBox_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ListDatesFromControls(); });
  connect(yearBox_, &QLineEdit::textChanged, this, [this](const QString&) { ListDatesFromControls(); });
  connect(dateListView_, &QTableWidget::cellClicked, this, [this](int row, int) { SelectDate(row); });
  // Each header click sorts ascending, then reverses the list if the last click was ascending.
  // With dateSortOrder_ 0 the dates go ascending and the order becomes 1; the next click gives
  // descending and sets it back to 0.
  connect(dateListView_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) {
    std::sort(dates_.begin(), dates_.end());
    if (dateSortOrder_ == 1) std::reverse(dates_.begin(), dates_.end());
    dateSortOrder_ = 1 - dateSortOrder_;
    dateListView_->Show(DateList(dates_));
    WidenToContents(dateListView_);
  });
  // The tooltip follows the current row; with no row in range it is cleared.
  connect(dateListView_, &QTableWidget::itemSelectionChanged, this, [this] {
    int row = dateListView_->currentRow();
    dateListView_->setToolTip(row >= 0 && row < static_cast<int>(dates_.size())
                                  ? Q(NewsDateTip(dates_[static_cast<size_t>(row)]))
                                  : QString());
  });
  connect(raceListView_, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRace(row); });
  connect(raceListView_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DrawRace(row); });
  connect(raceListView_, &QTableWidget::itemSelectionChanged, this, [this] {
    int row = raceListView_->currentRow();
    raceListView_->setToolTip(row >= 0 && row < static_cast<int>(races_.Rows().size())
                                  ? Q(NewsRaceTip(races_.Rows()[static_cast<size_t>(row)]))
                                  : QString());
  });
  connect(tickButtons_[0], &QPushButton::clicked, this, [this] { SetAllTicks(false); });
  connect(tickButtons_[1], &QPushButton::clicked, this, [this] { SetAllTicks(true); });
  connect(printNewspapersButton_, &QPushButton::clicked, this, [this] { PrintTicked(NewsPage::Newspaper); });
  connect(printPedigreesButton_, &QPushButton::clicked, this, [this] { PrintTicked(NewsPage::Pedigree); });
  connect(printButton_, &QPushButton::clicked, this, [this] { PrintShown(); });
  connect(printerSetupButton_, &QPushButton::clicked, this, [this] { PrinterSetupDialog(); });
  connect(closeButton_, &QPushButton::clicked, this, [this] { close(); });
  connect(pdfButtons_[0], &QPushButton::clicked, this, [this] { SavePdfShown(); });
  connect(pdfButtons_[1], &QPushButton::clicked, this, [this] { SavePdfTicked(); });
  // The setting is written as soon as the box toggles, so pages drawn afterwards already use it.
  connect(hideSilksBox_, &QCheckBox::toggled, this, [this](bool on) { app_.settings.FukuHide = on; });

  Load();
}

// The window's place is restored before the splitter sizes are set, because the page pane takes
// height() minus the list height.
void NewspaperWindow::Load() {
  // At first use the lists show a dozen races over the page, within the screen.
  const int listHeight = raceListView_->horizontalHeader()->sizeHint().height() +
                         12 * raceListView_->verticalHeader()->defaultSectionSize() + 4;
  // At least 18000 by 13500 twips and at least the minimum size, yet within the screen less a 40
  // by 60 px margin. The minimum wins again if the screen is smaller.
  QSize first = minimumSize().expandedTo(QSize(TwipsToPx(18000), TwipsToPx(13500)));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    first = first.boundedTo(screen->availableGeometry().size() - QSize(40, 60)).expandedTo(minimumSize());
  RestoreWindowPlace(*this, app_.iniPath, ini::kNewsWindow, first);
  const NewsWindowSettings s = LoadNewsWindowSettings(app_.iniPath);
  // A stored height is in twips; zero or less means none was stored, and the computed one is used.
  // The page pane gets the rest, at least 1 px.
  const int lists = s.listHeight > 0 ? TwipsToPx(s.listHeight) : listHeight;
  split_->setSizes({lists, std::max(height() - lists, 1)});
  app_.settings.FukuHide = s.hideSilks;
  hideSilksBox_->setChecked(s.hideSilks);
  simpleRunsBox_->setChecked(s.simple);
  // The page choice is not stored, so the window always opens on the newspaper page.
  pageChoice_[0]->setChecked(true);
  InitNewsGrid(grid_);
  gridView_->Refresh();
  title_ = kNewsNotes;
  titleLabel_->setText(Q(title_));

  const DateTime now = app_.clock.Now();
  // setCurrentIndex does not emit activated, so the dates are listed explicitly. Setting the year
  // afterwards emits textChanged and lists them again with the current year.
  monthBox_->setCurrentIndex(now.date.month);
  ListDatesFromControls();
  yearBox_->setText(QString::number(now.date.year));
}

void NewspaperWindow::ListDatesFromControls() {
  // An empty combo reports index -1, which is taken as 0.
  ListDates(U(yearBox_->text()), TwoDigits(std::max(monthBox_->currentIndex(), 0)));
}

// When core returns nothing, both lists stay as they were. On success the next header click sorts
// ascending, and races are cleared because they belonged to a date listed before.
void NewspaperWindow::ListDates(const std::string& year, const std::string& month) {
  Busy busy(this);
  std::optional<std::vector<std::string>> dates = harbrook::ListNewsDates(app_.settings, year, month, &pump_);
  if (!dates) return;
  dateSortOrder_ = 0;
  dates_ = *dates;
  dateListView_->Show(DateList(dates_));
  WidenToContents(dateListView_);
  races_.Clear();
  ShowRaces();
}

void NewspaperWindow::ListRaces(const std::string& date) {
  Busy busy(this);
  // Filled in a local model so that a failed listing leaves races_ and the view unchanged.
  ListModel races = NewsRaceList();
  if (!harbrook::ListNewsRaces(app_.settings, date, races, &pump_)) return;
  races_ = races;
  ShowRaces();
}

void NewspaperWindow::ShowRaces() {
  raceListView_->Show(races_);
  WidenToContents(raceListView_);
  // A click anywhere on a row ticks it (ClickRace), the check box included: the box only shows.
  for (int r = 0; r < raceListView_->rowCount(); ++r)
    if (QTableWidgetItem* item = raceListView_->item(r, 0)) item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
}

void NewspaperWindow::SelectDate(int row) {
  if (row < 0 || row >= static_cast<int>(dates_.size())) return;
  ListRaces(dates_[static_cast<size_t>(row)]);
}

// The model and the shown box are toggled together. ShowRaces made the box non-checkable, so only
// this code keeps the box in step with the model.
void NewspaperWindow::ClickRace(int row) {
  if (row < 0 || row >= static_cast<int>(races_.Rows().size())) return;
  ListRow& r = races_.Rows()[static_cast<size_t>(row)];
  r.checked = !r.checked;
  if (QTableWidgetItem* item = raceListView_->item(row, 0))
    item->setCheckState(r.checked ? Qt::Checked : Qt::Unchecked);
}

void NewspaperWindow::SetAllTicks(bool on) {
  for (ListRow& r : races_.Rows()) r.checked = on;
  for (int r = 0; r < raceListView_->rowCount(); ++r)
    if (QTableWidgetItem* item = raceListView_->item(r, 0)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void NewspaperWindow::StepYear(int delta) {
  // A year that parses to 0 becomes the current year instead of being stepped; "2025" with +1
  // becomes "2026". The setText lists the dates again.
  int year = ParseInt(TrimBlanks(U(yearBox_->text())));
  yearBox_->setText(QString::number(year == 0 ? app_.clock.Now().date.year : year + delta));
}

NewsPage NewspaperWindow::ChosenPage() const {
  // Any state other than the second button checked, including neither checked, means the newspaper
  // page.
  return pageChoice_[1]->isChecked() ? NewsPage::Pedigree : NewsPage::Newspaper;
}

void NewspaperWindow::DrawRace(int row) {
  if (row < 0 || row >= static_cast<int>(races_.Rows().size())) return;
  Busy busy(this);
  // A key that does not parse leaves the grid and title as they were, though the view is still
  // refreshed. Here the simple-runs box is passed for either page.
  const std::optional<RaceKey> key = RaceKey::Parse(races_.Rows()[static_cast<size_t>(row)].cells[kNewsKey]);
  if (key) DrawNewsPage(app_.settings, ChosenPage(), *key, simpleRunsBox_->isChecked(), grid_, title_, &pump_);
  gridView_->Refresh();
  gridView_->ScrollToTopLeft();
  titleLabel_->setText(Q(title_));
}

std::vector<PrintedPage> NewspaperWindow::TickedPages(NewsPage page) {
  std::vector<PrintedPage> pages;
  // Simple runs apply only to newspaper pages, whatever the box says.
  const bool simple = page == NewsPage::Newspaper && simpleRunsBox_->isChecked();
  for (const ListRow& row : races_.Rows()) {
    const std::optional<RaceKey> key = RaceKey::Parse(row.cells[kNewsKey]);
    if (!row.checked || !key) continue;
    // Rows that are not ticked, whose key does not parse, or whose drawing fails are skipped. The
    // view and label are updated for each drawn page, and NewsPrintedPage takes a copy of the grid
    // before the next race overwrites it.
    if (!DrawNewsPage(app_.settings, page, *key, simple, grid_, title_, &pump_)) continue;
    gridView_->Refresh();
    titleLabel_->setText(Q(title_));
    pages.push_back(NewsPrintedPage(grid_, title_));
  }
  return pages;
}

void NewspaperWindow::PrintShown() {
  Busy busy(this);
  gridView_->ScrollToTopLeft();
  // printer_ is only copied from, so a failed run leaves the chosen printer as it was.
  Report(PrintNewsPages(printer_, {NewsPrintedPage(grid_, title_)}));
}

void NewspaperWindow::PrintTicked(NewsPage page) {
  Busy busy(this);
  std::vector<PrintedPage> pages = TickedPages(page);
  // When nothing is ticked, or no ticked race could be drawn, nothing is printed and no message is
  // shown.
  if (!pages.empty()) Report(PrintNewsPages(printer_, pages));
}

void NewspaperWindow::SavePdfShown() {
  // A grid with no rows past its fixed rows, as after Load, has no page to save.
  if (grid_.Rows() <= grid_.fixedRows) return Report(Q(kNoPageText));
  QString path = printDialogs_.ChoosePdfFile(this, QDir::home().filePath(QStringLiteral("Quillton.pdf")));
  if (path.isEmpty()) return;
  Busy busy(this);
  Report(WriteNewsPdf(path, {NewsPrintedPage(grid_, title_)}));
}

void NewspaperWindow::SavePdfTicked() {
  if (std::none_of(races_.Rows().begin(), races_.Rows().end(), [](const ListRow& r) { return r.checked; }))
    return Report(Q(kNoTickText));
  // The default file name takes the date from the first row: every listed race comes from the one
  // date whose races were listed.
  const std::string date = races_.Rows().front().cells[kNewsDate];
  QString path = printDialogs_.ChoosePdfFile(this, QDir::home().filePath(Q("Quillton" + date + ".pdf")));
  if (path.isEmpty()) return;
  Busy busy(this);
  // The page kind follows the radio buttons, unlike the two batch print buttons.
  std::vector<PrintedPage> pages = TickedPages(ChosenPage());
  // The file is chosen before drawing, so if every ticked race fails to draw, nothing is written
  // and no message is shown.
  if (!pages.empty()) Report(WriteNewsPdf(path, pages));
}

// The choice stays in printer_ for the window's life and is copied into each print run.
void NewspaperWindow::PrinterSetupDialog() { printDialogs_.ChoosePrinter(this, printer_); }

// Empty text means success and shows nothing.
void NewspaperWindow::Report(const QString& error) {
  if (!error.isEmpty()) dialogs_.Message(this, error, Icon::Warning);
}

void NewspaperWindow::closeEvent(QCloseEvent* e) {
  SaveWindowPlace(*this, app_.iniPath, ini::kNewsWindow);
  // The list pane's height is stored in twips, the unit Load reads back through TwipsToPx.
  SaveNewsWindowSettings(app_.iniPath, {simpleRunsBox_->isChecked(), hideSilksBox_->isChecked(),
                                        static_cast<int>(PxToTwips(split_->sizes().value(0)))});
  e->accept();
}

}  // namespace harbrook::gui
