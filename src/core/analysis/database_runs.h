#pragma once
// The analysis database's three runs as a window starts them, with the texts it shows: loading the
// record store, the incremental download and the set-up download of years of history. The file is
// the one the settings name ([Database] File, relative to the program folder).
#include <filesystem>
#include <functional>
#include <string>

#include "analysis/jv_download.h"
#include "config/app_context.h"

namespace harbrook {

enum class DatabaseRun { Load, Update, Setup };

struct DatabaseRequest {
  DatabaseRun run = DatabaseRun::Load;
  std::filesystem::path file;
  std::string fromDate;  // Setup: yyyymmdd (empty with resume: the stored set-up's)
  bool skipBigOdds = false, resume = false;
};

struct DatabaseOutcome {
  bool ok = false;
  std::string text;  // one line: what was done, or why it failed
};

// The database file the settings name; a relative name is below the program folder.
std::filesystem::path DatabaseFile(const AppContext& app);
// Keeps the chosen file in the settings (as given: a file below the program folder stays relative
// when it was chosen so). False when the settings file could not be written.
bool SaveDatabaseFile(const AppContext& app, const std::filesystem::path& file);

// Runs one request; progress gets a line such as "RACE 12/40 ファイル・35,000 件・2,100 件/秒・残り約 30 秒"
// and the fraction done (-1 when not known). options carries the stop flag, the stall time and the pump.
DatabaseOutcome RunDatabase(const AppContext& app, JVLink& jv, const DatabaseRequest& request, DownloadOptions options,
                            const std::function<void(const std::string&, double)>& progress = {});

// "追加 100・更新 2・変更なし 5・削除 0・不正 0" (and "・対象外 N" when records of other types came).
std::string CountsText(const LoadCounts& counts);

}  // namespace harbrook
