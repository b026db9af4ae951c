#include "mainwindow/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "platform/ini.h"
#include "recording_dialogs.h"
#include "support/stand_in_jvlink.h"
#include "support/temp_dir.h"
#include "widgets/list_view.h"
#include "widgets/translations.h"
#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

// Only JVInit is overridden, and it always returns -101; the window must report that code and
// still finish Load.
class FailingInit : public StandInJVLink {
 public:
  int JVInit(const std::string&) override { return -101; }
};

// Members initialise in declaration order, so the temporary home and the clock exist before
// AppContext opens on them.
struct MainWindowTest : ::testing::Test {
  test::TempDir home;
  FixedClock clock{DateTime{{2023, 9, 2}, 10, 0, 0}};
  AppContext app = AppContext::Open(home.path(), clock);
  StandInJVLink jvlink;
  RecordingDialogs dialogs;
};

TEST_F(MainWindowTest, ShowsEveryCaptionTabAndColumn) {
  MainWindow w(app, jvlink, dialogs);
  w.Load();
  EXPECT_EQ(w.windowTitle().toStdString(), "Harbrook for JRA-VAN");
  EXPECT_TRUE(dialogs.messages.empty());
#ifdef HARBROOK_WITH_DATABASE
  ASSERT_EQ(w.Tabs()->count(), 9);
  EXPECT_EQ(w.Tabs()->tabText(8).toStdString(), "収支");
#else
  ASSERT_EQ(w.Tabs()->count(), 8);
#endif
  // After Load the second tab is the current one.
  EXPECT_EQ(w.Tabs()->currentIndex(), 1);
  EXPECT_EQ(w.Tabs()->tabText(2).toStdString(), "天候馬場状態");
  EXPECT_EQ(w.TopButton(3)->text().toStdString(), "オッズビュア");
  EXPECT_EQ(w.DownloadButton(3)->text().toStdString(), "速報オッズ・馬体重・払戻・お知らせ");
  EXPECT_EQ(w.NoticeButton(0)->text().toStdString(), "お知らせ変更内容\nダウンロード");
  EXPECT_EQ(w.MeetingButton(2)->text().toStdString(), "開催情報の再読込");
  EXPECT_EQ(w.LatestOddsOnlyBox()->text().toStdString(), "速報オッズ最新のみ保存");
  EXPECT_FALSE(w.LatestOddsOnlyBox()->isChecked());
  EXPECT_EQ(w.StatusPanel(3), "ver 5.1.0");
  EXPECT_TRUE(w.LabelJV(1).rfind("オッズ自動取得は", 0) == 0);
  EXPECT_EQ(w.BetListView()->columnCount(), 19);
  EXPECT_EQ(w.RaceListView()->columnCount(), 12);
  EXPECT_EQ(w.RaceListView()->horizontalHeaderItem(10)->text().toStdString(), "KEY");
  // The race list's second column is at least 600 twips wide.
  EXPECT_GE(w.RaceListView()->columnWidth(1), TwipsToPx(600));
  EXPECT_EQ(w.NoticeListView(2)->columnCount(), 10);
  EXPECT_EQ(w.NoticeListView(3)->horizontalHeaderItem(7)->text().toStdString(), "変更前");
}

TEST_F(MainWindowTest, JvInitFailureIsReportedAndStartUpGoesOn) {
  FailingInit failing;
  MainWindow w(app, failing, dialogs);
  w.Load();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The failing return code is appended to the message text, and exactly one message is recorded.
  EXPECT_EQ(dialogs.messages[0], "JvInitエラー:-101");
}

TEST_F(MainWindowTest, PositionComesFromTheSettingsAndIsSavedOnExit) {
  {
    MainWindow w(app, jvlink, dialogs);
    w.Load();
    EXPECT_EQ(w.pos(), QPoint(0, 0));  // missing keys: top-left
  }
  // Positions are kept in twips in the "Preview Window" section and turned into pixels with
  // TwipsToPx. Saving converts back from pixels, so the values read back are allowed 15 twips of
  // rounding.
  Ini_Write(app.iniPath, "Preview Window", "MainTop", "1500");
  Ini_Write(app.iniPath, "Preview Window", "MainLeft", "3000");
  MainWindow w(app, jvlink, dialogs);
  w.Load();
  EXPECT_EQ(w.geometry().topLeft(), QPoint(TwipsToPx(3000), TwipsToPx(1500)));
  w.SavePlace();
  EXPECT_NEAR(std::stod(Ini_Read(app.iniPath, "Preview Window", "MainTop")), 1500, 15);
  EXPECT_NEAR(std::stod(Ini_Read(app.iniPath, "Preview Window", "MainLeft")), 3000, 15);
}

// Start, show, close, again: the window comes back exactly where it was, every time.
TEST_F(MainWindowTest, RestartsPutTheWindowExactlyWhereItWas) {
  // These twip values are chosen so that any rounding error when saving would add up across runs.
  // The loop requires all three runs to land on the same geometry.
  Ini_Write(app.iniPath, "Preview Window", "MainTop", "1234");
  Ini_Write(app.iniPath, "Preview Window", "MainLeft", "2345");
  QRect first;
  for (int run = 0; run < 3; ++run) {
    MainWindow w(app, jvlink, dialogs);
    w.Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Each later run reads the position that the previous run saved when it closed.
    if (run == 0) first = w.geometry();
    EXPECT_EQ(w.geometry(), first) << "run " << run;
    w.close();  // saves the position
  }
  EXPECT_EQ(first.topLeft(), QPoint(TwipsToPx(2345), TwipsToPx(1234)));
}

TEST_F(MainWindowTest, APositionOffEveryScreenComesBackOntoTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // One position lies far to the left, one far beyond both edges, and one above the top. Each must
  // be pulled back so the frame's top-left lies inside the available area and the frame reaches at
  // least 100 pixels past the screen's left edge.
  const std::pair<const char*, const char*> positions[] = {{"-90000", "1500"}, {"99999", "99999"}, {"1500", "-3000"}};
  for (const auto& [left, top] : positions) {
    Ini_Write(app.iniPath, "Preview Window", "MainLeft", left);
    Ini_Write(app.iniPath, "Preview Window", "MainTop", top);
    MainWindow w(app, jvlink, dialogs);
    w.Load();
    w.show();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(screen.contains(frame.topLeft())) << left << "," << top;
    EXPECT_GE(frame.right(), screen.left() + 100) << left << "," << top;
    w.close();
  }
}

// A minimised window's geometry is not written, so the MainTop key stays absent from the settings.
TEST_F(MainWindowTest, MinimisedWindowDoesNotSaveItsPosition) {
  MainWindow w(app, jvlink, dialogs);
  w.Load();
  w.show();
  w.showMinimized();
  w.SavePlace();
  EXPECT_EQ(Ini_Read(app.iniPath, "Preview Window", "MainTop"), "");
}

// The window is shown without Load, and a 300 by 200 resize is refused: the width stays at 12390
// twips and the height does not drop below 8800 twips.
TEST_F(MainWindowTest, NormalWindowKeepsItsWidthAndMinimumHeight) {
  MainWindow w(app, jvlink, dialogs);
  w.show();
  w.resize(300, 200);
  EXPECT_EQ(w.width(), TwipsToPx(12390));
  EXPECT_EQ(w.height(), TwipsToPx(8800));
}

// Every column of the bet list, the race list and the five notice lists must be at least its
// header's text advance plus 8 pixels wide.
TEST_F(MainWindowTest, ColumnsFitTheirHeadersAndTexts) {
  MainWindow w(app, jvlink, dialogs);
  std::vector<ListView*> lists{w.BetListView(), w.RaceListView()};
  for (int i = 0; i < 5; ++i) lists.push_back(w.NoticeListView(i));
  for (ListView* list : lists)
    for (int c = 0; c < list->columnCount(); ++c) {
      const QString header = list->horizontalHeaderItem(c)->text();
      EXPECT_GE(list->columnWidth(c), list->horizontalHeader()->fontMetrics().horizontalAdvance(header) + 8)
          << header.toStdString();
    }
  // A row wider than the given widths widens its columns.
  std::vector<std::string> cells{"2026/12/12",       "土", "09:50", "中山",         "03",          "03", "01R",
                                 "3歳以上1勝クラス", "16", "確定",  "202612120950", "202612120601"};
  // ShowLists refits the columns to this row. Column 0 must exceed its text by more than 16
  // pixels, and every other column must be wider than its text.
  w.State().raceList.AddRow(cells, true);
  w.ShowLists();
  for (int c = 0; c < 12; ++c) {
    const int text = w.RaceListView()->fontMetrics().horizontalAdvance(Q(cells[static_cast<size_t>(c)]));
    EXPECT_GT(w.RaceListView()->columnWidth(c), text + (c == 0 ? 16 : 0)) << cells[static_cast<size_t>(c)];
  }
}

TEST_F(MainWindowTest, StatusPanelTwoKeepsItsWidth) {
  MainWindow w(app, jvlink, dialogs);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Pending layout events are processed so that the widths measured below are the settled ones.
  QApplication::processEvents();
  const int width = w.StatusPanelWidget(2)->width();
  const QRect third = w.StatusPanelWidget(3)->geometry();
  // The texts grow longer down the list. Panel 2 keeps its width for each of them, panel 3 never
  // moves, and the panel still reports its whole text.
  for (const char* text : {"23年12月30日(土)", "ダウンロード", "20261213中山11R",
                           "ダウンロード実行中です。終了してから実行してください"}) {
    w.SetStatusPanel(2, text);
    QApplication::processEvents();
    EXPECT_EQ(w.StatusPanelWidget(2)->width(), width) << text;
    EXPECT_EQ(w.StatusPanelWidget(3)->geometry(), third) << text;
    EXPECT_EQ(w.StatusPanel(2), text);
  }
  EXPECT_EQ(w.StatusPanelWidget(2)->toolTip().toStdString(), "ダウンロード実行中です。終了してから実行してください")
      << "a text cut short is shown whole as a tip";
}

TEST_F(MainWindowTest, DeleteButtonsRemoveTickedOrAllBetRows) {
  MainWindow w(app, jvlink, dialogs);
  // Cell 18 holds an id used to check row order, and only the row with id "2" is added ticked.
  for (const char* id : {"1", "2", "3"}) {
    std::vector<std::string> cells(19);
    cells[18] = id;
    w.BetList().AddRow(cells, std::string(id) == "2");
  }
  w.ShowLists();
  w.RemoveBetsButton(1)->click();  // 削除: the ticked row goes, the others keep their order
  ASSERT_EQ(w.BetList().Rows().size(), 2u);
  EXPECT_EQ(w.BetList().Rows()[0].cells[18], "1");
  EXPECT_EQ(w.BetList().Rows()[1].cells[18], "3");
  w.RemoveBetsButton(0)->click();  // 全削除
  EXPECT_TRUE(w.BetList().Rows().empty());
  w.RemoveBetsButton(1)->click();  // nothing to do on an empty list
  EXPECT_EQ(w.BetListView()->rowCount(), 0);
}

TEST(QtDialogs, SpeakJapanese) {
  // The test fails with a message if Qt's Japanese translation files cannot be installed, and only
  // then checks the standard Yes and No button texts.
  ASSERT_TRUE(InstallJapaneseTranslations()) << "Qt's Japanese translations are not installed";
  QMessageBox box(QMessageBox::Question, "Harbrook", "フォルダを作成しますか", QMessageBox::Yes | QMessageBox::No);
  const QString yes = box.button(QMessageBox::Yes)->text(), no = box.button(QMessageBox::No)->text();
  EXPECT_TRUE(yes.contains("はい")) << yes.toStdString();
  EXPECT_TRUE(no.contains("いいえ")) << no.toStdString();
}

}  // namespace
}  // namespace harbrook::gui
