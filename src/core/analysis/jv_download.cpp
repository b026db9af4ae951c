/*
 * Downloads JV-Link data into the record database, one transaction per JV-Link file. SetupDownload
 * stores its parameters in setup_run so an interrupted set-up can be resumed, then runs a Session
 * for each dataspec from the from-date. UpdateDownload runs a Session for each dataspec in jv_spec
 * from its last stamp. Session knows the files already committed (table jv_file) and skips them,
 * so a rerun goes on where the last one stopped. After each dataspec the stamp reached is stored
 * in jv_spec for the next update.
 */
#include "analysis/jv_download.h"

#include <chrono>
#include <set>
#include <thread>

#include "config/app_context.h"
#include "jvlink/jv_error.h"

namespace harbrook {
namespace {

using Clock = std::chrono::steady_clock;

// Joins with commas, the form stored in setup_run.specs and read back by Split.
std::string Joined(const std::vector<std::string>& specs) {
  std::string s;
  for (const auto& x : specs) s += (s.empty() ? "" : ",") + x;
  return s;
}

// Empty pieces are dropped: "RACE,,DIFN" gives RACE and DIFN, and an empty text gives no specs.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= s.size()) {
    size_t end = s.find(',', at);
    if (end == std::string::npos) end = s.size();
    if (end > at) out.push_back(s.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The time stamp yyyymmddhhmmss in a JV-Link file name.
std::string StampOf(const std::string& name) { return name.size() >= 26 ? name.substr(12, 14) : std::string(); }

// Holds one JV-Link connection and the jv_file and jv_spec statements, which are reused across
// Runs after each Reset; committed_ starts as every name already in jv_file.
class Session {
 public:
  Session(RecordDb& db, JVLink& jv, DownloadOptions& options) : db_(db), jv_(jv), options_(options) {
    Statement q = db_.db().Prepare("SELECT name FROM jv_file");
    while (q.Valid() && q.Step() == SQLITE_ROW) committed_.insert(q.Text(0));
    note_ = db_.db().Prepare("INSERT OR REPLACE INTO jv_file (name, dataspec, timestamp, records) VALUES (?, ?, ?, ?)");
    spec_ = db_.db().Prepare("INSERT OR REPLACE INTO jv_spec (dataspec, last_timestamp) VALUES (?, ?)");
  }

  // One JVOpen of dataspec and its read loop. False with result.error on failure.
  bool Run(const std::string& dataspec, const std::string& fromTime, int option, DownloadResult& result) {
    int readCount = 0, downloadCount = 0;
    std::string lastStamp;
    int rc = jv_.JVOpen(dataspec, fromTime, option, readCount, downloadCount, lastStamp);
    // Nothing newer counts as success: the spec's stamp is written back unchanged.
    if (rc == -1) return NoteSpec(dataspec, fromTime.substr(0, 14), result);  // nothing newer
    if (rc != 0) {
      jv_.JVClose();
      result.error = "JVOpen " + dataspec + ": " + std::to_string(rc) + " " + JvErrorText(rc);
      return false;
    }
    DownloadProgress p;
    p.dataspec = dataspec;
    p.filesTotal = readCount;
    const auto started = Clock::now();
    auto lastProgress = started;
    // p.records is taken from the difference in the database's running count, so it covers this
    // Run only.
    long long recordsAtStart = db_.counts().Records();
    std::string record, fileName, openFile;
    int fileRecords = 0, downloaded = 0;  // downloaded: files JVStatus last said were in
    auto report = [&] {
      const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
      p.records = db_.counts().Records() - recordsAtStart;
      p.recordsPerSecond = seconds > 0 ? static_cast<double>(p.records) / seconds : 0;
      // Time left scales the average time per file: 60 s for 10 of 40 files gives 60 / 10 * 30 =
      // 180 s, and -1 before the first file ends.
      p.secondsLeft = p.filesDone > 0 ? seconds / p.filesDone * (p.filesTotal - p.filesDone) : -1;
      if (options_.progress) options_.progress(p);
    };
    auto fail = [&](const std::string& why) {
      db_.db().Rollback();
      jv_.JVClose();
      result.error = why;
      return false;
    };
    for (;;) {
      // The stop flag is honoured only between files, so a file's transaction is never left half
      // done; RunDatabase recognises the text "stopped".
      if (options_.stop && options_.stop->load() && openFile.empty()) {
        jv_.JVClose();
        result.error = "stopped";
        return false;
      }
      rc = jv_.JVRead(record, fileName);
      if (rc > 0) {
        lastProgress = Clock::now();
        if (openFile.empty()) {
          // The first record of a file: skip the file when it is in already or left out.
          const std::string type = record.substr(0, 2);
          // A file committed earlier, or an O5/O6 file when skipBigOdds is set, is skipped whole
          // after its first record.
          if (committed_.count(fileName) || (options_.skipBigOdds && (type == "O5" || type == "O6"))) {
            jv_.JVSkip();
            result.skippedFiles++;
            p.filesDone++;
            report();
            continue;
          }
          // Each file gets its own transaction, committed at the file's end together with its
          // jv_file row.
          if (!db_.db().Begin(&result.error)) return fail(result.error);
          openFile = fileName;
          fileRecords = 0;
        }
        while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
        if (!db_.Put(record, fileName)) return fail(db_.error());
        // The pump runs every 256 records so the window stays live during a long file.
        if (++fileRecords % 256 == 0 && options_.pump) options_.pump->ProcessEvents();
        continue;
      }
      // Skipped files leave openFile empty, so only files actually read are committed and counted
      // here.
      if (rc == -1 || rc == 0) {  // a file ended; 0: the last one
        if (!openFile.empty()) {
          if (!Commit(dataspec, openFile, fileRecords, result)) return fail(result.error);
          openFile.clear();
          result.files++;
          p.filesDone++;
          report();
        }
        if (rc == 0) break;
        continue;
      }
      if (rc == -3) {  // still downloading
        const int status = jv_.JVStatus();
        if (status < 0) return fail("JVStatus " + dataspec + ": the download failed");
        if (status > downloaded) {  // another file has come: read on without waiting
          downloaded = status;
          lastProgress = Clock::now();
          continue;
        }
        // Idle time runs from the last record or the last newly arrived file; past stallSeconds
        // the session fails and the open file is rolled back.
        const double idle = std::chrono::duration<double>(Clock::now() - lastProgress).count();
        if (idle > options_.stallSeconds)
          return fail("no progress for " + std::to_string(options_.stallSeconds) + " s: the " + dataspec +
                      " session was closed; run again to go on from the last file");
        // Waits briefly before polling again, through the pump when there is one so events are
        // still handled.
        if (options_.pump)
          options_.pump->Sleep(1);
        else
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      if (rc == -402 || rc == -403) {  // a damaged file: its records are not taken; a later run tries again
        db_.db().Rollback();
        openFile.clear();
        // The rejection carries no record text, only the file name and the return code.
        db_.Reject("", fileName, "JV-Link file damaged (" + std::to_string(rc) + ")");
        result.damagedFiles++;
        p.filesDone++;
        jv_.JVSkip();
        continue;
      }
      return fail("JVRead " + dataspec + ": " + std::to_string(rc) + " " + JvErrorText(rc));
    }
    jv_.JVClose();
    report();
    // With a damaged file the stamp is not advanced, so the next run asks again from the same time
    // and the skipped file comes back.
    if (result.damagedFiles > 0) return NoteSpec(dataspec, fromTime.substr(0, 14), result);
    // Stamps are digit strings of equal length, so the string maximum is the later time; an empty
    // lastStamp keeps fromTime.
    return NoteSpec(dataspec, std::max(lastStamp, fromTime.substr(0, 14)), result);
  }

  bool InitLink(DownloadResult& result) {
    int rc = jv_.JVInit(JvSid());
    if (rc != 0) result.error = "JVInit: " + std::to_string(rc) + " " + JvErrorText(rc);
    return rc == 0;
  }

 private:
  // The jv_file row is written inside the file's transaction, so the records and the note that
  // they are in commit together or not at all; committed_ then skips the file if it comes again.
  bool Commit(const std::string& dataspec, const std::string& file, int records, DownloadResult& result) {
    note_.Bind(1, file);
    note_.Bind(2, dataspec);
    note_.Bind(3, StampOf(file));
    note_.Bind(4, std::int64_t{records});
    const int rc = note_.Step();
    note_.Reset();
    if (rc != SQLITE_DONE) {
      result.error = db_.db().ErrorText(rc);
      return false;
    }
    if (!db_.db().Commit(&result.error)) return false;
    committed_.insert(file);
    return true;
  }

  // The dataspec is in up to stamp: the next update starts there.
  bool NoteSpec(const std::string& dataspec, const std::string& stamp, DownloadResult& result) {
    spec_.Bind(1, dataspec);
    spec_.Bind(2, stamp);
    const int rc = spec_.Step();
    spec_.Reset();
    if (rc != SQLITE_DONE) {
      result.error = db_.db().ErrorText(rc);
      return false;
    }
    return true;
  }

  RecordDb& db_;
  JVLink& jv_;
  DownloadOptions& options_;
  std::set<std::string> committed_;
  Statement note_, spec_;
};

// Eight digits, with month 01–12 and day 01–31; 20231301, for example, fails on the month.
bool ValidDate(const std::string& d) {
  if (d.size() != 8) return false;
  for (char c : d)
    if (c < '0' || c > '9') return false;
  const int month = std::stoi(d.substr(4, 2)), day = std::stoi(d.substr(6, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

std::vector<std::string> DefaultSetupSpecs() { return {"RACE", "DIFN", "BLOD"}; }

DownloadResult SetupDownload(RecordDb& db, JVLink& jv, std::string fromDate, std::vector<std::string> specs,
                             bool resume, DownloadOptions options) {
  DownloadResult result;
  Database& sql = db.db();
  Statement stored = sql.Prepare("SELECT from_time, specs, skip_big_odds, finished FROM setup_run WHERE id = 1");
  // Only row id 1 is used; a set-up counts as unfinished while its finished column is 0.
  const bool unfinished = stored.Valid() && stored.Step() == SQLITE_ROW && stored.Int(3) == 0;
  if (unfinished && !resume) {
    result.error = "an unfinished set-up from " + stored.Text(0).substr(0, 8) + " is in " + sql.Path().string() +
                   ": go on with --resume";
    return result;
  }
  // Resume fills in what the caller left empty from the stored run, and skipping big odds stays on
  // if either side asked for it.
  if (resume && unfinished) {
    if (fromDate.empty()) fromDate = stored.Text(0).substr(0, 8);
    if (specs.empty()) specs = Split(stored.Text(1));
    options.skipBigOdds = options.skipBigOdds || stored.Int(2) != 0;
  } else if (resume && fromDate.empty()) {
    result.error = "no unfinished set-up in " + sql.Path().string() + " to resume";
    return result;
  }
  stored.Reset();  // read: no statement stays open while the download writes
  if (!ValidDate(fromDate)) {
    result.error = "the set-up wants a from-date YYYYMMDD, not \"" + fromDate + "\"";
    return result;
  }
  if (specs.empty()) specs = DefaultSetupSpecs();
  for (const auto& s : specs) {
    if (s.size() != 4) {
      result.error = "\"" + s + "\" is no dataspec (four letters, as RACE)";
      return result;
    }
  }
  // The row is written with finished 0 before any download, so a break at any point leaves a
  // set-up that can be resumed.
  Statement save = sql.Prepare(
      "INSERT OR REPLACE INTO setup_run (id, from_time, specs, skip_big_odds, finished) VALUES (1, ?, ?, ?, 0)");
  save.Bind(1, fromDate + "000000");
  save.Bind(2, Joined(specs));
  save.Bind(3, std::int64_t{options.skipBigOdds ? 1 : 0});
  if (save.Step() != SQLITE_DONE) {
    result.error = sql.ErrorText(sqlite3_errcode(sql.Handle()));
    return result;
  }
  Session session(db, jv, options);
  if (!session.InitLink(result)) return result;
  for (const auto& spec : specs)
    if (!session.Run(spec, fromDate + "000000", 4, result)) return result;
  // Marked finished once every spec has run, even when damaged files were left out.
  if (!sql.Exec("UPDATE setup_run SET finished = 1 WHERE id = 1", &result.error)) return result;
  result.ok = result.damagedFiles == 0;
  if (!result.ok)
    result.error = std::to_string(result.damagedFiles) + " damaged file(s) left out: run again with --resume";
  return result;
}

DownloadResult UpdateDownload(RecordDb& db, JVLink& jv, DownloadOptions options) {
  DownloadResult result;
  std::vector<std::pair<std::string, std::string>> specs;
  // jv_spec rows come from Session::NoteSpec during a set-up, so an empty table means no set-up
  // has run yet.
  Statement q = db.db().Prepare("SELECT dataspec, last_timestamp FROM jv_spec ORDER BY dataspec");
  while (q.Valid() && q.Step() == SQLITE_ROW) specs.emplace_back(q.Text(0), q.Text(1));
  if (specs.empty()) {
    result.error = db.db().Path().string() + " has no set-up yet: run jvtool db setup first";
    return result;
  }
  Session session(db, jv, options);
  if (!session.InitLink(result)) return result;
  // Each spec restarts from its own stored stamp, and the first failing spec ends the update.
  for (const auto& [spec, stamp] : specs)
    if (!session.Run(spec, stamp, 1, result)) return result;
  result.ok = true;
  return result;
}

}  // namespace harbrook
