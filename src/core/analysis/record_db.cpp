#include "analysis/record_db.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "jvdata/columns.h"
#include "jvdata/layouts.h"

namespace harbrook {
namespace {

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool Alnum(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}
bool Ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
// Nothing but half-width and full-width spaces, or only zeros in a number: how JV-Data leaves an
// entry unset.
bool BlankRaw(std::string_view s, Kind kind) {
  if (kind == Kind::kNumber && !s.empty() && s.find_first_not_of('0') == std::string_view::npos) return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ') continue;
    if (s[i] == '\x81' && i + 1 < s.size() && s[i + 1] == '\x40') {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
  std::string s;
  for (const auto& p : parts) s += (s.empty() ? "" : sep) + p;
  return s;
}

const FieldDef* FieldNamed(const Layout& layout, const char* name) {
  for (const FieldDef* f : layout.fields)
    if (std::string_view(f->name) == name) return f;
  return nullptr;
}

struct ColumnBinding {
  const FieldDef* field = nullptr;  // nullptr: this layout has no such field (NULL)
  bool integer = false;
  bool code = false;
};

ColumnBinding BindingOf(const RecordTable& t, const TableColumn& c, const Layout& layout) {
  ColumnBinding b;
  b.field = FieldNamed(layout, c.field);
  b.integer = std::string_view(c.sqlType) == "INTEGER";
  const ColumnName* name = FindColumn(t.recordId, c.field);
  b.code = name && name->type == ColumnType::kText;
  return b;
}

// Binds entry n of a field as its column stores it: INTEGER from digits (NULL when it holds none
// or anything else), codes without their trailing spaces, texts decoded and trimmed; blank as NULL.
void BindValue(Statement& s, int param, const ColumnBinding& b, std::string_view record, int n) {
  if (!b.field) return s.BindNull(param);
  std::string_view raw = RawOf(record, *b.field, n);
  if (b.integer) {
    size_t i = raw.find_first_not_of(' ');
    if (i == std::string_view::npos) return s.BindNull(param);
    raw.remove_prefix(i);
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    bool negative = false;
    if (!raw.empty() && (raw[0] == '-' || raw[0] == '+')) {
      negative = raw[0] == '-';
      raw.remove_prefix(1);
    }
    if (!Digits(raw) || raw.size() > 18) return s.BindNull(param);
    std::int64_t v = 0;
    for (char c : raw) v = v * 10 + (c - '0');
    return s.Bind(param, negative ? -v : v);
  }
  if (Ascii(raw)) {
    if (!b.code) {
      while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
    }
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    return raw.empty() ? s.BindNull(param) : s.Bind(param, raw);
  }
  std::string text = TrimmedOf(record, *b.field, n);
  return text.empty() ? s.BindNull(param) : s.Bind(param, text);
}

}  // namespace

std::string RaceKeyOf(std::string_view record) {
  std::string_view year = RawOf(record, head::kYear), monthDay = RawOf(record, head::kMonthDay),
                   venue = RawOf(record, head::kJyoCD), race = RawOf(record, head::kRaceNum);
  if (!Digits(year) || year.size() != 4 || !Digits(monthDay) || monthDay.size() != 4 || !Alnum(venue) ||
      venue.size() != 2 || !Digits(race) || race.size() != 2)
    return {};
  return std::string(year) + std::string(monthDay) + std::string(venue) + std::string(race);
}

struct RecordDb::Binding {
  const RecordTable* table = nullptr;
  std::vector<ColumnBinding> columns;
  std::vector<size_t> keyColumns;  // indexes into columns, race_key not included
  Statement select, insert, remove;
  struct Child {
    const ChildTable* def = nullptr;
    std::vector<ColumnBinding> columns;
    Statement insert, remove;
  };
  std::vector<Child> children;

  // Binds the key (race_key first) from parameter 1; the number of parameters bound.
  int BindKey(Statement& s, std::string_view record, const std::string& raceKey) const {
    int p = 1;
    if (table->raceKey) s.Bind(p++, raceKey);
    for (size_t k : keyColumns) BindValue(s, p++, columns[k], record, 1);
    return p - 1;
  }
};

RecordDb::RecordDb(std::unique_ptr<Database> db) : db_(std::move(db)) {}
RecordDb::~RecordDb() = default;

std::unique_ptr<RecordDb> RecordDb::Open(const std::filesystem::path& path, std::string* error) {
  std::unique_ptr<Database> db = Database::Open(path, error);
  if (!db || !db->LockForWriting(error)) return nullptr;
  if (!db->EnsureSchema("analysis", kAnalysisSchemaVersion, SchemaSql(), error)) return nullptr;
  // The lookup tables are filled in one transaction of their own: all or none. A set-up killed
  // between the schema and the lookups finds them empty and fills them now.
  const std::vector<CodeLookup>& lookups = CodeLookups();
  Statement any = lookups.empty()
                      ? Statement()
                      : db->Prepare(std::string("SELECT 1 FROM ") + lookups.front().table + " LIMIT 1", error);
  if (!lookups.empty() && !any.Valid()) return nullptr;
  if (!lookups.empty() && any.Step() != SQLITE_ROW) {
    if (!db->Begin(error)) return nullptr;
    for (const CodeLookup& l : lookups) {
      Statement ins = db->Prepare(std::string("INSERT INTO ") + l.table + " (code, text) VALUES (?, ?)", error);
      if (!ins.Valid()) {
        db->Rollback();
        return nullptr;
      }
      for (const auto& [code, text] : LookupRows(l)) {
        ins.Bind(1, code);
        ins.Bind(2, text);
        if (ins.Step() != SQLITE_DONE) {
          *error = db->ErrorText(sqlite3_errcode(db->Handle()));
          db->Rollback();
          return nullptr;
        }
        ins.Reset();
      }
    }
    if (!db->Commit(error)) return nullptr;
  }
  std::unique_ptr<RecordDb> out(new RecordDb(std::move(db)));
  out->reject_ =
      out->db_->Prepare("INSERT INTO rejected (source, record_spec, reason, record) VALUES (?, ?, ?, ?)", error);
  if (!out->reject_.Valid()) return nullptr;
  return out;
}

RecordDb::Binding* RecordDb::BindingFor(const RecordTable& t, const Layout& layout) {
  auto it = bindings_.find(&layout);
  if (it != bindings_.end()) return it->second.get();
  auto b = std::make_unique<Binding>();
  b->table = &t;
  std::vector<std::string> keys, names, marks;
  for (const auto& k : t.keyColumns) keys.push_back(k + " = ?");
  if (t.raceKey) {
    names.push_back("race_key");
    marks.push_back("?");
  }
  for (size_t i = 0; i < t.columns.size(); ++i) {
    b->columns.push_back(BindingOf(t, t.columns[i], layout));
    names.push_back(t.columns[i].name);
    marks.push_back("?");
    if (std::find(t.keyColumns.begin(), t.keyColumns.end(), t.columns[i].name) != t.keyColumns.end())
      b->keyColumns.push_back(i);
  }
  const std::string where = " WHERE " + Join(keys, " AND ");
  b->select = db_->Prepare("SELECT make_date FROM " + t.name + where);
  b->insert = db_->Prepare("INSERT OR REPLACE INTO " + t.name + " (" + Join(names, ", ") + ") VALUES (" +
                           Join(marks, ", ") + ")");
  b->remove = db_->Prepare("DELETE FROM " + t.name + where);
  for (const ChildTable& c : t.children) {
    Binding::Child child;
    child.def = &c;
    std::vector<std::string> cnames = t.keyColumns, cmarks(t.keyColumns.size(), "?");
    cnames.push_back("idx");
    cmarks.push_back("?");
    for (const auto& col : c.columns) {
      child.columns.push_back(BindingOf(t, col, layout));
      cnames.push_back(col.name);
      cmarks.push_back("?");
    }
    child.insert =
        db_->Prepare("INSERT INTO " + c.name + " (" + Join(cnames, ", ") + ") VALUES (" + Join(cmarks, ", ") + ")");
    child.remove = db_->Prepare("DELETE FROM " + c.name + where);
    b->children.push_back(std::move(child));
  }
  Binding* raw = b.get();
  bindings_[&layout] = std::move(b);
  return raw;
}

bool RecordDb::Failed(int code) {
  error_ = db_->ErrorText(code);
  return false;
}

bool RecordDb::Reject(std::string_view line, std::string_view source, const std::string& reason) {
  reject_.Bind(1, source);
  std::string_view id = line.substr(0, 2);
  if (Ascii(id) && id.size() == 2) reject_.Bind(2, id);
  reject_.Bind(3, reason);
  reject_.BindBlob(4, line);
  const int rc = reject_.Step();
  reject_.Reset();
  counts_.rejected++;
  return rc == SQLITE_DONE || Failed(rc);
}

bool RecordDb::Put(std::string_view record, std::string_view source) {
  const std::string_view id = record.substr(0, std::min<size_t>(2, record.size()));
  const RecordTable* t = TableOf(id);
  if (!t) {
    counts_.other++;
    return true;
  }
  const Layout* layout = LayoutOf(id, record.size() + 2);
  if (!layout)
    return Reject(record, source,
                  "length " + std::to_string(record.size() + 2) + " is not a JV-Data length of " + std::string(id));
  std::string raceKey;
  if (t->raceKey && (raceKey = RaceKeyOf(record)).empty())
    return Reject(record, source, "the race key (year, date, venue, race number) is not of its form");
  const std::string_view makeDate = RawOf(record, head::kMakeDate);
  if (!Digits(makeDate)) return Reject(record, source, "MakeDate holds no date");
  Binding* b = BindingFor(*t, *layout);
  if (!b->select.Valid() || !b->insert.Valid()) return Failed(SQLITE_ERROR);
  for (size_t k : b->keyColumns) {
    const FieldDef* f = b->columns[k].field;
    std::string_view raw = f ? RawOf(record, *f) : std::string_view();
    if (!Alnum(raw))
      return Reject(record, source,
                    std::string("the key field ") + (f ? f->name : "?") + " is blank or not of its form");
  }

  const std::int64_t made = std::stoll(std::string(makeDate));
  b->BindKey(b->select, record, raceKey);
  int rc = b->select.Step();
  const bool exists = rc == SQLITE_ROW;
  const std::int64_t stored = exists && !b->select.IsNull(0) ? b->select.Int(0) : 0;
  b->select.Reset();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failed(rc);
  const bool deletion = RawOf(record, head::kDataKubun) == "0";
  if (exists && made <= stored) {
    counts_.kept++;
    return true;
  }
  if (exists || deletion) {
    if (!exists) {  // a deletion notice for a row not there
      counts_.kept++;
      return true;
    }
    for (auto& c : b->children) {
      b->BindKey(c.remove, record, raceKey);
      rc = c.remove.Step();
      c.remove.Reset();
      if (rc != SQLITE_DONE) return Failed(rc);
    }
    if (deletion) {
      b->BindKey(b->remove, record, raceKey);
      rc = b->remove.Step();
      b->remove.Reset();
      if (rc != SQLITE_DONE) return Failed(rc);
      counts_.deleted++;
      return true;
    }
  }
  int p = 1;
  if (t->raceKey) b->insert.Bind(p++, raceKey);
  for (const ColumnBinding& c : b->columns) BindValue(b->insert, p++, c, record, 1);
  rc = b->insert.Step();
  b->insert.Reset();
  if (rc != SQLITE_DONE) return Failed(rc);
  for (auto& c : b->children) {
    for (int n = 1; n <= c.def->repeat; ++n) {
      const bool blank = std::all_of(c.columns.begin(), c.columns.end(), [&](const ColumnBinding& col) {
        return !col.field || BlankRaw(RawOf(record, *col.field, n), col.field->kind);
      });
      if (blank) continue;
      int q = b->BindKey(c.insert, record, raceKey) + 1;
      c.insert.Bind(q++, std::int64_t{n});
      for (const ColumnBinding& col : c.columns) BindValue(c.insert, q++, col, record, n);
      rc = c.insert.Step();
      c.insert.Reset();
      if (rc != SQLITE_DONE) return Failed(rc);
    }
  }
  (exists ? counts_.updated : counts_.added)++;
  return true;
}

}  // namespace harbrook
