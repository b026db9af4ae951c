#pragma once
// The main window: top-row buttons, the tabbed lists and download buttons, the status bar.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "autopilot/autopilot_runner.h"
#include "config/app_context.h"
#include "mainwindow/main_commands.h"
#include "printing/print_page.h"
#include "tables/list_model.h"
#include "widgets/dialogs.h"
#include "widgets/qt_pump.h"

class QLabel;
class QPushButton;
class QCheckBox;
class QTabWidget;
class QGroupBox;
class QTimer;

namespace harbrook {
class OddsViewer;
}

namespace harbrook::gui {

class LedgerPane;
class ListView;
class NewspaperWindow;

class MainWindow : public QMainWindow, public MainForm {
  Q_OBJECT
 public:
  MainWindow(AppContext& app, JVLink& jvlink, Dialogs& dialogs, QWidget* parent = nullptr);

  // Position from the settings file, then JVInit; a failure is reported and start-up goes on.
  void Load();
  // Saves the position (normal state only). Runs whenever the window closes.
  void SavePlace();

  // Controls, by their role. The top row: settings, newspaper, start board, odds viewer, close.
  QPushButton* TopButton(int i) const { return topButtons_[static_cast<size_t>(i)]; }
  QPushButton* OwnersButton() const { return ownersButton_; }
  // "データベース": the analysis database window (nullptr in a build without the database).
  QPushButton* DatabaseButton() const { return databaseButton_; }
  QPushButton* DownloadButton(int i) const { return downloadButtons_[static_cast<size_t>(i)]; }
  QPushButton* MeetingButton(int i) const { return meetingButtons_[static_cast<size_t>(i)]; }
  QPushButton* NoticeButton(int i) const { return noticeButtons_[static_cast<size_t>(i)]; }
  QPushButton* BetFileButton() const { return betFileButton_; }
  // 0 removes every bet, 1 the ticked ones.
  QPushButton* RemoveBetsButton(int i) const { return removeBetsButtons_[static_cast<size_t>(i)]; }
  // The download tab's two progress texts.
  QLabel* ProgressLabel(int i) const { return progressLabels_[static_cast<size_t>(i)]; }
  QLabel* MeetingNote() const { return meetingNote_; }
  QLabel* StatusPanelWidget(int panel) const { return panels_[static_cast<size_t>(panel - 1)]; }  // 1-based
  QTabWidget* Tabs() const { return tab_; }
  // The "収支" tab (nullptr in a build without the database).
  LedgerPane* LedgerTab() const { return ledger_; }
  ListView* BetListView() const { return betListView_; }
  ListView* RaceListView() const { return raceListView_; }
  ListView* NoticeListView(int i) const { return noticeListViews_[static_cast<size_t>(i)]; }
  QCheckBox* LatestOddsOnlyBox() const { return latestOddsOnlyBox_; }
  // "自動取得": the race-day autopilot, its status line (the next download and when, or the last
  // step's result) and its timer, set to the next step's due time.
  QCheckBox* AutopilotBox() const { return autopilotBox_; }
  QLabel* AutopilotStatus() const { return autopilotStatus_; }
  QTimer* AutopilotTimer() const { return autopilotTimer_; }
  AutopilotRunner* Autopilot() { return autopilot_.get(); }
  // Switches the autopilot on or off and keeps the choice in the settings file.
  void SetAutopilot(bool on);
  // Start-up: the autopilot on when the settings file says so.
  void StartAutopilotIfSet();
  // The timer's tick: the due step, then the timer set for the next one.
  void RunAutopilotStep();
  // Another window's download asked for while an automatic step runs: the step stops at its next
  // record and the download runs after it, as a button of this window would. False (nothing
  // taken) when no step runs.
  bool RunAfterAutopilotStep(const std::function<void()>& download);

  ListModel& BetList() { return betList_; }
  // "買目追加" of the odds viewer: every pick of its grids becomes a row of the bet list (the list
  // shown again; "最高２，７００件です。" for each pick over the limit); gives the rows added. The
  // viewer then shows its grids again: the picks are white.
  int AddBetPicks(OddsViewer& viewer);
  // "BET出力": the bet file of the list for the meeting date.
  void WriteBetFile();
  MainState& State() { return state_; }
  void ShowLists();

  // Start-up steps of the window: the week's races before it shows, the notices after.
  void LoadMeeting();
  void LoadNotices();

  AppContext& App() { return app_; }
  Dialogs& Messages() { return dialogs_; }

  // The download form.
  JVLink& JVLink1() override { return jvlink_; }
  void SetLabelJV(int index, const std::string& text) override;
  std::string LabelJV(int index) const override;
  void SetStatusPanel(int panel, const std::string& text) override;
  std::string StatusPanel(int panel) const override;
  void ShowError(const std::string& text) override;
  EventPump& Pump() override { return pump_; }
  void SetMeetingNote(const std::string& text) override;
  void ListsChanged() override { ShowLists(); }
  void ScrollRaceList(int row) override;

 signals:
  // Emitted by the top-row buttons: the program connects each to the window it opens.
  void OpenSettings();
  void OpenStartBoard();
  void OpenOddsViewer();
  // The window has closed and saved its position; the program ends now.
  void Closed();
  void OpenOwners();
  // An automatic download has ended: the meeting table was renewed, or the files of these races
  // (race keys) changed. The open windows refresh what they show.
  void AutopilotStepDone(bool meetingChanged, const std::vector<std::string>& races);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void RunTopButton(int index);
  void RemoveBets(int index);
  // "Quillton仔馬": the newspaper window, created on first use and again after it was closed.
  void ShowNews();
  // "データベース": the analysis database window, created on first use.
  void ShowDatabase();
  // Runs one download button with the download buttons disabled.
  void RunCommand(const std::function<void()>& command);
  void ApplyResizeRules();
  void ScheduleAutopilot();
  // Payouts may have come: the "収支" tab settles and shows anew once it has been shown.
  void RefreshLedger();
  QWidget* BuildTabBet();
  QWidget* BuildTabRaces();
  QWidget* BuildTabNotice(int list);
  QWidget* BuildTabDownload();

  AppContext& app_;
  JVLink& jvlink_;
  Dialogs& dialogs_;
  QtPump pump_;
  bool exited_ = false;
  bool adjusting_ = false;

  std::array<QPushButton*, 5> topButtons_{};
  QPushButton* ownersButton_ = nullptr;
  QPushButton* databaseButton_ = nullptr;
  std::array<QPushButton*, 6> downloadButtons_{};
  std::array<QPushButton*, 3> meetingButtons_{};
  std::array<QPushButton*, 2> noticeButtons_{};
  std::array<QPushButton*, 2> removeBetsButtons_{};
  QPushButton* betFileButton_ = nullptr;
  QPushButton* newspaperButton_ = nullptr;
  std::array<QLabel*, 2> progressLabels_{};
  QLabel* meetingNote_ = nullptr;
  std::array<QLabel*, 7> panels_{};
  QTabWidget* tab_ = nullptr;
  QGroupBox* latestOddsFrame_ = nullptr;
  QCheckBox* latestOddsOnlyBox_ = nullptr;
  QCheckBox* autopilotBox_ = nullptr;
  QLabel* autopilotStatus_ = nullptr;
  QTimer* autopilotTimer_ = nullptr;
  std::unique_ptr<AutopilotRunner> autopilot_;
  std::string lastStepText_;
  bool commandRunning_ = false;
  LedgerPane* ledger_ = nullptr;
  bool ledgerShown_ = false;
  ListView* betListView_ = nullptr;
  ListView* raceListView_ = nullptr;
  std::array<ListView*, 5> noticeListViews_{};

  SystemPrintDialogs printDialogs_;
  QPointer<NewspaperWindow> news_;
  QPointer<QWidget> database_;
  ListModel betList_;
  MainState state_;
  std::array<std::string, 2> progressTexts_;
  std::array<std::string, 7> panelText_;
};

}  // namespace harbrook::gui
