/*
 * Exports the analysis database to a folder. The folder is checked or made, schema.sql is written
 * first, then one TSV per table: each record table, then its children, then the lookup tables.
 * Every file goes through OutFile, so a reader never sees a half-written file under its final
 * name. The first failure ends the export with its error, and files finished before it stay in
 * place.
 */
#include "analysis/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "analysis/schema.h"
#include "platform/escaped_field.h"

namespace harbrook {
namespace fs = std::filesystem;
namespace {

// Writes a file of dir whole: under a new temporary name, then renamed over name; never through a
// symbolic link.
class OutFile {
 public:
  // A leftover temporary file is removed first, since O_EXCL would otherwise make the open fail.
  OutFile(const fs::path& dir, const std::string& name) : final_(dir / name), temp_(dir / (name + ".part")) {
    ::unlink(temp_.c_str());
    int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    file_ = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  }
  // A file never finished is closed and its temporary removed, so an early return leaves no .part
  // file behind.
  ~OutFile() {
    if (file_) {
      std::fclose(file_);
      ::unlink(temp_.c_str());
    }
  }
  bool Ok() const { return file_ != nullptr; }
  void Write(const std::string& s) {
    // A short write is only remembered here; it makes Finish fail.
    if (std::fwrite(s.data(), 1, s.size(), file_) != s.size()) failed_ = true;
  }
  bool Finish(std::string* error) {
    // Data is flushed and synced before the rename, so the final name never points at incomplete
    // content.
    const bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
    std::fclose(file_);
    file_ = nullptr;
    if (!ok || ::rename(temp_.c_str(), final_.c_str()) != 0) {
      *error = final_.string() + ": " + std::strerror(errno);
      ::unlink(temp_.c_str());
      return false;
    }
    return true;
  }

 private:
  fs::path final_, temp_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace

ExportResult ExportTables(Database& db, const fs::path& dir) {
  ExportResult result;
  struct stat st;
  // An existing path must be a real folder; when missing, only the last level is created with
  // mkdir.
  if (::lstat(dir.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
      result.error = dir.string() + " is not a folder (a symbolic link is not followed)";
      return result;
    }
  } else if (::mkdir(dir.c_str(), 0755) != 0) {
    result.error = dir.string() + ": " + std::strerror(errno);
    return result;
  }
  {
    OutFile schema(dir, "schema.sql");
    if (!schema.Ok()) {
      result.error = (dir / "schema.sql").string() + ": " + std::strerror(errno);
      return result;
    }
    schema.Write(SchemaSql(true));
    if (!schema.Finish(&result.error)) return result;
  }
  std::vector<std::string> tables;
  for (const RecordTable& t : RecordTables()) {
    tables.push_back(t.name);
    for (const ChildTable& c : t.children) tables.push_back(c.name);
  }
  for (const CodeLookup& l : CodeLookups()) tables.push_back(l.table);
  for (const std::string& table : tables) {
    Statement q = db.Prepare("SELECT * FROM " + table, &result.error);
    if (!q.Valid()) return result;
    OutFile out(dir, table + ".tsv");
    if (!out.Ok()) {
      result.error = (dir / (table + ".tsv")).string() + ": " + std::strerror(errno);
      return result;
    }
    std::string line;
    // Header row from the query's column names, separated by tabs.
    for (int c = 0; c < q.ColumnCount(); ++c) line += (c ? "\t" : "") + q.ColumnName(c);
    out.Write(line + "\n");
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
      line.clear();
      for (int c = 0; c < q.ColumnCount(); ++c) {
        if (c) line += '\t';
        if (q.IsNull(c))
          line += "\\N";
        else
          AppendEscaped(line, q.Text(c));
      }
      line += '\n';
      out.Write(line);
      result.rows++;
    }
    // Anything but SQLITE_DONE is a read error; returning destroys out, which removes the partial
    // file.
    if (rc != SQLITE_DONE) {
      result.error = db.ErrorText(rc);
      return result;
    }
    if (!out.Finish(&result.error)) return result;
    // tables counts files written, while rows sums the data rows over all tables.
    result.tables++;
  }
  result.ok = true;
  return result;
}

}  // namespace harbrook
