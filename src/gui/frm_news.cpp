/*
 * Runs the newspaper window: it finds meeting dates and races, draws a race's page into a grid,
 * and prints or saves pages as PDF. Editing the year or picking a month lists that month's dates,
 * clicking a date lists its races, clicking a race flips its tick and double-clicking it draws the
 * race into grid_, with title_ shown in label1_. Printing and PDF output of ticked races draw each
 * one in turn into the same grid_, so the page on show afterwards is the last one drawn. Load
 * restores the geometry and two check boxes from the ini file and closeEvent saves them. check1_
 * also writes settings.FukuHide as soon as it changes.
 */
#include "frm_news.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "busy.h"
#include "codes/bytefield.h"
#include "codes/number.h"
#include "grid_view.h"
#include "list_view.h"
#include "news_icons.h"
#include "news_print.h"
#include "newspaper/page_layout.h"
#include "twips.h"

namespace harbrook::gui {

namespace {

QPushButton* Button(const char* caption, QWidget* parent) {
  return new QPushButton(QString::fromUtf8(caption), parent);
}

// The designed widths are minimums: a column whose texts need more (the system's list font is wider
// than the one the widths were made for) grows to show them whole.
void WidenToContents(ListView* list) {
  for (int c = 0; c < list->columnCount(); ++c) {
    const int designed = list->columnWidth(c);
    list->resizeColumnToContents(c);
    // A column whose contents are narrower keeps its designed width.
    if (list->columnWidth(c) < designed) list->setColumnWidth(c, designed);
  }
}

ListModel DateList(const std::vector<std::string>& dates) {
  // One column, one row per date, in the order given.
  ListModel list({{"開催日", 1000, Align::Left}});
  for (const auto& d : dates) list.AddRow({d});
  return list;
}

}  // namespace

FrmNews::FrmNews(AppContext& app, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent)
    : QMainWindow(parent), app_(app), dialogs_(dialogs), printDialogs_(printDialogs) {
  RegisterNewsIcons();
  setWindowTitle(QString::fromUtf8(kNewsCaption));
  setMinimumSize(TwipsToPx(kNewsMinWidth), TwipsToPx(kNewsMinHeight));

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(6, 6, 6, 6);

  // First row: what to list and how to draw.
  auto* top = new QHBoxLayout;
  text1_ = new QLineEdit(central);
  text1_->setAlignment(Qt::AlignCenter);
  // The year field is 900 twips wide.
  text1_->setFixedWidth(TwipsToPx(900));
  text1_->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: #00FF00; }"));
  QFont yearFont(kProportionalGothic);
  yearFont.setPointSizeF(9.75);
  text1_->setFont(yearFont);
  top->addWidget(text1_);
  auto* updown = new QVBoxLayout;
  updown->setSpacing(0);
  for (int i = 0; i < 2; ++i) {
    upDown_[static_cast<size_t>(i)] = new QToolButton(central);
    upDown_[static_cast<size_t>(i)]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
    upDown_[static_cast<size_t>(i)]->setFixedSize(18, 12);
    updown->addWidget(upDown_[static_cast<size_t>(i)]);
    // The up arrow adds one year and the down arrow takes one away.
    connect(upDown_[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] { StepYear(i == 0 ? 1 : -1); });
  }
  top->addLayout(updown);
  combo1_ = new QComboBox(central);
  // The combo's current index is used as the month number when dates are listed.
  for (const auto& m : NewsMonths()) combo1_->addItem(Q(m));
  top->addWidget(combo1_);
  top->addSpacing(12);
  option1_[0] = new QRadioButton(QStringLiteral("仔馬"), central);
  option1_[1] = new QRadioButton(QStringLiteral("血統"), central);
  top->addWidget(option1_[0]);
  top->addWidget(option1_[1]);
  top->addSpacing(12);
  check1_ = new QCheckBox(QStringLiteral("勝負服を非表示"), central);
  check1_->setToolTip(QStringLiteral("プリントでインク節約"));
  check2_ = new QCheckBox(QStringLiteral("過去８走簡易表示"), central);
  top->addWidget(check1_);
  top->addWidget(check2_);
  top->addStretch(1);
  command6_ = Button("閉じる", central);
  top->addWidget(command6_);
  v->addLayout(top);

  // Second row: ticks, printing and PDF files.
  auto* buttons = new QHBoxLayout;
  command1_[0] = Button("オフ", central);
  command1_[1] = Button("オン", central);
  command2_ = Button("競馬新聞チェックオン一括プリント", central);
  command3_ = Button("血統新聞チェックオン一括プリント", central);
  command4_ = Button("プリント", central);
  command5_ = Button("プリンタ設定", central);
  commandPdf_[0] = Button("PDF保存", central);
  commandPdf_[1] = Button("チェックオンPDF保存", central);
  for (QPushButton* b :
       {command1_[0], command1_[1], command2_, command3_, command4_, command5_, commandPdf_[0], commandPdf_[1]})
    buttons->addWidget(b);
  buttons->addStretch(1);
  v->addLayout(buttons);

  // The two lists side by side over the page.
  auto* split = new QSplitter(Qt::Vertical, central);
  auto* lists = new QWidget(split);
  auto* lh = new QHBoxLayout(lists);
  lh->setContentsMargins(0, 0, 0, 0);
  listView1_ = new ListView(false, lists);
  // An empty date list is built only for its column set.
  listView1_->SetColumns(DateList({}).Columns());
  listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Fixed to fit an eight-digit date plus 48 px.
  listView1_->setFixedWidth(listView1_->fontMetrics().horizontalAdvance(QStringLiteral("20260101")) + 48);
  listView2_ = new ListView(true, lists);
  listView2_->SetColumns(NewsRaceList().Columns());
  listView2_->setSelectionMode(QAbstractItemView::SingleSelection);
  lh->addWidget(listView1_);
  lh->addWidget(listView2_, 1);
  auto* page = new QWidget(split);
  auto* pv = new QVBoxLayout(page);
  pv->setContentsMargins(0, 0, 0, 0);
  label1_ = new QLabel(page);
  label1_->setTextFormat(Qt::PlainText);
  label1_->setFont(QFont(kFixedGothic, 10));
  pv->addWidget(label1_);
  gridView_ = new GridView(&grid_, page);
  pv->addWidget(gridView_, 1);
  split->addWidget(lists);
  split->addWidget(page);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 4);
  v->addWidget(split, 1);
  setCentralWidget(central);

  connect(combo1_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { ListDatesFromControls(); });
  // Every edit of the year lists the dates again, so typing four digits causes four lookups.
  connect(text1_, &QLineEdit::textChanged, this, [this](const QString&) { ListDatesFromControls(); });
  connect(listView1_, &QTableWidget::cellClicked, this, [this](int row, int) { SelectDate(row); });
  connect(listView1_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) {
    // Each header click sorts ascending first, and the order then alternates. With dateSortOrder_
    // at 0 the dates stay ascending and the order becomes 1; the next click reverses them to
    // descending and sets it back to 0. A new date list resets the order to 0.
    std::sort(dates_.begin(), dates_.end());
    if (dateSortOrder_ == 1) std::reverse(dates_.begin(), dates_.end());
    dateSortOrder_ = 1 - dateSortOrder_;
    listView1_->Show(DateList(dates_));
    WidenToContents(listView1_);
  });
  connect(listView1_, &QTableWidget::itemSelectionChanged, this, [this] {
    int row = listView1_->currentRow();
    // The tooltip follows the selected date; with no valid row it is cleared.
    listView1_->setToolTip(row >= 0 && row < static_cast<int>(dates_.size())
                               ? Q(NewsDateTip(dates_[static_cast<size_t>(row)]))
                               : QString());
  });
  connect(listView2_, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRace(row); });
  // A single click ticks the race and a double click draws its page.
  connect(listView2_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DrawRace(row); });
  connect(listView2_, &QTableWidget::itemSelectionChanged, this, [this] {
    int row = listView2_->currentRow();
    listView2_->setToolTip(row >= 0 && row < static_cast<int>(races_.Rows().size())
                               ? Q(NewsRaceTip(races_.Rows()[static_cast<size_t>(row)]))
                               : QString());
  });
  connect(command1_[0], &QPushButton::clicked, this, [this] { SetAllTicks(false); });
  connect(command1_[1], &QPushButton::clicked, this, [this] { SetAllTicks(true); });
  connect(command2_, &QPushButton::clicked, this, [this] { PrintTicked(NewsPage::Newspaper); });
  connect(command3_, &QPushButton::clicked, this, [this] { PrintTicked(NewsPage::Pedigree); });
  connect(command4_, &QPushButton::clicked, this, [this] { PrintShown(); });
  connect(command5_, &QPushButton::clicked, this, [this] { PrinterSetupDialog(); });
  connect(command6_, &QPushButton::clicked, this, [this] { close(); });
  connect(commandPdf_[0], &QPushButton::clicked, this, [this] { SavePdfShown(); });
  connect(commandPdf_[1], &QPushButton::clicked, this, [this] { SavePdfTicked(); });
  // The setting changes at once, so the next page drawn or printed follows the box.
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { app_.settings.FukuHide = on; });

  Load();
}

void FrmNews::Load() {
  NewsWindowSettings s = NewsWindow_Load(app_.iniPath);
  // A saved size is never applied below the window's minimum size.
  resize(std::max(TwipsToPx(s.width), minimumWidth()), std::max(TwipsToPx(s.height), minimumHeight()));
  move(TwipsToPx(s.left), TwipsToPx(s.top));
  app_.settings.FukuHide = s.hideSilks;
  check1_->setChecked(s.hideSilks);
  check2_->setChecked(s.simple);
  // The page choice always starts on the newspaper.
  option1_[0]->setChecked(true);
  News_InitNewsGrid(grid_);
  gridView_->Refresh();
  title_ = kNewsNotes;
  label1_->setText(Q(title_));

  const DateTime now = app_.clock.Now();
  // The index is the month number, as in ListDatesFromControls. Setting the year text at the end
  // fires textChanged, which lists the dates again with the year filled in.
  combo1_->setCurrentIndex(now.date.month);
  ListDatesFromControls();
  text1_->setText(QString::number(now.date.year));
}

void FrmNews::ListDatesFromControls() {
  // With no month chosen the index is −1, which is taken as 0.
  News_ListDates(U(text1_->text()), TwoDigits(std::max(combo1_->currentIndex(), 0)));
}

void FrmNews::News_ListDates(const std::string& year, const std::string& month) {
  Busy busy(this);
  // A failed lookup returns no value and leaves both lists as they were.
  std::optional<std::vector<std::string>> dates = harbrook::News_ListDates(app_.settings, year, month, &pump_);
  if (!dates) return;
  // A new date list resets the sort order and clears the races of the previous date.
  dateSortOrder_ = 0;
  dates_ = *dates;
  listView1_->Show(DateList(dates_));
  WidenToContents(listView1_);
  races_.Clear();
  ShowRaces();
}

void FrmNews::News_ListRaces(const std::string& date) {
  Busy busy(this);
  ListModel races = NewsRaceList();
  // The races are read into a fresh model, so a failure keeps the races shown before.
  if (!harbrook::News_ListRaces(app_.settings, date, races, &pump_)) return;
  races_ = races;
  ShowRaces();
}

void FrmNews::ShowRaces() {
  listView2_->Show(races_);
  WidenToContents(listView2_);
  // A click anywhere on a row ticks it (ClickRace), the check box included: the box only shows.
  for (int r = 0; r < listView2_->rowCount(); ++r)
    if (QTableWidgetItem* item = listView2_->item(r, 0)) item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
}

void FrmNews::SelectDate(int row) {
  // Clicks outside the date rows are ignored.
  if (row < 0 || row >= static_cast<int>(dates_.size())) return;
  News_ListRaces(dates_[static_cast<size_t>(row)]);
}

void FrmNews::ClickRace(int row) {
  if (row < 0 || row >= static_cast<int>(races_.Rows().size())) return;
  ListRow& r = races_.Rows()[static_cast<size_t>(row)];
  // The tick is flipped in the model and mirrored in the view's check box, since the box itself
  // does not react.
  r.checked = !r.checked;
  if (QTableWidgetItem* item = listView2_->item(row, 0)) item->setCheckState(r.checked ? Qt::Checked : Qt::Unchecked);
}

void FrmNews::SetAllTicks(bool on) {
  // The model and the view are set alike, so TickedPages sees what the user sees.
  for (ListRow& r : races_.Rows()) r.checked = on;
  for (int r = 0; r < listView2_->rowCount(); ++r)
    if (QTableWidgetItem* item = listView2_->item(r, 0)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void FrmNews::StepYear(int delta) {
  int year = ParseInt(TrimBlanks(U(text1_->text())));
  // A blank or unreadable year parses as 0 and is reset to the current year; otherwise 2024 with
  // the up arrow becomes 2025.
  text1_->setText(QString::number(year == 0 ? app_.clock.Now().date.year : year + delta));
}

NewsPage FrmNews::ChosenPage() const { return option1_[1]->isChecked() ? NewsPage::Pedigree : NewsPage::Newspaper; }

void FrmNews::DrawRace(int row) {
  if (row < 0 || row >= static_cast<int>(races_.Rows().size())) return;
  Busy busy(this);
  // A row whose key does not parse draws nothing, but the view is still refreshed and scrolled.
  const std::optional<RaceKey> key = RaceKey::Parse(races_.Rows()[static_cast<size_t>(row)].cells[kNewsKey]);
  if (key) DrawNewsPage(app_.settings, ChosenPage(), *key, check2_->isChecked(), grid_, title_, &pump_);
  gridView_->Refresh();
  gridView_->ScrollToTopLeft();
  label1_->setText(Q(title_));
}

std::vector<PrintedPage> FrmNews::TickedPages(NewsPage page) {
  std::vector<PrintedPage> pages;
  // The simple form applies only to newspaper pages; pedigree pages ignore the box.
  const bool simple = page == NewsPage::Newspaper && check2_->isChecked();
  for (const ListRow& row : races_.Rows()) {
    const std::optional<RaceKey> key = RaceKey::Parse(row.cells[kNewsKey]);
    if (!row.checked || !key) continue;
    // A page that fails to draw is left out. Each drawn page is shown in the window and taken from
    // grid_ before the next draw replaces it.
    if (!DrawNewsPage(app_.settings, page, *key, simple, grid_, title_, &pump_)) continue;
    gridView_->Refresh();
    label1_->setText(Q(title_));
    pages.push_back(NewsPrintedPage(grid_, title_));
  }
  return pages;
}

void FrmNews::PrintShown() {
  Busy busy(this);
  gridView_->ScrollToTopLeft();
  // What is printed is the page currently in grid_ with its title.
  Report(PrintNewsPages(printer_, {NewsPrintedPage(grid_, title_)}));
}

void FrmNews::PrintTicked(NewsPage page) {
  Busy busy(this);
  std::vector<PrintedPage> pages = TickedPages(page);
  // With nothing ticked or drawn, nothing is printed and no message is shown.
  if (!pages.empty()) Report(PrintNewsPages(printer_, pages));
}

void FrmNews::SavePdfShown() {
  QString path = printDialogs_.ChoosePdfFile(this, QDir::home().filePath(QStringLiteral("Quillton.pdf")));
  if (path.isEmpty()) return;
  Busy busy(this);
  Report(WriteNewsPdf(path, {NewsPrintedPage(grid_, title_)}));
}

void FrmNews::SavePdfTicked() {
  // With no race ticked, no file is asked for.
  if (std::none_of(races_.Rows().begin(), races_.Rows().end(), [](const ListRow& r) { return r.checked; })) return;
  // The suggested file name takes the date from the first row of the race list.
  const std::string date = races_.Rows().front().cells[kNewsDate];
  QString path = printDialogs_.ChoosePdfFile(this, QDir::home().filePath(Q("Quillton" + date + ".pdf")));
  if (path.isEmpty()) return;
  Busy busy(this);
  std::vector<PrintedPage> pages = TickedPages(ChosenPage());
  // Ticked pages are drawn in the kind chosen by the radio buttons.
  if (!pages.empty()) Report(WriteNewsPdf(path, pages));
}

void FrmNews::PrinterSetupDialog() { printDialogs_.ChoosePrinter(this, printer_); }

void FrmNews::Report(const QString& error) {
  // An empty string means success; any other text is shown as a warning.
  if (!error.isEmpty()) dialogs_.Message(this, error, Icon::Warning);
}

void FrmNews::closeEvent(QCloseEvent* e) {
  NewsWindowSettings s;
  // The window state goes with the measures, so the save can tell a normal window from a minimised
  // or maximised one.
  const bool normal = !isMinimized() && !isMaximized() && !isFullScreen();
  s.top = PxToTwips(y());
  s.left = PxToTwips(x());
  s.width = PxToTwips(width());
  s.height = PxToTwips(height());
  s.simple = check2_->isChecked();
  s.hideSilks = check1_->isChecked();
  NewsWindow_Save(app_.iniPath, s, normal);
  e->accept();
}

}  // namespace harbrook::gui
