/*
 * Checks the settings dialog: its folder boxes, credential boxes and bank lists, what OK and
 * Cancel save to the ini file, the credential store and the live settings, and the folder browser
 * it builds. Each fixture test opens an AppContext in a fresh temporary home with a fixed clock,
 * an in-memory MemoryStore and RecordingDialogs, which records every message and question and
 * gives each question one set answer. Folder tests check the disk and the ini file afterwards.
 * Credential tests check the store's map and confirm that the ini file holds no trace of the
 * values.
 */
#include "settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <memory>
#include <vector>

#include "config/private_code.h"
#include "jvlink/local_service.h"
#include "platform/ini.h"
#include "platform/os.h"
#include "recording_dialogs.h"
#include "support/stand_in_jvlink.h"
#include "support/temp_dir.h"

namespace harbrook::gui {
namespace {

// Credentials live in a map keyed by the names the dialog passes, which join the ini section and
// key with "/", for example "Private JNB/PAT-NUMBER". Setting available to false makes the dialog
// treat the store as absent.
class MemoryStore : public CredentialStore {
 public:
  bool Available() override { return available; }
  std::optional<std::string> Read(const std::string& n) override {
    auto it = values.find(n);
    // An unknown name reads as nullopt, not as an empty string.
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  // Writes and removals always report success, so these tests never exercise a failing store.
  bool Write(const std::string& n, const std::string& v) override {
    values[n] = v;
    return true;
  }
  bool Remove(const std::string& n) override {
    values.erase(n);
    return true;
  }
  bool available = true;
  std::map<std::string, std::string> values;
};

// The members are declared so that home and clock exist before AppContext::Open runs.
struct SettingsDialogTest : ::testing::Test {
  test::TempDir home;
  FixedClock clock{DateTime{{2023, 9, 2}, 10, 0, 0}};
  AppContext app = AppContext::Open(home.path(), clock);
  MemoryStore store;
  RecordingDialogs answers;
};

TEST_F(SettingsDialogTest, EveryBoxGetsItsFullHeight) {
  SettingsDialog dlg(app, store, answers);
  dlg.show();
  // The credential boxes sit on tab 1; making it current and processing events lets layout give
  // them real sizes before they are compared with their size hints.
  dlg.Tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  for (int set = 0; set < 3; ++set) {
    for (int key = 0; key < 5; ++key) {
      const QLineEdit* box = dlg.CredentialBox(set, key);
      EXPECT_GE(box->height(), box->sizeHint().height()) << set << "," << key;
    }
    EXPECT_GE(dlg.BankList(set)->height(), dlg.BankList(set)->sizeHint().height()) << set;
  }
  for (int i = 0; i < 5; ++i) EXPECT_GE(dlg.FolderBox(i)->height(), dlg.FolderBox(i)->sizeHint().height()) << i;
  // Equal minimum and maximum sizes mean the user cannot resize the dialog.
  EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize()) << "a fixed size";
}

TEST_F(SettingsDialogTest, OpensOnTheFolderTabWithTheOptionsTabDisabled) {
  SettingsDialog dlg(app, store, answers);
  EXPECT_EQ(dlg.windowTitle().toStdString(), "初期設定 JRA-VAN報奨金版 フリーソフト");
  EXPECT_EQ(dlg.Tabs()->currentIndex(), 0);
  EXPECT_FALSE(dlg.Tabs()->isTabEnabled(2));
  EXPECT_EQ(dlg.FolderBox(0)->text().toStdString(), app.settings.DenDir());
  // Each of the three credential sets has its own bank list of 16 entries.
  EXPECT_EQ(dlg.BankList(0)->count(), 16);
  // Key 2 of each set is masked, while key 0 is shown as typed.
  EXPECT_EQ(dlg.CredentialBox(0, 2)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dlg.CredentialBox(0, 0)->echoMode(), QLineEdit::Normal);
}

TEST_F(SettingsDialogTest, OkStoresTypedFoldersAndCreatesMissingOnesOnYes) {
  SettingsDialog dlg(app, store, answers);
  std::string typed = (home / "data/race").string();  // missing, parents too, no trailing separator
  // The surrounding spaces are trimmed before the folder is checked and stored.
  dlg.FolderBox(0)->setText(QString::fromStdString("  " + typed + " "));
  dlg.OKButton()->click();
  ASSERT_EQ(answers.questions.size(), 5u);  // the four default folders do not exist yet either
  // The question names the folder with "/" appended, so the trailing separator is added before
  // asking.
  EXPECT_EQ(answers.questions[0], typed + "/フォルダが見つかりません\n" + typed + "/フォルダを作成しますか");
  EXPECT_TRUE(std::filesystem::is_directory(typed));
  // The stored and live value carries the trailing "/", and the change applies without a restart.
  EXPECT_EQ(app.settings.DenDir(), typed + "/");  // used at once
  EXPECT_EQ(Ini_Read(app.iniPath, "Dir Directory", "DenDir"), typed + "/");
  EXPECT_EQ(Ini_Read(app.iniPath, "Option", "Start"), "0");

  // Pressing OK again without changes rewrites the same values.
  std::string before = test::ReadBytes(app.iniPath);
  SettingsDialog again(app, store, answers);
  again.OKButton()->click();
  EXPECT_EQ(test::ReadBytes(app.iniPath), before);
}

TEST_F(SettingsDialogTest, AnsweringNoEmptiesTheFolderAndTheDefaultApplies) {
  answers.answer = false;
  SettingsDialog dlg(app, store, answers);
  dlg.FolderBox(1)->setText(QString::fromStdString((home / "nowhere").string()));
  dlg.OKButton()->click();
  EXPECT_FALSE(std::filesystem::exists(home / "nowhere"));
  // A "no" answer stores an empty value, and UmaDir then falls back to its default under home.
  EXPECT_EQ(Ini_Read(app.iniPath, "Dir Directory", "UmaDir"), "");
  EXPECT_EQ(app.settings.UmaDir(), home.path().string() + "/JRA-VAN/MASTER/");
}

// A folder that the next start would refuse, or that the settings file (Shift-JIS) cannot hold and
// would give back as another, is never made or saved: OK names it and the dialog stays open.
TEST_F(SettingsDialogTest, AWindowsPathIsRefusedAndNothingIsMade) {
  const std::string before = test::ReadBytes(app.iniPath);
  const std::string dir = app.settings.OdzDir();
  const std::string notShiftJis = (home / "データ\xF0\x9F\x90\x8E").string();  // a horse emoji
  // The cases are an absolute backslash path, a relative backslash path, a path with a tab, and a
  // path with a character that Shift-JIS cannot encode.
  for (const char* typed : {"C:\\JRA-VAN\\RACE\\", "JRA-VAN\\RACE", "data\trace", notShiftJis.c_str()}) {
    SCOPED_TRACE(typed);
    // Windows treats backslashes as separators, so the first two entries are valid folders there
    // and are skipped.
    if (os::kWindows && std::string(typed).find('\\') != std::string::npos) continue;  // a folder there
    answers.messages.clear();
    SettingsDialog dlg(app, store, answers);
    dlg.FolderBox(2)->setText(QString::fromUtf8(typed));
    dlg.OKButton()->click();
    ASSERT_EQ(answers.messages.size(), 1u);
    // The one message begins with the box's label and a newline, which tells the user which folder
    // was refused.
    EXPECT_EQ(answers.messages[0].rfind("速報データ保存先\n", 0), 0u) << answers.messages[0];
    EXPECT_TRUE(answers.questions.empty()) << "no folder is offered to be made";
    // The dialog was not accepted, so it stays open for a correction.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    std::vector<std::string> names;
    // Home must still hold only the settings file, so no folder was made for any entry.
    for (const auto& e : std::filesystem::directory_iterator(home.path()))
      names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Harbrook.ini"});
    EXPECT_EQ(test::ReadBytes(app.iniPath), before);
    EXPECT_EQ(app.settings.OdzDir(), dir);
  }
}

TEST_F(SettingsDialogTest, BrowseFillsTheBoxAndCancelLeavesItAlone) {
  QString answer = QString::fromStdString(home.path().string());
  QString prompt, start;
  // The injected function replaces the folder dialog: it receives the prompt and the start folder
  // and returns the choice.
  SettingsDialog dlg(app, store, answers, nullptr, [&](const QString& p, const QString& s) {
    prompt = p;
    start = s;
    return answer;
  });
  dlg.ChooseFolder(2);
  EXPECT_EQ(prompt.toStdString(), "速報データフォルダを選択してください。");
  // The start folder is the current setting without its trailing "/".
  EXPECT_EQ(start.toStdString() + "/", app.settings.OdzDir());
  EXPECT_EQ(dlg.FolderBox(2)->text().toStdString(), home.path().string() + "/");
  // An empty answer acts as Cancel and leaves the box text untouched.
  answer.clear();
  dlg.FolderBox(2)->setText("kept");
  dlg.ChooseFolder(2);
  EXPECT_EQ(dlg.FolderBox(2)->text().toStdString(), "kept");
}

// The folder browser Qt draws lists a folder's kind and date in Japanese, not in the system's
// English, with room for them and for the places beside the list.
TEST(FolderBrowser, ListsKindAndDateInJapanese) {
  test::TempDir top;
  std::filesystem::create_directories(top / "RACE");
  std::unique_ptr<QFileDialog> dialog(
      NewFolderBrowser(nullptr, QStringLiteral("選択"), QString::fromStdString(top.path().string())));
  // Only the non-native dialog has Qt's own views and models to inspect.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setDirectory(QString::fromStdString(top.path().string()));
  QAbstractProxyModel* list = dialog->proxyModel();
  ASSERT_NE(list, nullptr);
  auto* files = qobject_cast<QFileSystemModel*>(list->sourceModel());
  ASSERT_NE(files, nullptr);
  const QModelIndex folder = files->index(QString::fromStdString((top / "RACE").string()));
  // QFileSystemModel fills in file details on a background thread, so this waits up to 100 × 20 ms
  // = 2 s for the date.
  for (int i = 0; i < 100 && files->lastModified(folder).isNull(); ++i) QTest::qWait(20);
  const QModelIndex shown = list->mapFromSource(folder);
  // Column 2 of the list holds the kind and column 3 the modification date.
  EXPECT_EQ(list->index(shown.row(), 2, shown.parent()).data().toString().toStdString(), "フォルダ");
  const QString date = list->index(shown.row(), 3, shown.parent()).data().toString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$")).match(date).hasMatch())
      << date.toStdString();
  auto* view = dialog->findChild<QTreeView*>();
  ASSERT_NE(view, nullptr);
  // The date column must be at least as wide as the date text, so nothing is cut off.
  EXPECT_GE(view->header()->sectionSize(3), view->fontMetrics().horizontalAdvance(date));
  // The places list beside the file list is the child named "sidebar".
  auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
  ASSERT_NE(places, nullptr);
  for (int r = 0; r < places->model()->rowCount(); ++r)
    EXPECT_GT(places->minimumWidth(),
              places->fontMetrics().horizontalAdvance(places->model()->index(r, 0).data().toString()));
}

TEST_F(SettingsDialogTest, ShowHideTogglesAllSixMaskedBoxes) {
  SettingsDialog dlg(app, store, answers);
  // The button switches to the credential tab and unmasks keys 2 and 4 of all three sets; a second
  // click masks them again.
  dlg.ShowNumbersButton()->click();
  EXPECT_EQ(dlg.Tabs()->currentIndex(), 1);
  for (int set = 0; set < 3; ++set) {
    EXPECT_EQ(dlg.CredentialBox(set, 2)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dlg.CredentialBox(set, 4)->echoMode(), QLineEdit::Normal);
  }
  dlg.ShowNumbersButton()->click();
  for (int set = 0; set < 3; ++set) EXPECT_EQ(dlg.CredentialBox(set, 4)->echoMode(), QLineEdit::Password);
}

TEST_F(SettingsDialogTest, CredentialsGoToTheStoreAndNeverToTheFile) {
  SettingsDialog dlg(app, store, answers);
  dlg.CredentialBox(1, 2)->setText("4321");
  dlg.CredentialBox(0, 0)->setText("abc12345");
  dlg.OKButton()->click();
  // Store keys are the ini section and key joined by "/".
  EXPECT_EQ(store.values["Private JNB/PAT-NUMBER"], "4321");
  EXPECT_EQ(store.values["Private/INET-ID"], "abc12345");
  std::string file = test::ReadBytes(app.iniPath);
  // The file holds neither the plain value, nor its Private_Encode form, nor the key name.
  EXPECT_EQ(file.find("4321"), std::string::npos);
  EXPECT_EQ(file.find(Private_Encode("4321")), std::string::npos);
  EXPECT_EQ(file.find("PAT-NUMBER"), std::string::npos);
}

TEST_F(SettingsDialogTest, WithoutAStoreTheDialogSaysSoAndStoresNothing) {
  store.available = false;
  SettingsDialog dlg(app, store, answers);
  // Without a store, the dialog shows a notice, disables the credential boxes and saves none of
  // them.
  EXPECT_FALSE(dlg.StoreNotice()->text().isEmpty());
  EXPECT_FALSE(dlg.CredentialBox(0, 0)->isEnabled());
  dlg.OKButton()->click();
  EXPECT_TRUE(store.values.empty());
}

TEST_F(SettingsDialogTest, OldCredentialsMoveToTheStoreAndLeaveTheFile) {
  Ini_Write(app.iniPath, "Private", "PAT-NUMBER", Private_Encode("9876"));
  Ini_Write(app.iniPath, "Private eBANK", "INET-ID", Private_Encode("XYZ99"));
  Settings loaded = LoadSettings(app.iniPath, home.path());
  MemoryStore absent;
  absent.available = false;
  EXPECT_EQ(MoveOldCredentials(app.iniPath, loaded, absent), 0);  // kept until a store exists
  EXPECT_NE(Ini_Read(app.iniPath, "Private", "PAT-NUMBER"), "");
  // The return value counts the credentials moved, two here.
  EXPECT_EQ(MoveOldCredentials(app.iniPath, loaded, store), 2);
  EXPECT_EQ(store.values["Private/PAT-NUMBER"], "9876");
  // The eBANK ID typed as "XYZ99" is read back in lower case.
  EXPECT_EQ(store.values["Private eBANK/INET-ID"], "xyz99");
  EXPECT_EQ(Ini_Read(app.iniPath, "Private", "PAT-NUMBER"), "");
  EXPECT_EQ(Ini_Read(app.iniPath, "Private eBANK", "INET-ID"), "");
}

TEST_F(SettingsDialogTest, BankListChangesTheSettingAtOnce) {
  SettingsDialog dlg(app, store, answers);
  // Emitting activated directly acts like the user picking row 5.
  emit dlg.BankList(2)->activated(5);
  EXPECT_EQ(app.settings.BankName[2], 5);
  dlg.CancelButton()->click();
  EXPECT_EQ(app.settings.BankName[2], 5);  // stays for the run
  // Cancel writes nothing, so the file has no BankName2 key.
  EXPECT_EQ(Ini_Read(app.iniPath, "Option", "BankName2"), "");
}

// A control that has its own settings dialog, and a version.
class ControlJVLink : public StandInJVLink {
 public:
  // The first call returns 0 and every later one -100, so one test sees a success and then a
  // refusal.
  int JVSetUIProperties() override { return ++dialogs == 1 ? 0 : -100; }
  JVLinkInfo Info() const override { return {"JV-Link（COMコントロール JVDTLab.JVLink）", "4.9.0.2", true}; }
  int dialogs = 0;
};

TEST_F(SettingsDialogTest, ShowsWhichJVLinkIsUsedAndOpensTheControlsDialog) {
  SettingsDialog dlg(app, store, answers);
  EXPECT_FALSE(dlg.JVLinkText()->isVisibleTo(&dlg));  // until the program says
  // For this local service, the settings button stays disabled.
  LocalJVLink local(ServiceSettings{home / "feed", "HARBROOK-DEMO"});
  dlg.ShowJVLink(&local);
  EXPECT_TRUE(dlg.JVLinkText()->isVisibleTo(&dlg));
  EXPECT_TRUE(dlg.JVLinkText()->text().startsWith(QString::fromUtf8("ローカルデモサービス")));
  EXPECT_FALSE(dlg.JVLinkSettingsButton()->isEnabled());

  ControlJVLink control;
  dlg.ShowJVLink(&control);
  // The name and version are joined by a full-width space and the word "バージョン".
  EXPECT_EQ(dlg.JVLinkText()->text(),
            QString::fromUtf8("JV-Link（COMコントロール JVDTLab.JVLink）　バージョン 4.9.0.2"));
  EXPECT_EQ(dlg.JVLinkSettingsButton()->text(), QString::fromUtf8("初期設定"));
  ASSERT_TRUE(dlg.JVLinkSettingsButton()->isEnabled());
  dlg.JVLinkSettingsButton()->click();
  EXPECT_EQ(control.dialogs, 1);
  EXPECT_TRUE(answers.messages.empty());
  dlg.JVLinkSettingsButton()->click();  // the control refuses: said in a message
  ASSERT_EQ(answers.messages.size(), 1u);
  // The refusal message includes the control's return code.
  EXPECT_NE(answers.messages[0].find("-100"), std::string::npos);
}

}  // namespace
}  // namespace harbrook::gui
