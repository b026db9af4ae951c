#pragma once
// The analysis database window: which SQLite file, and its three runs — load the record store,
// the incremental download, the set-up download of years of history — with progress, a stop
// button and the last result. A run holds the program's one download slot, as every download does.
#include <QDialog>
#include <atomic>

#include "analysis/database_runs.h"
#include "jvlink/download_form.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace harbrook::gui {

class DatabaseWindow : public QDialog {
  Q_OBJECT
 public:
  // form: the window whose JV-Link control the downloads use and whose status bar says when the
  // download slot is taken.
  DatabaseWindow(AppContext& app, DownloadForm& form, QWidget* parent = nullptr);

  QLineEdit* FileEdit() const { return fileEdit_; }
  QPushButton* RunButton(DatabaseRun run) const { return runButtons_[static_cast<int>(run)]; }
  QPushButton* StopButton() const { return stopButton_; }
  QDateEdit* FromDate() const { return fromDate_; }
  QCheckBox* SkipBigOddsBox() const { return skipBigOdds_; }
  QCheckBox* ResumeBox() const { return resume_; }
  QLabel* ProgressText() const { return progressText_; }
  QLabel* ResultText() const { return resultText_; }
  bool Running() const { return running_; }

  // Runs one request with the window's choices; refused while another download runs.
  void Start(DatabaseRun run);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ChooseFile();
  void SetRunning(bool running);

  AppContext& app_;
  DownloadForm& form_;
  QLineEdit* fileEdit_ = nullptr;
  QPushButton* runButtons_[3] = {};
  QPushButton* stopButton_ = nullptr;
  QDateEdit* fromDate_ = nullptr;
  QCheckBox* skipBigOdds_ = nullptr;
  QCheckBox* resume_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* progressText_ = nullptr;
  QLabel* resultText_ = nullptr;
  std::atomic<bool> stop_{false};
  bool running_ = false;
};

}  // namespace harbrook::gui
