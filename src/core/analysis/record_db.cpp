#include "analysis/record_db.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "jvdata/columns.h"
#include "jvdata/layouts.h"
#include "platform/sjis.h"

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

// How a column takes its value from a field, worked out once per table and layout.
struct ColumnBinding {
  enum class As : char { kNull, kInteger, kCode, kText };
  As as = As::kNull;                // kNull: this layout has no such field
  const FieldDef* field = nullptr;  // nullptr with kNull
};

ColumnBinding BindingOf(const RecordTable& t, const TableColumn& c, const Layout& layout) {
  ColumnBinding b;
  b.field = FieldNamed(layout, c.field);
  if (!b.field) return b;
  const ColumnName* name = FindColumn(t.recordId, c.field);
  b.as = std::string_view(c.sqlType) == "INTEGER"  ? ColumnBinding::As::kInteger
         : name && name->type == ColumnType::kText ? ColumnBinding::As::kCode
                                                   : ColumnBinding::As::kText;
  return b;
}

// The number in a field: digits with an optional sign, spaces around them allowed; false for
// anything else, for blanks and for more than 18 digits.
bool ParseInteger(std::string_view raw, std::int64_t* value) {
  const char* p = raw.data();
  const char* end = p + raw.size();
  while (p < end && *p == ' ') ++p;
  while (end > p && end[-1] == ' ') --end;
  if (p == end) return false;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (p == end || end - p > 18) return false;
  std::int64_t v = 0;
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) return false;
    v = v * 10 + static_cast<std::int64_t>(d);
  }
  *value = negative ? -v : v;
  return true;
}

// Where the decoded texts of a statement's values are written, to be bound without a copy: they
// stay there until the statement runs.
struct TextRoom {
  char* at;
  char* end;
};

// Room in texts for the decoded texts of one statement's values from record: all of its values
// come from distinct bytes of it.
TextRoom RoomIn(std::string& texts, std::string_view record) {
  if (texts.size() < 3 * record.size()) texts.resize(3 * record.size());
  return TextRoom{texts.data(), texts.data() + texts.size()};
}

// Binds entry n of a field as its column stores it: INTEGER from digits (NULL when it holds none
// or anything else), codes without their trailing spaces, texts decoded and trimmed; blank as NULL.
// Nothing is copied: ASCII is bound where it stands in the record and decoded texts where they are
// written in room (a copy only when it has no room left).
void BindValue(Statement& s, int param, const ColumnBinding& b, std::string_view record, int n, TextRoom& room) {
  if (b.as == ColumnBinding::As::kNull) return s.BindNull(param);
  std::string_view raw = RawOf(record, *b.field, n);
  if (b.as == ColumnBinding::As::kInteger) {
    std::int64_t v = 0;
    return ParseInteger(raw, &v) ? s.Bind(param, v) : s.BindNull(param);
  }
  // Spaces at the end go first, before any decoding (no byte of a double-byte character is a
  // space).
  while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
  if (Ascii(raw)) {
    if (b.as == ColumnBinding::As::kText) {
      while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
    }
    return raw.empty() ? s.BindNull(param) : s.BindUnowned(param, raw);
  }
  // Each CP932 byte gives at most 3 bytes of UTF-8.
  if (static_cast<size_t>(room.end - room.at) < 3 * raw.size()) {
    const std::string text = TrimBlanks(SjisToUtf8(raw));
    return text.empty() ? s.BindNull(param) : s.Bind(param, text);
  }
  char* const start = room.at;
  room.at = AppendSjisAsUtf8(raw, start);
  const std::string_view text = TrimmedBlanks(std::string_view(start, static_cast<size_t>(room.at - start)));
  return text.empty() ? s.BindNull(param) : s.BindUnowned(param, text);
}

}  // namespace

std::string RaceKeyOf(std::string_view record) {
  std::string_view year = RawOf(record, head::kYear), monthDay = RawOf(record, head::kMonthDay),
                   venue = RawOf(record, head::kJyoCD), race = RawOf(record, head::kRaceNum);
  if (!Digits(year) || year.size() != 4 || !Digits(monthDay) || monthDay.size() != 4 || !Alnum(venue) ||
      venue.size() != 2 || !Digits(race) || race.size() != 2)
    return {};
  std::string key;
  key.reserve(12);
  return key.append(year).append(monthDay).append(venue).append(race);
}

// The most entries of repeated groups one statement inserts; more take several.
constexpr int kMostRowsAtOnce = 32;
// Up to this many entries go in a statement of their own count; more in statements of 32, 16 and 8
// entries and one for the rest: few statements, few kinds of them.
constexpr int kExactRows = 8;
// The statement for n entries of a group: rows of up to kMostRowsAtOnce.
int RowsAtOnce(size_t left) {
  if (left <= static_cast<size_t>(kExactRows)) return static_cast<int>(left);
  int rows = kMostRowsAtOnce;
  while (static_cast<size_t>(rows) > left) rows /= 2;
  return rows;
}

// Inside a transaction, the child rows of new records are held back and written together in the
// key order of their tables: many rows a statement, and appended where the earlier rows are
// rather than all over the table. They are written before the transaction commits, before a
// stored row is changed or removed, and when this many records (or bytes of them) wait.
constexpr size_t kMostHeld = 4096;
constexpr size_t kMostHeldBytes = size_t{16} << 20;

struct RecordDb::Binding {
  const RecordTable* table = nullptr;
  std::vector<ColumnBinding> columns;
  std::vector<size_t> keyColumns;  // indexes into columns, race_key not included
  Statement select, insert, replace, remove;
  Statement anyRow;     // "SELECT 1 FROM t LIMIT 1"
  long checkedIn = -1;  // the transaction in which the table's indexes were looked at
  struct Child {
    const ChildTable* def = nullptr;
    std::vector<ColumnBinding> columns;
    size_t rowBytes = 0;    // the bytes of an entry's fields
    std::string insertSql;  // "INSERT INTO t (...) VALUES "
    std::string rowMarks;   // "(?, ?, ...)": the key, the index and the fields of one entry
    // inserts[rows]: the statement that inserts rows entries, made when first wanted.
    std::vector<Statement> inserts;
    Statement remove;

    Statement* Insert(Database& db, int rows) {
      if (inserts.size() <= static_cast<size_t>(rows)) inserts.resize(static_cast<size_t>(rows) + 1);
      Statement& s = inserts[static_cast<size_t>(rows)];
      if (!s.Valid()) {
        std::string sql = insertSql;
        for (int i = 0; i < rows; ++i) sql += (i ? ", " : "") + rowMarks;
        s = db.Prepare(sql);
      }
      return s.Valid() ? &s : nullptr;
    }
  };
  std::vector<Child> children;

  // Binds the key (race_key first) from parameter p; the next parameter.
  // The key fields are ASCII (Put checks them): bound where they stand, as raceKey is.
  int BindKey(Statement& s, int p, std::string_view record, const std::string& raceKey, TextRoom& room) const {
    if (table->raceKey) s.BindUnowned(p++, raceKey);
    for (size_t k : keyColumns) BindValue(s, p++, columns[k], record, 1, room);
    return p;
  }
};

// A record whose child rows wait, copied into heldBytes_.
struct RecordDb::Held {
  Binding* binding;
  size_t at, size;
  std::string raceKey;
  std::string order;  // race key and key fields: the order of the child tables' keys
};

RecordDb::RecordDb(std::unique_ptr<Database> db) : db_(std::move(db)) {}
RecordDb::~RecordDb() = default;

std::unique_ptr<RecordDb> RecordDb::Open(const std::filesystem::path& path, std::string* error) {
  std::unique_ptr<Database> db = Database::Open(path, error);
  if (!db || !db->LockForWriting(error)) return nullptr;
  // Room for 64 MiB of pages: a load's indexes stay in memory instead of going to the log and back.
  // The log is copied into the file (and both synced) after 10,000 pages rather than 1,000: a
  // set-up commits a transaction per file, and the pages those share are copied once, not often.
  // Freed space is not overwritten with zeros (the SQLite of the system does that by default): the
  // records are no secret, and the clearing costs time at every page split.
  if (!db->Exec("PRAGMA cache_size = -65536", error) || !db->Exec("PRAGMA wal_autocheckpoint = 10000", error) ||
      !db->Exec("PRAGMA secure_delete = OFF", error))
    return nullptr;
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
  RecordDb* self = out.get();
  out->db_->OnCommitAndRollback(
      [self](std::string* why) {
        const bool ok = self->WriteHeld() && self->RestoreIndexes();
        self->transaction_++;
        if (!ok && why) *why = self->error_;
        return ok;
      },
      [self] {
        self->ForgetHeld();
        self->deferredIndexes_.clear();
        self->transaction_++;
      });
  out->indexesOf_ = out->db_->Prepare(
      "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL ORDER BY name",
      error);
  if (!out->indexesOf_.Valid()) return nullptr;
  out->reject_ =
      out->db_->Prepare("INSERT INTO rejected (source, record_spec, reason, record) VALUES (?, ?, ?, ?)", error);
  if (!out->reject_.Valid()) return nullptr;
  return out;
}

RecordDb::Binding* RecordDb::BindingFor(const RecordTable& t, const Layout& layout) {
  if (lastBinding_ && lastLayout_ == &layout) return lastBinding_;
  lastLayout_ = &layout;
  auto it = bindings_.find(&layout);
  if (it != bindings_.end()) return lastBinding_ = it->second.get();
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
  const std::string values = " (" + Join(names, ", ") + ") VALUES (" + Join(marks, ", ") + ")";
  b->select = db_->Prepare("SELECT make_date FROM " + t.name + where);
  b->anyRow = db_->Prepare("SELECT 1 FROM " + t.name + " LIMIT 1");
  b->insert = db_->Prepare("INSERT INTO " + t.name + values);
  b->replace = db_->Prepare("INSERT OR REPLACE INTO " + t.name + values);
  b->remove = db_->Prepare("DELETE FROM " + t.name + where);
  for (const ChildTable& c : t.children) {
    Binding::Child child;
    child.def = &c;
    std::vector<std::string> cnames = t.keyColumns, cmarks(t.keyColumns.size(), "?");
    cnames.push_back("idx");
    cmarks.push_back("?");
    for (const auto& col : c.columns) {
      child.columns.push_back(BindingOf(t, col, layout));
      if (child.columns.back().field) child.rowBytes += static_cast<size_t>(child.columns.back().field->width);
      cnames.push_back(col.name);
      cmarks.push_back("?");
    }
    child.insertSql = "INSERT INTO " + c.name + " (" + Join(cnames, ", ") + ") VALUES ";
    child.rowMarks = "(" + Join(cmarks, ", ") + ")";
    child.remove = db_->Prepare("DELETE FROM " + c.name + where);
    b->children.push_back(std::move(child));
  }
  lastBinding_ = b.get();
  bindings_[&layout] = std::move(b);
  return lastBinding_;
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

int RecordDb::InsertRow(Statement& insert, const Binding& b, std::string_view record, const std::string& raceKey) {
  TextRoom room = RoomIn(texts_, record);
  int p = 1;
  if (b.table->raceKey) insert.BindUnowned(p++, raceKey);
  for (const ColumnBinding& c : b.columns) BindValue(insert, p++, c, record, 1, room);
  const int rc = insert.Step();
  insert.Rewind();  // every parameter is bound anew for the next row
  return rc;
}

bool RecordDb::InsertChildren(Binding& b, std::string_view record, const std::string& raceKey) {
  if (b.children.empty()) return true;
  Held h{&b, heldBytes_.size(), record.size(), raceKey, raceKey};
  for (size_t k : b.keyColumns) h.order += RawOf(record, *b.columns[k].field);
  heldBytes_.append(record);
  held_.push_back(std::move(h));
  // Outside a transaction every statement is one: nothing waits.
  if (sqlite3_get_autocommit(db_->Handle()) || held_.size() >= kMostHeld || heldBytes_.size() >= kMostHeldBytes)
    return WriteHeld();
  return true;
}

bool RecordDb::WriteHeld() {
  if (held_.empty()) return true;
  std::vector<const Held*> order;
  order.reserve(held_.size());
  for (const Held& h : held_) order.push_back(&h);
  std::sort(order.begin(), order.end(), [](const Held* x, const Held* y) {
    return x->binding != y->binding ? std::less<const Binding*>()(x->binding, y->binding) : x->order < y->order;
  });
  struct Row {
    const Held* held;
    int n;
  };
  std::vector<Row> rows;
  bool ok = true;
  for (size_t from = 0; ok && from < order.size();) {
    Binding& b = *order[from]->binding;
    size_t to = from;
    while (to < order.size() && order[to]->binding == &b) ++to;
    for (auto& c : b.children) {
      rows.clear();
      for (size_t i = from; i < to; ++i) {
        const std::string_view record(heldBytes_.data() + order[i]->at, order[i]->size);
        for (int n = 1; n <= c.def->repeat; ++n) {
          const bool blank = std::all_of(c.columns.begin(), c.columns.end(), [&](const ColumnBinding& col) {
            return !col.field || BlankRaw(RawOf(record, *col.field, n), col.field->kind);
          });
          if (!blank) rows.push_back({order[i], n});
        }
      }
      for (size_t done = 0; ok && done < rows.size();) {
        const int count = RowsAtOnce(rows.size() - done);
        Statement* s = c.Insert(*db_, count);
        if (!s) {
          ok = Failed(SQLITE_ERROR);
          break;
        }
        // Each CP932 byte gives at most 3 bytes of UTF-8.
        if (texts_.size() < 3 * c.rowBytes * static_cast<size_t>(count))
          texts_.resize(3 * c.rowBytes * static_cast<size_t>(count));
        TextRoom room{texts_.data(), texts_.data() + texts_.size()};
        int q = 1;
        for (size_t i = done; i < done + static_cast<size_t>(count); ++i) {
          const Held& h = *rows[i].held;
          const std::string_view record(heldBytes_.data() + h.at, h.size);
          q = b.BindKey(*s, q, record, h.raceKey, room);
          s->Bind(q++, std::int64_t{rows[i].n});
          for (const ColumnBinding& col : c.columns) BindValue(*s, q++, col, record, rows[i].n, room);
        }
        const int rc = s->Step();
        s->Rewind();  // every parameter is bound anew the next time
        if (rc != SQLITE_DONE) ok = Failed(rc);
        done += static_cast<size_t>(count);
      }
      if (!ok) break;
    }
    from = to;
  }
  ForgetHeld();
  return ok;
}

bool RecordDb::DeferIndexes(Binding& b) {
  b.checkedIn = transaction_;
  if (!b.anyRow.Valid()) return Failed(SQLITE_ERROR);
  int rc = b.anyRow.Step();
  b.anyRow.Reset();
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) return Failed(rc);
  std::vector<std::pair<std::string, std::string>> indexes;
  indexesOf_.Bind(1, b.table->name);
  while ((rc = indexesOf_.Step()) == SQLITE_ROW) indexes.emplace_back(indexesOf_.Text(0), indexesOf_.Text(1));
  indexesOf_.Reset();
  if (rc != SQLITE_DONE) return Failed(rc);
  for (auto& [name, sql] : indexes) {
    if (!db_->Exec("DROP INDEX " + name, &error_)) {
      // A statement of the caller's is still reading: the indexes are kept row by row instead.
      if ((sqlite3_errcode(db_->Handle()) & 0xff) == SQLITE_LOCKED) break;
      return false;
    }
    deferredIndexes_.push_back(std::move(sql));
  }
  return true;
}

bool RecordDb::RestoreIndexes() {
  for (const std::string& sql : deferredIndexes_)
    if (!db_->Exec(sql, &error_)) return false;
  deferredIndexes_.clear();
  return true;
}

void RecordDb::ForgetHeld() {
  held_.clear();
  heldBytes_.clear();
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
  if (!b->select.Valid() || !b->insert.Valid() || !b->replace.Valid()) return Failed(SQLITE_ERROR);
  for (size_t k : b->keyColumns) {
    const FieldDef* f = b->columns[k].field;
    std::string_view raw = f ? RawOf(record, *f) : std::string_view();
    if (!Alnum(raw))
      return Reject(record, source,
                    std::string("the key field ") + (f ? f->name : "?") + " is blank or not of its form");
    // A number column of the key takes digits only: anything else would be bound as NULL, which
    // the key refuses (or, as a row id, replaces with a number of its own).
    std::int64_t number = 0;
    if (b->columns[k].as == ColumnBinding::As::kInteger && !ParseInteger(raw, &number))
      return Reject(record, source, std::string("the key field ") + f->name + " is not a number");
  }
  const bool deletion = RawOf(record, head::kDataKubun) == "0";
  // The first record of a table that is empty at the start of a transaction: its indexes are
  // made again at the commit, from all its rows at once, rather than kept row by row.
  if (b->checkedIn != transaction_ && !sqlite3_get_autocommit(db_->Handle()) && !DeferIndexes(*b)) return false;

  // Most records are new: the row goes in at once, and only a key already taken has the stored
  // row looked at.
  if (!deletion) {
    const int rc = InsertRow(b->insert, *b, record, raceKey);
    if (rc == SQLITE_DONE) {
      if (!InsertChildren(*b, record, raceKey)) return false;
      counts_.added++;
      return true;
    }
    if (rc != SQLITE_CONSTRAINT) return Failed(rc);
  }

  std::int64_t made = 0;
  for (char c : makeDate) made = made * 10 + (c - '0');
  TextRoom room = RoomIn(texts_, record);
  b->BindKey(b->select, 1, record, raceKey, room);
  int rc = b->select.Step();
  const bool exists = rc == SQLITE_ROW;
  const std::int64_t stored = exists && !b->select.IsNull(0) ? b->select.Int(0) : 0;
  b->select.Reset();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failed(rc);
  if (!exists) {
    if (!deletion) return Failed(SQLITE_CONSTRAINT);  // the insert failed for another reason
    counts_.kept++;                                   // a deletion notice for a row not there
    return true;
  }
  if (made <= stored) {
    counts_.kept++;
    return true;
  }
  if (!WriteHeld()) return false;  // the stored row's child rows may be among them
  for (auto& c : b->children) {
    b->BindKey(c.remove, 1, record, raceKey, room);
    rc = c.remove.Step();
    c.remove.Reset();
    if (rc != SQLITE_DONE) return Failed(rc);
  }
  if (deletion) {
    b->BindKey(b->remove, 1, record, raceKey, room);
    rc = b->remove.Step();
    b->remove.Reset();
    if (rc != SQLITE_DONE) return Failed(rc);
    counts_.deleted++;
    return true;
  }
  rc = InsertRow(b->replace, *b, record, raceKey);
  if (rc != SQLITE_DONE) return Failed(rc);
  if (!InsertChildren(*b, record, raceKey)) return false;
  counts_.updated++;
  return true;
}

}  // namespace harbrook
