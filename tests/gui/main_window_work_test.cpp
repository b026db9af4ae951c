// The main window at work on a small feed served by the local JV-Link service.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "jvlink/local_service.h"
#include "mainwindow/main_window.h"
#include "platform/ini.h"
#include "recording_dialogs.h"
#include "support/jvlink_fixture.h"
#include "support/temp_dir.h"
#include "widgets/list_view.h"

namespace harbrook::gui {
namespace {

std::string Ra(const std::string& date, const std::string& venue, int race, const std::string& hhmm) {
  RecordBuilder rb(ra::kLayout.length);
  rb.Ascii(head::kRecordSpec, "RA").Ascii(head::kDataKubun, "2").Ascii(head::kMakeDate, "20230901");
  rb.Ascii(head::kRaceDate, date).Ascii(head::kJyoCD, venue).Ascii(head::kKaiji, "03").Ascii(head::kNichiji, "04");
  rb.Num(head::kRaceNum, race).Ascii(ra::kGradeCD, " ").Ascii(ra::kJyokenCD, "703", 5).Ascii(ra::kHassoTime, hhmm);
  rb.Ascii(ra::kTorokuTosu, "16").Ascii(ra::kSyussoTosu, "00");
  return rb.Line();
}

TEST(MainWindowAtWork, WeeklyDownloadFillsTheRaceList) {
  test::TempDir home;
  test::WriteBytes(home / "feed/servicekey.txt", "HARBROOK-DEMO\r\n");
  test::WriteBytes(
      home / "feed/RACE/RAVW2023090220230901120000.jvd",
      Ra("20230902", "05", 11, "1540") + Ra("20230902", "06", 1, "0950") + Ra("20230903", "05", 1, "0950"));
  FixedClock clock(DateTime{{2023, 9, 2}, 10, 0, 0});
  AppContext app = AppContext::Open(home.path(), clock);
  LocalJVLink jv(LoadServiceSettings(app.iniPath, app.home));
  RecordingDialogs dialogs;
  MainWindow w(app, jv, dialogs);
  w.Load();
  w.LoadMeeting();
  EXPECT_EQ(w.RaceListView()->rowCount(), 0);

  w.DownloadButton(0)->click();
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  ASSERT_EQ(w.RaceListView()->rowCount(), 3);
  EXPECT_EQ(w.RaceListView()->item(0, 11)->text().toStdString(), "202309020511");
  EXPECT_EQ(w.RaceListView()->item(0, 9)->text().toStdString(), "発売");
  EXPECT_EQ(w.StatusPanel(1), "送出モード");
  EXPECT_EQ(w.StatusPanel(2), "23年9月2日(土)");
  EXPECT_EQ(w.LabelJV(0), "");
  EXPECT_TRUE(w.DownloadButton(0)->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(home / "JRA-VAN/RACE/2023/20230902/RA202309020511.txt"));
  EXPECT_EQ(w.State().meeting.KaisaiCount(), 3);
}

// A realtime download refused by the service: its message stays in the label and the status bar
// after the button's work is done, until the next download starts.
TEST(MainWindowAtWork, AFailedRealtimeDownloadKeepsItsMessage) {
  test::TempDir home;
  test::WriteBytes(home / "feed/servicekey.txt", "SOMEONE-ELSES-KEY\r\n");
  FixedClock clock(DateTime{{2023, 9, 2}, 10, 0, 0});
  AppContext app = AppContext::Open(home.path(), clock);
  test::WriteBytes(app.JvinfoPath(), Ra("20230902", "05", 11, "1540"));
  LocalJVLink jv(LoadServiceSettings(app.iniPath, app.home));
  RecordingDialogs dialogs;
  MainWindow w(app, jv, dialogs);
  w.Load();
  w.LoadMeeting();
  w.show();

  w.DownloadButton(5)->click();  // 速報開催情報(お知らせ)各種変更情報
  EXPECT_EQ(w.ProgressLabel(0)->text().toStdString(), "-301 認証エラーサービスキー");
  EXPECT_EQ(w.ProgressLabel(1)->text().toStdString(), "0B14 20230902");
  EXPECT_EQ(w.StatusPanel(2), "-301 認証エラーサービスキー");
  const QLabel* panel = w.StatusPanelWidget(2);
  EXPECT_TRUE(panel->text().startsWith(QString::fromUtf8("-301"))) << panel->text().toStdString();
  EXPECT_TRUE(dialogs.messages.empty());

  // The next download starts afresh; a weekly download with the feed folder gone names the folder.
  std::filesystem::remove_all(home / "feed");
  w.DownloadButton(0)->click();
  const std::string missing = "-503 ファイルが見つからない: " + (home / "feed").string();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], missing);
  EXPECT_EQ(w.LabelJV(0), "JvOpenエラー:-503") << "as the failed open showed it";
  EXPECT_EQ(w.LabelJV(1), missing);
  EXPECT_EQ(w.StatusPanel(2), missing);
}

// "自動取得": kept in the settings, the status line names the next download, the timer runs the
// due step; a button pressed during the step waits for it to stop and then runs at once.
TEST(MainWindowAtWork, TheAutopilotRunsItsStepsAndAButtonWaitsForTheRunningOne) {
  test::TempDir home;
  FixedClock clock(DateTime{{2023, 9, 2}, 10, 0, 0});
  AppContext app = AppContext::Open(home.path(), clock);
  test::WriteBytes(app.JvinfoPath(), Ra("20230902", "05", 11, "1540"));
  test::RtJVLink jv;
  RecordingDialogs dialogs;
  MainWindow w(app, jv, dialogs);
  w.Load();
  w.LoadMeeting();
  w.StartAutopilotIfSet();
  EXPECT_FALSE(w.AutopilotBox()->isChecked());
  EXPECT_FALSE(w.AutopilotTimer()->isActive());

  w.AutopilotBox()->click();
  EXPECT_EQ(Ini_Read(app.iniPath, "Autopilot", "Start"), "1");
  EXPECT_EQ(w.AutopilotStatus()->text().toStdString(), "次回 10:00 0B13 20230902 データマイニング予想");
  EXPECT_TRUE(w.AutopilotTimer()->isActive());
  EXPECT_EQ(w.AutopilotTimer()->interval(), 0);  // due since 09:00

  // The user presses "速報開催情報(お知らせ)各種変更情報" while the forecasts step runs.
  // The odds viewer's download asks too; it runs after the button's.
  bool pressedWhileRunning = false, viewerWaited = false;
  jv.duringFirst = [&] {
    pressedWhileRunning = w.Autopilot()->Running();
    w.DownloadButton(5)->click();
    EXPECT_TRUE(w.RunAfterAutopilotStep([&] {
      viewerWaited = !w.Autopilot()->Running() && jv.requests.size() == 2;
      EXPECT_FALSE(w.DownloadRunning());
    }));
  };
  w.RunAutopilotStep();
  EXPECT_TRUE(pressedWhileRunning);
  EXPECT_TRUE(viewerWaited);
  EXPECT_FALSE(w.RunAfterAutopilotStep([] {}));  // no step runs: the viewer downloads at once
  EXPECT_EQ(jv.requests, (std::vector<std::string>{"0B13 20230902", "0B14 20230902"}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(
      w.AutopilotStatus()->text().toStdString(),
      "自動取得: 10:00 0B13 20230902 データマイニング予想 ボタン操作のため中断　／　次回 10:00 0B14 20230902 お知らせ");
  w.RunAutopilotStep();
  EXPECT_EQ(jv.requests.back(), "0B14 20230902");
  EXPECT_EQ(w.AutopilotStatus()->text().toStdString(),
            "自動取得: 10:00 0B14 20230902 お知らせ 完了　／　次回 10:00 0B30 202309020511 オッズ");
  w.RunAutopilotStep();
  // The forecasts a minute after the button's download.
  EXPECT_EQ(w.AutopilotStatus()->text().toStdString(),
            "自動取得: 10:00 0B30 202309020511 オッズ 完了　／　次回 10:01 0B13 20230902 データマイニング予想");
  EXPECT_EQ(w.AutopilotTimer()->interval(), 60000);

  // Off: nothing more runs, and the choice is kept.
  w.AutopilotBox()->click();
  EXPECT_EQ(Ini_Read(app.iniPath, "Autopilot", "Start"), "0");
  EXPECT_FALSE(w.AutopilotTimer()->isActive());
  EXPECT_EQ(w.AutopilotStatus()->text().toStdString(), "");
  const size_t asked = jv.requests.size();
  w.RunAutopilotStep();
  EXPECT_EQ(jv.requests.size(), asked);

  // A new window starts it again when the settings say so.
  Ini_Write(app.iniPath, "Autopilot", "Start", "1");
  MainWindow again(app, jv, dialogs);
  again.Load();
  again.LoadMeeting();
  again.StartAutopilotIfSet();
  EXPECT_TRUE(again.AutopilotBox()->isChecked());
  EXPECT_TRUE(again.AutopilotTimer()->isActive());
}

}  // namespace
}  // namespace harbrook::gui
