#pragma once
// The odds viewer frmODDS: a meeting day and a race chosen from the store, studied in two tabbed
// panes (SSTab1 with eleven tabs, SSTab2 with seventeen), with the option frames, the six command
// buttons, the matrix-view menus and a seven-panel status bar. The race and every table are core's
// (OddsViewer); the window shows them and forwards the user's actions. It owns a JV-Link control of
// its own for its "ダウンロード".
//
// Where the other parts of the program hook in:
//   Viewer()                        the race and its grids (the bet list reads the picks there)
//   CollectPicks                    "買目追加" pressed: collect the picks into the bet list
//   DaySelected(date)               a meeting day was chosen (the day's jockeys and trainers)
//   ShowJockey(code), ShowTrainer(code)   a double click on the race card's "騎手" / "調教師"
//                                   column, with the code of that row's own horse; the window has
//                                   switched to right tab 11 / 12 already
//   FavouriteAdd(name), FavouriteSearch(name), FavouriteDelete()   the favourites menu MENU_C
//   ShowFavouritesMenu(name, fromList, pos)   the favourites list's own right click
//   LeftTab(i), RightTab(i)         the tab pages
//   People()                        the favourites (left 6), the day's jockeys and trainers (left 7,
//                                   8) and one person's day (right 11, 12), wired to the window
//   OpenOwners, ShowMainMenu        "馬主別勝負服" and the menu "メインメニュー"
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/app_context.h"
#include "jvlink/download_form.h"
#include "newspaper/news_window.h"
#include "oddsviewer/odds_viewer.h"
#include "printing/print_page.h"
#include "tables/list_model.h"
#include "widgets/dialogs.h"
#include "widgets/qt_pump.h"

class QAction;
class QComboBox;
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
class StaffPages;
class TabPane;

class FrmODDS : public QMainWindow, public DownloadForm {
  Q_OBJECT
 public:
  FrmODDS(AppContext& app, JVLink& jvlink, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent = nullptr);
  ~FrmODDS() override;

  // Shows the window, creating and loading it on first use.
  static FrmODDS* Open(std::unique_ptr<FrmODDS>& window, AppContext& app, JVLink& jvlink, Dialogs& dialogs,
                       PrintDialogs& printDialogs);

  // Load: settings, place and size, this month's meeting days, JVInit of the window's control.
  void Form_Load();

  OddsViewer& Viewer() { return viewer_; }
  // The selected race (SelKey, YYYYMMDDJJRR) and the races of the selected day (ListView2).
  const std::string& SelKey() const { return selKey_; }
  const ListModel& Races() const { return races_; }
  const std::vector<std::string>& MeetingDays() const { return days_; }
  const std::string& ChumokuName() const { return chumokuName_; }

  // ---- the user's actions ----
  void ListMeetings(const std::string& year, const std::string& month);
  void SelectDay(int row);              // a click on ListView1
  void SelectRace(int row);             // a click on ListView2
  void SelectRaceByNumber();            // a click on List2 (with a venue chosen in List1)
  void StepYear(int delta);             // UpDown1
  void Command1_Click(int i);           // "印刷プレビュ" ... "買目追加"
  void ChooseView(int type, int view);  // the matrix-view menus
  void ShowFavouritesMenu(const std::string& name, bool fromList, const QPoint& globalPos);

  // ---- controls, by their designer names ----
  QLineEdit* Text1() const { return text1_; }
  QToolButton* UpDown1(int i) const { return upDown_[static_cast<size_t>(i)]; }  // 0 up, 1 down
  QComboBox* Combo(int i) const { return combo_[static_cast<size_t>(i - 1)]; }   // Combo1 to Combo6
  QRadioButton* Option1(int i) const { return option1_[static_cast<size_t>(i)]; }
  QRadioButton* Option2(int i) const { return option2_[static_cast<size_t>(i)]; }
  QPushButton* Command1(int i) const { return command1_[static_cast<size_t>(i)]; }
  QPushButton* Command2() const { return command2_; }
  QPushButton* Command3() const { return command3_; }
  QPushButton* Command4() const { return command4_; }
  ListView* ListView1() const { return listView1_; }
  ListView* ListView2() const { return listView2_; }
  QListWidget* List1() const { return list1_; }
  QListWidget* List2() const { return list2_; }
  QLabel* Label1() const { return label1_; }
  QLabel* LabelJVWidget(int i) const { return labelJV_[static_cast<size_t>(i)]; }
  QLabel* StatusPanelWidget(int panel) const { return panels_[static_cast<size_t>(panel - 1)]; }  // 1 to 7
  TabPane* SSTab1() const { return ssTab1_; }
  TabPane* SSTab2() const { return ssTab2_; }
  QWidget* LeftTab(int i) const;
  QWidget* RightTab(int i) const;
  GridView* View(ViewerGrid grid) const { return views_.at(grid); }
  StaffPages* People() const { return people_; }
  NewsPanel* News(NewsPage page) const { return page == NewsPage::Newspaper ? newsUMA_ : newsPED_; }
  // A matrix-view menu item: type 0 bracket quinella (Menu_Z1), 1 to 5 Menu_U1 ... Menu_Q1.
  QAction* ViewItem(int type, int view) const;
  QMenu* MENU_C() const { return menuC_; }
  QAction* MENU_C1(int i) const { return menuC1_[static_cast<size_t>(i)]; }
  QAction* MENU_M() const { return menuM_; }
  QAction* MENU_X() const { return menuX_; }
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

  void LoadRace(const std::string& key);
  void PrintPreview();
  void Download();
  // Everything the race shows, after core rebuilt it: grids, caption, status panels, axis lists.
  void ShowRace();
  void Refresh(std::initializer_list<ViewerGrid> grids);
  void ShowAxisLists();
  void ListMeetingsFromControls();
  void SetOddsTime();

  AppContext& app_;
  JVLink& jvlink_;
  Dialogs& dialogs_;
  PrintDialogs& printDialogs_;
  QtPump pump_;
  OddsViewer viewer_;
  std::vector<std::string> days_;
  ListModel races_;
  std::string selKey_, chumokuName_;
  bool loading_ = false;  // the controls are being set up: their changes are not the user's
  bool downloading_ = false;
  bool shown_ = false;

  QLineEdit* text1_ = nullptr;
  std::array<QToolButton*, 2> upDown_{};
  std::array<QComboBox*, 6> combo_{};
  std::array<QRadioButton*, 4> option1_{};
  std::array<QRadioButton*, 3> option2_{};
  std::array<QPushButton*, 6> command1_{};
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  ListView* listView1_ = nullptr;
  ListView* listView2_ = nullptr;
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QLabel* label1_ = nullptr;
  std::array<QLabel*, 2> labelJV_{};
  std::array<std::string, 2> labelJVText_;
  std::array<QLabel*, 7> panels_{};
  std::array<std::string, 7> panelText_;
  QSplitter* split_ = nullptr;
  TabPane* ssTab1_ = nullptr;
  TabPane* ssTab2_ = nullptr;
  std::map<ViewerGrid, GridView*> views_;
  QPointer<GridView> lastView_;  // the grid the user last clicked, for the print preview
  NewsPanel* newsUMA_ = nullptr;
  NewsPanel* newsPED_ = nullptr;
  StaffPages* people_ = nullptr;
  std::array<std::vector<QAction*>, 6> viewItems_;
  QMenu* menuC_ = nullptr;
  std::array<QAction*, 4> menuC1_{};
  QAction* menuM_ = nullptr;
  QAction* menuX_ = nullptr;
  PrintPreviewWindow* preview_ = nullptr;
};

}  // namespace harbrook::gui
