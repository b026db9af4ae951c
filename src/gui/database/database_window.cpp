/*
 * Builds the analysis database dialog and runs its three database jobs. The dialog has a file
 * field with a browse button, one button per run, the set-up run's start date and options, a
 * progress bar with a stop button, and result text. Start collects the choices, takes the download
 * slot from form_, saves the file choice and calls RunDatabase, which reports progress through a
 * callback. The stop button and closeEvent share the atomic stop_ flag with the run through the
 * options. running_, set only by SetRunning, refuses a second Start and holds the window open
 * until the run returns.
 */
#include "database/database_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/qt_pump.h"
#include "widgets/twips.h"

namespace harbrook::gui {

DatabaseWindow::DatabaseWindow(AppContext& app, DownloadForm& form, QWidget* parent)
    : QDialog(parent), app_(app), form_(form) {
  setWindowTitle(Q("データベース"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* v = new QVBoxLayout(this);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(Q("ファイル"), this));
  fileEdit_ = new QLineEdit(Q(DatabaseFile(app_).string()), this);
  // The field is at least as wide as 48 '0' characters in the dialog's font, so a long path stays
  // readable.
  fileEdit_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(48, QChar('0'))));
  fileRow->addWidget(fileEdit_, 1);
  auto* browse = new QPushButton(Q("参照..."), this);
  fileRow->addWidget(browse);
  v->addLayout(fileRow);

  auto* runs = new QGroupBox(Q("実行"), this);
  auto* grid = new QGridLayout(runs);
  runButtons_[0] = new QPushButton(Q("保存データを取り込む"), runs);
  runButtons_[1] = new QPushButton(Q("差分ダウンロード"), runs);
  runButtons_[2] = new QPushButton(Q("セットアップ"), runs);
  grid->addWidget(runButtons_[0], 0, 0);
  grid->addWidget(new QLabel(Q("JRA-VAN フォルダの保存データを読み込みます"), runs), 0, 1, 1, 3);
  grid->addWidget(runButtons_[1], 1, 0);
  grid->addWidget(new QLabel(Q("前回の続きから新しいデータだけをダウンロードします"), runs), 1, 1, 1, 3);
  grid->addWidget(runButtons_[2], 2, 0);
  auto* setupRow = new QHBoxLayout;
  setupRow->addWidget(new QLabel(Q("開始日"), runs));
  fromDate_ = new QDateEdit(runs);
  fromDate_->setDisplayFormat(Q("yyyy/MM/dd"));
  fromDate_->setCalendarPopup(true);
  const Date today = app_.clock.Now().date;
  // The default start date is 1 January three years back: a current year Y gives 1 January of Y−3.
  fromDate_->setDate(QDate(today.year - 3, 1, 1));
  setupRow->addWidget(fromDate_);
  skipBigOdds_ = new QCheckBox(Q("三連複・三連単オッズを除く"), runs);
  resume_ = new QCheckBox(Q("中断分から再開"), runs);
  setupRow->addWidget(skipBigOdds_);
  setupRow->addWidget(resume_);
  setupRow->addStretch(1);
  grid->addLayout(setupRow, 2, 1, 1, 3);
  grid->setColumnStretch(3, 1);
  v->addWidget(runs);

  auto* progressRow = new QHBoxLayout;
  progressBar_ = new QProgressBar(this);
  // A range of 0 to 1000 gives per-mille steps: the progress callback scales a fraction of 0.25 to
  // 250.
  progressBar_->setRange(0, 1000);
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  progressRow->addWidget(progressBar_, 1);
  stopButton_ = new QPushButton(Q("中止"), this);
  stopButton_->setEnabled(false);
  progressRow->addWidget(stopButton_);
  v->addLayout(progressRow);
  progressText_ = new QLabel(this);
  v->addWidget(progressText_);
  resultText_ = new QLabel(this);
  resultText_->setWordWrap(true);
  resultText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  v->addWidget(resultText_);
  v->addStretch(1);

  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  auto* close = new QPushButton(Q("閉じる"), this);
  closeRow->addWidget(close);
  v->addLayout(closeRow);

  connect(browse, &QPushButton::clicked, this, &DatabaseWindow::ChooseFile);
  // The button index is cast to DatabaseRun, so the order of runButtons_ must follow the enum's
  // values, as RunButton in the header also assumes.
  for (int i = 0; i < 3; ++i)
    connect(runButtons_[i], &QPushButton::clicked, this, [this, i] { Start(static_cast<DatabaseRun>(i)); });
  connect(stopButton_, &QPushButton::clicked, this, [this] {
    // Only the flag is set here; the run reads it through options.stop and ends at its next check.
    stop_ = true;
    progressText_->setText(Q("中止します (読み込み中のファイルを終えてから)..."));
  });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void DatabaseWindow::ChooseFile() {
  const QString chosen = QFileDialog::getSaveFileName(this, Q("データベースファイル"), fileEdit_->text(),
                                                      Q("SQLite (*.sqlite *.db);;すべてのファイル (*)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
  // A cancelled dialog returns an empty string and leaves the field as it was.
  if (!chosen.isEmpty()) fileEdit_->setText(chosen);
}

void DatabaseWindow::SetRunning(bool running) {
  running_ = running;
  // The file and the runs cannot change during a run; only the stop button works then.
  for (QPushButton* b : runButtons_) b->setEnabled(!running);
  fileEdit_->setEnabled(!running);
  stopButton_->setEnabled(running);
}

void DatabaseWindow::Start(DatabaseRun run) {
  // A run already in progress refuses the new request without any message.
  if (running_) return;
  std::filesystem::path file = fileEdit_->text().trimmed().toStdString();
  if (file.empty()) {
    resultText_->setText(Q("データベースファイルを指定してください"));
    return;
  }
  // A relative name is taken from app_.home, so "x.sqlite" becomes home/x.sqlite.
  if (file.is_relative()) file = app_.home / file;
  // The slot object lives to the end of Start, so it covers the whole run; if another download
  // holds it, nothing starts.
  DownloadSlot slot(form_);
  if (!slot.Acquired()) {
    resultText_->setText(Q(kDownloadBusyText));
    return;
  }
  if (!SaveDatabaseFile(app_, file)) resultText_->setText(Q("設定ファイルに書き込めません"));

  DatabaseRequest request;
  request.run = run;
  request.file = file;
  // The date goes to the run as eight digits, e.g. shown as yyyy/MM/dd, passed as yyyyMMdd.
  request.fromDate = fromDate_->date().toString(Q("yyyyMMdd")).toStdString();
  request.skipBigOdds = skipBigOdds_->isChecked();
  request.resume = resume_->isChecked();
  QtPump pump;
  DownloadOptions options;
  options.stop = &stop_;
  options.pump = &pump;
  options.skipBigOdds = request.skipBigOdds;

  // Cleared before each run so that a stop requested in an earlier run cannot end this one.
  stop_ = false;
  SetRunning(true);
  // For a Load run the stop button stays disabled even while running.
  stopButton_->setEnabled(run != DatabaseRun::Load);  // loading the store goes to its end
  progressBar_->setValue(0);
  progressText_->setText(Q("開始します..."));
  resultText_->clear();
  const DatabaseOutcome outcome =
      RunDatabase(app_, form_.JVLink1(), request, options, [this](const std::string& line, double fraction) {
        progressText_->setText(Q(line));
        // Loading the store knows no total: the bar moves without a measure.
        progressBar_->setRange(0, fraction >= 0 ? 1000 : 0);
        if (fraction >= 0) progressBar_->setValue(static_cast<int>(fraction * 1000));
      });
  SetRunning(false);
  // The range is restored because a Load run may have left it at 0 to 0.
  progressBar_->setRange(0, 1000);
  // The bar ends full on success and empty on failure.
  progressBar_->setValue(outcome.ok ? 1000 : 0);
  progressText_->clear();
  resultText_->setText(Q(outcome.text));
  // Failed results show in red; an empty style sheet takes the red off again after a later
  // success.
  resultText_->setStyleSheet(outcome.ok ? QString() : Q("color: #b00000;"));
}

void DatabaseWindow::closeEvent(QCloseEvent* event) {
  // A run in progress is stopped first: the window stays until its file is committed.
  if (running_) {
    stop_ = true;
    event->ignore();
    return;
  }
  // With no run, the dialog closes normally.
  QDialog::closeEvent(event);
}

}  // namespace harbrook::gui
