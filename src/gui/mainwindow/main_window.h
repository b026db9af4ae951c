#pragma once
// The main window: top-row buttons, the tabbed lists and download buttons, the status bar.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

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

namespace harbrook {
class OddsViewer;
}

namespace harbrook::gui {

class ListView;
class NewspaperWindow;

class MainWindow : public QMainWindow, public MainForm {
  Q_OBJECT
 public:
  MainWindow(AppContext& app, JVLink& jvlink, Dialogs& dialogs, QWidget* parent = nullptr);

  // Position from the settings file, then JVInit; a failure is reported and start-up goes on.
  void Form_Load();
  // Saves the position (normal state only). Runs whenever the window closes.
  void Main_Exit();

  // Controls, by their designer names.
  QPushButton* Command1(int i) const { return command1_[static_cast<size_t>(i)]; }
  QPushButton* CommandFuku() const { return commandFuku_; }
  QPushButton* CommandDL(int i) const { return commandDL_[static_cast<size_t>(i)]; }
  QPushButton* CommandKS(int i) const { return commandKS_[static_cast<size_t>(i)]; }
  QPushButton* CommandJV(int i) const { return commandJV_[static_cast<size_t>(i)]; }
  QPushButton* Command2() const { return command2_; }
  QPushButton* Command3(int i) const { return command3_[static_cast<size_t>(i)]; }
  QLabel* LabelJVWidget(int i) const { return labelJV_[static_cast<size_t>(i)]; }
  QLabel* LabelKS() const { return labelKS_; }
  QLabel* StatusPanelWidget(int panel) const { return panels_[static_cast<size_t>(panel - 1)]; }  // 1-based
  QTabWidget* SSTab1() const { return tab_; }
  ListView* ListView1() const { return listView1_; }
  ListView* ListView2() const { return listView2_; }
  ListView* ListViewJV(int i) const { return listViewJV_[static_cast<size_t>(i)]; }
  QCheckBox* CheckDL() const { return checkDL_; }

  ListModel& BetList() { return betList_; }
  // "買目追加" of the odds viewer: every pick of its grids becomes a row of the bet list (the list
  // shown again; "最高２，７００件です。" for each pick over the limit); gives the rows added. The
  // viewer then shows its grids again: the picks are white.
  int AddBetPicks(OddsViewer& viewer);
  // "BET出力": the bet file of the list for the meeting date.
  void Command2_Click();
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
  void SetLabelKS(const std::string& text) override;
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

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Command1_Click(int index);
  void Command3_Click(int index);
  // "Quillton仔馬": the newspaper window, created on first use and again after it was closed.
  void ShowNews();
  // Runs one download button with the download buttons disabled.
  void RunCommand(const std::function<void()>& command);
  void ApplyResizeRules();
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

  std::array<QPushButton*, 5> command1_{};
  QPushButton* commandFuku_ = nullptr;
  std::array<QPushButton*, 6> commandDL_{};
  std::array<QPushButton*, 3> commandKS_{};
  std::array<QPushButton*, 2> commandJV_{};
  std::array<QPushButton*, 2> command3_{};
  QPushButton* command2_ = nullptr;
  QPushButton* commandPED_ = nullptr;
  std::array<QLabel*, 2> labelJV_{};
  QLabel* labelKS_ = nullptr;
  std::array<QLabel*, 7> panels_{};
  QTabWidget* tab_ = nullptr;
  QGroupBox* frameDL_ = nullptr;
  QCheckBox* checkDL_ = nullptr;
  ListView* listView1_ = nullptr;
  ListView* listView2_ = nullptr;
  std::array<ListView*, 5> listViewJV_{};

  SystemPrintDialogs printDialogs_;
  QPointer<NewspaperWindow> news_;
  ListModel betList_;
  MainState state_;
  std::array<std::string, 2> labelJVText_;
  std::array<std::string, 7> panelText_;
};

}  // namespace harbrook::gui
