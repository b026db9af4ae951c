/*
 * Checks two RA race readers, vDen and JvDen. vDen opens a name relative to the den folder in
 * Settings. JvDen opens a full path. Ra() builds a header-only record, and each test sets only the
 * fields it checks. The tests cover which of several records gets loaded, the indexed KS scan, the
 * fallback for the runner count, and the bracket numbers derived from it. They also cover the
 * class, weight, pace and short-name texts, the data category flags, and the race list that vDen
 * fills from a folder.
 */
#include "readers/race.h"

#include <gtest/gtest.h>

#include "jvdata/record_builder.h"
#include "support/data_folders.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// An RA record of race 11 at Tokyo (05) on 2023-08-05, category "2", with the fields a test sets.
RecordBuilder Ra(const std::string& race = "11", const std::string& venue = "05") {
  RecordBuilder b(ra::kLayout.length);
  b.Ascii(head::kRecordSpec, "RA")
      .Ascii(head::kDataKubun, "2")
      .Ascii(head::kMakeDate, "20230801")
      .Ascii(head::kRaceDate, "20230805")
      .Ascii(head::kJyoCD, venue)
      .Ascii(head::kKaiji, "03")
      .Ascii(head::kNichiji, "04")
      .Ascii(head::kRaceNum, race);
  return b;
}

// DenPath gives the file that vDen's Jv_Open("x") reads, namely "x" plus ".txt" under the den
// folder, so tests can write it first.
struct Store : test::DataFolders {
  std::filesystem::path Den(const std::string& below) const { return DenPath(below); }
};

// Each call writes to its own TempDir and opens by full path. The returned reader is then used
// only for its loaded fields.
JvDen OpenJv(const RecordBuilder& b) {
  test::TempDir dir;
  test::WriteBytes(dir / "ra.txt", b.Line());
  JvDen r;
  r.Jv_Open(dir / "ra.txt");
  EXPECT_TRUE(r.File());
  return r;
}

// With three records in one file, Jv_Open loads the last one, but Count still reports all three.
TEST(vDen, OpenLatestTakesTheLastRecordAndTheScanReadsAny) {
  Store s;
  const std::string yomi = "2023/20230805/RA202308050511";
  auto first = Ra().Text(ra::kHondai, "最初のレース").Num(ra::kTorokuTosu, 16);
  auto second = Ra().Text(ra::kHondai, "二番目").Num(ra::kTorokuTosu, 12);
  auto third = Ra().Text(ra::kHondai, "三番目のレース").Num(ra::kTorokuTosu, 9);
  test::WriteBytes(s.Den(yomi + ".txt"), first.Line() + second.Line() + third.Line());

  vDen r(s.settings);
  r.Jv_Open(yomi);
  ASSERT_TRUE(r.File());
  EXPECT_EQ(r.Hondai(), "三番目のレース");
  EXPECT_EQ(r.Count(), 3);
  EXPECT_EQ(r.Wakjun(9), 8);  // nine runners: horses 8 and 9 share bracket 8

  // KS_Open takes a full path and loads nothing until KS_Read picks a record by 1-based index.
  r.KS_Open(s.Den(yomi + ".txt"));
  ASSERT_TRUE(r.File());
  EXPECT_EQ(r.Count(), 3);
  EXPECT_TRUE(r.KS_Read(1));
  EXPECT_EQ(r.Hondai(), "最初のレース");
  EXPECT_EQ(r.Wakjun(16), 8);  // the runner count follows the record read
  EXPECT_TRUE(r.KS_Read(2));
  EXPECT_EQ(r.Hondai(), "二番目");
  // Index 4 is past the three records. The read fails and the fields read back empty instead of
  // keeping record 2.
  EXPECT_FALSE(r.KS_Read(4));
  EXPECT_EQ(r.Hondai(), "");
  r.KS_Close();

  // A missing file gives no file, a count of zero, and failing reads.
  r.KS_Open(s.Den("missing.txt"));
  EXPECT_FALSE(r.File());
  EXPECT_EQ(r.Count(), 0);
  EXPECT_FALSE(r.KS_Read(1));

  // JvDen opening the same three-record file also ends on the last record.
  JvDen j;
  j.Jv_Open(s.Den(yomi + ".txt"));
  EXPECT_EQ(j.Hondai(), "三番目のレース");
}

// A failed open clears File() but leaves the last record's fields readable, so callers must check
// File() before trusting them.
TEST(vDen, MissingFileKeepsThePreviousRecordButClearsFile) {
  Store s;
  test::WriteBytes(s.Den("a.txt"), Ra().Text(ra::kHondai, "前のレース").Line());
  vDen r(s.settings);
  r.Jv_Open("a");
  ASSERT_TRUE(r.File());
  r.Jv_Open("b");
  EXPECT_FALSE(r.File());
  EXPECT_EQ(r.Hondai(), "前のレース");
}

// A registered count of "00" makes Tosu fall back to the starters' count. When both are set, the
// registered count wins: 08 over 07 gives "08".
TEST(vDen, TosuFallsBackToStartersAndDrivesBrackets) {
  Store s;
  test::WriteBytes(s.Den("r.txt"), Ra().Ascii(ra::kTorokuTosu, "00").Ascii(ra::kSyussoTosu, "16").Line());
  vDen r(s.settings);
  r.Jv_Open("r");
  EXPECT_EQ(r.TorokuTosu(), "00");
  EXPECT_EQ(r.Tosu(), "16");
  // With 16 runners, horse 16 falls in bracket 8, horse 3 in bracket 2, and horse 15 in bracket 8.
  EXPECT_EQ(r.Wakjun(16), 8);
  EXPECT_EQ(r.Wakjun(3), 2);
  JvDen j = OpenJv(Ra().Ascii(ra::kTorokuTosu, "00").Ascii(ra::kSyussoTosu, "16"));
  EXPECT_EQ(j.Tosu(), "16");
  EXPECT_EQ(j.TosuToroku(), "00");
  EXPECT_EQ(j.TosuSyusso(), "16");
  EXPECT_EQ(j.Wakjun(15), 8);
  EXPECT_EQ(OpenJv(Ra().Ascii(ra::kTorokuTosu, "08").Ascii(ra::kSyussoTosu, "07")).Tosu(), "08");
}

// Grades A, F and D decide the class alone, whatever the condition code. Grades E and blank fall
// through to the code, so E with 016 and E with 703 read as the code does. Codes 000, 500 and a
// blank code give "" in every form. JvDen's Class drops 万, and JokenWide and JvDen's JokenRyaku
// give G1 and open in full-width forms.
TEST(RaceClass, GradeFirstThenConditionCodeInEveryForm) {
  struct Case {
    const char* grade;
    const char* code;
    const char* denClass;
    const char* denRyaku;
    const char* jvClass;
    const char* jvWide;
    const char* jvRyaku;
  } cases[] = {
      {"E", "016", "1600万", "1600万", "1600", "1600万", "1600万"},
      {" ", "005", "500万", "500万", "500", "500万", "500万"},
      {"A", "999", "G1", "G1", "G1", "Ｇ１", "Ｇ１"},
      {"F", "999", "JG1", "JG1", "JG1", "ＪＧ１", "ＪＧ１"},
      {"D", "016", "重賞", "重賞", "重賞", "重賞", "重賞"},
      {" ", "100", "１億円", "１億", "１億", "１億", "１億"},
      {" ", "701", "新馬", "新馬", "新馬", "新馬", "新馬"},
      {" ", "702", "未出走", "未出走", "未出走", "未出走", "未出走"},
      {"E", "703", "未勝利", "未勝利", "未勝利", "未勝利", "未勝利"},
      {" ", "999", "ｵｰﾌﾟﾝ", "OP", "OP", "オープン", "ＯＰ"},
      {" ", "000", "", "", "", "", ""},
      {" ", "500", "", "", "", "", ""},
      {" ", "   ", "", "", "", "", ""},
  };
  Store s;
  for (const auto& c : cases) {
    // Only the fifth condition-code slot is set. Every expected text comes from that slot, since
    // the other slots stay blank.
    auto b = Ra().Ascii(ra::kGradeCD, c.grade).Ascii(ra::kJyokenCD, c.code, 5);
    test::WriteBytes(s.Den("r.txt"), b.Line());
    // Each case rewrites the same r.txt and opens it with a fresh vDen and a fresh JvDen, so
    // nothing carries over between cases.
    vDen d(s.settings);
    d.Jv_Open("r");
    JvDen j = OpenJv(b);
    SCOPED_TRACE(std::string(c.grade) + "/" + c.code);
    EXPECT_EQ(d.Class(), c.denClass);
    EXPECT_EQ(d.JokenRyaku(), c.denRyaku);
    EXPECT_EQ(j.Class(), c.jvClass);
    EXPECT_EQ(j.JokenWide(), c.jvWide);
    EXPECT_EQ(j.JokenRyaku(), c.jvRyaku);
  }
}

// Sex code A21 prefixes 牝 to the class text. With A01, JokenKigo pads two spaces before the
// shorter classes but not before 1600万, and Kigo2 is just two spaces.
TEST(RaceClass, FilliesMarkAndWeightTypeTexts) {
  struct Case {
    const char* kigo;
    const char* grade;
    const char* code;
    const char* jokenKigo;
    const char* kigo2;
  } cases[] = {
      {"A21", " ", "703", "牝未勝", "牝未勝利"},  // Class cut to four bytes
      {"A21", "E", "016", "牝1600", "牝1600"},
      {"A21", " ", "999", "牝ＯＰ", "牝OP"},  // two characters are widened first
      {"A01", " ", "016", "1600万", "  "},
      {"A01", " ", "701", "  新馬", "  "},
      {"A01", "B", "999", "  Ｇ２", "  "},
  };
  for (const auto& c : cases) {
    JvDen j = OpenJv(Ra().Ascii(ra::kKigoCD, c.kigo).Ascii(ra::kGradeCD, c.grade).Ascii(ra::kJyokenCD, c.code, 5));
    SCOPED_TRACE(std::string(c.kigo) + c.grade + c.code);
    EXPECT_EQ(j.JokenKigo(), c.jokenKigo);
    EXPECT_EQ(j.Kigo2(), c.kigo2);
  }
  // Weight code 0 gives four spaces, codes 1 to 4 give fixed texts, and code 5 has no text and
  // gives "".
  const std::pair<const char*, const char*> weights[] = {{"0", "    "}, {"1", "Ｈ　"}, {"2", "別定"},
                                                         {"3", "馬齢"}, {"4", "定量"}, {"5", ""}};
  for (const auto& [code, text] : weights) EXPECT_EQ(OpenJv(Ra().Ascii(ra::kJyuryoCD, code)).Juryo2(), text) << code;
}

TEST(JvDen, LuckyNumberIsTheDigitRootOfTheDate) {
  EXPECT_EQ(OpenJv(Ra()).LuckeyNumber(), "2");                                     // 2023/08/05: 20, then 2
  EXPECT_EQ(OpenJv(Ra().Ascii(head::kRaceDate, "19991231")).LuckeyNumber(), "8");  // 35, then 8
  // 2+0+0+0+0+1+0+1 is 4, a single digit already, and an all-zero date sums to "0".
  EXPECT_EQ(OpenJv(Ra().Ascii(head::kRaceDate, "20000101")).LuckeyNumber(), "4");
  EXPECT_EQ(OpenJv(Ra().Ascii(head::kRaceDate, "00000000")).LuckeyNumber(), "0");
}

// For flat tracks, the opening splits are summed and the sum is judged against a table chosen by
// the going. The number of splits summed depends on distance: three at 1200, four at 1600, five at
// 2400. Jump track 54 instead judges its mile time.
TEST(JvDen, PaceFromOpeningSplitsGoingAndJumpMileTime) {
  auto flat = [](const char* track, int distance, const char* turfGoing, const char* dirtGoing,
                 std::initializer_list<int> splits) {
    auto b = Ra().Ascii(ra::kTrackCD, track)
                 .Num(ra::kKyori, distance)
                 .Ascii(ra::kSibaBabaCD, turfGoing)
                 .Ascii(ra::kDirtBabaCD, dirtGoing);
    int i = 0;
    // LapTime slots are 1-based, so the n-th split goes to slot n.
    for (int t : splits) b.Num(ra::kLapTime, t, ++i);
    return OpenJv(b);
  };
  // Pace_LapTime is the plain sum of the four splits: 120+115+118+121 = 474.
  JvDen turf = flat("17", 1600, "1", "0", {120, 115, 118, 121});
  EXPECT_EQ(turf.Pace_LapTime(), "474");
  EXPECT_EQ(turf.Pace(), "M");
  EXPECT_EQ(turf.Pace_Ryo(), "M");
  EXPECT_EQ(turf.Pace_Omo(), "M");
  // Pace_Omo reads the soft table even on firm going: 465 gives H here, though Pace with firm
  // going gives M.
  EXPECT_EQ(flat("17", 1600, "1", "0", {115, 115, 115, 120}).Pace_Omo(), "H");

  struct Case {
    const char* track;
    int distance;
    const char* turf;
    const char* dirt;
    std::initializer_list<int> splits;
    const char* pace;
  } cases[] = {
      {"17", 1600, "1", "0", {115, 115, 115, 120}, "M"},       // 465, firm table
      {"17", 1600, "3", "0", {115, 115, 115, 120}, "H"},       // 465, soft table
      {"17", 1600, "3", "0", {118, 118, 118, 118}, "M"},       // 472
      {"24", 1600, "0", "1", {115, 115, 115, 120}, "H"},       // firm going on dirt uses the soft table
      {"24", 1600, "0", "3", {115, 115, 115, 120}, "M"},       // and heavy dirt the firm one
      {"17", 1200, "2", "0", {120, 120, 120}, "S"},            // 360
      {"17", 1200, "4", "0", {120, 120, 120, 10}, "M"},        // three splits only: 360 on soft
      {"17", 2400, "1", "0", {120, 120, 120, 120, 120}, "M"},  // 600 over 2201-9999
      {"17", 1600, "0", "0", {120, 115, 118, 121}, " "},       // no going, no table
      {"17", 1600, "1", "0", {}, " "},                         // no splits
      {"17", 300, "1", "0", {120, 115, 118}, " "},             // too short to judge
  };
  // Blank going, no splits, or a 300 distance each give " ", meaning the pace was not judged,
  // instead of a pace letter.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.track) + " " + std::to_string(c.distance) + " " + c.turf + c.dirt);
    EXPECT_EQ(flat(c.track, c.distance, c.turf, c.dirt, c.splits).Pace(), c.pace);
  }

  const std::pair<const char*, const char*> jumps[] = {{"1475", "M"}, {"1469", "H"}, {"1500", "M"}, {"1501", "S"},
                                                       {"1700", " "}, {"2010", "S"}, {"0000", " "}};
  // Each mile time is written as four ASCII digits, and the judged pace comes back as one
  // character: "H", "M", "S", or " " when no pace is given.
  for (const auto& [mile, pace] : jumps) {
    JvDen j = OpenJv(Ra().Ascii(ra::kTrackCD, "54").Num(ra::kKyori, 3000).Ascii(ra::kSyogaiMileTime, mile));
    EXPECT_EQ(j.Pace(), pace) << mile;
  }
  // A jump race with a zero mile time has no lap sum at all, so the text is "", not "0".
  EXPECT_EQ(OpenJv(Ra().Ascii(ra::kTrackCD, "54").Ascii(ra::kSyogaiMileTime, "0000")).Pace_LapTime(), "");
}

// Ryakusyo4 builds a four-character short name from the six- and three-character names and the
// venue. For example, the bracketed prefix is dropped from （混）新馬 and the result is padded with a
// full-width space, and 日刊金杯 at venue 06 becomes 中山金杯.
TEST(JvDen, FourCharacterShortName) {
  struct Case {
    const char* r6;
    const char* r3;
    const char* venue;
    const char* out;
  } cases[] = {
      {"（混）新馬", "", "05", "混新馬　"},       {"中山金杯", "中金杯", "06", "中山金杯"},
      {"日刊金杯", "金杯", "06", "中山金杯"},     {"ＮＨＫカップ", "ＮＨＫ", "05", "ＮＨＫＣ"},
      {"Ｖステークス", "Ｖ", "05", "ＶＳ"},       {"農林水産省賞", "水産省", "05", "水産省賞"},
      {"札幌２歳Ｓ", "札２Ｓ", "01", "札幌２歳"}, {"ＡＢ　　　　", "ＡＢ", "01", "ＡＢ　　"},
  };
  for (const auto& c : cases) {
    JvDen j = OpenJv(Ra("11", c.venue).Text(ra::kRyakusyo6, c.r6).Text(ra::kRyakusyo3, c.r3));
    EXPECT_EQ(j.Ryakusyo4(), c.out) << c.r6;
  }
}

// Kai turns "012" into "第 12回" and "000" into "". Honsyokin keeps the first six digits of the
// eight-digit prize, so "00550000" gives "005500". Prize slots 0 and 8 and lap slot 26 are out of
// range and give "".
TEST(RaRecord, FieldTexts) {
  auto b = Ra().Text(ra::kHondai, "メインレース")
               .Text(ra::kFukudai, "副題")
               .Ascii(ra::kNkai, "012")
               .Ascii(ra::kGradeCD, "C")
               .Ascii(ra::kSyubetuCD, "13")
               .Ascii(ra::kKigoCD, "N00")
               .Ascii(ra::kJyuryoCD, "2")
               .Ascii(ra::kKyori, "2000")
               .Ascii(ra::kTrackCD, "18")
               .Ascii(ra::kHonsyokin, "00550000")
               .Ascii(ra::kHonsyokin, "00220000", 2)
               .Ascii(ra::kHassoTime, "1540")
               .Ascii(ra::kTenkoCD, "1")
               .Ascii(ra::kSibaBabaCD, "2")
               .Ascii(ra::kDirtBabaCD, "3");
  Store s;
  test::WriteBytes(s.Den("r.txt"), b.Line());
  vDen d(s.settings);
  d.Jv_Open("r");
  EXPECT_EQ(d.Kai(), "第 12回");
  EXPECT_EQ(d.Grade(), "G3");
  EXPECT_EQ(d.Sara(), "サラ系３歳上");
  EXPECT_EQ(d.Kigo(), "(国際)");
  EXPECT_EQ(d.Track(), "芝 右外回り");
  EXPECT_EQ(d.TrackRyaku(), "芝");
  EXPECT_EQ(d.TrackRL(), "右");
  EXPECT_EQ(d.StartTime(), "15:40");
  EXPECT_EQ(d.Tenki(), "晴");
  EXPECT_EQ(d.JotaiSiba(), "稍");
  EXPECT_EQ(d.JotaiDirt(), "重");
  EXPECT_EQ(d.JraDate(), "2023/08/05");
  EXPECT_EQ(d.Week(), "土");
  // The key is the race date, the venue and the race number run together: 20230805, 05, 11.
  EXPECT_EQ(d.DateBabaRace(), "202308050511");
  JvDen j = OpenJv(b);
  EXPECT_EQ(j.Hondai(), "メインレース");
  EXPECT_EQ(j.Fukudai(), "副題");
  EXPECT_EQ(j.Juryo(), "別定");
  EXPECT_EQ(j.TrackUchiSoto(), "外");
  EXPECT_EQ(j.Honsyokin(1), "005500");
  EXPECT_EQ(j.Honsyokin(2), "002200");
  EXPECT_EQ(j.Honsyokin(0), "");
  EXPECT_EQ(j.Honsyokin(8), "");
  EXPECT_EQ(j.LapTime(26), "");
  test::WriteBytes(s.Den("r.txt"), Ra().Ascii(ra::kNkai, "000").Line());
  d.Jv_Open("r");
  EXPECT_EQ(d.Kai(), "");
}

// The string compare means "A", "B" and " " fall outside "2" to "7", so DataKubunFlag is false for
// them as well as for 0, 1, 8 and 9.
TEST(vDen, DataCategoryFlags) {
  Store s;
  for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", " "}) {
    test::WriteBytes(s.Den("r.txt"), Ra().Ascii(head::kDataKubun, k).Line());
    vDen d(s.settings);
    d.Jv_Open("r");
    std::string c = k;
    EXPECT_EQ(d.DataKubunSei(), c == "5" || c == "6" || c == "7") << k;
    EXPECT_EQ(d.DataKubunFlag(), c >= "2" && c <= "7") << k;
  }
}

// Jv_OLD sets File() only for categories 7, 8, 9, A and B, yet the record's fields are loaded in
// every case.
TEST(JvDen, OldRaceNeedsAFinalCategory) {
  test::TempDir dir;
  for (const char* k : {"1", "2", "5", "6", "7", "8", "9", "A", "B"}) {
    test::WriteBytes(dir / "r.txt", Ra().Ascii(head::kDataKubun, k).Text(ra::kHondai, "過去").Line());
    JvDen j;
    j.Jv_OLD(dir / "r.txt");
    std::string c = k;
    EXPECT_EQ(j.File(), c == "7" || c == "8" || c == "9" || c == "A" || c == "B") << k;
    EXPECT_EQ(j.Hondai(), "過去");  // loaded either way
  }
}

// Only files named RA plus twelve digits that match the prefix and decode become rows. Venue 30,
// the garbage file, the thirteen-digit name and the other day's file are all left out. Rows come
// back ordered by the key in cell 8.
TEST(vDen, RaceListKeepsJraVenuesSortedByKey) {
  Store s;
  const std::string folder = "2023/20230805/";
  test::WriteBytes(s.Den(folder + "RA202308050511.txt"), Ra("11", "05")
                                                             .Ascii(ra::kKyori, "1600")
                                                             .Ascii(ra::kTrackCD, "11")
                                                             .Ascii(ra::kHassoTime, "1545")
                                                             .Text(ra::kRyakusyo6, "関屋記念")
                                                             .Ascii(ra::kTorokuTosu, "16")
                                                             .Line());
  test::WriteBytes(s.Den(folder + "RA202308050102.txt"), Ra("02", "01").Ascii(ra::kJyokenCD, "703", 5).Line());
  test::WriteBytes(s.Den(folder + "RA202308051001.txt"), Ra("01", "10").Line());
  test::WriteBytes(s.Den(folder + "RA202308053001.txt"), Ra("01", "30").Line());  // local venue
  test::WriteBytes(s.Den(folder + "RA202308050201.txt"), "garbage");              // unreadable
  test::WriteBytes(s.Den(folder + "RA2023080505111.txt"), Ra().Line());           // not a race file name
  test::WriteBytes(s.Den(folder + "RA202308060511.txt"), Ra().Line());            // another day

  ListModel list;
  vDen d(s.settings);
  EXPECT_EQ(d.Jv_Open_ListView(s.Den(folder), "RA20230805", list), 3);
  ASSERT_EQ(list.Rows().size(), 3u);
  EXPECT_EQ(list.Rows()[0].cells[8], "202308050102");
  EXPECT_EQ(list.Rows()[1].cells[8], "202308050511");
  EXPECT_EQ(list.Rows()[2].cells[8], "202308051001");
  const auto& row = list.Rows()[1];
  EXPECT_TRUE(row.checked);
  // The cells are the venue name, race number, class, short name, registered count, track with
  // distance, start time, date and key. The class cell is empty here because the race has no
  // condition code.
  EXPECT_EQ(row.cells, (std::vector<std::string>{"東京", "11", "", "関屋記念", "16", "芝1600", "15:45", "20230805",
                                                 "202308050511"}));
  EXPECT_EQ(list.Rows()[0].cells[0], "札幌");
  EXPECT_EQ(list.Rows()[0].cells[2], "未勝利");

  // A second fill starts from an empty list; a missing folder gives none.
  EXPECT_EQ(d.Jv_Open_ListView(s.Den(folder), "RA20230805", list), 3);
  EXPECT_EQ(list.Rows().size(), 3u);
  EXPECT_EQ(d.Jv_Open_ListView(s.Den("none/"), "RA20230805", list), 0);
  EXPECT_TRUE(list.Rows().empty());
}

TEST(RaRecord, OddBytesInCodeFieldsStillGiveText) {
  // A stray lead byte in a digit field decodes to a space instead of leaking into the text.
  const std::string leadByte = "\xF5", otherLeadByte = "\x88";
  JvDen j = OpenJv(Ra().Ascii(head::kMonth, leadByte + "0").Ascii(ra::kHassoTime, otherLeadByte + "930"));
  // The stray byte shows up as a space in every derived date and time text, not just in the raw
  // field.
  EXPECT_EQ(j.Month(), " 0");
  EXPECT_EQ(j.xDate(), "2023 005");
  EXPECT_EQ(j.JvDate(), "2023/ 0/05");
  EXPECT_EQ(j.HassoTime(), " 930");
  EXPECT_EQ(j.StartTime(), " 9:30");
}

// The captured sample has 08 registered and 00 starters, so Tosu keeps 08. Its Hondai reads as
// empty and its pace as " ".
TEST(RaRecord, GenuineSampleDecodes) {
  HARBROOK_SAMPLE_OR_SKIP(bytes, "RA.txt");
  test::TempDir dir;
  test::WriteBytes(dir / "RA.txt", bytes);
  JvDen j;
  j.Jv_Open(dir / "RA.txt");
  ASSERT_TRUE(j.File());
  EXPECT_EQ(j.DateBabaRace(), "202309020101");
  EXPECT_EQ(j.Baba(), "札幌");
  EXPECT_EQ(j.Kaiji(), "02");
  EXPECT_EQ(j.Nichi(), "07");
  EXPECT_EQ(j.Sara(), "サラ系２歳");
  EXPECT_EQ(j.Class(), "未勝利");
  EXPECT_EQ(j.Kyori(), "1200");
  EXPECT_EQ(j.Track(), "芝 右");
  EXPECT_EQ(j.Honsyokin(1), "000550");
  EXPECT_EQ(j.HassoTime(), "0950");
  EXPECT_EQ(j.StartTime(), "09:50");
  EXPECT_EQ(j.TosuToroku(), "08");
  EXPECT_EQ(j.TosuSyusso(), "00");
  EXPECT_EQ(j.Tosu(), "08");
  EXPECT_EQ(j.JotaiSiba(), "");
  EXPECT_EQ(j.Hondai(), "");  // a race without a name: only full-width blanks
  EXPECT_EQ(j.Pace(), " ");

  Settings settings;
  settings.DenDir() = (dir / "den").string() + "/";
  test::WriteBytes(dir / "den" / "RA.txt", bytes);
  // vDen finds "RA" under the DenDir set just above, joining the name with ".txt" as in the
  // earlier tests.
  vDen d(settings);
  d.Jv_Open("RA");
  ASSERT_TRUE(d.File());
  EXPECT_EQ(d.Week(), "土");
  EXPECT_EQ(d.Wakjun(8), 8);
  EXPECT_TRUE(d.DataKubunFlag());
  EXPECT_FALSE(d.DataKubunSei());
}

}  // namespace
}  // namespace harbrook
