/*
 * Checks the two SE record readers, vSei and JvSei, against records built with RecordBuilder and
 * written into the folders of a test::DataFolders fixture. Se builds one baseline record, and
 * Store writes it under a single relative path in either the race folder (Den) or the odds folder
 * (Odz). Both opens one record with both readers so their properties can be compared side by side.
 * The tests cover which folder Jv_Open_AUTO loads from, the data category flags, a table of
 * display rules, bracket colours, the loop and past-race opens, and a sample file. A reader must
 * be opened before its properties are read, and File() tells whether a record was loaded.
 */
#include "readers/runner.h"

#include <gtest/gtest.h>

#include <functional>

#include "jvdata/record_builder.h"
#include "platform/utf8.h"
#include "support/data_folders.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// An SE record of horse 7 in race 11 at Tokyo on 2023-08-05 with data category k.
RecordBuilder Se(const char* k = "2") {
  // The builder is sized to the full SE layout, so the record has the layout's length whichever
  // fields are set.
  RecordBuilder b(se::kLayout.length);
  // The race key here matches the file name in Store::kBelow, SE20230805051107, which holds the
  // same date 20230805, course 05 and race 11, followed by horse 07 as set below.
  b.Ascii(head::kRecordSpec, "SE")
      .Ascii(head::kDataKubun, k)
      .Ascii(head::kMakeDate, "20230801")
      .Ascii(head::kRaceDate, "20230805")
      .Ascii(head::kJyoCD, "05")
      .Ascii(head::kKaiji, "03")
      .Ascii(head::kNichiji, "04")
      .Ascii(head::kRaceNum, "11");
  // Body fields: bracket 4, horse 07 and a pedigree number as ASCII, and the horse name through
  // Text. Tests overwrite kBamei afterwards to tag which copy of a record was loaded.
  b.Ascii(se::kWakuban, "4")
      .Ascii(se::kUmaban, "07")
      .Ascii(se::kKettoNum, "2020100123")
      .Text(se::kBamei, "テストホース");
  // Returned by value, so a caller can chain further overrides onto the result, as in
  // Se("7").Text(se::kBamei, "den").
  return b;
}

// Den and Odz write to the same relative path kBelow under two different roots, so Jv_Open_AUTO
// has two candidates for one name.
struct Store : test::DataFolders {
  void Den(const std::string& bytes) const { WriteDen(kBelow, bytes); }
  void Odz(const std::string& bytes) const { WriteOdz(kBelow, bytes); }
  // Year folder, then race-day folder, then the file named after the record's race key and horse
  // number.
  static constexpr const char* kBelow = "2023/20230805/SE20230805051107.txt";
};

// Both readers over one record.
struct Both {
  // store is declared before v and j because both are constructed from store.settings, and members
  // are initialised in declaration order.
  Store store;
  vSei v{store.settings};
  JvSei j{store.settings};
  // Only the race-folder copy is written. EXPECT_TRUE lets the test go on after a failed open, so
  // the rule checks still report their own failures.
  explicit Both(const RecordBuilder& b) {
    store.Den(b.Line());
    v.Jv_Open_AUTO(Store::kBelow);
    j.Jv_Open_AUTO(Store::kBelow);
    EXPECT_TRUE(v.File());
    EXPECT_TRUE(j.File());
  }
};

TEST(SeRecord, OpenAutoPrefersResultsWhereverTheyAre) {
  // Each row gives the data category of each copy, or nullptr to leave that copy out, the expected
  // File() result, and the name tag of the copy that should be loaded.
  struct Case {
    const char* den;  // data category in the race folder, nullptr for no file
    const char* odz;  // and in the odds folder
    bool file;
    const char* from;  // which file's record is loaded
  } cases[] = {
      {"2", "4", true, "odz"},        // card only: the day's results win
      {"7", "4", true, "den"},        // final results stay
      {"A", "4", true, "den"},        // withdrawn abroad: final too
      {"2", nullptr, true, "den"},    // nothing better
      {nullptr, "4", true, "odz"},    // only the day's copy
      {nullptr, nullptr, false, ""},  // neither
  };
  // Each case uses a fresh Store, so files from earlier rows cannot affect it. Each copy is tagged
  // "den" or "odz" in its name, so Bamei() shows its source. For example, row {"2", "4"} writes a
  // category 2 card to the race folder and a category 4 copy to the odds folder, and both readers
  // must end up with "odz".
  for (const auto& c : cases) {
    Store s;
    if (c.den) s.Den(Se(c.den).Text(se::kBamei, "den").Line());
    if (c.odz) s.Odz(Se(c.odz).Text(se::kBamei, "odz").Line());
    vSei v(s.settings);
    v.Jv_Open_AUTO(Store::kBelow);
    JvSei j(s.settings);
    j.Jv_Open_AUTO(Store::kBelow);
    // Failures are labelled with both categories, using "-" for a missing copy, for example "-/4"
    // or "2/-".
    SCOPED_TRACE(std::string(c.den ? c.den : "-") + "/" + (c.odz ? c.odz : "-"));
    EXPECT_EQ(v.File(), c.file);
    EXPECT_EQ(j.File(), c.file);
    // With no file loaded there is no name to compare, so only File() is checked.
    if (c.file) {
      EXPECT_EQ(v.Bamei(), c.from);
      EXPECT_EQ(j.Bamei(), c.from);
    }
  }
}

// The same vSei object opens a second path, horse 08, after a category 7 record for horse 07.
TEST(SeRecord, OpenAutoDecidesByThisCallsRecordOnly) {
  // A reader reused for another horse must not skip the odds folder because of the previous horse.
  Store s;
  s.Den(Se("7").Text(se::kBamei, "final").Line());
  vSei v(s.settings);
  v.Jv_Open_AUTO(Store::kBelow);
  ASSERT_EQ(v.Bamei(), "final");
  // The new record exists only in the odds folder. If the reader let the earlier final record
  // decide, it would not look there, and File() would be false.
  test::WriteBytes(s.settings.OdzDir() + "2023/20230805/SE20230805051108.txt", Se("4").Text(se::kBamei, "day").Line());
  v.Jv_Open_AUTO("2023/20230805/SE20230805051108.txt");
  EXPECT_TRUE(v.File());
  EXPECT_EQ(v.Bamei(), "day");
}

// DataFile must be true for categories 3 to 7, A and B, and DataKubunKakutei only for 7, A and B.
// So "5" gives true and false, while "2" and "0" give false for both.
TEST(SeRecord, DataCategoryTests) {
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "0"}) {
    Both b(Se(k));
    std::string c = k;
    EXPECT_EQ(b.v.DataKubun(), c);
    // Streaming k names the category in the failure message, because the loop otherwise gives no
    // clue which row failed.
    EXPECT_EQ(b.v.DataFile(), c == "3" || c == "4" || c == "5" || c == "6" || c == "7" || c == "A" || c == "B") << k;
    EXPECT_EQ(b.j.DataKubunKakutei(), c == "7" || c == "A" || c == "B") << k;
  }
}

// One display rule of each class: a record, the property of vSei and that of JvSei.
struct Rule {
  // what names the rule in failure messages, and set applies field overrides to the baseline
  // record. A nullptr accessor means the class has no matching property, and Check skips that
  // side.
  const char* what;
  std::function<void(RecordBuilder&)> set;
  std::function<std::string(const vSei&)> v;
  const char* vText;
  std::function<std::string(const JvSei&)> j;
  const char* jText;
};

// Every rule starts from a category 7 record, applies its overrides, opens both readers on it, and
// compares each accessor's output with its expected text.
void Check(const Rule& r) {
  RecordBuilder b = Se("7");
  r.set(b);
  Both both(b);
  if (r.v) {
    EXPECT_EQ(r.v(both.v), r.vText) << r.what << " (vSei)";
  }
  if (r.j) {
    EXPECT_EQ(r.j(both.j), r.jText) << r.what << " (JvSei)";
  }
}

// SET wraps a chain of builder calls in a lambda. V and J wrap a property call, and std::function
// converts the result to std::string.
#define SET(code) [](RecordBuilder& b) { b code; }
#define V(prop) [](const vSei& s) { return s.prop; }
#define J(prop) [](const JvSei& s) { return s.prop; }

// The expected texts differ between the classes. For a weight change of +4, vSei gives "+4" and
// JvSei gives " +4". A time of "1345" is raw in vSei but "1:34.5" in JvSei. A forecast of "13456"
// gives DataMiningTime "1.34.56" and DataMiningValue "94.56", which is 1×60 + 34.56 seconds.
TEST(SeRecord, DisplayRulesOfBothClasses) {
  const Rule rules[] = {
      {"scratched", SET(.Ascii(se::kKakuteiJyuni, "00").Ascii(se::kNyusenJyuni, "00").Ascii(se::kIJyoCD, "1")),
       V(ChakuKakutei()), "ﾄﾘｹｼ", J(ChakuKakutei()), "取消"},
      {"scratched short", SET(.Ascii(se::kKakuteiJyuni, "00").Ascii(se::kIJyoCD, "1")), V(ChakuKakuteiRyaku()), "消",
       J(ChakuKakuteiRyaku()), "取消"},
      {"past the post 00", SET(.Ascii(se::kNyusenJyuni, "00").Ascii(se::kIJyoCD, "4")), V(ChakuNyusen()), "",
       J(ChakuNyusen()), "中止"},
      {"finish 03", SET(.Ascii(se::kKakuteiJyuni, "03")), V(ChakuKakutei()), "3", J(ChakuKakutei()), "3"},
      {"finish blank", SET(.Ascii(se::kKakuteiJyuni, "  ")), V(ChakuKakutei()), "", J(ChakuKakutei()), ""},
      {"weight up 4", SET(.Ascii(se::kBaTaijyu, "480").Ascii(se::kZogenFugo, "+").Ascii(se::kZogenSa, "004")),
       V(Zogen()), "+4", J(Zogen()), " +4"},
      {"weight up 4 with body", SET(.Ascii(se::kBaTaijyu, "480").Ascii(se::kZogenFugo, "+").Ascii(se::kZogenSa, "004")),
       V(Batai()), "480", J(BataiZogen()), "480㌔ +4"},
      {"weight down 12", SET(.Ascii(se::kBaTaijyu, "470").Ascii(se::kZogenFugo, "-").Ascii(se::kZogenSa, "012")),
       V(Zogen()), "-12", J(Zogen()), "-12"},
      {"weight same", SET(.Ascii(se::kBaTaijyu, "480").Ascii(se::kZogenFugo, " ").Ascii(se::kZogenSa, "000")),
       V(Zogen()), "0", J(Zogen()), " +0"},
      {"weight not measured", SET(.Ascii(se::kBaTaijyu, "999").Ascii(se::kZogenFugo, " ").Ascii(se::kZogenSa, "999")),
       V(Batai()), "計量不能", J(Batai()), "不 "},
      {"weight not measured change",
       SET(.Ascii(se::kBaTaijyu, "999").Ascii(se::kZogenFugo, " ").Ascii(se::kZogenSa, "999")), V(ZogenSa()),
       "計量不能", J(BataiZogen()), "計量不能"},
      {"weight scratched", SET(.Ascii(se::kBaTaijyu, "000").Ascii(se::kZogenFugo, " ").Ascii(se::kZogenSa, "000")),
       V(Batai()), "ﾄﾘｹｼ", J(Batai()), "   "},
      {"weight blank", SET(.Ascii(se::kBaTaijyu, "   ").Ascii(se::kZogenFugo, " ").Ascii(se::kZogenSa, "   ")),
       V(Zogen()), "", J(BataiZogen()), ""},
      {"carried 57.5", SET(.Ascii(se::kFutan, "575")), V(Futan()), "57.5", J(FutanW()), "57.5"},
      {"carried 56.0", SET(.Ascii(se::kFutan, "560")), V(Futan()), "56.0", J(FutanW()), "５６"},
      {"time diff -0.3", SET(.Ascii(se::kTimeDiff, "-003")), V(TimeDiff()), "- 0.3", J(TimeDiff()), " -0.3"},
      {"time diff +1.2", SET(.Ascii(se::kTimeDiff, "+012")), V(TimeDiff()), "+ 1.2", J(TimeDiff()), " +1.2"},
      {"time diff +12.3", SET(.Ascii(se::kTimeDiff, "+123")), V(TimeDiff()), "+12.3", J(TimeDiff()), "+12.3"},
      {"time diff none", SET(.Ascii(se::kTimeDiff, "0000")), V(TimeDiff()), "", J(TimeDiff()), "     "},
      {"time", SET(.Ascii(se::kTime, "1345")), V(Time()), "1345", J(Time()), "1:34.5"},
      {"time none", SET(.Ascii(se::kTime, "0000")), V(Time()), "", J(Time()), "      "},
      {"time wide", SET(.Ascii(se::kTime, "1345")), nullptr, "", J(Time4()), "１３４５"},
      {"time wide none", SET(.Ascii(se::kTime, "0000")), nullptr, "", J(Time4()), "        "},
      {"odds 5.6", SET(.Ascii(se::kOdds, "0056")), V(Odds()), "  5.6", J(Odds()), "  5.6"},
      {"odds 123.4", SET(.Ascii(se::kOdds, "1234")), V(Odds()), "123.4", J(Odds()), "123.4"},
      {"odds none", SET(.Ascii(se::kOdds, "0000")), V(Odds()), "ﾄﾘｹｼ", J(Odds()), "     "},
      {"odds cancelled", SET(.Ascii(se::kOdds, "----")), V(Odds()), "ﾄﾘｹｼ", J(Odds()), "     "},
      {"odds blank", SET(.Ascii(se::kOdds, "    ")), V(Odds()), "", J(Odds()), "     "},
      {"popularity", SET(.Ascii(se::kNinki, "03")), V(Ninki()), "3", J(Ninki()), "3"},
      {"popularity none", SET(.Ascii(se::kNinki, "00")), V(Ninki()), "", J(Ninki()), ""},
      {"popularity cancelled", SET(.Ascii(se::kNinki, "**")), V(Ninki()), "", J(Ninki()), ""},
      {"horse number", SET(.Ascii(se::kUmaban, "07")), V(UmaNo()), "7", J(UmaNo()), "07"},
      {"horse number 00", SET(.Ascii(se::kUmaban, "00")), V(UmaNo()), "ﾄﾘｹｼ", J(Uma()), "0"},
      {"horse number blank", SET(.Ascii(se::kUmaban, "  ")), V(UmaNo()), "", J(UmaNo()), "  "},
      {"age", SET(.Ascii(se::kBarei, "03")), V(Age()), " 3", J(Age()), "03"},
      {"stable", SET(.Ascii(se::kTozaiCD, "2")), V(Syozoku()), "栗", J(Syozoku()), "栗東"},
      {"stable none", SET(.Ascii(se::kTozaiCD, "0")), V(Syozoku()), "", J(Syozoku()), ""},
      {"blinkers", SET(.Ascii(se::kBlinker, "1")), V(Blinker()), "B", J(Blinker()), "B"},
      {"no blinkers", SET(.Ascii(se::kBlinker, "0")), V(Blinker()), "", J(Blinker()), " "},
      {"apprentice", SET(.Ascii(se::kMinaraiCD, "3")), V(Minarai()), "▲", J(Minarai()), "▲"},
      {"no apprentice", SET(.Ascii(se::kMinaraiCD, "0")), V(Minarai()), "", J(Minarai()), "  "},
      {"sign", SET(.Ascii(se::kZogenFugo, " ")), V(ZogenFugo()), "", J(ZogenFugo()), "+"},
      {"abnormal 6", SET(.Ascii(se::kIJyoCD, "6")), V(Ijo4()), "落馬再騎", J(Ijo4()), "落馬再騎乗"},
      {"abnormal none", SET(.Ascii(se::kIJyoCD, "0")), V(IjoRyaku()), "", J(IjoRyaku()), ""},
      {"style", SET(.Ascii(se::kKyakusituKubun, "2")), V(Kyakusitu()), "先", J(Kyakusitu()), "先"},
      {"style unknown", SET(.Ascii(se::kKyakusituKubun, "4")), V(Kyakusitu()), "", J(Kyakusitu()), "  "},
      {"last furlongs", SET(.Ascii(se::kHaronTimeL3, "345")), nullptr, "", J(HaronTimeL3()), "34.5"},
      {"last furlongs none", SET(.Ascii(se::kHaronTimeL3, "999")), nullptr, "", J(HaronTimeL3()), "    "},
      {"corner",
       SET(.Ascii(se::kJyuni, "01").Ascii(se::kJyuni, "02", 2).Ascii(se::kJyuni, "  ", 3).Ascii(se::kJyuni, "00", 4)),
       nullptr, "", J(Corner(2)), "02"},
      {"corner none",
       SET(.Ascii(se::kJyuni, "01").Ascii(se::kJyuni, "02", 2).Ascii(se::kJyuni, "  ", 3).Ascii(se::kJyuni, "00", 4)),
       nullptr, "", J(Corner(4)), ""},
      {"margin", SET(.Ascii(se::kChakusaCD, "112")), V(Chakusa()), "1 1/2馬身", J(Chakusa()), "1 1/2馬身"},
      {"jockey", SET(.Text(se::kKisyuRyakusyo, "佐々木")), V(Kisi()), "佐々木", J(Kisi()),
       "佐々木　"},  // padded as JV-Data pads
      {"owner", SET(.Text(se::kBanusiName, "馬主")), V(Banusi()), "馬主", nullptr, ""},
      {"forecast", SET(.Ascii(se::kDMTime, "13456")), V(DataMiningTime()), "1.34.56", nullptr, ""},
      {"forecast seconds", SET(.Ascii(se::kDMTime, "13456")), V(DataMiningValue()), "94.56", nullptr, ""},
      {"forecast none", SET(.Ascii(se::kDMTime, "99999")), V(DataMiningValue()), "", nullptr, ""},
      {"forecast zero", SET(.Ascii(se::kDMTime, "00000")), V(DataMiningTime()), "", nullptr, ""},
      {"forecast margin", SET(.Ascii(se::kDMGosaP, "0123").Ascii(se::kDMGosaM, "9999")), V(DataMiningGosaP()), "01.23",
       nullptr, ""},
      {"forecast margin none", SET(.Ascii(se::kDMGosaP, "0123").Ascii(se::kDMGosaM, "9999")), V(DataMiningGosaM()), "",
       nullptr, ""},
      {"forecast rank", SET(.Ascii(se::kDMJyuni, "04")), V(DataMiningRank()), "4", nullptr, ""},
      {"forecast rank none", SET(.Ascii(se::kDMJyuni, "00")), V(DataMiningRank()), "", nullptr, ""},
  };
  // Check uses EXPECT rather than ASSERT, so every rule is tried and reported even after one
  // fails.
  for (const Rule& r : rules) Check(r);
}

// The colours depend only on the bracket number passed in, not on the loaded record.
TEST(SeRecord, BracketColoursByBracketNumber) {
  Both b(Se());
  EXPECT_EQ(b.v.WakColor(3), 0xFF0000u);
  EXPECT_EQ(b.j.Wkcfont(3), kWhite);
  EXPECT_EQ(b.v.Wkcfont(5), kBlack);
}

// Both readers read the same two-record file by absolute path, with default Settings. Jv_Open_Loop
// must give the first record and Jv_OLD the second.
TEST(SeRecord, LoopAndPastRaceOpens) {
  test::TempDir dir;
  test::WriteBytes(dir / "se.txt", Se().Text(se::kBamei, "一頭目").Line() + Se().Text(se::kBamei, "二頭目").Line());
  Settings none;
  vSei v(none);
  v.Jv_Open_Loop(dir / "se.txt");
  EXPECT_TRUE(v.File());
  EXPECT_EQ(v.Bamei(), "一頭目");  // the staff search reads the first record
  JvSei j(none);
  j.Jv_OLD(dir / "se.txt");
  EXPECT_TRUE(j.File());
  EXPECT_EQ(j.Bamei(), "二頭目");
  // A missing file must clear File() even after a successful open, so a stale record is not
  // reported as loaded.
  j.Jv_OLD(dir / "missing.txt");
  EXPECT_FALSE(j.File());
  v.Jv_Open_Loop(dir / "missing.txt");
  EXPECT_FALSE(v.File());
}

// HARBROOK_SAMPLE_OR_SKIP skips the test when the SE.txt sample is absent. Otherwise the sample is
// decoded through the race folder, as the synthetic records are.
TEST(SeRecord, GenuineSampleDecodes) {
  HARBROOK_SAMPLE_OR_SKIP(bytes, "SE.txt");
  Store s;
  s.Den(bytes);
  vSei v(s.settings);
  v.Jv_Open_AUTO(Store::kBelow);
  JvSei j(s.settings);
  j.Jv_Open_AUTO(Store::kBelow);
  ASSERT_TRUE(v.File());
  ASSERT_TRUE(j.File());
  EXPECT_EQ(v.DateBabaRace(), "202309020101");
  EXPECT_EQ(v.Wak(), "1");
  EXPECT_EQ(v.UmaNo(), "1");
  // The same field is formatted differently: vSei drops the leading zero, and JvSei keeps two
  // digits.
  EXPECT_EQ(j.UmaNo(), "01");
  EXPECT_EQ(v.KettoNo(), "2021100446");
  EXPECT_EQ(v.Bamei(), "メジャーデビュー");
  EXPECT_EQ(v.Sex(), "牝");
  EXPECT_EQ(v.Age(), " 2");
  EXPECT_EQ(v.Chok(), "鈴木慎太");
  EXPECT_EQ(v.Banusi(), "石川　秀守");
  EXPECT_EQ(v.Futan(), "54.0");
  EXPECT_EQ(j.FutanW(), "５４");
  EXPECT_EQ(v.Kisi(), "佐々木大");
  // Only the first 11 characters of the silks text are compared.
  EXPECT_EQ(FirstChars(j.Fukusyoku(), 11), "赤，白襷，白袖赤一本輪");
  EXPECT_EQ(v.DataKubun(), "2");
  // The sample's category is 2, which is not among those that set DataFile, and its time is empty
  // in vSei and blank-padded in JvSei.
  EXPECT_FALSE(v.DataFile());
  EXPECT_EQ(v.Time(), "");
  EXPECT_EQ(j.Time(), "      ");
  EXPECT_EQ(j.JvDate(), "2023/09/02");
}

}  // namespace
}  // namespace harbrook
