#pragma once
// The odds viewer window: a meeting day and a race chosen from the store, studied in two tabbed
// panes (eleven tabs on the left, seventeen on the right), with the option frames, the buttons, the
// matrix-view menus and a seven-panel status bar. The race and every table are core's
// (OddsViewer); the window shows them and forwards the user's actions. A grid is built when its tab
// comes to the front. The window owns a JV-Link control of its own for its "ダウンロード".
//
// Where the other parts of the program hook in:
//   Viewer()                        the race and its grids (the bet list reads the picks there)
//   CollectPicks                    "買目追加" pressed: collect the picks into the bet list
//   DaySelected(date)               a meeting day was chosen (the day's jockeys and trainers)
//   ShowJockey(code), ShowTrainer(code)   a double click on the race card's "騎手" / "調教師"
//                                   column, with the code of that row's own horse; the window has
//                                   switched to the right tab of that person already
//   FavouriteAdd(name), FavouriteSearch(name), FavouriteDelete()   the favourites menu
//   ShowFavouritesMenu(name, fromList, pos)   the favourites list's own right click
//   LeftTab(i), RightTab(i)         the tab pages (left_tab, right_tab)
//   People()                        the favourites, the day's jockeys and trainers (left tabs) and
//                                   one person's day (right tabs), wired to the window
//   OpenOwners, ShowMainMenu        "馬主別勝負服" and the menu "メインメニュー"
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "codes/race_key.h"
#include "config/app_context.h"
#include "jvlink/download_form.h"
#include "newspaper/news_window.h"
#include "oddsviewer/odds_viewer.h"
#include "printing/print_page.h"
#include "tables/list_model.h"
#include "widgets/dialogs.h"
#include "widgets/qt_pump.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;

namespace harbrook::gui {

class PrintPreviewWindow;
class GridView;
class ListView;
class NewsPanel;
class OddsChartPanel;
class StaffPages;
class TabPane;

class OddsViewerWindow : public QMainWindow, public DownloadForm {
  Q_OBJECT
 public:
  OddsViewerWindow(AppContext& app, JVLink& jvlink, Dialogs& dialogs, PrintDialogs& printDialogs,
                   QWidget* parent = nullptr);
  ~OddsViewerWindow() override;

  // Shows the window, creating and loading it on first use.
  static OddsViewerWindow* Open(std::unique_ptr<OddsViewerWindow>& window, AppContext& app, JVLink& jvlink,
                                Dialogs& dialogs, PrintDialogs& printDialogs);

  // Settings, place and size, this month's meeting days, JVInit of the window's control.
  void Load();

  OddsViewer& Viewer() { return viewer_; }
  // The selected race (none before the first) and the races of the selected day.
  const std::optional<RaceKey>& SelectedRace() const { return selectedRace_; }
  const ListModel& Races() const { return races_; }
  const std::vector<std::string>& MeetingDays() const { return days_; }
  // The horse name the favourites menu was opened for.
  const std::string& FavouriteName() const { return favouriteName_; }

  // ---- the user's actions ----
  void ListMeetings(const std::string& year, const std::string& month);
  void SelectDay(int row);              // a click on a meeting day
  void SelectRace(int row);             // a click on a race of the day
  void SelectRaceByNumber();            // a click on a race number (with a venue chosen)
  void StepYear(int delta);             // the year's ▲▼
  void PrintPreview();                  // "印刷プレビュ"
  void ShowPopularity(OrderKind kind);  // "馬複人気" (Unordered), "馬単人気" (Ordered)
  void Download();                      // "ダウンロード"
  void ClearMarks();                    // "◎○△クリア"
  void AddBets();                       // "買目追加"
  void ChooseView(int type, int view);  // the matrix-view menus
  void ShowFavouritesMenu(const std::string& name, bool fromList, const QPoint& globalPos);
  // Files of these races (race keys) were renewed by another window's download: the shown race is
  // read again when it is one of them, its marks kept.
  void RacesChanged(const std::vector<std::string>& raceKeys);
  // Asked before "ダウンロード" runs: true when another window's automatic download is running and
  // takes the download to run as soon as it has stopped (the main window's autopilot).
  using DownloadGate = std::function<bool(const std::function<void()>& download)>;
  void SetDownloadGate(DownloadGate gate) { downloadGate_ = std::move(gate); }

  // ---- controls ----
  QLineEdit* YearEdit() const { return yearEdit_; }
  QToolButton* YearUpButton() const { return yearUp_; }
  QToolButton* YearDownButton() const { return yearDown_; }
  QComboBox* MonthBox() const { return monthBox_; }
  QPushButton* AllMonthsButton() const { return allMonthsButton_; }
  QPushButton* YearListButton() const { return yearListButton_; }
  QPushButton* OwnersButton() const { return ownersButton_; }
  QGroupBox* MultiModeBox() const { return multiModeBox_; }
  QRadioButton* MultiModeButton(int mode) const { return multiModeButtons_[static_cast<size_t>(mode)]; }
  QRadioButton* OddsTimeButton(int i) const { return oddsTimeButtons_[static_cast<size_t>(i)]; }
  QComboBox* OddsHourBox() const { return oddsHourBox_; }
  QComboBox* OddsMinuteBox() const { return oddsMinuteBox_; }
  QComboBox* MinutesBeforeBox() const { return minutesBeforeBox_; }
  QComboBox* AxisTrio() const { return axisTrio_; }
  QComboBox* AxisTrifecta() const { return axisTrifecta_; }
  // The buttons under the frames.
  QPushButton* PrintPreviewButton() const { return printPreviewButton_; }    // "印刷プレビュ"
  QPushButton* QuinellaOrderButton() const { return quinellaOrderButton_; }  // "馬複人気"
  QPushButton* ExactaOrderButton() const { return exactaOrderButton_; }      // "馬単人気"
  QPushButton* DownloadButton() const { return downloadButton_; }            // "ダウンロード"
  QPushButton* ClearMarksButton() const { return clearMarksButton_; }        // "◎○△クリア"
  QPushButton* AddBetsButton() const { return addBetsButton_; }              // "買目追加"
  ListView* MeetingDayList() const { return meetingDays_; }
  ListView* RaceList() const { return raceList_; }
  QListWidget* VenueList() const { return venues_; }
  QListWidget* RaceNumberList() const { return raceNumbers_; }
  QLabel* HelpLabel() const { return helpLabel_; }
  QLabel* MessageLabel(int line) const { return messageLabels_[static_cast<size_t>(line)]; }
  QLabel* StatusPanelLabel(int panel) const { return statusLabels_[static_cast<size_t>(panel - 1)]; }  // 1 to 7
  TabPane* LeftTabs() const { return leftTabs_; }
  TabPane* RightTabs() const { return rightTabs_; }
  QWidget* LeftTab(int i) const;
  QWidget* RightTab(int i) const;
  GridView* View(ViewerGrid grid) const { return views_.at(grid); }
  StaffPages* People() const { return people_; }
  OddsChartPanel* Movement() const { return movement_; }       // the "オッズ推移" tab
  QCheckBox* TimeSeriesBox() const { return timeSeriesBox_; }  // the download's "時系列オッズ"
  NewsPanel* News(NewsPage page) const { return page == NewsPage::Newspaper ? newspaper_ : pedigree_; }
  // A matrix-view menu item: matrix type 0 bracket quinella, 1 to 5 quinella ... trifecta.
  QAction* ViewItem(int type, int view) const;
  QMenu* FavouritesMenu() const { return favouritesMenu_; }
  QAction* FavouritesItem(int i) const { return favouritesItems_[static_cast<size_t>(i)]; }  // favourites_item
  QAction* MainMenuAction() const { return mainMenuAction_; }
  QAction* CloseAction() const { return closeAction_; }
  // The print preview, once "印刷プレビュ" has made it.
  PrintPreviewWindow* Preview() const { return preview_; }

  // ---- the download form ----
  JVLink& JVLink1() override { return jvlink_; }
  void SetLabelJV(int index, const std::string& text) override;
  std::string LabelJV(int index) const override;
  void SetStatusPanel(int panel, const std::string& text) override;
  std::string StatusPanel(int panel) const override;
  void ShowError(const std::string& text) override;
  EventPump& Pump() override { return pump_; }

 signals:
  void CollectPicks();
  void DaySelected(const std::string& date);
  void ShowJockey(const std::string& code);
  void ShowTrainer(const std::string& code);
  void FavouriteAdd(const std::string& name);
  void FavouriteSearch(const std::string& name);
  void FavouriteDelete();
  void OpenOwners();
  void ShowMainMenu();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BuildMenus();
  QWidget* BuildOptions();
  QGroupBox* BuildMultiModeBox(QWidget* parent);
  QGroupBox* BuildOddsTimeFrame(QWidget* parent);
  QGroupBox* BuildAxisFrame(QWidget* parent);
  QGroupBox* BuildRaceChoiceFrame(QWidget* parent);
  QHBoxLayout* BuildButtonRow(QWidget* parent);
  QHBoxLayout* BuildMessageRow(QWidget* parent);
  QWidget* BuildTabMeetings();
  GridView* AddGrid(ViewerGrid grid, QWidget* parent);
  void BuildLeftPane();
  void BuildRightPane();
  void BuildStatusBar();
  void BuildPeoplePages();
  void ConnectGrid(ViewerGrid grid);

  // Grid mouse actions.
  void HeaderClick(ViewerGrid grid, int col);
  void CellClick(ViewerGrid grid, int row, int col);
  void CellDoubleClick(ViewerGrid grid, int row, int col);
  void CellRightClick(ViewerGrid grid, int row, const QPoint& globalPos);

  void LoadRace(const RaceKey& key);
  // No race: another day or year was chosen.
  void ForgetRace();
  // The width a pane needs to show a grid's columns whole; the window's size at first use.
  int PaneWidth(ViewerGrid grid);
  QSize FirstUseSize();
  // Everything the race shows after a load: the grids of the tabs in front (the others empty until
  // their tab comes to the front), caption, status panels, axis lists.
  void ShowRace();
  // The grids of a tab that came to the front, built when they are not yet.
  void ShowTabGrids(const std::vector<ViewerGrid>& grids);
  // The views of grids an action has rebuilt.
  void Refresh(std::initializer_list<ViewerGrid> grids);
  void ShowAxisLists();
  void ListMeetingsFromControls();
  void SetOddsTime();
  // The odds movement of the selected race, at the chosen odds time, in the "オッズ推移" tab.
  void ShowMovement();
  void PreviewMovement();

  AppContext& app_;
  JVLink& jvlink_;
  Dialogs& dialogs_;
  PrintDialogs& printDialogs_;
  QtPump pump_;
  OddsViewer viewer_;
  std::vector<std::string> days_;
  ListModel races_;
  std::optional<RaceKey> selectedRace_;
  std::string favouriteName_;
  bool loading_ = false;  // the controls are being set up: their changes are not the user's
  bool downloading_ = false;
  bool shown_ = false;
  DownloadGate downloadGate_;

  QLineEdit* yearEdit_ = nullptr;
  QToolButton* yearUp_ = nullptr;
  QToolButton* yearDown_ = nullptr;
  QComboBox* monthBox_ = nullptr;
  QPushButton* allMonthsButton_ = nullptr;
  QPushButton* yearListButton_ = nullptr;
  QPushButton* ownersButton_ = nullptr;
  QGroupBox* multiModeBox_ = nullptr;
  std::array<QRadioButton*, 4> multiModeButtons_{};
  std::array<QRadioButton*, 3> oddsTimeButtons_{};
  QComboBox* oddsHourBox_ = nullptr;
  QComboBox* oddsMinuteBox_ = nullptr;
  QComboBox* minutesBeforeBox_ = nullptr;
  QComboBox* axisTrio_ = nullptr;
  QComboBox* axisTrifecta_ = nullptr;
  QPushButton* printPreviewButton_ = nullptr;
  QPushButton* quinellaOrderButton_ = nullptr;
  QPushButton* exactaOrderButton_ = nullptr;
  QPushButton* downloadButton_ = nullptr;
  QPushButton* clearMarksButton_ = nullptr;
  QPushButton* addBetsButton_ = nullptr;
  ListView* meetingDays_ = nullptr;
  ListView* raceList_ = nullptr;
  QListWidget* venues_ = nullptr;
  QListWidget* raceNumbers_ = nullptr;
  QLabel* helpLabel_ = nullptr;
  std::array<QLabel*, 2> messageLabels_{};
  std::array<std::string, 2> messageText_;
  std::array<QLabel*, 7> statusLabels_{};
  std::array<std::string, 7> statusText_;
  QSplitter* split_ = nullptr;
  TabPane* leftTabs_ = nullptr;
  TabPane* rightTabs_ = nullptr;
  std::map<ViewerGrid, GridView*> views_;
  // Views whose grid has not been shown since the race was loaded: built when their tab comes to
  // the front.
  std::set<ViewerGrid> notShown_;
  // The "オッズ推移" tab and the download's "時系列オッズ" choice; the chart follows the race when
  // its tab is in front (movementStale_ until then).
  OddsChartPanel* movement_ = nullptr;
  QCheckBox* timeSeriesBox_ = nullptr;
  bool movementStale_ = true;
  QPointer<GridView> lastView_;  // the grid the user last clicked, for the print preview
  NewsPanel* newspaper_ = nullptr;
  NewsPanel* pedigree_ = nullptr;
  StaffPages* people_ = nullptr;
  std::array<std::vector<QAction*>, 6> viewItems_;
  QMenu* favouritesMenu_ = nullptr;
  std::array<QAction*, 4> favouritesItems_{};
  QAction* mainMenuAction_ = nullptr;
  QAction* closeAction_ = nullptr;
  PrintPreviewWindow* preview_ = nullptr;
};

}  // namespace harbrook::gui
