#pragma once
// The analysis database's tables, made from the record layouts: one table per record type, named by
// its record ID in lower case ("ra", "se", "o1"), with the key, the head and every field that does
// not repeat; one child table per repeated group ("o6_trifecta", "ra_lap"): the parent's key, the
// entry's index from 1, the group's fields. Race-level tables lead with race_key, the program's
// race key yyyymmddJJRR. Both layouts of a record type fill the same table (a field only one of them
// has stays NULL for the other). The code tables of the program become lookup tables
// code_<name>(code, text) that code columns join to.
#include <string>
#include <vector>

#include "jvdata/layout.h"

namespace harbrook {

struct TableColumn {
  std::string name;
  const char* sqlType;  // "INTEGER" or "TEXT"
  const char* field;    // JV-Data's field name
};

struct ChildTable {
  std::string name;
  int repeat = 0;
  std::vector<TableColumn> columns;  // the group's fields, without key and index
};

struct RecordTable {
  std::string recordId, name;
  const Layout* layout = nullptr;       // the current layout (its legacy one follows it)
  bool raceKey = false;                 // keyed by race_key (race-level records)
  std::vector<std::string> keyColumns;  // in key order; race_key first when raceKey
  std::vector<TableColumn> columns;     // every column but race_key, in layout order
  std::vector<ChildTable> children;
};

// Every record type the database keeps, in a fixed order.
const std::vector<RecordTable>& RecordTables();
const RecordTable* TableOf(std::string_view recordId);

struct CodeLookup {
  const char* table;                 // "code_venue"
  const char* function;              // the code table's function ("Venue_Name")
  std::vector<const char*> columns;  // the columns holding such codes
};
const std::vector<CodeLookup>& CodeLookups();

// The whole schema: record tables, child tables, indexes, lookup tables, and the tables the loader
// keeps its own state in. Portable SQL for other databases when portable is set (no SQLite-only
// clauses, no bookkeeping tables).
std::string SchemaSql(bool portable = false);
// The rows of the lookup tables, as (code, text) per CodeLookups() entry.
std::vector<std::pair<std::string, std::string>> LookupRows(const CodeLookup& lookup);

}  // namespace harbrook
