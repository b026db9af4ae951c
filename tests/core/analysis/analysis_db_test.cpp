// The analysis database: tables made from the layouts, loading by key (newer wins), rejected
// records, odds as long rows, lookup tables, set-up downloads that resume, and the file checks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <set>

#include "analysis/jv_download.h"
#include "analysis/record_db.h"
#include "analysis/schema.h"
#include "analysis/store_loader.h"
#include "codes/code_tables.h"
#include "jvdata/columns.h"
#include "jvlink/local_service.h"
#include "support/jvlink_fixture.h"
#include "support/run_tool.h"

namespace harbrook {
namespace {

using test::RaceRecord;
using test::TempDir;

// Runs the statement and joins each row's columns with "|", writing NULL as the text NULL, one row
// per line: two rows ("a", NULL) and ("b", "c") give "a|NULL\nb|c\n". A statement that fails to
// prepare fails the test and yields an empty string.
std::string Query(Database& db, const std::string& sql) {
  Statement q = db.Prepare(sql);
  EXPECT_TRUE(q.Valid()) << sql;
  std::string out;
  while (q.Valid() && q.Step() == SQLITE_ROW) {
    // The separator goes only before the second and later columns, so a one-column row prints
    // bare.
    for (int c = 0; c < q.ColumnCount(); ++c) out += (c ? "|" : "") + (q.IsNull(c) ? std::string("NULL") : q.Text(c));
    out += "\n";
  }
  return out;
}

// Every record table and child table, rows in order: for comparing whole databases.
std::string Contents(Database& db) {
  // Each record table's name is followed by its child tables' names, so the dump order is fixed by
  // RecordTables().
  std::vector<std::string> tables;
  for (const RecordTable& t : RecordTables()) {
    tables.push_back(t.name);
    for (const ChildTable& c : t.children) tables.push_back(c.name);
  }
  std::string out;
  for (const std::string& table : tables) {
    std::string order;
    // A throwaway statement is prepared just to count columns; ordering by every column position
    // (" ORDER BY 1, 2, 3" for three columns) makes the dump independent of insertion order, so
    // two databases loaded differently compare equal.
    for (int c = 1; c <= db.Prepare("SELECT * FROM " + table).ColumnCount(); ++c)
      order += (c > 1 ? ", " : " ORDER BY ") + std::to_string(c);
    out += table + "\n" + Query(db, "SELECT * FROM " + table + order);
  }
  return out;
}

// A failed open fails the test with the open error but still returns the null pointer, so callers
// that go on dereference it.
std::unique_ptr<RecordDb> OpenDb(const std::filesystem::path& path) {
  std::string error;
  auto db = RecordDb::Open(path, &error);
  EXPECT_TRUE(db) << error;
  return db;
}

// Builds an SE runner record with data kind '7' and the given make date. The horse ID is fixed, so
// records for the same horse number in the same race share one key. Sex "2" and margin "1  " (two
// trailing blanks) are the codes the lookup-join test resolves.
std::string SeRecord(const std::string& made, const std::string& umaban, const std::string& jockey,
                     const std::string& name = "テストホース") {
  return RaceRecord("SE", '7', made)
      .Ascii(se::kUmaban, umaban)
      .Ascii(se::kKettoNum, "2019102663")
      .Text(se::kBamei, name)
      .Ascii(se::kKisyuCode, jockey)
      .Ascii(se::kSexCD, "2")
      .Ascii(se::kChakusaCD, "1  ")
      .Record();
}

// Walks each table's current layout and then its legacy chain (l->legacy until null), requiring a
// column for every field.
TEST(AnalysisSchema, EveryFieldOfEveryLayoutHasOneColumnAndNoTableANameTwice) {
  std::set<std::string> tables;
  for (const RecordTable& t : RecordTables()) {
    for (const Layout* l = t.layout; l; l = l->legacy)
      for (const FieldDef* f : l->fields) EXPECT_TRUE(FindColumn(t.recordId, f->name)) << t.recordId << " " << f->name;
    std::set<std::string> names(t.keyColumns.begin(), t.keyColumns.end());
    if (t.raceKey) names.erase("race_key");
    // Seeding with "race_key" makes a table column of that name count as a duplicate, as a repeat
    // of any other column would.
    std::set<std::string> parent{"race_key"};
    for (const auto& c : t.columns) EXPECT_TRUE(parent.insert(c.name).second) << t.name << "." << c.name;
    EXPECT_TRUE(tables.insert(t.name).second) << t.name;
    for (const ChildTable& child : t.children) {
      EXPECT_TRUE(tables.insert(child.name).second) << child.name;
      // A child table's columns must not repeat the parent's key columns or the "idx" column that
      // numbers the repeated occurrences.
      std::set<std::string> cols(t.keyColumns.begin(), t.keyColumns.end());
      EXPECT_TRUE(cols.insert("idx").second);
      for (const auto& c : child.columns) EXPECT_TRUE(cols.insert(c.name).second) << child.name << "." << c.name;
    }
  }
  // The reverse direction: every known layout must map to some table.
  for (const Layout* l : FieldLayouts()) EXPECT_TRUE(TableOf(l->id)) << l->id;
  // Column names are plain ASCII snake_case.
  for (const RecordTable& t : RecordTables())
    for (const auto& c : t.columns)
      for (char ch : c.name) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_') << c.name;
}

// The old and the current UM layouts differ in field positions and breeding-number width (8
// against 10 digits), yet both must land in um and um_ancestor.
TEST(AnalysisLoad, BothLayoutsOfATypeFillOneTable) {
  TempDir dir;
  auto db = OpenDb(dir / "a.sqlite");
  for (const Layout* layout : {&um::kLayout, &um::legacy::kLayout}) {
    // Field constants differ between the layouts for trainer and breeding number, so the legacy
    // ones are chosen when building the old record.
    const bool legacy = layout == &um::legacy::kLayout;
    RecordBuilder b(*layout);
    b.Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20230801");
    b.Ascii(um::kKettoNum, legacy ? "2015100001" : "2019100002")
        .Text(um::kBamei, legacy ? "フルイウマ" : "アタラシイウマ");
    b.Ascii(legacy ? um::legacy::kChokyosiCode : um::kChokyosiCode, legacy ? "01001" : "01002");
    // The trailing 2 writes the second occurrence of the repeated field, which shows up as idx 2
    // in um_ancestor.
    b.Ascii(legacy ? um::legacy::kKettoHansyokuNum : um::kKettoHansyokuNum, legacy ? "12345678" : "1234567890", 2);
    ASSERT_TRUE(db->Put(b.Record(), "test"));
  }
  EXPECT_EQ(Query(db->db(), "SELECT ketto_num, horse_name, trainer_code FROM um ORDER BY 1"),
            "2015100001|フルイウマ|01001\n2019100002|アタラシイウマ|01002\n");
  EXPECT_EQ(Query(db->db(), "SELECT ketto_num, idx, breeding_num FROM um_ancestor ORDER BY 1"),
            "2015100001|2|12345678\n2019100002|2|1234567890\n");
}

// Each step puts one SE record for horse 03 and checks the stored jockey and the running added,
// updated and kept counts afterwards.
TEST(AnalysisLoad, NewerRecordWinsAndDeletionRemoves) {
  TempDir dir;
  auto db = OpenDb(dir / "a.sqlite");
  struct Step {
    std::string record;
    const char* jockey;  // afterwards
    LoadCounts counts;
  };
  // Only a strictly newer make date replaces: 20230804 over 20230803 updates, while the older
  // 20230802 and the equal 20230804 both count as kept and leave jockey 01002.
  const std::vector<Step> steps = {
      {SeRecord("20230803", "03", "01001"), "01001", {1, 0, 0, 0, 0, 0}},
      {SeRecord("20230804", "03", "01002"), "01002", {1, 1, 0, 0, 0, 0}},
      {SeRecord("20230802", "03", "01003"), "01002", {1, 1, 1, 0, 0, 0}},  // older: kept
      {SeRecord("20230804", "03", "01004"), "01002", {1, 1, 2, 0, 0, 0}},  // as new: kept
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(db->Put(s.record, "test"));
    EXPECT_EQ(Query(db->db(), "SELECT jockey_code FROM se"), std::string(s.jockey) + "\n");
    EXPECT_EQ(db->counts().added, s.counts.added);
    EXPECT_EQ(db->counts().updated, s.counts.updated);
    EXPECT_EQ(db->counts().kept, s.counts.kept);
  }
  // A newer deletion notice removes the row and its child rows.
  ASSERT_TRUE(db->Put(RaceRecord("SE", '0', "20230805").Ascii(se::kUmaban, "03").Record(), "test"));
  // The deletion record carries only the key and a newer make date, yet removes the se row.
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM se"), "0\n");
  // The child table se_corner must be empty too.
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM se_corner"), "0\n");
  EXPECT_EQ(db->counts().deleted, 1);
}

// Inside a transaction the child rows of new records wait and an empty table's indexes are made
// again at the commit: the commit leaves what rows written one by one leave, a newer record that
// replaces one of the same transaction takes its child rows with it, and a rollback leaves the
// database as it was, indexes and all, with nothing left over for the next commit.
TEST(AnalysisLoad, ATransactionCommitsWholeRowsAndIndexesAndARollbackLeavesNothing) {
  // Steps: roll back a transaction and expect nothing left; then commit one where a record is
  // replaced inside it.
  TempDir dir;
  auto db = OpenDb(dir / "a.sqlite");
  // Only indexes with SQL text are listed, which leaves out SQLite's automatic ones, so the list
  // compares just the schema's own indexes.
  const std::string indexes = "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY 1";
  const std::string before = Query(db->db(), indexes);
  // Precondition that the schema's indexes exist on a fresh database; the later checks compare
  // against this list.
  ASSERT_NE(before.find("se_jockey_code"), std::string::npos);
  // Builds runner records whose corner positions go into the repeated Jyuni field at occurrences
  // 1, 2, ..., giving one se_corner row each.
  auto runner = [](const char* made, const char* umaban, std::vector<const char*> corners) {
    RecordBuilder b = RaceRecord("SE", '7', made);
    b.Ascii(se::kUmaban, umaban).Ascii(se::kKettoNum, "2019102663").Ascii(se::kKisyuCode, "01001");
    for (size_t i = 0; i < corners.size(); ++i) b.Ascii(se::kJyuni, corners[i], static_cast<int>(i) + 1);
    return b.Record();
  };
  const std::string corners = "SELECT horse_num, idx, corner_position FROM se_corner ORDER BY 1, 2";
  std::string error;

  ASSERT_TRUE(db->db().Begin(&error)) << error;
  ASSERT_TRUE(db->Put(runner("20230803", "01", {"05", "04"}), "test"));
  ASSERT_TRUE(db->Put(runner("20230803", "02", {"03"}), "test"));
  // After the rollback, child rows held back for the commit must not be written by a later commit.
  db->db().Rollback();
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM se"), "0\n");
  EXPECT_EQ(Query(db->db(), corners), "");
  EXPECT_EQ(Query(db->db(), indexes), before);

  ASSERT_TRUE(db->db().Begin(&error)) << error;
  ASSERT_TRUE(db->Put(runner("20230803", "01", {"05", "04"}), "test"));
  ASSERT_TRUE(db->Put(runner("20230803", "02", {"03", "02", "01"}), "test"));
  // Horse 1's newer record has a single corner, so its earlier corners 05 and 04 must vanish with
  // it.
  ASSERT_TRUE(db->Put(runner("20230804", "01", {"01"}), "test"));        // newer: replaces
  // Horse 2's older record is kept, so its three corners 03, 02, 01 stay and the 09s never appear.
  ASSERT_TRUE(db->Put(runner("20230802", "02", {"09", "09"}), "test"));  // older: kept
  ASSERT_TRUE(db->db().Commit(&error)) << error;
  // Expected: horse 1 has one corner (idx 1, position 1); horse 2 has idx 1..3 with positions 3,
  // 2, 1.
  EXPECT_EQ(Query(db->db(), corners), "1|1|1\n2|1|3\n2|2|2\n2|3|1\n");
  EXPECT_EQ(Query(db->db(), "SELECT horse_num, make_date FROM se ORDER BY 1"), "1|20230804\n2|20230803\n");
  EXPECT_EQ(Query(db->db(), indexes), before);
  // The rebuilt indexes must match the table rows.
  EXPECT_EQ(Query(db->db(), "PRAGMA integrity_check"), "ok\n");
}

// Six malformed records are put in one transaction before a good one.
TEST(AnalysisLoad, RecordsThatDoNotDecodeGoToRejectedAndTheLoadGoesOn) {
  TempDir dir;
  auto db = OpenDb(dir / "a.sqlite");
  const std::string good = SeRecord("20230803", "03", "01001");
  struct Case {
    std::string record;
    const char* reason;
  };
  // A horse (its own table, the horse ID its key, pedigree rows beside it) whose ID is no number.
  RecordBuilder lettered(um::kLayout);
  lettered.Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20230801").Ascii(um::kKettoNum, "00000000ab");
  lettered.Ascii(um::kKettoHansyokuNum, "1234567890", 2);
  // Each reason is a substring the rejected table must hold: a cut-short record, a bad race key, a
  // blank or non-numeric horse number, a non-numeric horse ID and a bad make date.
  const std::vector<Case> cases = {
      {good.substr(0, 300), "length 302 is not a JV-Data length of SE"},
      {RaceRecord("SE", '7', "20230803", "2023AB05").Ascii(se::kUmaban, "04").Record(), "race key"},
      {RaceRecord("SE", '7', "20230803").Ascii(se::kUmaban, "  ").Record(), "key field Umaban is blank"},
      {RaceRecord("SE", '7', "20230803").Ascii(se::kUmaban, "0A").Record(), "key field Umaban is not a number"},
      {lettered.Record(), "key field KettoNum is not a number"},
      {RaceRecord("SE", '7', "2023080X").Ascii(se::kUmaban, "05").Record(), "MakeDate"},
  };
  std::string error;
  // Rejections are written inside the open transaction, as they are during a load.
  ASSERT_TRUE(db->db().Begin(&error)) << error;  // as a load puts them: in a transaction
  // Put returns true for a rejected record, so a load carries on past it; a false return would
  // stop the test with db->error().
  for (const Case& c : cases) ASSERT_TRUE(db->Put(c.record, "file.txt")) << c.reason << ": " << db->error();
  ASSERT_TRUE(db->Put(good, "file.txt"));
  ASSERT_TRUE(db->db().Commit(&error)) << error;
  EXPECT_EQ(db->counts().rejected, static_cast<int>(cases.size()));
  // The lettered horse wrote no um row.
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM um"), "0\n");
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM se"), "1\n");
  const std::string reasons = Query(db->db(), "SELECT source, record_spec, reason FROM rejected ORDER BY id");
  for (const Case& c : cases) EXPECT_NE(reasons.find(c.reason), std::string::npos) << reasons;
  // Each rejected row records its source file name and record type.
  EXPECT_NE(reasons.find("file.txt|SE|"), std::string::npos);
}

// One O2 record with two combinations becomes two rows, each repeating the race key and
// announcement time.
TEST(AnalysisLoad, OddsBecomeLongRowsWithRaceKeyAndAnnouncementTime) {
  TempDir dir;
  auto db = OpenDb(dir / "a.sqlite");
  RecordBuilder b = RaceRecord("O2", '1', "20230805");
  // The announcement time "08051030" comes back as 8051030, the leading zero dropped, as do the
  // zero-padded odds and popularity (000123 to 123, 002 to 2).
  b.Ascii(odds::kHappyoTime, "08051030").Ascii(odds::kHatubaiFlag, "7");
  b.Ascii(o2::kKumi, "0102", 1).Ascii(o2::kOdds, "000123", 1).Ascii(o2::kNinki, "002", 1);
  b.Ascii(o2::kKumi, "0103", 2).Ascii(o2::kOdds, "000057", 2).Ascii(o2::kNinki, "001", 2);
  ASSERT_TRUE(db->Put(b.Record(), "test"));
  EXPECT_EQ(Query(db->db(), "SELECT race_key, announced_at, idx, combination, odds, popularity FROM o2_quinella"),
            "202308050511|8051030|1|0102|123|2\n202308050511|8051030|2|0103|57|1\n");
}

// One runner row joined to three lookup tables must read the same texts the code-table functions
// give.
TEST(AnalysisLoad, LookupJoinsGiveTheViewersTexts) {
  TempDir dir;
  auto db = OpenDb(dir / "a.sqlite");
  ASSERT_TRUE(db->Put(SeRecord("20230803", "03", "01001"), "test"));
  EXPECT_EQ(Query(db->db(),
                  "SELECT v.text, s.text, m.text FROM se JOIN code_venue v ON v.code = se.venue_code "
                  "JOIN code_sex s ON s.code = se.sex_code JOIN code_margin m ON m.code = se.margin_code"),
            Venue_Name("05") + "|" + Sex_Text("2") + "|" + Chakusa_Text("1  ") + "\n");
  // Every lookup row gives the text of its code table for the code as a record holds it.
  for (const CodeLookup& l : CodeLookups()) {
    // Every configured lookup must have rows.
    const auto rows = LookupRows(l);
    EXPECT_FALSE(rows.empty()) << l.table;
    std::map<std::string, std::string> recordForm;
    // Maps each code with trailing blanks cut to its padded form: "1  " is stored under "1".
    // Lookup rows hold the cut form, while the code function is called with the padded one.
    for (const std::string& code : CodesOf(l.function))
      recordForm[code.substr(0, code.find_last_not_of(' ') + 1)] = code;
    for (const auto& [code, text] : rows) {
      ASSERT_TRUE(recordForm.count(code)) << l.table << " " << code;
      EXPECT_EQ(FindCodeFunction(l.function)(recordForm[code]), text) << l.table << " " << code;
    }
  }
}

// The table-size bound in each case keeps the generated lookups from listing every spelling the
// display functions accept.
TEST(AnalysisLoad, LookupTablesHoldOnlyCodesOfTheRecordsForm) {
  // Race signs are three signs in one and conditions three digits: the tables list each code once,
  // in the form records hold it, not every spelling the display texts would accept.
  struct Case {
    const char* function;
    std::vector<std::string> present, absent;
    // Upper bound on the number of rows generated for the function.
    size_t most;
  };
  for (const Case& c : {Case{"Kigo_Text", {"A03", "N00", "001"}, {"A", "  1", "A0Z"}, 1000},
                        Case{"Joken_Text", {"005", "100", "701", "999"}, {"5", "  5", " 05", "000"}, 200},
                        Case{"Chakusa_Text", {" 12", "1", "112"}, {"12"}, 30}}) {
    // A throwaway lookup named "t" with no other settings, used only to generate rows for the
    // function.
    CodeLookup lookup{"t", c.function, {}};
    const auto rows = LookupRows(lookup);
    std::set<std::string> codes;
    for (const auto& row : rows) codes.insert(row.first);
    EXPECT_LE(rows.size(), c.most) << c.function;
    for (const std::string& code : c.present) EXPECT_TRUE(codes.count(code)) << c.function << " '" << code << "'";
    for (const std::string& code : c.absent) EXPECT_FALSE(codes.count(code)) << c.function << " '" << code << "'";
  }
}

// Each of four paths must be refused with its own message and left byte-for-byte unchanged.
TEST(AnalysisDatabase, RefusesFilesThatAreNotItsOwnAndChangesNothing) {
  TempDir dir;
  test::WriteBytes(dir / "text.sqlite", "hello, not a database\n");
  {
    // A valid SQLite file holding a table of another schema, which must not be taken over.
    sqlite3* other = nullptr;
    sqlite3_open((dir / "other.sqlite").c_str(), &other);
    sqlite3_exec(other, "CREATE TABLE races(x)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  // Makes a database of this program's own, closed again at once; the symbolic link to it must
  // still be refused.
  OpenDb(dir / "mine.sqlite");
  std::filesystem::create_symlink(dir / "mine.sqlite", dir / "link.sqlite");
  std::filesystem::create_directory(dir / "folder.sqlite");
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case& c : {Case{"text.sqlite", "not an SQLite database"}, Case{"other.sqlite", "another program"},
                        Case{"link.sqlite", "symbolic link"}, Case{"folder.sqlite", "not a file"}}) {
    // The directory has no bytes to read, so its before stays empty and the unchanged check is
    // skipped.
    const std::string before = std::filesystem::is_regular_file(dir / c.name) ? test::ReadBytes(dir / c.name) : "";
    std::string error;
    EXPECT_FALSE(RecordDb::Open(dir / c.name, &error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    if (!before.empty()) {
      EXPECT_EQ(test::ReadBytes(dir / c.name), before) << c.name;
    }
  }
}

// While the first writer holds the file, a second open fails with "busy"; after it closes, the
// open works.
TEST(AnalysisDatabase, ASecondWriterIsToldTheFileIsBusy) {
  TempDir dir;
  auto first = OpenDb(dir / "a.sqlite");
  std::string error;
  EXPECT_FALSE(RecordDb::Open(dir / "a.sqlite", &error));
  EXPECT_NE(error.find("busy"), std::string::npos) << error;
  first.reset();
  EXPECT_TRUE(RecordDb::Open(dir / "a.sqlite", &error)) << error;
}

TEST(AnalysisDatabase, AFullDiskRollsTheBatchBackAndSaysSo) {
  test::ProgramFolder home;
  // Sixty RA files: five venues of twelve races. Race 13 gives venue "02" and race "01".
  for (int race = 1; race <= 60; ++race) {
    char rr[3], venue[3];
    std::snprintf(rr, sizeof rr, "%02d", (race - 1) % 12 + 1);
    std::snprintf(venue, sizeof venue, "%02d", (race - 1) / 12 + 1);
    std::filesystem::path p = home.Den("2023/20230805/RA20230805" + std::string(venue) + rr + ".txt");
    std::filesystem::create_directories(p.parent_path());
    test::WriteBytes(p, RaceRecord("RA", '7', "20230805", "20230805", venue, rr).Line());
  }
  TempDir dir;
  auto db = OpenDb(dir / "a.sqlite");
  const std::string before = Query(db->db(), "SELECT count(*) FROM ra");
  Statement pages = db->db().Prepare("PRAGMA page_count");
  ASSERT_EQ(pages.Step(), SQLITE_ROW);
  // Caps the file at its current page count, so the first write that needs a new page fails as a
  // full disk.
  ASSERT_TRUE(db->db().Exec("PRAGMA max_page_count = " + std::to_string(pages.Int(0))));
  StoreLoadResult r = LoadStore(*db, home.app.settings);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("disk is full"), std::string::npos) << r.error;
  // The failed batch is rolled back whole: the ra count equals the count from before.
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM ra"), before);
  // With the cap raised, the same load goes through and stores all 60 races.
  ASSERT_TRUE(db->db().Exec("PRAGMA max_page_count = 1000000"));
  r = LoadStore(*db, home.app.settings);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM ra"), "60\n");
}

// A JV-Link that dies after a number of reads, as a killed run would stop.
class DyingJVLink : public LocalJVLink {
 public:
  // reads is how many JVRead calls succeed before the failures start.
  DyingJVLink(ServiceSettings s, int reads) : LocalJVLink(std::move(s)), left_(reads) {}
  // Every call decrements left_, so once it reaches zero this and every later call return -502
  // without reading.
  int JVRead(std::string& record, std::string& fileName) override {
    if (left_-- <= 0) return -502;
    return LocalJVLink::JVRead(record, fileName);
  }

 private:
  int left_;
};

// A clean setup gives the reference dump; two runs then die part way, and a resume must produce
// the same dump.
TEST(AnalysisSetup, AnInterruptedSetupResumesToTheSameTables) {
  TempDir feed;
  // Six files of two types, three records each.
  for (int f = 0; f < 6; ++f) {
    // Odd-numbered files hold SE runners; even-numbered ones hold RA races.
    const bool runners = f % 2;
    std::string content;
    for (int n = 1; n <= 3; ++n) {
      char rr[3];
      // f * 3 + n numbers the records across all files: file 1, record 2 gives "05", used as the
      // race number in RA and the horse number in SE.
      std::snprintf(rr, sizeof rr, "%02d", f * 3 + n);
      content += runners ? RaceRecord("SE", '7', "20230805", "20230805", "05", "01").Ascii(se::kUmaban, rr).Line()
                         : RaceRecord("RA", '7', "20230805", "20230805", "05", rr).Line();
    }
    // For file 0 this gives "RA7W20230805" + "20230801" + "120000.jvd"; the middle date rises with
    // the file number.
    const std::string name =
        std::string(runners ? "SE" : "RA") + "7W20230805" + "2023080" + std::to_string(f + 1) + "120000.jvd";
    std::filesystem::create_directories(feed / "RACE");
    test::WriteBytes(feed / "RACE" / name, content);
  }
  const ServiceSettings service{feed.path(), "KEY"};
  TempDir dir;
  std::string whole;
  {
    auto db = OpenDb(dir / "whole.sqlite");
    LocalJVLink jv(service);
    // The fourth argument is false here, so this setup starts fresh.
    DownloadResult r = SetupDownload(*db, jv, "20230101", {"RACE"}, false, {});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.files, 6);
    whole = Contents(db->db());
  }
  // The first dying run starts fresh and the second passes true to resume from it, so state is
  // kept across two stops.
  for (int reads : {5, 11}) {  // dies inside the second, then the third file read
    auto db = OpenDb(dir / "resumed.sqlite");
    DyingJVLink jv(service, reads);
    // reads != 5 is true only on the second pass.
    DownloadResult r = SetupDownload(*db, jv, "20230101", {"RACE"}, reads != 5, {});
    EXPECT_FALSE(r.ok);
  }
  auto db = OpenDb(dir / "resumed.sqlite");
  std::string error;
  LocalJVLink jv(service);
  // A fresh setup over an unfinished one is refused.
  EXPECT_FALSE(SetupDownload(*db, jv, "20230101", {"RACE"}, false, {}).ok);  // says to resume
  // An empty from-date and spec list work here because the resume takes them from the saved state.
  DownloadResult r = SetupDownload(*db, jv, "", {}, true, {});
  ASSERT_TRUE(r.ok) << r.error;
  // Files finished before the stops are skipped, not read again.
  EXPECT_GT(r.skippedFiles, 0);
  EXPECT_EQ(Contents(db->db()), whole);
  // Each of the six files is recorded once, with no duplicates from the interrupted runs.
  EXPECT_EQ(Query(db->db(), "SELECT count(*) FROM jv_file"), "6\n");
  // The update goes on from the last time stamp: nothing new.
  r = UpdateDownload(*db, jv, {});
  // The update after the resumed setup must succeed and fetch nothing.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.files, 0);
}

// The settings file names mine.sqlite, resolved in the home folder.
TEST(AnalysisExport, WithoutAFileTheSettingsDatabaseIsExported) {
  TempDir home;
  test::WriteBytes(home / "Harbrook.ini", "[Database]\r\nFile=mine.sqlite\r\n");
  {
    auto db = OpenDb(home / "mine.sqlite");
    ASSERT_TRUE(db->Put(SeRecord("20230805", "03", "01234"), "test"));
  }
  // Two command forms: output folder only (database from the settings), and explicit database then
  // output folder.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"db", "export", (home / "out1").string()},
        std::vector<std::string>{"db", "export", (home / "mine.sqlite").string(), (home / "out2").string()}}) {
    const test::ToolResult r = test::RunJvtool(home.path().string(), args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The output folder is always the last argument; se.tsv must carry the runner's horse name.
    const std::string se = test::ReadBytes(std::filesystem::path(args.back()) / "se.tsv");
    EXPECT_NE(se.find("テストホース"), std::string::npos) << args.back();
  }
  // No database in the settings' place: a clear error, and none made there.
  TempDir empty;
  // With no settings or database in the home folder, export fails with exit code 1.
  const test::ToolResult r = test::RunJvtool(empty.path().string(), {"db", "export", (empty / "out").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no database"), std::string::npos) << r.err;
  // The failed export must not create a default database file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(empty / "Harbrook.sqlite"));
}

}  // namespace
}  // namespace harbrook
