/*
 * Tests the horse master (JvUma) and race statistics (JvSYU) readers. They use genuine sample
 * records in both record lengths and hand-built records whose count tables are filled through
 * Counts. Counts are read back as fixed-width "1st- 2nd- 3rd- rest" strings twelve characters
 * wide, where rest sums places four to six. Some readers return a flag instead, or a label, or
 * several such strings joined by CR LF. The reader chooses the current or legacy layout from the
 * record length. An absent or empty record reads as blanks, not failures.
 */
#include "readers/horse.h"

#include <gtest/gtest.h>

#include "jvdata/record_builder.h"
#include "platform/utf8.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// The width of a record string with no data; readers return it for a surface, direction or
// distance they do not know.
const std::string kBlank12(12, ' ');

// A one-record file in a temp folder, opened by a fresh reader.
template <class R>
struct Opened {
  test::TempDir dir;
  R r;
  explicit Opened(const std::string& bytes) {
    test::WriteBytes(dir / "x.txt", bytes);
    r.Jv_Open(dir / "x.txt");
  }
};

// Writes the six counts of group g of a table of counts (six entries a group).
void Counts(RecordBuilder& b, const FieldDef& table, int g, std::initializer_list<int> counts) {
  // Entries are 1-based and six to a group, so group 3 fills entries 13 to 18 through the
  // pre-increment.
  int entry = 6 * (g - 1);
  for (int v : counts) b.Num(table, v, ++entry);
}

// The '0' fill makes unset counts read as zero. The length parameter lets a test build the shorter
// legacy CK record.
RecordBuilder Ck(int length = ck::kLayout.length) {
  RecordBuilder b(length, '0');
  b.Ascii(head::kRecordSpec, "CK").Ascii(head::kDataKubun, "2").Ascii(head::kMakeDate, "20230826");
  b.Ascii(head::kRaceDate, "20230826").Ascii(head::kJyoCD, "05").Ascii(head::kRaceNum, "11");
  b.Ascii(ck::kKettoNum, "2019102663");
  return b;
}

// The birth date set here is the one LuckeyNumber reduces below.
RecordBuilder Um(const Layout& layout = um::kLayout) {
  RecordBuilder b(layout.length, '0');
  b.Ascii(head::kRecordSpec, "UM").Ascii(head::kDataKubun, "1").Ascii(um::kKettoNum, "2019102663");
  b.Ascii(um::kBirthDate, "20230805");
  return b;
}

TEST(HorseSamples, HorseMasterBothLayouts) {
  HARBROOK_SAMPLE_OR_SKIP(um, "UM.txt");
  HARBROOK_SAMPLE_OR_SKIP(legacy, "UM_legacy.txt");
  Opened<JvUma> cur(um);
  ASSERT_TRUE(cur.r.File());
  EXPECT_FALSE(cur.r.Legacy());
  EXPECT_EQ(cur.r.KettoNo(), "2012101547");
  EXPECT_EQ(cur.r.BirthDay(), "2012/04/02");
  EXPECT_EQ(cur.r.KettoHansyokuNo(1), "1120002127");
  // Names are padded to a fixed width, so only the leading characters are compared.
  EXPECT_EQ(FirstChars(cur.r.KettoBamei(1), 9), "ストーミングホーム");
  EXPECT_EQ(cur.r.Sanchi(), "日高町");
  EXPECT_EQ(cur.r.Breeder(), "ダーレー・ジャパン・ファーム");
  Opened<JvUma> old(legacy);
  ASSERT_TRUE(old.r.File());
  EXPECT_TRUE(old.r.Legacy());
  EXPECT_EQ(old.r.KettoNo(), "2013101246");
  EXPECT_EQ(old.r.BirthDay(), "2013/05/08");
  EXPECT_EQ(old.r.KettoHansyokuNo(1), "11202216");
  EXPECT_EQ(FirstChars(old.r.KettoBamei(1), 5), "カネヒキリ");
  EXPECT_EQ(old.r.Sanchi(), "新冠町");
  // Counts read from both layouts add up the same way.
  for (const JvUma* r : {&cur.r, &old.r}) {
    int total = 0;
    for (int f = 1; f <= 6; ++f) total += std::stoi(r->ChakuSogo(f));
    EXPECT_EQ(r->Total_ALL(), std::to_string(total));
    // Even the legacy layout yields a full twelve-character record string.
    EXPECT_EQ(r->Sei_Total().size(), 12u);
  }
}

TEST(HorseSamples, RaceStatisticsBothLengths) {
  HARBROOK_SAMPLE_OR_SKIP(ck, "CK.txt");
  HARBROOK_SAMPLE_OR_SKIP(legacy, "CK_legacy.txt");
  Opened<JvSYU> cur(ck);
  ASSERT_TRUE(cur.r.File());
  EXPECT_EQ(cur.r.KettoNo(), "2019102663");
  Opened<JvSYU> old(legacy);
  ASSERT_TRUE(old.r.File());
  EXPECT_EQ(old.r.KettoNo(), "2020103634");
  for (const JvSYU* r : {&cur.r, &old.r}) {
    // The flat total must be the overall total minus the jump total in both record lengths.
    EXPECT_EQ(r->Total_Heichi(), std::to_string(std::stoi(r->Total_ALL()) - std::stoi(r->Total_Jump())));
  }
}

TEST(HorseCareer, RecordStringsSumGroups) {
  RecordBuilder b = Ck();
  // Column sums over groups 1 to 3 are 3, 1, 1, 3, 1, 0. The rest value is 3 + 1 + 0 = 4.
  Counts(b, ck::kChakuBaba, 1, {0, 0, 0, 1, 0, 0});  // turf straight
  Counts(b, ck::kChakuBaba, 2, {2, 1, 0, 2, 1, 0});  // turf right
  Counts(b, ck::kChakuBaba, 3, {1, 0, 1, 0, 0, 0});  // turf left
  Counts(b, ck::kChakuSogo, 1, {105, 0, 0, 0, 0, 105});
  Opened<JvSYU> o(b.Line());
  ASSERT_TRUE(o.r.File());
  // The same three turf groups give this string whether asked for as a turf total or by surface
  // name. A combined surface name gives an empty string.
  EXPECT_EQ(o.r.Sei_Siba(), " 3- 1- 1-  4");
  EXPECT_EQ(o.r.Sei_Baba("芝"), " 3- 1- 1-  4");
  EXPECT_EQ(o.r.Sei_Baba("芝ダ"), "");
  // A first-place count written as 105 reads back as 99, while the sixth keeps 105. Total_ALL sums
  // the values as read: 99 + 105 = 204.
  EXPECT_EQ(o.r.ChakuSogo(1), "99");
  EXPECT_EQ(o.r.ChakuSogo(6), "105");
  EXPECT_EQ(o.r.Total_ALL(), "204");
  // The right-hand direction reads group 2 alone: 2, 1, 0, then 2 + 1 + 0 = 3.
  EXPECT_EQ(o.r.Sei_Chok_RL_TURF("芝", "右"), " 2- 1- 0-  3");
  // An unknown direction or going gives the blank width rather than an empty string.
  EXPECT_EQ(o.r.Sei_Chok_RL_TURF("芝", "外"), kBlank12);
  EXPECT_EQ(o.r.Sei_Baba_Yaya_OmoFuryo("芝", "良"), kBlank12);
  EXPECT_EQ(o.r.Sei_Turf_Chaku(1), "3");

  RecordBuilder u = Um();
  Counts(u, um::kChakuBaba, 1, {0, 0, 0, 1, 0, 0});
  Counts(u, um::kChakuBaba, 2, {2, 1, 0, 2, 1, 0});
  Counts(u, um::kChakuBaba, 3, {1, 0, 1, 0, 0, 0});
  Opened<JvUma> m(u.Line());
  ASSERT_TRUE(m.r.File());
  EXPECT_EQ(m.r.Sei_Siba(), " 3- 1- 1-  4");
  EXPECT_EQ(m.r.Sei_Chok_Right_Left("右"), " 2- 1- 0-  3");
  EXPECT_EQ(m.r.Sei_Kyori("超"), kBlank12);
  EXPECT_EQ(m.r.LuckeyNumber(), 2);  // 2+0+2+3+0+8+0+5 = 20, then 2
}

TEST(HorseCareer, GoodRecordFlagAndCourseFitness) {
  struct Case {
    std::initializer_list<int> counts;
    const char* flag;
  } cases[] = {
      {{2, 1, 0, 1, 0, 0}, "1"},  // top 3, rest 1: few starts, mostly placed
      {{1, 1, 0, 1, 0, 0}, "0"},  // top 2, rest 1: only 3 starts
      {{3, 1, 0, 2, 1, 0}, "1"},  // top 4, rest 3
      {{0, 0, 0, 0, 0, 0}, "0"},
  };
  for (const auto& c : cases) {
    RecordBuilder b = Ck();
    Counts(b, ck::kChakuKyoriSiba, 3, c.counts);  // turf 1401-1600
    Opened<JvSYU> o(b.Line());
    // The second argument asks for the good-record flag of the band holding 1600 instead of the
    // record string.
    EXPECT_EQ(o.r.Sei_Kyori_Siba("1600", 1), c.flag);
  }
  // Turf: venue flag 0, distance flag 1 gives 2; dirt: both 1 gives 6; jump: venue only gives 7.
  RecordBuilder b = Ck();
  Counts(b, ck::kChakuKyoriSiba, 3, {2, 1, 0, 1, 0, 0});  // turf 1600 band: good
  Counts(b, ck::kChakuKyoriDirt, 3, {2, 1, 0, 1, 0, 0});  // dirt 1600 band: good
  Counts(b, ck::kChakuJyoDirt, 5, {2, 1, 0, 1, 0, 0});    // dirt at Tokyo: good
  Counts(b, ck::kChakuJyoSyogai, 5, {2, 1, 0, 1, 0, 0});  // jump at Tokyo: good
  Opened<JvSYU> o(b.Line());
  EXPECT_EQ(o.r.Seiseki_Chaku_Track("芝", "05", "1600"), 2);
  EXPECT_EQ(o.r.Seiseki_Chaku_Track("ダ", "05", "1600"), 6);
  EXPECT_EQ(o.r.Seiseki_Chaku_Track("障", "05", "3000"), 7);
  // A surface other than turf, dirt or jump scores 0.
  EXPECT_EQ(o.r.Seiseki_Chaku_Track("他", "05", "1600"), 0);
  // Argument 1 returns the good-record flag for dirt at this venue; argument 0 returns the record
  // string.
  EXPECT_EQ(o.r.Sei_Dirt_TOKYO(1), "1");
  EXPECT_EQ(o.r.Sei_Dirt_TOKYO(0), " 2- 1- 0-  1");
  EXPECT_EQ(o.r.Sei_Jyo("ダ", "05", 0), " 2- 1- 0-  1");
  // Venue 11 has no counts written, so its string is blank.
  EXPECT_EQ(o.r.Sei_Jyo("ダ", "11", 0), kBlank12);
}

TEST(HorseCareer, DistanceBands) {
  RecordBuilder b = Ck();
  // Band b gets b wins, so the win count in each string shows which band a distance fell into.
  for (int band = 1; band <= 9; ++band) Counts(b, ck::kChakuKyoriSiba, band, {band, 0, 0, 0, 0, 0});
  Opened<JvSYU> o(b.Line());
  // The boundary sits between 1200 and 1201: band 1 holds 1200 and band 2 starts at 1201. A blank
  // distance matches no band.
  EXPECT_EQ(o.r.Sei_Kyori("1200"), " 1- 0- 0-  0");
  EXPECT_EQ(o.r.Sei_Kyori("1201"), " 2- 0- 0-  0");
  EXPECT_EQ(o.r.Sei_Kyori("3600"), " 9- 0- 0-  0");
  EXPECT_EQ(o.r.Sei_Kyori("    "), kBlank12);
  // 2000 metres falls in band 5.
  EXPECT_EQ(o.r.Sei_T2000(), " 5- 0- 0-  0");
  // Each of the six lines is a one-character label, two spaces and a record string, joined by CR
  // LF. 2400 lands in band 7.
  EXPECT_EQ(
      o.r.Seiseki_Chaku("芝", "05", "左", "2400"),
      "東  0- 0- 0-  0\r\n京  0- 0- 0-  0\r\n二  7- 0- 0-  0\r\n四  0- 0- 0-  0\r\n左  0- 0- 0-  0\r\n回  0- 0- 0-  0");
  // Jump block at Tokyo: flat, Tokyo itself, the other main venues, then Niigata.
  EXPECT_EQ(
      o.r.Seiseki_Chaku("障", "05", "右", "3000"),
      "平  0- 0- 0-  0\r\n東  0- 0- 0-  0\r\n中  0- 0- 0-  0\r\n京  0- 0- 0-  0\r\n阪  0- 0- 0-  0\r\n新  0- 0- 0-  0");
  // An unknown venue leaves only the flat line, followed by a space and a blank record string.
  EXPECT_EQ(o.r.Seiseki_Chaku("障", "99", "右", "3000"), "平  0- 0- 0-  0\r\n " + kBlank12);
}

TEST(HorseCareer, RunningStyleLabels) {
  struct Case {
    int k[4];
    const char* label;
  } cases[] = {
      {{5, 5, 0, 0}, "先行"}, {{3, 3, 0, 0}, "逃げ"},  {{0, 6, 6, 0}, "好位"},
      {{0, 6, 5, 0}, "先行"}, {{0, 0, 6, 6}, "差し"},  {{6, 0, 0, 5}, "逃げ"},
      {{0, 0, 0, 0}, "    "}, {{0, 1, 9, 14}, "追込"}, {{105, 0, 0, 0}, "逃げ"},
  };
  for (const auto& c : cases) {
    RecordBuilder b = Ck();
    // The four running-style counts go to entries 1 to 4 of the style table.
    for (int i = 0; i < 4; ++i) b.Num(ck::kKyakusitu, c.k[i], i + 1);
    Opened<JvSYU> o(b.Line());
    // The streamed counts identify which case failed.
    EXPECT_EQ(o.r.KyakusituText(), c.label) << c.k[0] << c.k[1] << c.k[2] << c.k[3];
  }
}

TEST(HorseCareer, LayoutFollowsTheRecordLength) {
  // The same counts are written at each layout's own offsets.
  RecordBuilder legacy = Um(um::legacy::kLayout), current = Um();
  Counts(legacy, um::legacy::kChakuSogo, 1, {1, 2, 3, 4, 5, 6});
  Counts(current, um::kChakuSogo, 1, {1, 2, 3, 4, 5, 6});
  for (const auto& line : {legacy.Line(), current.Line()}) {
    Opened<JvUma> o(line);
    ASSERT_TRUE(o.r.File());
    EXPECT_EQ(o.r.Total_ALL(), "21");
    // 1 + 2 + 3 + 4 + 5 + 6 = 21 in total, and the rest field is 4 + 5 + 6 = 15.
    EXPECT_EQ(o.r.Sei_Total(), " 1- 2- 3- 15");
  }
  // CK of either length.
  for (int length : {ck::kLayout.length, ck::legacy::kLayout.length}) {
    RecordBuilder b = Ck(length);
    // Both lengths are written at the current layout's offset. The reads below succeed only
    // because this field shares that place in the shorter layout.
    Counts(b, ck::kChakuSogo, 1, {1, 0, 0, 0, 0, 0});
    Opened<JvSYU> o(b.Line());
    EXPECT_TRUE(o.r.File()) << length;
    EXPECT_EQ(o.r.Total_ALL(), "1");
  }
}

TEST(HorseCareer, NoRecordReadsAsBlanks) {
  // An empty file loads no record, yet getters still return padded blanks.
  Opened<JvUma> o("");
  EXPECT_FALSE(o.r.File());
  EXPECT_EQ(o.r.KyakusituText(), "    ");
  EXPECT_EQ(o.r.Sei_Total().size(), 12u);
  // An empty line after the record is no record, as in every stored file; the record still reads.
  EXPECT_TRUE(Opened<JvUma>(Um().Line() + "\r\n").r.File());
  // A missing file after a loaded one: File false again.
  Opened<JvSYU> loaded(Ck().Line());
  ASSERT_TRUE(loaded.r.File());
  // Reopening on a missing file clears the record loaded before.
  loaded.r.Jv_Open(loaded.dir / "missing.txt");
  EXPECT_FALSE(loaded.r.File());
}

}  // namespace
}  // namespace harbrook
