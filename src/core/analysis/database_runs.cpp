/*
 * Turns a DatabaseRequest into one run against the analysis database and a single line of outcome
 * text. RunDatabase opens the database file first. It then either loads the record store or hands
 * the JV-Link connection to the set-up or update download, and both paths end in CountsText over
 * the database's counts. Progress goes up to the caller as a text and a fraction. DatabaseFile and
 * SaveDatabaseFile reread the settings file on every call.
 */
#include "analysis/database_runs.h"

#include <cstdio>

#include "analysis/record_db.h"
#include "analysis/store_loader.h"
#include "codes/number.h"
#include "config/ini_keys.h"

namespace harbrook {
namespace {

// The run's name opens every outcome line, as in "取込完了: …"; a value outside the three gives an
// empty name.
const char* RunName(DatabaseRun run) {
  switch (run) {
    case DatabaseRun::Load:
      return "取込";
    case DatabaseRun::Update:
      return "差分ダウンロード";
    case DatabaseRun::Setup:
      return "セットアップ";
  }
  return "";
}

// Speed is shown only when above zero and time left only when not negative, since the download
// reports -1 before its first file ends; adding 0.5 before truncating rounds, so 29.6 s shows as
// 30.
std::string ProgressLine(const DownloadProgress& p) {
  std::string line = p.dataspec + " " + std::to_string(p.filesDone) + "/" + std::to_string(p.filesTotal) +
                     " ファイル・" + GroupDigits(p.records) + " 件";
  if (p.recordsPerSecond > 0) line += "・" + GroupDigits(static_cast<long long>(p.recordsPerSecond)) + " 件/秒";
  if (p.secondsLeft >= 0) line += "・残り約 " + GroupDigits(static_cast<long long>(p.secondsLeft + 0.5)) + " 秒";
  return line;
}

}  // namespace

std::filesystem::path DatabaseFile(const AppContext& app) {
  const std::filesystem::path file = SettingsFile::Load(app.iniPath).Text(ini::kDatabaseFile);
  return file.is_absolute() ? file : app.home / file;
}

bool SaveDatabaseFile(const AppContext& app, const std::filesystem::path& file) {
  SettingsFile settings = SettingsFile::Load(app.iniPath);
  std::filesystem::path stored = file;
  // Only a file directly in the program folder is shortened: with home /h, /h/a.db is stored as
  // a.db while /h/sub/a.db stays absolute.
  if (file.is_absolute() && file.parent_path() == app.home) stored = file.filename();
  settings.SetText(ini::kDatabaseFile, stored.string());
  return settings.Save();
}

std::string CountsText(const LoadCounts& c) {
  std::string text = "追加 " + GroupDigits(c.added) + "・更新 " + GroupDigits(c.updated) + "・変更なし " +
                     GroupDigits(c.kept) + "・削除 " + GroupDigits(c.deleted) + "・不正 " + GroupDigits(c.rejected);
  if (c.other > 0) text += "・対象外 " + GroupDigits(c.other);
  return text;
}

DatabaseOutcome RunDatabase(const AppContext& app, JVLink& jv, const DatabaseRequest& request, DownloadOptions options,
                            const std::function<void(const std::string&, double)>& progress) {
  const std::string name = RunName(request.run);
  std::string error;
  std::unique_ptr<RecordDb> db = RecordDb::Open(request.file, &error);
  if (!db) return {false, name + "エラー: " + error};
  if (request.run == DatabaseRun::Load) {
    // Loading has no file total, so the fraction is always -1; pumping events here keeps the
    // window responsive while the store loads.
    auto filesSeen = [&](long long files) {
      if (options.pump) options.pump->ProcessEvents();
      if (progress) progress("保存データ " + GroupDigits(files) + " ファイル", -1);
    };
    StoreLoadResult r = LoadStore(*db, app.settings, filesSeen);
    if (!r.ok) return {false, name + "エラー: " + r.error};
    // Changed files are all files seen minus the unchanged ones: 40 seen with 30 unchanged reads
    // "ファイル 10 (変更なし 30)".
    return {true, name + "完了: ファイル " + GroupDigits(r.files - r.unchangedFiles) + " (変更なし " +
                      GroupDigits(r.unchangedFiles) + ")・" + CountsText(db->counts())};
  }
  // Replaces any progress callback already in options; while the file total is zero the fraction
  // is -1.
  options.progress = [&](const DownloadProgress& p) {
    if (progress) progress(ProgressLine(p), p.filesTotal > 0 ? static_cast<double>(p.filesDone) / p.filesTotal : -1);
  };
  // The empty spec list lets the set-up take the stored dataspecs on resume, or the defaults.
  DownloadResult r = request.run == DatabaseRun::Setup
                         ? SetupDownload(*db, jv, request.fromDate, {}, request.resume, options)
                         : UpdateDownload(*db, jv, options);
  const std::string done = "ファイル " + GroupDigits(r.files) + " (スキップ " + GroupDigits(r.skippedFiles) + ")・" +
                           CountsText(db->counts());
  if (r.ok) return {true, name + "完了: " + done};
  // This text matches the error the download session sets when it sees the stop flag between
  // files.
  if (r.error == "stopped") return {false, name + "を中止しました: " + done + " (続きは次の実行で)"};
  // A run that failed before its first file says only why.
  if (r.files == 0 && db->counts().Records() == 0) return {false, name + "エラー: " + r.error};
  return {false, name + "エラー: " + r.error + " (" + done + ")"};
}

}  // namespace harbrook
