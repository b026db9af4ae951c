// jvtool db schema | load | setup | update | export: the analysis database (SQLite).
#include <chrono>
#include <cstdio>
#include <iostream>

#include "analysis/database_runs.h"
#include "analysis/export.h"
#include "analysis/jv_download.h"
#include "analysis/record_db.h"
#include "analysis/schema.h"
#include "analysis/store_loader.h"
#include "jvlink/local_service.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

const char* const kUsage =
    "usage: jvtool db schema\n"
    "       jvtool db load FILE.sqlite\n"
    "       jvtool db setup FILE.sqlite --from YYYYMMDD [--specs RACE,DIFN,BLOD] [--skip-big-odds] [--resume]"
    " [--stall SECONDS]\n"
    "       jvtool db update FILE.sqlite [--stall SECONDS]\n"
    "       jvtool db export [FILE.sqlite] DIR   (without FILE: the settings' [Database] File)\n";

void PrintCounts(Context& ctx, const LoadCounts& c) {
  *ctx.out << c.added << " added, " << c.updated << " updated, " << c.kept << " kept, " << c.deleted << " deleted, "
           << c.rejected << " rejected, " << c.other << " of other types\n";
}

// Empty pieces are skipped, so "RACE,,DIFN," gives RACE and DIFN and an empty text gives no specs;
// the loop ends when at passes text.size().
std::vector<std::string> SplitSpecs(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// Progress on the error stream, at most once a second.
std::function<void(const DownloadProgress&)> Reporter(Context& ctx) {
  // The shared pointer lets every copy of the returned callback see and update the same time of
  // the last print.
  auto last = std::make_shared<std::chrono::steady_clock::time_point>();
  return [&ctx, last](const DownloadProgress& p) {
    const auto now = std::chrono::steady_clock::now();
    // The report that finishes the files always prints, even within the same second.
    if (now - *last < std::chrono::seconds(1) && p.filesDone != p.filesTotal) return;
    *last = now;
    char line[160];
    // A negative secondsLeft stands for no estimate, and then the shorter line without rate and
    // time left is printed.
    if (p.secondsLeft >= 0)
      std::snprintf(line, sizeof line, "%s: %d/%d files, %lld records, %.0f records/s, about %.0f s left\n",
                    p.dataspec.c_str(), p.filesDone, p.filesTotal, p.records, p.recordsPerSecond, p.secondsLeft);
    else
      std::snprintf(line, sizeof line, "%s: %d/%d files, %lld records\n", p.dataspec.c_str(), p.filesDone, p.filesTotal,
                    p.records);
    *ctx.err << line << std::flush;
  };
}

bool TakeStall(Context& ctx, Args& args, DownloadOptions& options) {
  std::string stall;
  if (!TakeOption(args, "--stall", stall)) return true;
  int v = 0;
  for (char c : stall) {
    // Checking v before multiplying stops overflow: a value is rejected once it passes 100000 and
    // another digit follows, so up to seven digits pass, and any non-digit gives -1.
    if (c < '0' || c > '9' || v > 100000) {
      v = -1;
      break;
    }
    v = v * 10 + (c - '0');
  }
  // An empty value or zero is refused the same way as a non-number.
  if (stall.empty() || v < 1) {
    *ctx.err << "jvtool db: --stall wants a number of seconds, not \"" << stall << "\"\n";
    return false;
  }
  options.stallSeconds = v;
  return true;
}

int Db(Context& ctx, const Args& argsIn) {
  Args args = argsIn;
  if (args.empty()) {
    *ctx.err << kUsage;
    return 2;
  }
  const std::string sub = args[0];
  args.erase(args.begin());
  // "schema" with further arguments is not in the known list below, so it ends at the usage text.
  if (sub == "schema" && args.empty()) {
    *ctx.out << SchemaSql();
    return 0;
  }
  DownloadOptions options;
  std::string from, specs;
  bool resume = false;
  if (sub == "setup") {
    TakeOption(args, "--from", from);
    TakeOption(args, "--specs", specs);
    options.skipBigOdds = TakeFlag(args, "--skip-big-odds");
    resume = TakeFlag(args, "--resume");
    // Setup needs a start date unless it resumes an earlier setup.
    if (from.empty() && !resume) {
      *ctx.err << kUsage;
      return 2;
    }
  }
  // Options are taken out before the count check, so their values are not counted as positional
  // arguments.
  if ((sub == "setup" || sub == "update") && !TakeStall(ctx, args, options)) return 2;
  const bool known = sub == "load" || sub == "setup" || sub == "update" || sub == "export";
  const bool argsFit = sub == "export" ? args.size() == 1 || args.size() == 2 : args.size() == 1;
  // A first argument that starts with '-' is an option nobody took, so the usage text is printed
  // rather than treating it as a file name.
  if (!known || !argsFit || args[0].empty() || args[0][0] == '-') {
    *ctx.err << kUsage;
    return 2;
  }
  std::string error;
  if (sub == "export") {
    // With only DIR given, the database from the settings is put in front, so args[0] is always
    // the database and args[1] the directory.
    if (args.size() == 1) args.insert(args.begin(), DatabaseFile(ctx.App()).string());
    std::error_code ec;
    std::unique_ptr<Database> db;
    // A missing path is reported without calling Database::Open on it.
    if (!std::filesystem::exists(args[0], ec))
      error = args[0] + ": no database there";
    else
      db = Database::Open(args[0], &error);
    // A schema version of 0 for "analysis" is taken to mean the file holds none of the analysis
    // tables.
    if (db && db->SchemaVersion("analysis") == 0) error = args[0] + " holds no analysis tables";
    if (!error.empty()) {
      *ctx.err << "jvtool db export: " << error << "\n";
      return 1;
    }
    ExportResult r = ExportTables(*db, args[1]);
    if (!r.ok) {
      *ctx.err << "jvtool db export: " << r.error << "\n";
      return 1;
    }
    *ctx.out << "exported " << r.tables << " tables, " << r.rows << " rows, and schema.sql to " << args[1] << "\n";
    return 0;
  }
  std::unique_ptr<RecordDb> db = RecordDb::Open(args[0], &error);
  if (!db) {
    *ctx.err << "jvtool db " << sub << ": " << error << "\n";
    return 1;
  }
  if (sub == "load") {
    StoreLoadResult r = LoadStore(*db, ctx.App().settings);
    if (!r.ok) {
      *ctx.err << "jvtool db load: " << r.error << "\n";
      return 1;
    }
    *ctx.out << "loaded " << r.files - r.unchangedFiles << " files (" << r.unchangedFiles << " unchanged): ";
    PrintCounts(ctx, db->counts());
    return 0;
  }
  AppContext& app = ctx.App();
  // Setup and update download through a LocalJVLink built from the service settings in the home's
  // settings file.
  LocalJVLink jv(LoadServiceSettings(app.iniPath, app.home));
  options.progress = Reporter(ctx);
  DownloadResult r = sub == "setup" ? SetupDownload(*db, jv, from, SplitSpecs(specs), resume, options)
                                    : UpdateDownload(*db, jv, options);
  *ctx.out << sub << ": " << r.files << " files (" << r.skippedFiles << " skipped): ";
  PrintCounts(ctx, db->counts());
  if (!r.ok) {
    *ctx.err << "jvtool db " << sub << ": " << r.error << "\n";
    return 1;
  }
  return 0;
}

Register reg("db", "db schema|load|setup|update|export ...   the analysis database (SQLite): see \"jvtool db\"", Db);

}  // namespace
}  // namespace harbrook::tool
