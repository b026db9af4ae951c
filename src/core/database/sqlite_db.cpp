/*
 * Checks what a path holds before SQLite opens it, then claims the file with the application ID, a
 * write-ahead journal and the schema table; EnsureSchema creates or upgrades each part's tables in
 * one transaction. Commit and Rollback call the hooks set with OnCommitAndRollback, and
 * LockForWriting holds an flock on a second descriptor until the Database is destroyed.
 */
#include "database/sqlite_db.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace harbrook {
namespace fs = std::filesystem;

namespace {

// The first 16 bytes of every SQLite database file.
constexpr char kSqliteHeader[] = "SQLite format 3";

// What a file holds before it is opened: nothing (missing or empty), an SQLite database, or
// something else; error names a path that cannot be used at all.
enum class FileState { kNew, kSqlite, kForeign };

FileState Inspect(const fs::path& path, std::string* error) {
  struct stat st;
  // Any lstat failure, not only a missing file, counts as new and is left to sqlite3_open_v2.
  if (::lstat(path.c_str(), &st) != 0) return FileState::kNew;
  if (S_ISLNK(st.st_mode)) {
    *error = path.string() + " is a symbolic link: the database is not written through it";
    return FileState::kForeign;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = path.string() + " is not a file";
    return FileState::kForeign;
  }
  if (st.st_size == 0) return FileState::kNew;
  char head[16] = {};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  ssize_t n = fd >= 0 ? ::read(fd, head, sizeof head) : -1;
  if (fd >= 0) ::close(fd);
  // The 16 bytes compared include the header string's closing NUL, so a short or unreadable file
  // (n is -1) counts as foreign.
  if (n != static_cast<ssize_t>(sizeof head) || std::memcmp(head, kSqliteHeader, sizeof head) != 0) {
    *error = path.string() + " is not an SQLite database: nothing was changed";
    return FileState::kForeign;
  }
  return FileState::kSqlite;
}

}  // namespace

Statement::~Statement() {
  // A moved-from Statement holds nullptr and finalizes nothing.
  if (stmt_) sqlite3_finalize(stmt_);
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

std::string Statement::Text(int c) const {
  // The length comes from sqlite3_column_bytes, so embedded NUL bytes survive; a NULL column gives
  // an empty string.
  const unsigned char* t = sqlite3_column_text(stmt_, c);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, c)))
           : std::string();
}

std::unique_ptr<Database> Database::Open(const fs::path& path, std::string* error) {
  std::string why;
  const FileState state = Inspect(path, &why);
  if (!why.empty()) {
    *error = why;
    return nullptr;
  }
  // SQLite keeps no count of its memory for this program (a lock taken at every allocation), and
  // a connection serves one thread at a time (no lock around each call).
  static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)configured;
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // Made before rc is checked so that a handle returned by a failed open is still closed by the
  // destructor.
  std::unique_ptr<Database> db(new Database(raw, path));
  if (rc != SQLITE_OK) {
    *error = path.string() + ": " + (raw ? sqlite3_errmsg(raw) : "cannot be opened");
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 0);
  sqlite3_busy_timeout(raw, 5000);
  // A file of another program: an SQLite file with tables, but not our application ID.
  if (state == FileState::kSqlite) {
    Statement q = db->Prepare("PRAGMA application_id");
    const bool readable = q.Valid() && q.Step() == SQLITE_ROW;
    const std::int64_t id = readable ? q.Int(0) : -1;
    q = db->Prepare("SELECT count(*) FROM sqlite_master");
    const std::int64_t tables = q.Valid() && q.Step() == SQLITE_ROW ? q.Int(0) : -1;
    if (!readable || tables < 0) {
      *error = path.string() + " cannot be read as an SQLite database: nothing was changed";
      return nullptr;
    }
    // Our ID passes; ID 0 with no tables passes and is claimed below; ID 0 with tables, or any
    // other ID, is refused.
    if (id != kHarbrookApplicationId && (id != 0 || tables > 0)) {
      *error = path.string() + " is a database of another program (its tables are not Harbrook's): nothing was changed";
      return nullptr;
    }
  }
  std::string e;
  // Stops at the first failing statement, whose message lands in e.
  if (!db->Exec("PRAGMA application_id = " + std::to_string(kHarbrookApplicationId), &e) ||
      !db->Exec("PRAGMA journal_mode = WAL", &e) || !db->Exec("PRAGMA synchronous = NORMAL", &e) ||
      !db->Exec("CREATE TABLE IF NOT EXISTS harbrook_schema(part TEXT PRIMARY KEY, version INTEGER NOT NULL)", &e)) {
    *error = path.string() + ": " + e;
    return nullptr;
  }
  return db;
}

Database::~Database() {
  sqlite3_close_v2(db_);
  // Closed after SQLite: closing any descriptor of the file would drop SQLite's own locks.
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool Database::LockForWriting(std::string* error) {
  if (lockFd_ >= 0) return true;
  // LOCK_NB makes a lock held by another process fail at once instead of waiting.
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    *error = path_.string() + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    *error = path_.string() + " is busy: another load, setup or update is writing it";
    return false;
  }
  lockFd_ = fd;
  return true;
}

bool Database::EnsureSchema(std::string_view part, int version, const std::string& createSql, std::string* error) {
  const int have = SchemaVersion(part);
  if (have > version) {
    *error = path_.string() + " was made by a newer Harbrook (" + std::string(part) + " tables version " +
             std::to_string(have) + "): nothing was changed";
    return false;
  }
  if (have == version) return true;
  // Tables and version row share one transaction, so a failure leaves neither; createSql also runs
  // over an older version (have 1, version 2), so it must succeed on the tables already there.
  if (!Begin(error)) return false;
  Statement set = Prepare("INSERT OR REPLACE INTO harbrook_schema(part, version) VALUES(?, ?)", error);
  if (!Exec(createSql, error) || !set.Valid()) {
    Rollback();
    return false;
  }
  set.Bind(1, part);
  set.Bind(2, std::int64_t{version});
  if (set.Step() != SQLITE_DONE) {
    *error = ErrorText(sqlite3_errcode(db_));
    Rollback();
    return false;
  }
  return Commit(error);
}

int Database::SchemaVersion(std::string_view part) {
  // A failed prepare and a missing row both give 0.
  Statement q = Prepare("SELECT version FROM harbrook_schema WHERE part = ?");
  if (!q.Valid()) return 0;
  q.Bind(1, part);
  return q.Step() == SQLITE_ROW ? static_cast<int>(q.Int(0)) : 0;
}

bool Database::Exec(const std::string& sql, std::string* error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // A full disk or busy file gets this program's wording instead of SQLite's message.
    if (error) *error = rc == SQLITE_FULL || rc == SQLITE_BUSY ? ErrorText(rc) : (message ? message : ErrorText(rc));
    sqlite3_free(message);
    return false;
  }
  return true;
}

Statement Database::Prepare(const std::string& sql, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db_);
    return Statement();
  }
  return Statement(stmt);
}

// IMMEDIATE takes the write lock at once, so a busy file fails here rather than partway through
// the writes.
bool Database::Begin(std::string* error) { return Exec("BEGIN IMMEDIATE", error); }

bool Database::Commit(std::string* error) {
  // beforeCommit runs inside the open transaction; its failure or a failed COMMIT leads to
  // Rollback.
  if ((!beforeCommit_ || beforeCommit_(error)) && Exec("COMMIT", error)) return true;
  Rollback();
  return false;
}

void Database::Rollback() {
  if (onRollback_) onRollback_();
  // ROLLBACK is sent only while a transaction is still open; onRollback runs regardless.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string Database::ErrorText(int code) const {
  // Masking keeps the primary code: SQLITE_IOERR_WRITE, 778 (10 + 3 × 256), becomes 10,
  // SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full: the last transaction was rolled back";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return path_.string() + " is busy: another program is writing it";
    case SQLITE_READONLY:
      return path_.string() + " is read-only";
    case SQLITE_IOERR:
      return path_.string() + ": a read or write failed";
    default:
      return sqlite3_errmsg(db_);
  }
}

}  // namespace harbrook
