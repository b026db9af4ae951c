#pragma once
// The main window's "収支" tab: the bets of a day with their results, payouts and running balance,
// the month's sums per day and per bet type, and the month's balance as a chart. The tables come
// from core (ledger/ledger.h); a click on a day of the sums shows that day. The tab settles the
// ledger against the store whenever it shows anew.
#include <QWidget>
#include <filesystem>

#include "config/app_context.h"
#include "ledger/ledger.h"
#include "tables/grid.h"
#include "widgets/dialogs.h"

class QChart;
class QChartView;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace harbrook::gui {

class GridView;

class LedgerPane : public QWidget {
  Q_OBJECT
 public:
  LedgerPane(AppContext& app, Dialogs& dialogs, QWidget* parent = nullptr);

  // A bet file "BET出力" has just written: its bets go into the ledger (on the race days of
  // lineDays, see BetRowDays), and the day of its first bet is shown.
  void AddBetFile(const std::filesystem::path& file, const std::vector<Date>& lineDays);
  // Settles the ledger against the store and shows the chosen day and its month anew.
  void Refresh();

  QDateEdit* DayEdit() const { return dayEdit_; }
  GridView* BetView() const { return betView_; }
  // The month's sums per day (with the month's total) and per bet type, on two tabs.
  QTabWidget* SumTabs() const { return sumTabs_; }
  GridView* DayView() const { return dayView_; }
  GridView* TypeView() const { return typeView_; }
  QChartView* ChartView() const { return chartView_; }
  QLabel* StatusText() const { return status_; }
  QPushButton* ImportButton() const { return importButton_; }
  QPushButton* ExportButton() const { return exportButton_; }

 private:
  // The ledger, or nullptr after saying why in the status line.
  std::unique_ptr<Ledger> OpenLedger();
  void Import();
  void ExportCsv();
  // Shows the chosen day and its month as stored, without settling (through open when given).
  void Show(Ledger* open = nullptr);
  void DrawChart(const std::vector<LedgerBet>& month);

  AppContext& app_;
  Dialogs& dialogs_;
  QDateEdit* dayEdit_ = nullptr;
  QPushButton* settleButton_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QLabel* status_ = nullptr;
  GridView* betView_ = nullptr;
  QTabWidget* sumTabs_ = nullptr;
  GridView* dayView_ = nullptr;
  GridView* typeView_ = nullptr;
  QChartView* chartView_ = nullptr;
  Grid bets_, days_, types_;
  bool shownOnce_ = false;
};

}  // namespace harbrook::gui
