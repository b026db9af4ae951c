/*
 * Loads the stored record files into the analysis database inside one transaction that is
 * committed in batches. LoadStore walks each distinct store root and collects its .txt and .odz
 * regular files, sorted by path. It skips any file whose size and modification time match its
 * store_file row, and puts or rejects each line of every other file. It then writes the file's
 * size and time in the same transaction, so a file counts as loaded only once its records are
 * committed. Any failed put, reject or note rolls back the open batch and returns the error with
 * ok false.
 */
#include "analysis/store_loader.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "jvdata/layouts.h"
#include "jvdata/record_file.h"
#include "store/store_paths.h"

namespace harbrook {
namespace fs = std::filesystem;
namespace {

// Checked only after a whole file, so a batch can exceed it by one file's records.
constexpr long long kBatchRecords = 20000;

// The record type a stored file holds, by the prefix its name starts with; nullptr for files that
// hold no records of a type with a table (pictures, lock files, types the database does not keep).
const Layout* TypeOfFile(const std::string& name) {
  // The name needs at least three characters, two for the prefix and something after it; the first
  // table in RecordTables order whose StorePrefix matches wins.
  if (name.size() < 3) return nullptr;
  const std::string prefix = name.substr(0, 2);
  for (const RecordTable& t : RecordTables())
    if (StorePrefix(t.recordId) == prefix) return t.layout;
  return nullptr;
}

// The reported length is the line's size plus two; for example a 553-character line is reported as
// length 555.
std::string ReasonFor(const Layout& type, std::string_view line) {
  if (line.substr(0, 2) != type.id) return "a line that is no " + std::string(type.id) + " record in a file of them";
  return "length " + std::to_string(line.size() + 2) + " is not a JV-Data length of " + type.id;
}

}  // namespace

StoreLoadResult LoadStore(RecordDb& db, const Settings& settings, const std::function<void(long long)>& progress) {
  StoreLoadResult result;
  const StorePaths paths(settings);
  Database& sql = db.db();
  Statement known = sql.Prepare("SELECT size, mtime_ns FROM store_file WHERE path = ?", &result.error);
  Statement note =
      sql.Prepare("INSERT OR REPLACE INTO store_file (path, size, mtime_ns) VALUES (?, ?, ?)", &result.error);
  // A statement that fails to prepare leaves its error in result.error, and nothing is loaded.
  if (!known.Valid() || !note.Valid()) return result;
  if (!sql.Begin(&result.error)) return result;
  long long inBatch = 0;
  // Trees configured with the same root directory are walked only once.
  std::set<std::string> roots;
  for (StoreTree tree : {StoreTree::Race, StoreTree::Master, StoreTree::Realtime}) {
    const std::string& root = paths.Root(tree);
    if (root.empty() || !roots.insert(root).second) continue;
    std::error_code ec;
    std::vector<fs::path> files;
    // Walking stops at the first directory error; files collected before it are still loaded.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      const std::string ext = it->path().extension().string();
      if (ext != ".txt" && ext != ".odz") continue;
      // The second copies of a horse's runs in the master tree are the race tree's SE records.
      if (tree == StoreTree::Master && name.compare(0, 2, "SE") == 0) continue;
      files.push_back(it->path());
    }
    // Sorting by path makes the load order independent of the directory order.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      const Layout* type = TypeOfFile(path.filename().string());
      if (!type) continue;
      struct stat st;
      if (::stat(path.c_str(), &st) != 0) continue;
      // Nanoseconds since the epoch, e.g. 2 s and 5 ns give 2000000005; this must match how the
      // value is written below, or every file looks changed.
      const std::int64_t mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      const std::string key = path.string();
      known.Bind(1, key);
      // Same only when a row exists and both values match; Reset makes the statement ready for the
      // next path.
      const bool same = known.Step() == SQLITE_ROW && known.Int(0) == st.st_size && known.Int(1) == mtime;
      known.Reset();
      // Counts every typed, stat-able file, changed or not, and reports progress on every
      // thousandth.
      result.files++;
      if (progress && result.files % 1000 == 0) progress(result.files);
      if (same) {
        result.unchangedFiles++;
        continue;
      }
      RecordFile file(*type);
      // A file that cannot be opened gets no store_file row, so the next load tries it again.
      if (!file.Open(path)) continue;
      for (int n = 1; n <= file.Count(); ++n) {
        bool ok = true;
        // Lines that yield no record and are not blank are stored as rejected; blank lines are
        // skipped without a trace.
        if (auto record = file.Record(n))
          ok = db.Put(*record, key);
        else if (!file.Blank(n))
          ok = db.Reject(file.Line(n), key, ReasonFor(*type, file.Line(n)));
        if (!ok) {
          // Rolls back every file put since the last commit; their store_file rows go too, so they
          // are read again next time.
          sql.Rollback();
          result.error = db.error();
          return result;
        }
        ++inBatch;
      }
      // Written only after all of the file's lines succeeded, in the same transaction as its
      // records.
      note.Bind(1, key);
      note.Bind(2, static_cast<std::int64_t>(st.st_size));
      note.Bind(3, mtime);
      const int rc = note.Step();
      note.Reset();
      if (rc != SQLITE_DONE) {
        result.error = sql.ErrorText(rc);
        sql.Rollback();
        return result;
      }
      if (inBatch >= kBatchRecords) {
        // A failed commit or begin returns here without a rollback.
        if (!sql.Commit(&result.error) || !sql.Begin(&result.error)) return result;
        inBatch = 0;
      }
    }
  }
  if (!sql.Commit(&result.error)) return result;
  // The final count, which also covers a total that is not a multiple of 1000.
  if (progress) progress(result.files);
  result.ok = true;
  return result;
}

}  // namespace harbrook
