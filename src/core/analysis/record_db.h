#pragma once
// The analysis database open for writing: records go into their tables by key, the newer one (by
// its creation date) winning, as in the record store; a deletion notice removes the row; a record
// that does not decode goes to the rejected table with the reason. Opened through the database
// module, locked against a second writer, with the analysis tables created on first use.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/schema.h"
#include "database/sqlite_db.h"

namespace harbrook {

struct LoadCounts {
  long long added = 0, updated = 0, kept = 0, deleted = 0, rejected = 0;
  long long other = 0;  // records of types the database has no table for
  long long Records() const { return added + updated + kept + deleted + rejected + other; }
};

// The version of the analysis tables this program writes.
inline constexpr int kAnalysisSchemaVersion = 1;

class RecordDb {
 public:
  // Opens (creating when needed) and locks the database at path; nullptr with *error otherwise.
  static std::unique_ptr<RecordDb> Open(const std::filesystem::path& path, std::string* error);
  ~RecordDb();

  // One record without its CR LF; source names where it came from (a stored file, a JV-Link file).
  // False only when the database failed (error() tells why); the caller rolls back. Inside a
  // transaction (db().Begin) the child rows of new records, and the indexes of a table that was
  // empty, are written by db().Commit: a failure there fails the commit, and they are visible
  // to queries only after it.
  bool Put(std::string_view record, std::string_view source);
  // A line that is no record, with the reason.
  bool Reject(std::string_view line, std::string_view source, const std::string& reason);

  Database& db() { return *db_; }
  LoadCounts& counts() { return counts_; }
  const std::string& error() const { return error_; }

 private:
  struct Binding;  // the statements of one table and one layout
  struct Held;     // a record whose child rows wait
  explicit RecordDb(std::unique_ptr<Database> db);
  Binding* BindingFor(const RecordTable& table, const Layout& layout);
  // Binds the record's row to insert (INSERT or INSERT OR REPLACE) and runs it: SQLite's result.
  int InsertRow(Statement& insert, const Binding& b, std::string_view record, const std::string& raceKey);
  // The entries of the record's repeated groups that are not blank, for the child tables: held
  // back inside a transaction, written at once outside one.
  bool InsertChildren(Binding& b, std::string_view record, const std::string& raceKey);
  // The child rows held back, into their tables.
  bool WriteHeld();
  void ForgetHeld();
  // When the table is empty at the start of the transaction, drops its indexes to make them again
  // before the commit: sorted at once instead of kept row by row.
  bool DeferIndexes(Binding& b);
  bool RestoreIndexes();
  bool Failed(int code);

  std::unique_ptr<Database> db_;
  std::unordered_map<const Layout*, std::unique_ptr<Binding>> bindings_;
  const Layout* lastLayout_ = nullptr;  // the layout of the record before, and its binding
  Binding* lastBinding_ = nullptr;
  Statement reject_;
  LoadCounts counts_;
  std::string error_;
  std::string texts_;      // the decoded texts of the rows being written, bound without a copy
  std::string heldBytes_;  // the records whose child rows wait, one after another
  std::vector<Held> held_;
  long transaction_ = 0;                      // counts the commits and rollbacks
  std::vector<std::string> deferredIndexes_;  // the CREATE INDEX statements to run before the commit
  Statement indexesOf_;                       // the indexes of a table
};

// The race key yyyymmddJJRR of a race-level record; empty when a part is not of its form.
std::string RaceKeyOf(std::string_view record);

}  // namespace harbrook
