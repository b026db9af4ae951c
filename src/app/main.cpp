// harbrook [--home DIR]: the start-up sequence.
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "board/board_window.h"
#include "board/start_board.h"
#include "config/app_context.h"
#include "config/credentials.h"
#include "jvlink/jvlink_choice.h"
#include "mainwindow/main_window.h"
#include "oddsviewer/odds_viewer_window.h"
#include "owners/owners_window.h"
#include "platform/instance_lock.h"
#include "settings/settings_dialog.h"
#include "widgets/dialogs.h"
#include "widgets/keychain_store.h"
#include "widgets/translations.h"
#include "widgets/twips.h"

using namespace harbrook;

namespace {

std::filesystem::path HomeFromArgs(const QStringList& args) {
  int i = static_cast<int>(args.indexOf("--home"));
  if (i >= 0 && i + 1 < args.size()) return std::filesystem::path(args[i + 1].toStdString());
  return ExecutableFolder();
}

bool AnyDataFolderExists(const Settings& s) {
  std::error_code ec;
  for (const auto* dir : {&s.DenDir(), &s.UmaDir(), &s.OdzDir()})
    if (std::filesystem::is_directory(*dir, ec)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(AppTitle);
  QApplication::setFont(QFont(gui::kProportionalGothic, 9));
  gui::InstallJapaneseTranslations();
  QApplication::processEvents();

  std::filesystem::path home = HomeFromArgs(QApplication::arguments());
  std::error_code ec;
  std::filesystem::create_directories(home, ec);

  InstanceLock lock(home);
  if (!lock.Acquired()) {
    std::fprintf(stderr, "%s: 実行されています (%s)\n", AppTitle, home.string().c_str());
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(AppTitle), QString::fromUtf8("実行されています"),
                    QMessageBox::Ok);
    // Wide enough for the window manager to show the program's name whole in the title.
    box.setStyleSheet(QStringLiteral("QLabel { min-width: 16em; }"));
    box.exec();
    return 0;
  }

  SystemClock clock;
  AppContext app = AppContext::Open(home, clock);
  gui::KeychainStore keychain;
  MoveOldCredentials(app.iniPath, app.settings, keychain);

  // Each window with a JV-Link control has its own, of the kind the settings choose.
  const JVLinkSettings jvlinkSettings = LoadJVLinkSettings(app.iniPath, app.home);
  std::unique_ptr<JVLink> jvlink = MakeJVLink(jvlinkSettings);
  gui::MessageBoxDialogs dialogs;

  gui::MainWindow main(app, *jvlink, dialogs);
  // Once the window has closed (its position saved) a new copy may start, even before this
  // process has quite ended.
  QObject::connect(&main, &gui::MainWindow::Closed, [&] { lock.Release(); });

  // The top row of buttons: each opens its window here.
  QPointer<gui::SettingsDialog> settingsDialog;
  QObject::connect(&main, &gui::MainWindow::OpenSettings, [&] {
    if (!settingsDialog) {
      settingsDialog = new gui::SettingsDialog(app, keychain, dialogs, &main);
      settingsDialog->setAttribute(Qt::WA_DeleteOnClose);
      settingsDialog->ShowJVLink(jvlink.get());
    }
    settingsDialog->show();
    settingsDialog->raise();
  });

  for (const std::string& problem : app.settings.problems)
    QMessageBox::warning(nullptr, QString::fromUtf8(AppTitle), QString::fromStdString(problem));

  // The board, the owner window and the odds viewer are made on first use; the owner window and the
  // odds viewer have JV-Link controls of their own.
  std::unique_ptr<JVLink> ownersJvlink = MakeJVLink(jvlinkSettings);
  std::unique_ptr<JVLink> oddsJvlink = MakeJVLink(jvlinkSettings);
  gui::SystemPrintDialogs printDialogs;
  std::unique_ptr<gui::BoardWindow> board;
  std::unique_ptr<gui::OwnersWindow> owners;
  std::unique_ptr<gui::OddsViewerWindow> odds;
  QObject::connect(&main, &gui::MainWindow::OpenStartBoard,
                   [&] { gui::BoardWindow::Open(board, app, main.State().meeting, &main); });
  auto openOwners = [&] { gui::OwnersWindow::Open(owners, app, *ownersJvlink, dialogs); };
  QObject::connect(&main, &gui::MainWindow::OpenOwners, openOwners);
  QObject::connect(&main, &gui::MainWindow::OpenOddsViewer, [&] {
    const bool made = !odds;
    gui::OddsViewerWindow* viewer = gui::OddsViewerWindow::Open(odds, app, *oddsJvlink, dialogs, printDialogs);
    if (!made) return;
    // Its download waits for a running automatic step of the main window, which gives way to it.
    viewer->SetDownloadGate(
        [&main](const std::function<void()>& download) { return main.RunAfterAutopilotStep(download); });
    QObject::connect(viewer, &gui::OddsViewerWindow::OpenOwners, openOwners);
    QObject::connect(viewer, &gui::OddsViewerWindow::CollectPicks,
                     [&main, viewer] { main.AddBetPicks(viewer->Viewer()); });
    QObject::connect(viewer, &gui::OddsViewerWindow::ShowMainMenu, [&] {
      if (main.isMinimized()) main.showNormal();
      main.raise();
      main.activateWindow();
    });
  });

  // The windows follow the autopilot's downloads: the odds viewer's race, the board's table.
  QObject::connect(&main, &gui::MainWindow::AutopilotStepDone,
                   [&](bool meetingChanged, const std::vector<std::string>& races) {
                     if (odds) odds->RacesChanged(races);
                     if (board && meetingChanged) board->Build();
                   });

  main.Load();
  main.LoadMeeting();
  main.show();
  main.LoadNotices();
  main.StartAutopilotIfSet();
  QApplication::processEvents();

  if (!AnyDataFolderExists(app.settings)) {
    main.showNormal();
    gui::SettingsDialog first(app, keychain, dialogs, &main);
    first.exec();
  }

  if (StartBoardAtStartUp(app.settings, main.State().meeting)) {
    QApplication::processEvents();
    gui::BoardWindow* shown = gui::BoardWindow::Open(board, app, main.State().meeting, &main);
    QTimer::singleShot(500, shown, [shown] { shown->showMinimized(); });
  }

  return QApplication::exec();
}
