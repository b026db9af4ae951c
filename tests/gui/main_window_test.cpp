#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "frm_main.h"
#include "list_view.h"
#include "platform/ini.h"
#include "support/stand_in_jvlink.h"
#include "support/temp_dir.h"
#include "twips.h"

namespace harbrook::gui {
namespace {

class RecordingDialogs : public Dialogs {
 public:
  void Message(QWidget*, const QString& text, Icon) override { messages.push_back(text.toStdString()); }
  bool Ask(QWidget*, const QString&) override { return answer; }
  std::vector<std::string> messages;
  bool answer = true;
};

class FailingInit : public StandInJVLink {
 public:
  int JVInit(const std::string&) override { return -101; }
};

struct MainWindowTest : ::testing::Test {
  test::TempDir home;
  FixedClock clock{DateTime{{2023, 9, 2}, 10, 0, 0}};
  AppContext app = AppContext::Open(home.path(), clock);
  StandInJVLink jvlink;
  RecordingDialogs dialogs;
};

TEST_F(MainWindowTest, ShowsEveryCaptionTabAndColumn) {
  FrmMain w(app, jvlink, dialogs);
  w.Form_Load();
  EXPECT_EQ(w.windowTitle().toStdString(), "Harbrook for JRA-VAN");
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_EQ(w.SSTab1()->count(), 8);
  EXPECT_EQ(w.SSTab1()->currentIndex(), 1);
  EXPECT_EQ(w.SSTab1()->tabText(2).toStdString(), "天候馬場状態");
  EXPECT_EQ(w.Command1(3)->text().toStdString(), "オッズビュア");
  EXPECT_EQ(w.CommandDL(3)->text().toStdString(), "速報オッズ・馬体重・払戻・お知らせ");
  EXPECT_EQ(w.CommandJV(0)->text().toStdString(), "お知らせ変更内容\nダウンロード");
  EXPECT_EQ(w.CommandKS(2)->text().toStdString(), "開催情報の再読込");
  EXPECT_EQ(w.CheckDL()->text().toStdString(), "速報オッズ最新のみ保存");
  EXPECT_FALSE(w.CheckDL()->isChecked());
  EXPECT_EQ(w.StatusPanel(3), "ver 5.1.0");
  EXPECT_TRUE(w.LabelJV(1).rfind("オッズ自動取得は", 0) == 0);
  EXPECT_EQ(w.ListView1()->columnCount(), 19);
  EXPECT_EQ(w.ListView2()->columnCount(), 12);
  EXPECT_EQ(w.ListView2()->horizontalHeaderItem(10)->text().toStdString(), "KEY");
  EXPECT_EQ(w.ListView2()->columnWidth(1), TwipsToPx(600));
  EXPECT_EQ(w.ListViewJV(2)->columnCount(), 10);
  EXPECT_EQ(w.ListViewJV(3)->horizontalHeaderItem(7)->text().toStdString(), "変更前");
}

TEST_F(MainWindowTest, JvInitFailureIsReportedAndStartUpGoesOn) {
  FailingInit failing;
  FrmMain w(app, failing, dialogs);
  w.Form_Load();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "JvInitエラー:-101");
}

TEST_F(MainWindowTest, PositionComesFromTheSettingsAndIsSavedOnExit) {
  {
    FrmMain w(app, jvlink, dialogs);
    w.Form_Load();
    EXPECT_EQ(w.pos(), QPoint(0, 0));  // missing keys: top-left
  }
  Ini_Write(app.iniPath, "Preview Window", "MainTop", "1500");
  Ini_Write(app.iniPath, "Preview Window", "MainLeft", "3000");
  FrmMain w(app, jvlink, dialogs);
  w.Form_Load();
  EXPECT_EQ(w.pos(), QPoint(TwipsToPx(3000), TwipsToPx(1500)));
  w.Main_Exit();
  EXPECT_NEAR(std::stod(Ini_Read(app.iniPath, "Preview Window", "MainTop")), 1500, 15);
  EXPECT_NEAR(std::stod(Ini_Read(app.iniPath, "Preview Window", "MainLeft")), 3000, 15);
}

TEST_F(MainWindowTest, MinimisedWindowDoesNotSaveItsPosition) {
  FrmMain w(app, jvlink, dialogs);
  w.Form_Load();
  w.show();
  w.showMinimized();
  w.Main_Exit();
  EXPECT_EQ(Ini_Read(app.iniPath, "Preview Window", "MainTop"), "");
}

TEST_F(MainWindowTest, NormalWindowKeepsItsWidthAndMinimumHeight) {
  FrmMain w(app, jvlink, dialogs);
  w.show();
  w.resize(300, 200);
  EXPECT_EQ(w.width(), TwipsToPx(12390));
  EXPECT_EQ(w.height(), TwipsToPx(8800));
}

TEST_F(MainWindowTest, DeleteButtonsRemoveTickedOrAllBetRows) {
  FrmMain w(app, jvlink, dialogs);
  for (const char* id : {"1", "2", "3"}) {
    std::vector<std::string> cells(19);
    cells[18] = id;
    w.BetList().AddRow(cells, std::string(id) == "2");
  }
  w.ShowLists();
  w.Command3(1)->click();  // 削除: the ticked row goes, the others keep their order
  ASSERT_EQ(w.BetList().Rows().size(), 2u);
  EXPECT_EQ(w.BetList().Rows()[0].cells[18], "1");
  EXPECT_EQ(w.BetList().Rows()[1].cells[18], "3");
  w.Command3(0)->click();  // 全削除
  EXPECT_TRUE(w.BetList().Rows().empty());
  w.Command3(1)->click();  // nothing to do on an empty list
  EXPECT_EQ(w.ListView1()->rowCount(), 0);
}

}  // namespace
}  // namespace harbrook::gui
