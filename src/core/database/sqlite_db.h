#pragma once
// One SQLite database file of the program: opened safely, with each part's tables at a known version.
// The analysis database and anything else that keeps rows in the same file (a ledger) go through it.
//
// Opening refuses a path through a symbolic link, a file that is not SQLite and an SQLite file of
// another program (its tables are not ours): nothing is written to such a file. A file this program
// made carries its application ID; the journal is a write-ahead log, so a killed run leaves the last
// committed state. Statements take values only as bound parameters.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace harbrook {

class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Statement();
  Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Valid() const { return stmt_ != nullptr; }
  // Parameters are 1-based.
  void Bind(int n, std::int64_t value) { sqlite3_bind_int64(stmt_, n, value); }
  void Bind(int n, std::string_view text) {
    sqlite3_bind_text(stmt_, n, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  // Without a copy: text must stay as it is until the statement is reset.
  void BindUnowned(int n, std::string_view text) {
    sqlite3_bind_text(stmt_, n, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void BindBlob(int n, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, n, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  void BindNull(int n) { sqlite3_bind_null(stmt_, n); }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(stmt_); }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  // Ready to run again with the values bound before still bound: for a statement whose every
  // parameter is bound anew before each run (an unowned text bound before must not be read).
  void Rewind() { sqlite3_reset(stmt_); }
  // Columns are 0-based.
  bool IsNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
  std::int64_t Int(int c) const { return sqlite3_column_int64(stmt_, c); }
  std::string Text(int c) const;
  int ColumnCount() const { return sqlite3_column_count(stmt_); }
  std::string ColumnName(int c) const { return sqlite3_column_name(stmt_, c); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// A database is used by one thread at a time.
class Database {
 public:
  // Opens or creates the database at path. nullptr with *error in plain words when the path runs
  // through a symbolic link, is a folder, is not SQLite or holds another program's tables.
  static std::unique_ptr<Database> Open(const std::filesystem::path& path, std::string* error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Makes this process the only writer until the database is closed: false with a message when
  // another process writes it (a second load, setup or update of the same file).
  bool LockForWriting(std::string* error);

  // Creates part's tables with createSql when the file does not have them yet, and records its
  // version; false with a message when the file holds a newer version of the part than this one.
  bool EnsureSchema(std::string_view part, int version, const std::string& createSql, std::string* error);
  // The version of part's tables in the file; 0 when it has none.
  int SchemaVersion(std::string_view part);

  // Runs SQL without parameters (schema, transactions); false with *error on failure.
  bool Exec(const std::string& sql, std::string* error = nullptr);
  Statement Prepare(const std::string& sql, std::string* error = nullptr);
  // BEGIN IMMEDIATE, COMMIT, ROLLBACK. A commit that fails is rolled back.
  bool Begin(std::string* error);
  bool Commit(std::string* error);
  void Rollback();
  // What a writer does before each commit (write the rows it held back: false with *error fails
  // the commit) and on each rollback (forget them).
  void OnCommitAndRollback(std::function<bool(std::string*)> beforeCommit, std::function<void()> onRollback) {
    beforeCommit_ = std::move(beforeCommit);
    onRollback_ = std::move(onRollback);
  }

  // The text of an SQLite result code the way this program reports it ("the disk is full" ...).
  std::string ErrorText(int code) const;
  sqlite3* Handle() { return db_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  Database(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

  sqlite3* db_;
  std::filesystem::path path_;
  int lockFd_ = -1;
  std::function<bool(std::string*)> beforeCommit_;
  std::function<void()> onRollback_;
};

// The application ID this program writes into its database files ("HBRK").
inline constexpr std::int32_t kHarbrookApplicationId = 0x4842524B;

}  // namespace harbrook
