// The start-time board and the owner window as windows: what they show, the warning's blinking on
// timers, the owner grid's clicks and buttons.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "board/board_window.h"
#include "codes/bytefield.h"
#include "jvdata/layouts.h"
#include "mainwindow/main_window.h"
#include "owners/owners_window.h"
#include "platform/ini.h"
#include "recording_dialogs.h"
#include "support/jvlink_fixture.h"
#include "support/stand_in_jvlink.h"
#include "widgets/grid_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

// Twelve races from 10:00, 35 minutes apart.
KaisaiInfo Meet(const std::string& baba, const std::string& nichi) {
  // Races are indexed 1..12. Start minute 600 + 35 × (r - 1) gives 10:00 for 1R and 985, or 16:25,
  // for 12R.
  KaisaiInfo m;
  m.Baba = baba;
  m.Nichi = nichi;
  m.DateKey = m.DateKey2 = "20230902";
  for (int r = 1; r <= 12; ++r) {
    int t = 600 + 35 * (r - 1);
    m.Race[static_cast<size_t>(r)].StartTime = TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
  }
  return m;
}

// A Saturday at 09:00 with two meetings of the same times, so both meetings' races come due
// together.
struct BoardWindowTest : ::testing::Test {
  test::TempDir home;
  FixedClock clock{DateTime{{2023, 9, 2}, 9, 0, 0}};
  AppContext app = AppContext::Open(home.path(), clock);
  Meeting meeting;
  BoardWindowTest() {
    meeting.KaisaiDate = Date{2023, 9, 2};
    meeting.KaisaiTable = {Meet("東京", "05"), Meet("阪神", "03")};
    app.settings.StartTime = 1;
  }
};

// On the meeting day the warning check runs every 10 s. After the clock moves to the Monday and
// the board reloads, no race is left: the timer stops and panel 3 reads 締切.
TEST_F(BoardWindowTest, ShowsTheMeetingsAndRunsItsTimerOnTheMeetingDay) {
  BoardWindow w(app, meeting, nullptr);
  EXPECT_EQ(w.windowTitle().toStdString(), "発走時刻情報");
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w.MenuReload()->text().toStdString(), "再読込");
  EXPECT_EQ(w.MenuClose()->text().toStdString(), "閉じる(&X)");
  EXPECT_EQ(w.TableView()->Model()->rowCount(), 2);
  EXPECT_EQ(w.TableView()->Model()->columnCount(), 12);
  EXPECT_EQ(w.StatusPanelWidget(1)->text().toStdString(), "09:00");
  EXPECT_EQ(w.StatusPanelWidget(2)->text().toStdString(), "東京05日 ");
  ASSERT_TRUE(w.WarningTimer()->isActive());
  EXPECT_EQ(w.WarningTimer()->interval(), 10000);

  clock.Set(DateTime{{2023, 9, 4}, 9, 0, 0});  // Monday: nothing to come
  w.MenuReload()->trigger();
  EXPECT_FALSE(w.WarningTimer()->isActive());
  EXPECT_EQ(w.StatusPanelWidget(3)->text().toStdString(), "締切");
}

// At 09:55 both 10:00 starts are due. CheckWarnings must return at once, because the blinking runs
// on the 500 ms timer rather than in a loop, and the first meeting warns first.
TEST_F(BoardWindowTest, AWarningBlinksOnTimersAndWaitsItsTurn) {
  BoardWindow w(app, meeting, nullptr);
  w.show();
  clock.Set(DateTime{{2023, 9, 2}, 9, 55, 0});  // both meetings' 1R (10:00), five minutes before
  QElapsedTimer elapsed;
  elapsed.start();
  w.CheckWarnings();
  EXPECT_LT(elapsed.elapsed(), 400) << "the warning must not block";
  EXPECT_EQ(w.StatusPanelWidget(2)->text().toStdString(), "東京05日 1R");
  EXPECT_EQ(w.StatusPanelWidget(3)->text().toStdString(), "10:00");
  EXPECT_TRUE(w.BlinkTimer()->isActive());
  EXPECT_EQ(w.BlinkTimer()->interval(), 500);

  const Grid& g = w.Board().Table();
  std::vector<Rgb> flashes;
  // Odd steps paint green and even steps white; the sixth step marks the cell started grey and
  // hands over to the second meeting.
  for (int step = 1; step <= 5; ++step) {
    w.BlinkStep();
    flashes.push_back(g.BackOf(1, 1));
  }
  EXPECT_EQ(flashes, (std::vector<Rgb>{0x00FF00, kWhite, 0x00FF00, kWhite, 0x00FF00}));
  w.BlinkStep();
  EXPECT_EQ(g.BackOf(1, 1), kStartedGrey);
  // The second meeting's warning follows.
  EXPECT_EQ(w.StatusPanelWidget(2)->text().toStdString(), "阪神03日 1R");
  EXPECT_TRUE(w.BlinkTimer()->isActive());
  w.BlinkStep();
  // The second meeting blinks yellow. Five more steps end it grey, and with no warning left the
  // timer stops and the window minimizes.
  EXPECT_EQ(g.BackOf(2, 1), 0xFFFF00u);
  for (int step = 2; step <= 6; ++step) w.BlinkStep();
  EXPECT_EQ(g.BackOf(2, 1), kStartedGrey);
  EXPECT_FALSE(w.BlinkTimer()->isActive());
  EXPECT_TRUE(w.isMinimized());

  // Closing the window stops the warning timer too.
  w.close();
  EXPECT_FALSE(w.WarningTimer()->isActive());
}

// TopButton(2) emits OpenStartBoard, wired here to BoardWindow::Open, which fills board and shows
// it; the owners button only emits OpenOwners once.
TEST_F(BoardWindowTest, MainWindowButtonsOpenTheBoardAndTheOwnerWindow) {
  StandInJVLink jv;
  RecordingDialogs dialogs;
  MainWindow main(app, jv, dialogs);
  std::unique_ptr<BoardWindow> board;
  QObject::connect(&main, &MainWindow::OpenStartBoard, [&] { BoardWindow::Open(board, app, meeting, &main); });
  QSignalSpy owners(&main, &MainWindow::OpenOwners);
  main.TopButton(2)->click();
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(main.OwnersButton()->text().toStdString(), "馬主別勝負服");
  main.OwnersButton()->click();
  EXPECT_EQ(owners.count(), 1);
}

// A JV-Link that runs a callback on each read.
class WatchedJVLink : public test::ScriptedJVLink {
 public:
  // Runs onRead before each scripted read, so a test can inspect the window while a download is in
  // progress.
  int JVRead(std::string& record, std::string& fileName) override {
    if (onRead) onRead();
    return ScriptedJVLink::JVRead(record, fileName);
  }
  std::function<void()> onRead;
};

// One BN record with the given owner code, name and silks text, the data kubun set to "1", and a
// fixed make date.
std::string Owner(const std::string& code, const std::string& name, const std::string& silks) {
  RecordBuilder b(bn::kLayout);
  b.Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20230801").Ascii(bn::kBanusiCode, code);
  b.Text(bn::kBanusiName, name).Text(bn::kFukusyoku, silks);
  return b.Record();
}

struct OwnerWindow : ::testing::Test {
  test::TempDir home;
  FixedClock clock{DateTime{{2023, 9, 2}, 9, 0, 0}};
  AppContext app = AppContext::Open(home.path(), clock);
  WatchedJVLink jv;
  RecordingDialogs dialogs;
  // Owner records are read from, and pictures written to, UmaDir/BN.
  std::filesystem::path Bn(const std::string& name) const {
    return std::filesystem::path(app.settings.UmaDir()) / "BN" / name;
  }
};

TEST_F(OwnerWindow, ListsOwnersAndRemakesTheUnmarkedPicture) {
  test::WriteBytes(Bn("BN000100.txt"), Owner("000100", "甲", "青") + "\r\n");
  test::WriteBytes(Bn("BN000200.txt"), Owner("000200", "乙", "赤") + "\r\n");
  OwnersWindow w(app, jv, dialogs);
  w.resize(1400, 700);  // every column in view
  w.show();
  w.Load();
  EXPECT_EQ(w.windowTitle().toStdString(), "馬主別勝負服");
  EXPECT_EQ(w.ActionButton(3)->text().toStdString(), "馬主＋勝負服データ開催分");
  EXPECT_EQ(w.ActionButton(4)->toolTip().toStdString(), "開催の勝負服をダウンロード");
  EXPECT_EQ(w.StatusPanel(2), "保存先：" + app.settings.UmaDir());
  EXPECT_TRUE(dialogs.messages.empty());

  w.ActionButton(1)->click();  // every picture; the grid was empty, so the owners are listed first
  EXPECT_EQ(jv.silks.size(), 2u);
  GridView* view = w.TableView();
  ASSERT_EQ(view->Model()->rowCount(), 2);
  EXPECT_EQ(w.Owners().Table().Text(2, fuku_col::Obtained), "○");

  // A click on the second owner's "取得" clears it; "…未取得" makes only that picture again.
  QPoint centre = view->CellRect(2, fuku_col::Obtained).center();
  ASSERT_FALSE(centre.isNull());
  QWidget* target = view->childAt(centre);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(view, centre));
  EXPECT_EQ(w.Owners().Table().Text(2, fuku_col::Obtained), "");
  jv.silks.clear();
  w.ActionButton(2)->click();
  ASSERT_EQ(jv.silks.size(), 1u);
  EXPECT_EQ(std::filesystem::path(jv.silks[0].second).filename(), "BN000200.bmp");
}

// onRead samples buttons 1..5 during the download: none may be enabled while reading, and button 3
// is enabled again afterwards. The new owner's text and picture exist, and the grid holds the
// header plus that one owner.
TEST_F(OwnerWindow, ButtonsWaitWhileTheWeekDownloadRunsAndThePositionIsKept) {
  std::filesystem::create_directories(app.settings.UmaDir());
  jv.reads = {test::ScriptedJVLink::Record(Owner("000300", "丙", "黄"))};
  std::vector<bool> enabled;
  OwnersWindow w(app, jv, dialogs);
  jv.onRead = [&] {
    for (int i = 1; i <= 5; ++i) enabled.push_back(w.ActionButton(i)->isEnabled());
  };
  w.show();
  w.Load();
  w.ActionButton(3)->click();
  ASSERT_FALSE(enabled.empty());
  EXPECT_EQ(std::count(enabled.begin(), enabled.end(), true), 0);
  EXPECT_TRUE(w.ActionButton(3)->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(Bn("BN000300.txt")));
  EXPECT_TRUE(std::filesystem::exists(Bn("BN000300.bmp")));
  EXPECT_EQ(w.Owners().Table().Rows(), 2);

  // The position is saved in twips. Pixel rounding both ways allows 30 twips of slack, and the
  // saved width is at least 10860 twips.
  w.move(TwipsToPx(1500), TwipsToPx(900));
  w.close();
  EXPECT_NEAR(std::stod(Ini_Read(app.iniPath, "Preview Window", "FukuLeft")), 1500, 30);
  EXPECT_GE(std::stod(Ini_Read(app.iniPath, "Preview Window", "FukuWidth")), 10860 - 30);
}

// A user's click on a cell of the view, header rows included.
void ClickViewCell(GridView* view, int r, int c) {
  // A header or cell scrolled out of view has an empty rect, so clicking it would miss.
  const QPoint centre = view->CellRect(r, c).center();
  ASSERT_FALSE(view->CellRect(r, c).isEmpty()) << r << "," << c;
  QWidget* target = view->childAt(centre);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(view, centre));
}

// Prizes are written as prize / 100. Sorting by value puts 99万 < 1016万 < 10076万, while a text sort
// would put 10076… first, so the two clicks prove a numeric ascending and then descending order.
TEST_F(OwnerWindow, PrizesSortByValueBothWaysAndTheWindowOpensOnScreen) {
  const std::pair<const char*, long long> owners[] = {{"000100", 100760000}, {"000200", 10160000}, {"000300", 990000}};
  for (const auto& [code, prize] : owners) {
    RecordBuilder b(bn::kLayout);
    b.Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20230801").Ascii(bn::kBanusiCode, code);
    b.Text(bn::kBanusiName, "甲").Num(bn::kHonSyokinTotal, prize / 100, 1);
    b.Text(bn::kFukusyoku, code == std::string("000300") ? "青，赤山形一本輪，袖黄縦縞，帽子赤，胴白星散らし" : "青");
    test::WriteBytes(Bn(std::string("BN") + code + ".txt"), b.Record() + "\r\n");
  }
  std::unique_ptr<OwnersWindow> window;
  // Open builds the window into window and returns it, placed wholly inside the available screen.
  OwnersWindow* w = OwnersWindow::Open(window, app, jv, dialogs);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(w->geometry())) << "the whole window on the screen";
  w->resize(1400, 700);         // every column in view
  w->ActionButton(5)->click();  // 馬主データビュア
  const Grid& g = w->Owners().Table();
  // A header row plus the three owners.
  ASSERT_EQ(g.Rows(), 4);
  auto codes = [&g] {
    return g.Text(1, fuku_col::Code) + " " + g.Text(2, fuku_col::Code) + " " + g.Text(3, fuku_col::Code);
  };
  ClickViewCell(w->TableView(), 0, fuku_col::Prize);
  EXPECT_EQ(codes(), "000300 000200 000100") << "99万, 1016万, 10076万";
  ClickViewCell(w->TableView(), 0, fuku_col::Prize);
  EXPECT_EQ(codes(), "000100 000200 000300");

  // The long silks description, cut by its column, shows whole as the cell's tooltip.
  GridModel* model = w->TableView()->Model();
  // Only the silks text cut off by its column gets a tooltip; the short one returns an invalid
  // value for the tooltip role.
  const QModelIndex longOne = model->IndexOf(3, fuku_col::Fukusyoku);
  const QModelIndex shortOne = model->IndexOf(1, fuku_col::Fukusyoku);
  EXPECT_EQ(model->data(longOne, Qt::ToolTipRole).toString().toStdString(), g.Text(3, fuku_col::Fukusyoku));
  EXPECT_FALSE(model->data(shortOne, Qt::ToolTipRole).isValid());
  w->close();
}

}  // namespace
}  // namespace harbrook::gui
