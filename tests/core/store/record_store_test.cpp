/*
 * Tests for RecordStore, which files JV-Link records by type, date, venue, race and code into the
 * race tree (DenDir), the horse-master tree (UmaDir) and the realtime tree (OdzDir). Each test
 * builds records with the support builders and saves them through Jv_SaveRecord, Rt_SaveRecord or
 * an RtRecordWriter. It then checks the returned outcome and the lines of the files left behind.
 * Odds arriving through realtime dataspecs build up as time-ordered series in .odz files, unless
 * OdzSave is 1. A per-tree marker file limits how often stale temporary files are swept.
 */
#include "store/record_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "platform/os.h"
#include "platform/sjis.h"
#include "support/jvlink_fixture.h"

namespace harbrook::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh program folder, a scripted JV-Link that records every silks-picture
// request it receives, and a store built on that folder's settings.
class RecordStoreTest : public ::testing::Test {
 protected:
  ProgramFolder home;
  ScriptedJVLink jv;
  // Declared after home and jv because members are initialised in declaration order, so both exist
  // when the store is built from them.
  RecordStore store{home.app.settings, SilksBy(jv)};

  // Every file below the program folder except the settings file.
  std::vector<std::string> StoredFiles() const {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(home.dir.path()))
      if (e.is_regular_file() && e.path().filename() != "Harbrook.ini") out.push_back(e.path().string());
    return out;
  }
  // One realtime download of dataspec delivering these records in one JV-Link file.
  void RtDownload(const std::string& dataspec, const std::vector<std::string>& records) {
    // One writer stands for one JV-Link file; the third argument is the race flag, and 0 leaves RA
    // records unwritten (see RealtimeNoticesAndDataByDataspec).
    RtRecordWriter w(store, dataspec, 0);
    for (const auto& r : records) w.Store(r);
  }
};

// Stale temporary files: the program folder's own (Jvinfo.txt, Harbrook.ini, MyHouse.txt replaced
// there) every time; a data tree only when its last sweep is a day old, not on every command.
TEST(SweepStaleFiles, TheProgramFolderAlwaysADataTreeOnceADay) {
  struct Case {
    const char* name;
    // The marker's age decides the tree sweep: never swept or 48 hours old sweeps it, 1 hour old
    // leaves it.
    std::optional<int> markerHoursAgo;  // nothing: never swept
    bool treeSwept;
  } cases[] = {{"never swept", std::nullopt, true}, {"swept an hour ago", 1, false}, {"swept two days ago", 48, true}};
  // The name carries this process's id; even so, the program-folder copies are expected gone after
  // every sweep.
  const std::string own = ".part" + std::to_string(os::ProcessId()) + ".0a1b2c3d";  // a temporary name of this run
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    Settings s;
    // Settings folders end in a slash, as the paths built from them elsewhere assume.
    s.DenDir() = (home / "RACE").string() + "/";
    const fs::path inTree = home / "RACE" / "2023" / (".RA1.txt" + own);
    WriteBytes(inTree, "x");
    WriteBytes(home / (".Jvinfo.txt" + own), "x");
    WriteBytes(home / (".MyHouse.txt" + own), "x");
    // The marker sits at the root of the race tree, and its modification time counts as the last
    // sweep.
    const fs::path marker = home / "RACE" / kSweptMarker;
    if (c.markerHoursAgo) {
      WriteBytes(marker, "");
      // Backdating by 1 hour keeps the marker under a day old, so the tree file must survive; 48
      // hours puts it past a day.
      fs::last_write_time(marker, fs::file_time_type::clock::now() - std::chrono::hours(*c.markerHoursAgo));
    }
    SweepStaleFiles(s, home.path());
    EXPECT_FALSE(fs::exists(home / (".Jvinfo.txt" + own)));
    EXPECT_FALSE(fs::exists(home / (".MyHouse.txt" + own)));
    EXPECT_EQ(fs::exists(inTree), !c.treeSwept);
    // The marker exists after every case, including the one where the tree was not swept.
    EXPECT_TRUE(fs::exists(marker));
  }
}

// One O1 record lands in two places: the race tree as ZO + 20230805 + venue 05 + race 11 + .txt,
// and the realtime tree with the .odz extension.
TEST_F(RecordStoreTest, OddsGoToTheRaceTreeAndTheRealtimeSeriesByTheirPrefix) {
  std::string o1 = Odds("O1", '5', "00000000");
  EXPECT_EQ(store.Jv_SaveRecord(o1, "RACE").outcome, StoreOutcome::Written);
  EXPECT_EQ(FileLines(home.Den("2023/20230805/ZO202308050511.txt")), std::vector<std::string>({o1}));
  RtDownload("0B30", {o1});
  EXPECT_EQ(FileLines(home.Odz("2023/20230805/ZO202308050511.odz")), std::vector<std::string>({o1}));

  // Every odds type gets its own prefix.
  const std::pair<const char*, const char*> prefixes[] = {
      {"O2", "UO"}, {"O3", "WO"}, {"O4", "SO"}, {"O5", "YO"}, {"O6", "QO"}};
  for (auto [id, prefix] : prefixes) {
    store.Jv_SaveRecord(Odds(id, '5', "00000000"), "RACE");
    EXPECT_TRUE(fs::exists(home.Den(std::string("2023/20230805/") + prefix + "202308050511.txt"))) << id;
  }
}

// In the race tree a record replaces the stored one only when its creation date is later; in the
// realtime tree an equal date replaces too.
TEST_F(RecordStoreTest, SameDateReplacesOnlyInTheRealtimeTree) {
  std::string first = RaceRecord("RA", '2', "20230801").Text(ra::kHondai, "FIRST").Record();
  std::string sameDay = RaceRecord("RA", '2', "20230801").Text(ra::kHondai, "SECOND").Record();
  std::string later = RaceRecord("RA", '2', "20230802").Text(ra::kHondai, "THIRD").Record();
  const fs::path den = home.Den("2023/20230805/RA202308050511.txt");
  const fs::path odz = home.Odz("2023/20230805/RA202308050511.txt");

  store.Jv_SaveRecord(first, "RACE");
  EXPECT_EQ(store.Jv_SaveRecord(sameDay, "RACE").outcome, StoreOutcome::Unchanged);
  EXPECT_EQ(FileLines(den)[0], first);
  EXPECT_EQ(store.Jv_SaveRecord(later, "RACE").outcome, StoreOutcome::Written);
  EXPECT_EQ(FileLines(den)[0], later);
  EXPECT_EQ(store.Jv_SaveRecord(first, "RACE").outcome, StoreOutcome::Unchanged) << "an older record never replaces";

  store.Rt_SaveRecord(first);
  EXPECT_EQ(store.Rt_SaveRecord(sameDay).outcome, StoreOutcome::Written);
  EXPECT_EQ(FileLines(odz)[0], sameDay);
}

// Category 1 is dropped by both save paths and leaves no file at all.
TEST_F(RecordStoreTest, EntryListsOfCategoryOneAreNeverStored) {
  EXPECT_EQ(store.Jv_SaveRecord(Ra('1', "20230801"), "RACE").outcome, StoreOutcome::Ignored);
  EXPECT_EQ(store.Jv_SaveRecord(Se('1', "20230801"), "RACE").outcome, StoreOutcome::Ignored);
  EXPECT_EQ(store.Rt_SaveRecord(Ra('1', "20230801")).outcome, StoreOutcome::Ignored);
  EXPECT_TRUE(StoredFiles().empty());
}

// A category 0 record deletes the stored file; with nothing stored, the outcome is Unchanged
// rather than Deleted.
TEST_F(RecordStoreTest, DeletionNoticesRemoveTheFile) {
  EXPECT_EQ(store.Jv_SaveRecord(Ra('0', "20230803"), "RACE").outcome, StoreOutcome::Unchanged)
      << "a notice for a record never stored does nothing";
  store.Jv_SaveRecord(Ra('2', "20230801"), "RACE");
  EXPECT_EQ(store.Jv_SaveRecord(Ra('0', "20230803"), "RACE").outcome, StoreOutcome::Deleted);
  EXPECT_FALSE(fs::exists(home.Den("2023/20230805/RA202308050511.txt")));
}

// Worked paths: UM records go under the first four digits of KettoNum (2019); RC joins venue 01,
// distance 1200 and track 17 into RC01120017; HN takes the first four digits of the breeding
// number as its folder (1220, legacy 1243).
TEST_F(RecordStoreTest, MasterRecordsGoToTheirFolders) {
  struct Case {
    std::string record;
    std::string path;  // below UmaDir, or "den:" below DenDir
  };
  // A master record of the layout: its head, then the code that names its file.
  auto master = [](const Layout& layout, const char* kubun, const FieldDef& code, const char* value) {
    // Built at the layout's full length, so every field not set here keeps the builder's filler.
    RecordBuilder b(layout.length);
    b.Ascii(head::kRecordSpec, layout.id).Ascii(head::kDataKubun, kubun).Ascii(head::kMakeDate, "20230801");
    return b.Ascii(code, value);
  };
  RecordBuilder um = master(um::kLayout, "1", um::kKettoNum, "2019102663");
  RecordBuilder umLegacy = master(um::legacy::kLayout, "1", um::kKettoNum, "2013101246");
  // A CK record goes to the horse's folder, named after the pedigree number plus race date
  // 20230826, venue 01 and race 08.
  RecordBuilder ck = RaceRecord("CK", '2', "20230801", "20230826", "01", "08").Ascii(ck::kKettoNum, "2019102663");
  RecordBuilder ks = master(ks::kLayout, "2", ks::kKisyuCode, "00422");
  RecordBuilder ch = master(ch::kLayout, "2", ch::kChokyosiCode, "00399");
  RecordBuilder br = master(br::kLayout, "2", br::kBreederCode, "00001400");
  RecordBuilder brLegacy = master(br::legacy::kLayout, "2", br::legacy::kBreederCode, "000014");
  RecordBuilder rc = master(rc::kLayout, "1", rc::kJyoCD, "01").Ascii(rc::kKyori, "1200").Ascii(rc::kTrackCD, "17");
  RecordBuilder hn = master(hn::kLayout, "1", hn::kHansyokuNum, "1220071733");
  RecordBuilder hnLegacy = master(hn::legacy::kLayout, "1", hn::legacy::kHansyokuNum, "12433406");
  const Case cases[] = {
      {um.Record(), "UM/2019/2019102663/UM2019102663.txt"},
      {umLegacy.Record(), "UM/2013/2013101246/UM2013101246.txt"},
      {ck.Record(), "UM/2019/2019102663/CK2019102663202308260108.txt"},
      {ks.Record(), "KS/KS00422.txt"},
      {ch.Record(), "CH/CH00399.txt"},
      {br.Record(), "BR/BR00001400.txt"},
      {brLegacy.Record(), "BR/BR000014.txt"},
      {Bn("002803", ""), "BN/BN002803.txt"},
      {rc.Record(), "RC/01/1200/RC01120017.txt"},
      {hn.Record(), "HN/1220/HN1220071733.txt"},
      {hnLegacy.Record(), "HN/1243/HN12433406.txt"},
      {Se('2', "20230801"), "den:2023/20230805/SE20230805051103.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.Jv_SaveRecord(c.record, "RACE").outcome, StoreOutcome::Written) << c.path;
    // rfind at position 0 is a starts-with test; substr(4) drops the "den:" prefix before the path
    // is resolved below DenDir.
    fs::path p = c.path.rfind("den:", 0) == 0 ? home.Den(c.path.substr(4)) : home.Uma(c.path);
    EXPECT_EQ(FileLines(p)[0], c.record) << c.path;
  }
}

// The copy's name joins pedigree number 2019102663 with date 20230805, venue 05, race 11 and horse
// 03.
TEST_F(RecordStoreTest, SupplementaryDownloadsKeepASecondSeCopyInTheHorseFolder) {
  const fs::path copy = home.Uma("UM/2019/2019102663/SE201910266320230805051103.txt");
  store.Jv_SaveRecord(Se('7', "20230806"), "RACE");
  // The order matters: RACE with category 7 writes no copy, RCVN category 2 still writes none,
  // RCVN category 7 creates it, and TCVN category 0 removes it.
  EXPECT_FALSE(fs::exists(copy)) << "only RCVN and TCVN make the copy";
  store.Jv_SaveRecord(Se('2', "20230801"), "RCVN");
  EXPECT_FALSE(fs::exists(copy)) << "category 2 leaves the copy alone";
  store.Jv_SaveRecord(Se('7', "20230806"), "RCVN");
  EXPECT_EQ(FileLines(copy)[0], Se('7', "20230806"));
  store.Jv_SaveRecord(Se('0', "20230807"), "TCVN");
  EXPECT_FALSE(fs::exists(copy));
}

// The silks picture is requested once per owner code, with the raw CP932 field at its full width
// and a .bmp path beside the owner's text file.
TEST_F(RecordStoreTest, OwnerRecordsGetTheirSilksPictureOnce) {
  std::string silks = "赤，白襷，白袖赤一本輪";
  store.Jv_SaveRecord(Bn("002803", silks), "RCVN");
  ASSERT_EQ(jv.silks.size(), 1u);
  EXPECT_EQ(SjisToUtf8(jv.silks[0].first).substr(0, silks.size()), silks) << "the raw CP932 field is passed";
  EXPECT_EQ(jv.silks[0].first.size(), static_cast<size_t>(bn::kFukusyoku.width));
  EXPECT_EQ(fs::path(jv.silks[0].second), home.Uma("BN/BN002803.bmp"));

  store.Jv_SaveRecord(Bn("002803", silks, "20230802"), "RCVN");
  EXPECT_EQ(jv.silks.size(), 1u) << "an existing picture is never replaced";

  // A field holding only a full-width space still stores the record but requests no picture.
  store.Jv_SaveRecord(Bn("002804", "　"), "RCVN");
  EXPECT_TRUE(fs::exists(home.Uma("BN/BN002804.txt")));
  EXPECT_EQ(jv.silks.size(), 1u) << "a blank description makes no picture";
}

// Malformed paths, blank race numbers and short records count as Rejected; empty, one-byte and
// unknown-type input counts as Ignored.
TEST_F(RecordStoreTest, UnfitRecordsAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::string record;
    StoreOutcome expected;
  };
  const Case cases[] = {
      {"../ in the date", RaceRecord("RA", '2', "20230801", "2023/../").Record(), StoreOutcome::Rejected},
      {"backslash in the venue", RaceRecord("RA", '2', "20230801", "20230805", "\\.").Record(), StoreOutcome::Rejected},
      {"slash in the horse number", Se('2', "20230801", "/."), StoreOutcome::Rejected},
      {"owner code ..%2F", Bn("..%2F.", "赤"), StoreOutcome::Rejected},
      {"blank race number", RaceRecord("O1", '5', "20230801", "20230805", "05", "  ").Record(), StoreOutcome::Rejected},
      {"truncated record", Ra('2', "20230801").substr(0, 500), StoreOutcome::Rejected},
      {"a record of three bytes", "RA2", StoreOutcome::Rejected},
      {"empty", "", StoreOutcome::Ignored},
      {"one byte", "R", StoreOutcome::Ignored},
      {"unknown type", "ZZ2" + std::string(300, '9'), StoreOutcome::Ignored},
  };
  // Every case goes through all four entry points, so the empty folder checked afterwards covers
  // each of them.
  for (const auto& c : cases) {
    EXPECT_EQ(store.Jv_SaveRecord(c.record, "RCVN").outcome, c.expected) << c.what;
    EXPECT_NE(store.Rt_SaveRecord(c.record).outcome, StoreOutcome::Written) << c.what;
    RtDownload("0B30", {c.record});
    RtDownload("0B14", {c.record});
  }
  // The pedigree number names only the horse-folder copy: the record is refused as a whole.
  EXPECT_EQ(store.Jv_SaveRecord(Se('7', "20230801", "03", "../../../x"), "RCVN").outcome, StoreOutcome::Rejected);
  EXPECT_TRUE(StoredFiles().empty());
  EXPECT_TRUE(jv.silks.empty());
  StoreResult r = store.Jv_SaveRecord(Se('2', "20230801", "/."), "RACE");
  // The result names the field that failed, here the horse number.
  EXPECT_EQ(r.reason, "Umaban");
}

// With OdzSave set to 1, the .odz file keeps only the newest snapshot, even when one download
// brings two.
TEST_F(RecordStoreTest, LatestOnlyKeepsOneSnapshot) {
  home.app.settings.OdzSave = 1;
  const fs::path odz = home.Odz("2023/20230805/ZO202308050511.odz");
  RtDownload("0B30", {Odds("O1", '1', "08050920")});
  RtDownload("0B30", {Odds("O1", '1', "08051000")});
  EXPECT_EQ(FileLines(odz), std::vector<std::string>({Odds("O1", '1', "08051000")}));
  RtDownload("0B30", {Odds("O1", '1', "08051010"), Odds("O1", '1', "08051020")});
  EXPECT_EQ(FileLines(odz), std::vector<std::string>({Odds("O1", '1', "08051020")}))
      << "two snapshots in one download still leave one line";
}

TEST_F(RecordStoreTest, InterimSnapshotsThenTheFinalOdds) {
  const fs::path odz = home.Odz("2023/20230805/ZO202308050511.odz");
  std::string i1520 = Odds("O1", '1', "08051520"), i1530 = Odds("O1", '1', "08051530");
  auto finalOdds = [](const char* winOdds) {
    return RaceRecord("O1", '3', "20230805")
        .Ascii(odds::kHappyoTime, "00000000")
        .Ascii(odds::kHatubaiFlag, "7")
        .Ascii(o1::kTanOdds, winOdds)
        .Record();
  };
  std::string final1 = finalOdds("0021"), final2 = finalOdds("0025");
  // Each record arrives in a download of its own, so the file shows how separate downloads merge.
  for (const auto& r : {i1520, i1530, final1}) RtDownload("0B30", {r});
  EXPECT_EQ(FileLines(odz), std::vector<std::string>({i1520, i1530, final1}));
  RtDownload("0B30", {final2});
  EXPECT_EQ(FileLines(odz), std::vector<std::string>({i1520, i1530, final2}));
  RtDownload("0B30", {i1530});
  EXPECT_EQ(FileLines(odz), std::vector<std::string>({i1520, i1530})) << "an equal interim replaces its older copy";
}

// A time series (0B41) brings the day's snapshots, older ones too: each goes to its place, one of the
// same announcement time replaces the current odds' copy (0B30), and a second download of the series
// changes nothing.
TEST_F(RecordStoreTest, TimeSeriesSnapshotsMergeIntoTheSeriesWithoutDuplicates) {
  const fs::path odz = home.Odz("2023/20230805/ZO202308050511.odz");
  auto snap = [](const char* happyo, const char* win) {
    return RaceRecord("O1", '1', "20230805")
        .Ascii(odds::kHappyoTime, happyo)
        .Ascii(odds::kHatubaiFlag, "7")
        .Ascii(o1::kTanOdds, win)
        .Record();
  };
  // current and ten share the announcement time 08051000 but differ in win odds; the series
  // expects ten's line in that place.
  const std::string current = snap("08051000", "0030");  // what 0B30 took at ten
  RtDownload("0B30", {current});
  const std::string eve = snap("08041800", "0050"), nine = snap("08050900", "0041"), ten = snap("08051000", "0031"),
                    half = snap("08051030", "0025");
  const std::string final = Odds("O1", '3', "00000000");
  const std::vector<std::string> series = {eve, nine, ten, half, final};
  RtDownload("0B41", series);
  // eve and nine sort before the existing 10:00 line, and ten replaces current, so the file equals
  // the series exactly.
  EXPECT_EQ(FileLines(odz), series) << "09:00 and the evening before go before 10:00; 10:00 is there once";
  RtDownload("0B41", series);
  EXPECT_EQ(FileLines(odz), series) << "the same series again adds nothing";
  RtDownload("0B41", {half, nine});
  EXPECT_EQ(FileLines(odz), series) << "a series in any order lands in time order";
  RtDownload("0B41", {Odds("O1", '1', "08051030", '1')});
  EXPECT_EQ(FileLines(odz), series) << "a snapshot not on sale is not stored";

  home.app.settings.OdzSave = 1;
  // Switching to latest only while downloading 09:00 and 10:00 leaves just the final odds already
  // in the file.
  RtDownload("0B41", {nine, ten});
  EXPECT_EQ(FileLines(odz), std::vector<std::string>({final})) << "latest only: the last of the series stays";
}

// Two writers of one series at once: the second reads the series back only after the first has
// written it, so neither's snapshots are lost.
TEST_F(RecordStoreTest, ConcurrentWritersOfASeriesKeepEverySnapshot) {
  // Fifty snapshots five minutes apart; for first = 50, i = 0 gives 540 + 250 = 790 minutes, which
  // is "08051310". early spans 09:00 to 13:05 and late spans 13:10 to 17:15.
  auto snapshots = [](int first) {
    std::vector<std::string> out;
    for (int i = 0; i < 50; ++i) {
      const int minutes = 9 * 60 + (first + i) * 5;
      char hhmm[32];
      std::snprintf(hhmm, sizeof hhmm, "0805%02d%02d", minutes / 60, minutes % 60);
      out.push_back(Odds("O1", '1', hhmm));
    }
    return out;
  };
  const std::vector<std::string> early = snapshots(0), late = snapshots(50);
  std::promise<void> firstHasRead;
  std::thread first([&] {
    // Each thread has its own store on the same settings, so the only thing the two writers share
    // is the series file.
    RecordStore own{home.app.settings};
    RtRecordWriter w(own, "0B30", 0);
    w.Store(early[0]);  // reads the series back under its lock
    // The second writer starts only after the first has stored its opening snapshot.
    firstHasRead.set_value();
    // The sleep keeps the first writer open while the second stores all fifty of its snapshots.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (size_t i = 1; i < early.size(); ++i) w.Store(early[i]);
    w.Close();
  });
  firstHasRead.get_future().wait();
  {
    RecordStore own{home.app.settings};
    RtRecordWriter w(own, "0B30", 0);
    for (const auto& r : late) w.Store(r);
    w.Close();
  }
  first.join();
  std::vector<std::string> all = early;
  all.insert(all.end(), late.begin(), late.end());
  // All hundred lines are expected in time order; losing either writer's lines fails the check.
  EXPECT_EQ(FileLines(home.Odz("2023/20230805/ZO202308050511.odz")), all);
}

TEST_F(RecordStoreTest, OddsNotOnSaleWriteNothing) {
  // Neither snapshot is marked on sale, so not even an empty file or folder may appear.
  RtDownload("0B30", {Odds("O1", '1', "08051520", '1'), Odds("O2", '1', "08051520", ' ')});
  EXPECT_TRUE(StoredFiles().empty());
}

TEST_F(RecordStoreTest, WeatherNoticesCollectPerVenueAndDownloadFile) {
  // Weather notices collect in one file per date and venue, for example WE + 20230805 + 05.
  const fs::path we = home.Odz("2023/20230805/WE2023080505.txt");
  {
    RtRecordWriter w(store, "0B14", 0);
    w.Store(We('1', "08050900"));
    w.Store(We('1', "08051200"));
    w.Store(We('0', "08051300"));
    w.Store(We('1', "08051200", "06"));
    w.Close();
    // The category 0 notice adds no line, and the venue 06 notice goes to a file of its own.
    EXPECT_EQ(FileLines(we), std::vector<std::string>({We('1', "08050900"), We('1', "08051200")}));
    EXPECT_EQ(FileLines(home.Odz("2023/20230805/WE2023080506.txt")).size(), 1u);
    // A new JV-Link file within the same writer rewrites the venue file from its next notice
    // onward.
    w.NewFile();
    w.Store(We('1', "08051400"));
  }
  EXPECT_EQ(FileLines(we), std::vector<std::string>({We('1', "08051400")}))
      << "a new JV-Link file starts the file anew";
}

TEST_F(RecordStoreTest, RealtimeNoticesAndDataByDataspec) {
  // Notice files add the horse number to the race key: AV + 20230805 + 05 + 07 + 06.
  RecordBuilder av = RaceRecord("AV", '1', "20230805", "20230805", "05", "07");
  av.Ascii(notice::kHappyoTime, "08051309").Ascii(av::kUmaban, "06");
  RecordBuilder jc = RaceRecord("JC", '1', "20230805", "20230805", "05", "03");
  jc.Ascii(notice::kHappyoTime, "08050730").Ascii(jc::kUmaban, "07");
  RtDownload("0B14", {av.Record(), jc.Record()});
  EXPECT_TRUE(fs::exists(home.Odz("2023/20230805/AV20230805050706.txt")));
  EXPECT_TRUE(fs::exists(home.Odz("2023/20230805/JC20230805050307.txt")));

  RtDownload("0B12", {RaceRecord("HR", '2', "20230805").Record(), Ra('2', "20230805"), Se('2', "20230805")});
  EXPECT_TRUE(fs::exists(home.Odz("2023/20230805/HR202308050511.txt")));
  EXPECT_FALSE(fs::exists(home.Odz("2023/20230805/RA202308050511.txt"))) << "RA only with the race flag";
  // Race flag 1 lets the same dataspec write RA records that the flag-0 download skipped.
  RtRecordWriter withRaces(store, "0B12", 1);
  withRaces.Store(Ra('2', "20230805"));
  EXPECT_TRUE(fs::exists(home.Odz("2023/20230805/RA202308050511.txt")));
}

}  // namespace
}  // namespace harbrook::test
