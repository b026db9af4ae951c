#pragma once
// The settings dialog: data folders, voting-account credentials, start-time options.
#include <QDialog>
#include <array>
#include <functional>

#include "config/app_context.h"
#include "config/credentials.h"
#include "jvlink/jvlink.h"
#include "widgets/dialogs.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QComboBox;
class QCheckBox;
class QLabel;
class QGroupBox;
class QFileDialog;

namespace harbrook::gui {

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  // browse(prompt, start folder) returns the chosen folder or an empty text when cancelled.
  using BrowseFolder = std::function<QString(const QString& prompt, const QString& start)>;

  SettingsDialog(AppContext& app, CredentialStore& store, Dialogs& dialogs, QWidget* parent = nullptr,
                 BrowseFolder browse = {});

  QLineEdit* FolderBox(int i) const { return folders_[static_cast<size_t>(i)]; }
  QPushButton* BrowseButton(int i) const { return browseButtons_[static_cast<size_t>(i)]; }
  QLineEdit* CredentialBox(int set, int key) const {
    return credentials_[static_cast<size_t>(set)][static_cast<size_t>(key)];
  }
  QComboBox* BankList(int set) const { return banks_[static_cast<size_t>(set)]; }
  QTabWidget* Tabs() const { return tab_; }
  QPushButton* ShowNumbersButton() const { return showNumbersButton_; }
  QPushButton* OKButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QLabel* StoreNotice() const { return storeNotice_; }
  QLabel* JVLinkText() const { return jvlinkText_; }
  QPushButton* JVLinkSettingsButton() const { return jvlinkSettings_; }

  // Shows which JV-Link the program uses and its version; "初期設定" beside it opens JV-Link's own
  // settings dialog where the control is there.
  void ShowJVLink(JVLink* jvlink);
  void OpenJVLinkSettings();

  // A browse button: the chosen folder goes into the folder box (cancel leaves it as it is).
  void ChooseFolder(int index);
  // "表示・非表示": shows or masks the secret numbers and brings their tab to the front.
  void ToggleMaskedNumbers();
  // "OK": folders checked (a missing one made on request), settings and credentials saved. A folder
  // the settings would refuse at the next start (a Windows path, control characters) is said and
  // nothing is saved; the dialog stays open on it.
  void SaveAndClose();

 signals:
  void FoldersChanged();

 private:
  QWidget* BuildFolderTab();
  QWidget* BuildIpatTab();
  QWidget* BuildOptionTab();

  AppContext& app_;
  CredentialStore& store_;
  Dialogs& dialogs_;
  BrowseFolder browse_;
  bool storeAvailable_;
  QTabWidget* tab_ = nullptr;
  std::array<QLineEdit*, 5> folders_{};
  std::array<QPushButton*, 5> browseButtons_{};
  std::array<std::array<QLineEdit*, 5>, 3> credentials_{};
  std::array<QComboBox*, 3> banks_{};
  QPushButton* showNumbersButton_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* storeNotice_ = nullptr;
  QGroupBox* jvlinkFrame_ = nullptr;
  QLabel* jvlinkText_ = nullptr;
  QPushButton* jvlinkSettings_ = nullptr;
  JVLink* jvlink_ = nullptr;
};

// The folder browser, not yet shown. Where Qt draws it (no native one), its list reads in Japanese:
// a folder's kind "フォルダ", dates as yyyy/MM/dd HH:mm, columns as wide as these texts.
QFileDialog* NewFolderBrowser(QWidget* parent, const QString& title, const QString& start);

// The system folder browser; the chosen folder ends with the separator, cancel gives "".
QString BrowseFolderDialog(QWidget* parent, const QString& prompt, const QString& start);

}  // namespace harbrook::gui
