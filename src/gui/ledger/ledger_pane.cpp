/*
 * Builds the ledger tab: a date picker with settle, import and CSV buttons over a splitter that
 * holds the day's bets, the month's sums on two tabs, and a chart of the month's balance. Every
 * action opens the ledger file anew through OpenLedger and drops it on return, so no ledger stays
 * open between calls. Refresh settles first and then hands its open ledger to Show. A date change
 * calls Show alone, which only reads what is stored. Show rebuilds the three member grids that the
 * views point at, and redraws the chart from the same month of bets. shownOnce_ decides whether
 * the first Refresh moves to the ledger's last day.
 */
#include "ledger/ledger_pane.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "platform/atomic_file.h"
#include "widgets/grid_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {

namespace {

// The key is yyyyMMdd. Show matches each bet's Date() against the whole key, and Show and
// ExportCsv take its first six characters as the month.
std::string DayKey(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")).toStdString(); }

// One line with the counts of added and already known bets, then one line for each problem the
// import reported.
QString ReportText(const ImportReport& r) {
  QString text = QStringLiteral("取込 %1 件・登録済み %2 件").arg(r.added).arg(r.known);
  for (const std::string& p : r.problems) text += QStringLiteral("\n") + Q(p);
  return text;
}

}  // namespace

LedgerPane::LedgerPane(AppContext& app, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), app_(app), dialogs_(dialogs) {
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  dayEdit_ = new QDateEdit(this);
  dayEdit_->setCalendarPopup(true);
  dayEdit_->setDisplayFormat(QStringLiteral("yyyy/MM/dd (ddd)"));
  const Date today = app_.clock.Now().date;
  // The picker starts on today by app_.clock, and the first Refresh may move it to the ledger's
  // last day with bets.
  dayEdit_->setDate(QDate(today.year, today.month, today.day));
  settleButton_ = new QPushButton(QStringLiteral("精算"), this);
  importButton_ = new QPushButton(QStringLiteral("BETファイル取込"), this);
  exportButton_ = new QPushButton(QStringLiteral("CSV出力"), this);
  status_ = new QLabel(this);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(new QLabel(QStringLiteral("日付"), this));
  top->addWidget(dayEdit_);
  top->addWidget(settleButton_);
  top->addWidget(importButton_);
  top->addWidget(exportButton_);
  top->addWidget(status_, 1);
  v->addLayout(top);

  // The day's bets at the top; below them the month's sums (per day, per bet type) and its chart.
  auto* split = new QSplitter(Qt::Vertical, this);
  betView_ = new GridView(split);
  sumTabs_ = new QTabWidget(split);
  dayView_ = new GridView(sumTabs_);
  typeView_ = new GridView(sumTabs_);
  sumTabs_->addTab(dayView_, QStringLiteral("日別・月計"));
  sumTabs_->addTab(typeView_, QStringLiteral("式別"));
  chartView_ = new QChartView(new QChart, split);
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->chart()->legend()->hide();
  chartView_->setMinimumHeight(220);
  // Bets, sums and chart share the height 3:2:3.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setStretchFactor(2, 3);
  v->addWidget(split, 1);

  // Another day only shows what is stored; settling runs on 精算, when the tab shows and after downloads.
  connect(dayEdit_, &QDateEdit::dateChanged, this, [this] { Show(); });
  // 精算 goes through Refresh, so the button settles before it shows.
  connect(settleButton_, &QPushButton::clicked, this, [this] { Refresh(); });
  connect(importButton_, &QPushButton::clicked, this, [this] { Import(); });
  connect(exportButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });
  // A click on a day of the month's sums shows that day's bets.
  connect(dayView_, &GridView::CellClicked, this, [this](int row, int) {
    // The day sums keep the day as yyyy/MM/dd in column 0. A row whose first cell does not parse
    // as such a date leaves the picker alone. Setting the date emits dateChanged, which reruns
    // Show.
    const QDate day = QDate::fromString(Q(days_.Text(row, 0)), QStringLiteral("yyyy/MM/dd"));
    if (day.isValid()) dayEdit_->setDate(day);
  });
}

// On failure the error is shown in the status line and nullptr is returned, so each caller only
// has to return.
std::unique_ptr<Ledger> LedgerPane::OpenLedger() {
  std::string error;
  auto ledger = Ledger::Open(LedgerFile(app_), &error);
  if (!ledger) status_->setText(QStringLiteral("収支を開けません: ") + Q(error));
  return ledger;
}

// Import errors are reported in a dialog, but the pane still moves to the file's day and
// refreshes, so whatever was written does show.
void LedgerPane::AddBetFile(const std::filesystem::path& file, const std::vector<Date>& lineDays) {
  auto ledger = OpenLedger();
  if (!ledger) return;
  const ImportReport report = ledger->ImportFile(file, lineDays);
  if (!report.error.empty())
    dialogs_.Message(this, QStringLiteral("収支に記録できません: ") + Q(report.error), Icon::Error);
  else if (!report.problems.empty())
    dialogs_.Message(this, QStringLiteral("収支に記録できない買目があります\n") + ReportText(report), Icon::Error);
  // The day of the first bet: its race day, else the file's (its name begins with yymmdd).
  const std::string name = file.filename().string();
  // "20" + yymmdd from the file name. A name shorter than six characters gives an invalid date,
  // and the picker stays where it is.
  QDate day = QDate::fromString(QStringLiteral("20") + Q(name.substr(0, 6)), QStringLiteral("yyyyMMdd"));
  if (!lineDays.empty() && lineDays.front().Valid())
    day = QDate(lineDays.front().year, lineDays.front().month, lineDays.front().day);
  if (day.isValid()) {
    // Blocked so that dateChanged does not run a Show of its own. The Refresh below shows the day
    // after settling.
    QSignalBlocker block(dayEdit_);
    dayEdit_->setDate(day);
    shownOnce_ = true;  // the bets just written, not the last day of the ledger
  }
  Refresh();
}

void LedgerPane::Refresh() {
  auto ledger = OpenLedger();
  if (!ledger) return;
  // Settling comes before showing, so the grids and the chart carry the latest results and
  // payouts.
  const SettleReport settled = ledger->Settle(app_.settings);
  // The first time the tab shows, it opens on the last day with bets.
  if (!shownOnce_) {
    shownOnce_ = true;
    // An empty or unreadable LastDay gives an invalid date, and the picker keeps today.
    const QDate last = QDate::fromString(Q(ledger->LastDay()), QStringLiteral("yyyyMMdd"));
    if (last.isValid() && last != dayEdit_->date()) {
      QSignalBlocker block(dayEdit_);
      dayEdit_->setDate(last);
    }
  }
  Show(ledger.get());
  // Show has just set "N 件". The settle counts are appended, e.g. 3 settled and 1 corrected give
  // "N 件・精算 4 件（払戻の訂正 1 件）".
  QString text = status_->text();
  if (settled.settled + settled.corrected > 0)
    text += QStringLiteral("・精算 %1 件").arg(settled.settled + settled.corrected);
  if (settled.corrected > 0) text += QStringLiteral("（払戻の訂正 %1 件）").arg(settled.corrected);
  status_->setText(text);
}

void LedgerPane::Show(Ledger* open) {
  std::unique_ptr<Ledger> own;
  // own holds a ledger only when the caller gave none, and releases it when Show returns.
  if (!open) {
    own = OpenLedger();
    if (!own) return;
    open = own.get();
  }
  const std::string key = DayKey(dayEdit_->date());
  std::string from, to;
  PeriodDays(key.substr(0, 6), &from, &to);
  // The whole month is read once. The day's bets are filtered from it, and the month also feeds
  // both sums and the chart.
  const auto month = open->Bets(from, to);
  std::vector<LedgerBet> ofDay;
  std::copy_if(month.begin(), month.end(), std::back_inserter(ofDay),
               [&](const LedgerBet& b) { return b.Date() == key; });
  bets_ = LedgerBetGrid(ofDay);
  days_ = LedgerSumGrid(month, LedgerBy::Day);
  types_ = LedgerSumGrid(month, LedgerBy::Type);
  // The type sums take the day sums' first column width, so the two tabs line up.
  types_.Column(0).width = days_.Column(0).width;
  // The views hold the addresses of the member grids, so the grids are reassigned in place and
  // never replaced by new objects.
  betView_->SetGrid(&bets_);
  dayView_->SetGrid(&days_);
  typeView_->SetGrid(&types_);
  DrawChart(month);
  status_->setText(QStringLiteral("%1 件").arg(ofDay.size()));
}

void LedgerPane::DrawChart(const std::vector<LedgerBet>& month) {
  QChart* chart = chartView_->chart();
  // removeAllSeries deletes the old series. removeAxis only hands the axis back, so each axis is
  // deleted here.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  const QDate day = dayEdit_->date();
  chart->setTitle(QStringLiteral("%1年%2月の収支").arg(day.year()).arg(day.month()));
  // A step a day: the balance holds until the next day with bets, and the line ends at the last.
  auto* line = new QLineSeries;
  auto* dots = new QScatterSeries;
  dots->setMarkerSize(8);
  // The line starts at (1, 0). Each day with bets adds its old and new balance at that day, so the
  // balance holds flat in between. With -500 on day 3 and 1200 on day 10 the points are (1,0),
  // (3,0), (3,-500), (10,-500), (10,1200). The dots sit only at the day ends.
  line->append(1, 0);
  double lo = 0, hi = 0, balance = 0;
  for (const DayBalance& b : BalanceByDay(month)) {
    line->append(b.day.day, balance);
    balance = static_cast<double>(b.balance);
    line->append(b.day.day, balance);
    dots->append(b.day.day, balance);
    lo = std::min(lo, balance);
    hi = std::max(hi, balance);
  }
  chart->addSeries(line);
  chart->addSeries(dots);
  auto* x = new QValueAxis;
  // Ticks every 7 days from day 1: 1, 8, 15, 22, 29.
  x->setRange(1, day.daysInMonth());
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(1);
  x->setTickInterval(7);
  x->setLabelFormat(QStringLiteral("%d"));
  x->setTitleText(QStringLiteral("日"));
  auto* y = new QValueAxis;
  // The margin is at least 1000 yen or a tenth of the span, and lo and hi always include 0. With
  // lo -500 and hi 1200 the margin is 1000 and the range is -1500 to 2200 before rounding.
  const double margin = std::max(1000.0, (hi - lo) * 0.1);
  y->setRange(lo - margin, hi + margin);
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%.0f"));
  y->setTitleText(QStringLiteral("収支（円）"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // Series can attach to axes only after both the series and the axes belong to the chart.
  for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(dots)}) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

void LedgerPane::Import() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("BETファイル取込"), Q(app_.settings.BetDir()),
                                                    QStringLiteral("BETファイル (*.bet)"));
  if (file.isEmpty()) return;
  auto ledger = OpenLedger();
  if (!ledger) return;
  // No race days are given here, unlike AddBetFile.
  const ImportReport report = ledger->ImportFile(file.toStdString());
  if (!report.error.empty())
    dialogs_.Message(this, Q(report.error), Icon::Error);
  else
    dialogs_.Message(this, ReportText(report), report.problems.empty() ? Icon::None : Icon::Error);
  // Refresh settles the bets just imported.
  Refresh();
}

void LedgerPane::ExportCsv() {
  const QDate day = dayEdit_->date();
  const QString suggested =
      Q((app_.home / ("収支" + day.toString(QStringLiteral("yyyyMM")).toStdString() + ".csv")).string());
  const QString file =
      QFileDialog::getSaveFileName(this, QStringLiteral("CSV出力"), suggested, QStringLiteral("CSV (*.csv)"));
  if (file.isEmpty()) return;
  auto ledger = OpenLedger();
  if (!ledger) return;
  const std::string month = DayKey(day).substr(0, 6);
  std::string error;
  // The range runs from day 01 to day 31 of the shown month's key, whatever the month's length. On
  // success the status line shows the path.
  if (!WriteFileAtomic(file.toStdString(), LedgerCsv(ledger->Bets(month + "01", month + "31")), &error))
    dialogs_.Message(this, Q(error), Icon::Error);
  else
    status_->setText(QStringLiteral("CSV出力: ") + file);
}

}  // namespace harbrook::gui
