/*
 * Describes each database table once from the record layouts and renders the whole schema as SQL.
 * Build walks a record type's current layout and then each legacy one, placing fields that occur
 * once in the parent's columns and repeated fields in child tables, and then turns the KeySpec's
 * field names into key column names. RecordTables builds every kKeys entry on its first call and
 * keeps the result; TableOf searches it and SchemaSql turns it into CREATE TABLE and CREATE INDEX
 * statements. After these come the lookup tables from CodeLookups and, unless portable, the
 * loader's bookkeeping tables; LookupRows gives the rows for one lookup table.
 */
#include "analysis/schema.h"

#include <algorithm>
#include <set>

#include "codes/code_tables.h"
#include "jvdata/columns.h"
#include "jvdata/layouts.h"

namespace harbrook {
namespace {

// The key of each record type the database keeps: race_key (race-level records) and these fields.
struct KeySpec {
  // The record ID, which is also the table name once lowered.
  const char* id;
  // True when the table leads with race_key, which is then the first key column.
  bool raceKey;
  // JV-Data field names, resolved to column names after the layouts are read; a name that no
  // loaded single field has is left out of the key.
  std::vector<const char*> fields;
};

// The order of this table is the order of RecordTables() and so of the CREATE TABLE statements.
const KeySpec kKeys[] = {
    {"RA", true, {}},
    {"SE", true, {"Umaban"}},
    {"HR", true, {}},
    {"O1", true, {"HappyoTime"}},
    {"O2", true, {"HappyoTime"}},
    {"O3", true, {"HappyoTime"}},
    {"O4", true, {"HappyoTime"}},
    {"O5", true, {"HappyoTime"}},
    {"O6", true, {"HappyoTime"}},
    {"WH", true, {"HappyoTime"}},
    {"AV", true, {"HappyoTime", "Umaban"}},
    {"JC", true, {"HappyoTime", "Umaban"}},
    {"TC", true, {"HappyoTime"}},
    {"CC", true, {"HappyoTime"}},
    {"DM", true, {}},
    {"CK", true, {"KettoNum"}},
    {"UM", false, {"KettoNum"}},
    {"BN", false, {"BanusiCode"}},
    {"HN", false, {"HansyokuNum"}},
    {"WE", false, {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "HappyoTime", "HenkoID"}},
    {"KS", false, {"KisyuCode"}},
    {"CH", false, {"ChokyosiCode"}},
    {"BR", false, {"BreederCode"}},
};

// Columns every analysis wants an index on, where they are not the start of the table's key.
const char* const kIndexed[] = {"race_key", "ketto_num", "jockey_code", "trainer_code"};

// Skips fields whose names start with "Reserved"; substr of a shorter name yields the whole name,
// so such names count as loaded.
bool Loaded(const FieldDef* f) { return std::string_view(f->name).substr(0, 8) != "Reserved"; }

// Lowers ASCII capitals only ('A' + 32 is 'a'), so "O1" becomes "o1" and other bytes stay as they
// are.
std::string Lower(std::string_view id) {
  std::string s(id);
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

// Without a column entry the column takes the field's own name and TEXT; field always keeps the
// JV-Data name, which AddColumn and the key lookup match on.
TableColumn ColumnOf(const char* recordId, const FieldDef* f) {
  const ColumnName* c = FindColumn(recordId, f->name);
  return TableColumn{c ? c->column : f->name, c ? SqlTypeOf(*c, *f) : "TEXT", f->name};
}

// Matches on the JV-Data field, not the column name, so the legacy layout, walked second, adds
// only the fields the current layout lacks. These come after the current layout's columns.
void AddColumn(std::vector<TableColumn>& to, TableColumn c) {
  for (const auto& have : to)
    if (have.field == std::string_view(c.field)) return;
  to.push_back(std::move(c));
}

RecordTable Build(const KeySpec& key) {
  RecordTable t;
  t.recordId = key.id;
  t.name = Lower(key.id);
  t.layout = LayoutOf(key.id);
  t.raceKey = key.raceKey;
  if (t.raceKey) t.keyColumns.push_back("race_key");
  // The current layout first, then each legacy layout in turn, so the current layout's fields set
  // the column order.
  for (const Layout* l = t.layout; l; l = l->legacy) {
    // Repeated fields form groups: fields of the same count and distance whose first entries lie
    // within one entry of the group's first field.
    const FieldDef* groupFirst = nullptr;
    ChildTable* group = nullptr;
    for (const FieldDef* f : l->fields) {
      if (!Loaded(f)) continue;
      if (f->repeat == 1) {
        AddColumn(t.columns, ColumnOf(key.id, f));
        continue;
      }
      // A new group starts when there is none yet in this layout, when the count or stride
      // differs, or when the field starts a whole stride or more past the group's first field.
      // Example: a group whose first field is at 100 with stride 20 takes a field at 110, while a
      // field at 120 opens a new group.
      if (!groupFirst || f->repeat != groupFirst->repeat || f->stride != groupFirst->stride ||
          f->pos >= groupFirst->pos + groupFirst->stride) {
        groupFirst = f;
        const char* name = GroupName(key.id, f->name);
        // An example of the name: parent "ra" plus the group name, or the lowered first field name
        // when GroupName has none.
        const std::string childName = t.name + "_" + (name ? name : Lower(f->name));
        auto it = std::find_if(t.children.begin(), t.children.end(),
                               [&](const ChildTable& c) { return c.name == childName; });
        // A child of the same name made while walking the current layout is reused, so both
        // layouts fill one child table; its repeat comes from whichever group created it.
        if (it == t.children.end()) it = t.children.insert(t.children.end(), ChildTable{childName, f->repeat, {}});
        group = &*it;
      }
      AddColumn(group->columns, ColumnOf(key.id, f));
    }
  }
  // Keys are found only among the parent's single fields and follow race_key in KeySpec order.
  for (const char* k : key.fields) {
    auto it = std::find_if(t.columns.begin(), t.columns.end(),
                           [&](const TableColumn& c) { return c.field == std::string_view(k); });
    if (it != t.columns.end()) t.keyColumns.push_back(it->name);
  }
  return t;
}

// Puts sep between parts, so no parts give "" and one part gives that part alone.
std::string Join(const std::vector<std::string>& parts, const char* sep = ", ") {
  std::string s;
  for (const auto& p : parts) s += (s.empty() ? "" : sep) + p;
  return s;
}

// race_key is always TEXT; a key with no matching column also falls back to TEXT.
const char* TypeOfKey(const RecordTable& t, const std::string& key) {
  if (key == "race_key") return "TEXT";
  for (const auto& c : t.columns)
    if (c.name == key) return c.sqlType;
  return "TEXT";
}

}  // namespace

const std::vector<RecordTable>& RecordTables() {
  // Built once on the first call and kept for the program's run, so the pointers TableOf returns
  // stay valid.
  static const std::vector<RecordTable> all = [] {
    std::vector<RecordTable> v;
    for (const KeySpec& k : kKeys) v.push_back(Build(k));
    return v;
  }();
  return all;
}

const RecordTable* TableOf(std::string_view recordId) {
  for (const RecordTable& t : RecordTables())
    if (t.recordId == recordId) return &t;
  return nullptr;
}

const std::vector<CodeLookup>& CodeLookups() {
  static const std::vector<CodeLookup> all{
      {"code_venue", "Venue_Name", {"venue_code"}},
      {"code_grade", "Grade_Text", {"grade_code", "grade_code_before"}},
      {"code_race_kind", "Syubetu_Text", {"race_kind_code"}},
      {"code_race_sign", "Kigo_Text", {"race_sign_code"}},
      {"code_weight_rule", "Juryo_Text", {"weight_rule_code"}},
      {"code_track", "Track_Text", {"track_code", "track_code_before"}},
      {"code_going",
       "Baba_Text",
       {"turf_going_code", "dirt_going_code", "turf_going_code_before", "dirt_going_code_before"}},
      {"code_weather", "Tenko_Text", {"weather_code", "weather_code_before"}},
      {"code_abnormality", "Ijo_Text4", {"abnormality_code"}},
      {"code_margin", "Chakusa_Text", {"margin_code", "margin_code_2", "margin_code_3"}},
      {"code_sex", "Sex_Text", {"sex_code"}},
      {"code_coat", "Keiro_Text", {"coat_code"}},
      {"code_horse_sign", "UmaKigo_Text", {"horse_sign_code"}},
      {"code_east_west", "Tozai_Text", {"east_west_code"}},
      {"code_apprentice", "Minarai_Text", {"apprentice_code", "apprentice_code_before"}},
      {"code_condition", "Joken_Text", {"condition_code"}},
  };
  return all;
}

// Yields no rows when the code table has no text function, because every text is then empty.
std::vector<std::pair<std::string, std::string>> LookupRows(const CodeLookup& lookup) {
  // The codes the code table lists, stored as code columns are: without trailing spaces.
  const CodeFunction text = FindCodeFunction(lookup.function);
  std::vector<std::pair<std::string, std::string>> rows;
  std::set<std::string> seen;
  for (const std::string& code : CodesOf(lookup.function)) {
    const std::string t = text ? text(code) : std::string();
    // An all-space code makes find_last_not_of return npos; npos + 1 wraps to 0, so trimmed is
    // empty and the code is skipped.
    std::string trimmed = code.substr(0, code.find_last_not_of(' ') + 1);
    // The first text wins when two codes trim to the same value.
    if (!t.empty() && !trimmed.empty() && seen.insert(trimmed).second) rows.emplace_back(trimmed, t);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Emits, for each record table, the table, its child tables and its indexes, and then the lookup
// and bookkeeping tables.
std::string SchemaSql(bool portable) {
  std::string sql;
  const char* withoutRowid = portable ? "" : " WITHOUT ROWID";
  for (const RecordTable& t : RecordTables()) {
    std::vector<std::string> defs;
    // A single INTEGER key becomes SQLite's INTEGER PRIMARY KEY in place of a separate PRIMARY KEY
    // clause. A race_key-only key never does, since TypeOfKey gives TEXT.
    const bool integerKey =
        !portable && t.keyColumns.size() == 1 && std::string(TypeOfKey(t, t.keyColumns[0])) == "INTEGER";
    // race_key is not among t.columns, so it is written here, ahead of them.
    if (t.raceKey) defs.push_back("race_key TEXT NOT NULL");
    for (const auto& c : t.columns) {
      const bool key = std::find(t.keyColumns.begin(), t.keyColumns.end(), c.name) != t.keyColumns.end();
      if (integerKey && key)
        defs.push_back(c.name + " INTEGER PRIMARY KEY");
      else
        defs.push_back(c.name + " " + c.sqlType + (key ? " NOT NULL" : ""));
    }
    if (!integerKey) defs.push_back("PRIMARY KEY (" + Join(t.keyColumns) + ")");
    sql += "CREATE TABLE " + t.name + " (\n  " + Join(defs, ",\n  ") + "\n);\n";
    for (const ChildTable& child : t.children) {
      std::vector<std::string> cdefs;
      // Child rows repeat the parent's key columns with the parent's types, and idx tells entries
      // apart within the parent row.
      for (const auto& k : t.keyColumns) cdefs.push_back(k + " " + TypeOfKey(t, k) + " NOT NULL");
      cdefs.push_back("idx INTEGER NOT NULL");
      for (const auto& c : child.columns) cdefs.push_back(c.name + " " + c.sqlType);
      cdefs.push_back("PRIMARY KEY (" + Join(t.keyColumns) + ", idx)");
      sql += "CREATE TABLE " + child.name + " (\n  " + Join(cdefs, ",\n  ") + "\n)" + withoutRowid + ";\n";
    }
    for (const char* column : kIndexed) {
      // Skipped when the column already leads the primary key; since race_key never appears in
      // t.columns, no race_key index is made.
      if (!t.keyColumns.empty() && t.keyColumns[0] == column) continue;
      const bool has =
          std::any_of(t.columns.begin(), t.columns.end(), [&](const TableColumn& c) { return c.name == column; });
      if (has) sql += "CREATE INDEX " + t.name + "_" + column + " ON " + t.name + " (" + column + ");\n";
    }
  }
  for (const CodeLookup& l : CodeLookups())
    sql += std::string("CREATE TABLE ") + l.table + " (code TEXT PRIMARY KEY, text TEXT NOT NULL);\n";
  // Rejected lines, loaded file sizes and times, and the remaining state tables; setup_run's CHECK
  // holds it to at most one row.
  if (!portable) {
    sql +=
        "CREATE TABLE rejected (id INTEGER PRIMARY KEY, source TEXT NOT NULL, record_spec TEXT, reason TEXT NOT "
        "NULL, record BLOB);\n"
        "CREATE TABLE store_file (path TEXT PRIMARY KEY, size INTEGER NOT NULL, mtime_ns INTEGER NOT NULL);\n"
        "CREATE TABLE jv_file (name TEXT PRIMARY KEY, dataspec TEXT NOT NULL, timestamp TEXT NOT NULL, records "
        "INTEGER NOT NULL);\n"
        "CREATE TABLE jv_spec (dataspec TEXT PRIMARY KEY, last_timestamp TEXT NOT NULL);\n"
        "CREATE TABLE setup_run (id INTEGER PRIMARY KEY CHECK (id = 1), from_time TEXT NOT NULL, specs TEXT NOT "
        "NULL, skip_big_odds INTEGER NOT NULL, finished INTEGER NOT NULL);\n";
  }
  return sql;
}

}  // namespace harbrook
