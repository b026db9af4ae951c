#pragma once
// Writes the analysis tables for other databases: every record, child and lookup table as UTF-8
// TSV with a header row (PostgreSQL's text format: tab, line feed and backslash escaped, \N for
// NULL) and schema.sql with the tables in portable SQL.
#include <filesystem>
#include <string>

#include "database/sqlite_db.h"

namespace harbrook {

struct ExportResult {
  bool ok = false;
  std::string error;
  int tables = 0;
  long long rows = 0;
};

ExportResult ExportTables(Database& db, const std::filesystem::path& dir);

}  // namespace harbrook
