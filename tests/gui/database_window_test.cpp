// The analysis database window on a small feed served by the local JV-Link service.
#include "database/database_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/sqlite_db.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "jvlink/local_service.h"
#include "mainwindow/main_window.h"
#include "recording_dialogs.h"
#include "support/temp_dir.h"

namespace harbrook::gui {
namespace {

// Builds one fixed-width RA record line: the given date fills both the make date and the race
// date, the venue, meeting, day and post-time fields are the same for every call, and only the
// race number differs.
std::string Ra(const std::string& date, int race) {
  RecordBuilder rb(ra::kLayout.length);
  rb.Ascii(head::kRecordSpec, "RA").Ascii(head::kDataKubun, "7").Ascii(head::kMakeDate, date);
  rb.Ascii(head::kRaceDate, date).Ascii(head::kJyoCD, "05").Ascii(head::kKaiji, "03").Ascii(head::kNichiji, "04");
  rb.Num(head::kRaceNum, race).Ascii(ra::kHassoTime, "1540");
  return rb.Line();
}

// Returns the row count of table as text. If the file cannot be opened it returns the open error,
// and if the query cannot be prepared or stepped it returns "no <table>", so a failing EXPECT_EQ
// prints the reason rather than a number.
std::string Count(const std::filesystem::path& file, const char* table) {
  std::string error;
  auto db = Database::Open(file, &error);
  if (!db) return error;
  Statement q = db->Prepare(std::string("SELECT count(*) FROM ") + table);
  return q.Valid() && q.Step() == SQLITE_ROW ? std::to_string(q.Int(0)) : "no " + std::string(table);
}

// The constructor body runs only after every member below is built, so the feed files are written
// after LocalJVLink and MainWindow already exist.
struct DatabaseWindowTest : ::testing::Test {
  // The clock stands at 2023-09-02, the race date of the second feed file.
  DatabaseWindowTest() : clock(DateTime{{2023, 9, 2}, 10, 0, 0}) {
    test::WriteBytes(home / "feed/servicekey.txt", "HARBROOK-DEMO\r\n");
    // Two races on 2023-08-26 here and one on 2023-09-02 below make the three RA records that the
    // tests later expect in the ra table.
    test::WriteBytes(home / "feed/RACE/RAVW2023082620230825120000.jvd", Ra("20230826", 1) + Ra("20230826", 2));
    test::WriteBytes(home / "feed/RACE/RAVW2023090220230901120000.jvd", Ra("20230902", 11));
  }
  test::TempDir home;
  FixedClock clock;
  AppContext app = AppContext::Open(home.path(), clock);
  LocalJVLink jv{LoadServiceSettings(app.iniPath, app.home)};
  RecordingDialogs dialogs;
  MainWindow main{app, jv, dialogs};
};

TEST_F(DatabaseWindowTest, SetupThenLoadFillTheFileTheSettingsKeep) {
  main.Load();
  ASSERT_NE(main.DatabaseButton(), nullptr);
  DatabaseWindow w(app, main);
  // With nothing saved yet, the window offers Harbrook.sqlite in the home folder.
  EXPECT_EQ(w.FileEdit()->text().toStdString(), (home / "Harbrook.sqlite").string());
  w.FileEdit()->setText("history.sqlite");
  // A start date of 2023-01-01 comes before both feed files, so the set-up takes both files and
  // all three records.
  w.FromDate()->setDate(QDate(2023, 1, 1));

  w.RunButton(DatabaseRun::Setup)->click();
  EXPECT_TRUE(w.ResultText()->text().startsWith(QString::fromUtf8("セットアップ完了: ファイル 2 ")))
      << w.ResultText()->text().toStdString();
  EXPECT_EQ(Count(home / "history.sqlite", "ra"), "3");
  // Once the run has finished, Setup is usable again and Stop is not.
  EXPECT_TRUE(w.RunButton(DatabaseRun::Setup)->isEnabled());
  EXPECT_FALSE(w.StopButton()->isEnabled());

  // The file chosen is the one the window offers next time (kept relative to the program folder).
  DatabaseWindow again(app, main);
  EXPECT_EQ(again.FileEdit()->text().toStdString(), (home / "history.sqlite").string());

  // The store's records (the weekly download) load into the same tables; nothing new is added.
  main.DownloadButton(0)->click();
  again.RunButton(DatabaseRun::Load)->click();
  EXPECT_TRUE(again.ResultText()->text().startsWith(QString::fromUtf8("取込完了")))
      << again.ResultText()->text().toStdString();
  EXPECT_EQ(Count(home / "history.sqlite", "ra"), "3");

  // The incremental download finds nothing newer than the set-up took.
  again.RunButton(DatabaseRun::Update)->click();
  EXPECT_TRUE(again.ResultText()->text().startsWith(QString::fromUtf8("差分ダウンロード完了: ファイル 0 ")))
      << again.ResultText()->text().toStdString();
}

TEST_F(DatabaseWindowTest, ARunWaitsForNoOtherDownloadAndAFileThatIsNoDatabaseIsRefused) {
  main.Load();
  DatabaseWindow w(app, main);
  {
    // While this slot is held, a Load run reports kDownloadBusyText and does not create the
    // database file. The slot is released at the end of the block.
    DownloadSlot other(main);  // another window's download runs
    ASSERT_TRUE(other.Acquired());
    w.RunButton(DatabaseRun::Load)->click();
    EXPECT_EQ(w.ResultText()->text().toStdString(), kDownloadBusyText);
    EXPECT_FALSE(std::filesystem::exists(home / "Harbrook.sqlite"));
  }
  test::WriteBytes(home / "notes.txt", "my notes\n");
  // A file that exists but is not a database must make the load fail with the error prefix and
  // leave the file's bytes unchanged.
  w.FileEdit()->setText(QString::fromStdString((home / "notes.txt").string()));
  w.RunButton(DatabaseRun::Load)->click();
  EXPECT_TRUE(w.ResultText()->text().startsWith(QString::fromUtf8("取込エラー: ")))
      << w.ResultText()->text().toStdString();
  EXPECT_EQ(test::ReadBytes(home / "notes.txt"), "my notes\n");
}

}  // namespace
}  // namespace harbrook::gui
