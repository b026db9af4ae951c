#include "readers/runner.h"

#include <gtest/gtest.h>

#include <functional>

#include "jvdata/record_builder.h"
#include "support/samples.h"
#include "support/data_folders.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// An SE record of horse 7 in race 11 at Tokyo on 2023-08-05 with data category k.
RecordBuilder Se(const char* k = "2") {
  RecordBuilder b(se::kLayout.length);
  b.Set(1, "SE").Set(3, k).Set(4, "20230801").Set(12, "20230805").Set(20, "05").Set(22, "0304").Set(26, "11");
  b.Set(28, "4").Set(29, "07").Set(31, "2020100123").Set(41, "テストホース", 36);
  return b;
}

struct Store : test::DataFolders {
  void Den(const std::string& bytes) const { WriteDen(kBelow, bytes); }
  void Odz(const std::string& bytes) const { WriteOdz(kBelow, bytes); }
  static constexpr const char* kBelow = "2023/20230805/SE20230805051107.txt";
};

// Both readers over one record.
struct Both {
  Store store;
  vSei v{store.settings};
  JvSei j{store.settings};
  explicit Both(const RecordBuilder& b) {
    store.Den(b.Line());
    v.Jv_Open_AUTO(Store::kBelow);
    j.Jv_Open_AUTO(Store::kBelow);
    EXPECT_TRUE(v.File());
    EXPECT_TRUE(j.File());
  }
};

TEST(SeRecord, OpenAutoPrefersResultsWhereverTheyAre) {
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
  for (const auto& c : cases) {
    Store s;
    if (c.den) s.Den(Se(c.den).Set(41, "den", 36).Line());
    if (c.odz) s.Odz(Se(c.odz).Set(41, "odz", 36).Line());
    vSei v(s.settings);
    v.Jv_Open_AUTO(Store::kBelow);
    JvSei j(s.settings);
    j.Jv_Open_AUTO(Store::kBelow);
    SCOPED_TRACE(std::string(c.den ? c.den : "-") + "/" + (c.odz ? c.odz : "-"));
    EXPECT_EQ(v.File(), c.file);
    EXPECT_EQ(j.File(), c.file);
    if (c.file) {
      EXPECT_EQ(v.Bamei(), c.from);
      EXPECT_EQ(j.Bamei(), c.from);
    }
  }
}

TEST(SeRecord, OpenAutoDecidesByThisCallsRecordOnly) {
  // A reader reused for another horse must not skip the odds folder because of the previous horse.
  Store s;
  s.Den(Se("7").Set(41, "final", 36).Line());
  vSei v(s.settings);
  v.Jv_Open_AUTO(Store::kBelow);
  ASSERT_EQ(v.Bamei(), "final");
  test::WriteBytes(s.settings.OdzDir() + "2023/20230805/SE20230805051108.txt", Se("4").Set(41, "day", 36).Line());
  v.Jv_Open_AUTO("2023/20230805/SE20230805051108.txt");
  EXPECT_TRUE(v.File());
  EXPECT_EQ(v.Bamei(), "day");
}

TEST(SeRecord, DataCategoryTests) {
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "0"}) {
    Both b(Se(k));
    std::string c = k;
    EXPECT_EQ(b.v.DataKubun(), c);
    EXPECT_EQ(b.v.DataFile(), c == "3" || c == "4" || c == "5" || c == "6" || c == "7" || c == "A" || c == "B") << k;
    EXPECT_EQ(b.j.DataKubunKakutei(), c == "7" || c == "A" || c == "B") << k;
  }
}

// One display rule of each class: a record, the property of vSei and that of JvSei.
struct Rule {
  const char* what;
  std::function<void(RecordBuilder&)> set;
  std::function<std::string(const vSei&)> v;
  const char* vText;
  std::function<std::string(const JvSei&)> j;
  const char* jText;
};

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

#define SET(code) [](RecordBuilder& b) { b code; }
#define V(prop) [](const vSei& s) { return s.prop; }
#define J(prop) [](const JvSei& s) { return s.prop; }

TEST(SeRecord, DisplayRulesOfBothClasses) {
  const Rule rules[] = {
      {"scratched", SET(.Set(335, "00").Set(333, "00").Set(332, "1")), V(ChakuKakutei()), "ﾄﾘｹｼ", J(ChakuKakutei()),
       "取消"},
      {"scratched short", SET(.Set(335, "00").Set(332, "1")), V(ChakuKakuteiRyaku()), "消", J(ChakuKakuteiRyaku()),
       "取消"},
      {"past the post 00", SET(.Set(333, "00").Set(332, "4")), V(ChakuNyusen()), "", J(ChakuNyusen()), "中止"},
      {"finish 03", SET(.Set(335, "03")), V(ChakuKakutei()), "3", J(ChakuKakutei()), "3"},
      {"finish blank", SET(.Set(335, "  ")), V(ChakuKakutei()), "", J(ChakuKakutei()), ""},
      {"weight up 4", SET(.Set(325, "480+004")), V(Zogen()), "+4", J(Zogen()), " +4"},
      {"weight up 4 with body", SET(.Set(325, "480+004")), V(Batai()), "480", J(BataiZogen()), "480㌔ +4"},
      {"weight down 12", SET(.Set(325, "470-012")), V(Zogen()), "-12", J(Zogen()), "-12"},
      {"weight same", SET(.Set(325, "480 000")), V(Zogen()), "0", J(Zogen()), " +0"},
      {"weight not measured", SET(.Set(325, "999 999")), V(Batai()), "計量不能", J(Batai()), "不 "},
      {"weight not measured change", SET(.Set(325, "999 999")), V(ZogenSa()), "計量不能", J(BataiZogen()), "計量不能"},
      {"weight scratched", SET(.Set(325, "000 000")), V(Batai()), "ﾄﾘｹｼ", J(Batai()), "   "},
      {"weight blank", SET(.Set(325, "       ")), V(Zogen()), "", J(BataiZogen()), ""},
      {"carried 57.5", SET(.Set(289, "575")), V(Futan()), "57.5", J(FutanW()), "57.5"},
      {"carried 56.0", SET(.Set(289, "560")), V(Futan()), "56.0", J(FutanW()), "５６"},
      {"time diff -0.3", SET(.Set(532, "-003")), V(TimeDiff()), "- 0.3", J(TimeDiff()), " -0.3"},
      {"time diff +1.2", SET(.Set(532, "+012")), V(TimeDiff()), "+ 1.2", J(TimeDiff()), " +1.2"},
      {"time diff +12.3", SET(.Set(532, "+123")), V(TimeDiff()), "+12.3", J(TimeDiff()), "+12.3"},
      {"time diff none", SET(.Set(532, "0000")), V(TimeDiff()), "", J(TimeDiff()), "     "},
      {"time", SET(.Set(339, "1345")), V(Time()), "1345", J(Time()), "1:34.5"},
      {"time none", SET(.Set(339, "0000")), V(Time()), "", J(Time()), "      "},
      {"time wide", SET(.Set(339, "1345")), nullptr, "", J(Time4()), "１３４５"},
      {"time wide none", SET(.Set(339, "0000")), nullptr, "", J(Time4()), "        "},
      {"odds 5.6", SET(.Set(360, "0056")), V(Odds()), "  5.6", J(Odds()), "  5.6"},
      {"odds 123.4", SET(.Set(360, "1234")), V(Odds()), "123.4", J(Odds()), "123.4"},
      {"odds none", SET(.Set(360, "0000")), V(Odds()), "ﾄﾘｹｼ", J(Odds()), "     "},
      {"odds cancelled", SET(.Set(360, "----")), V(Odds()), "ﾄﾘｹｼ", J(Odds()), "     "},
      {"odds blank", SET(.Set(360, "    ")), V(Odds()), "", J(Odds()), "     "},
      {"popularity", SET(.Set(364, "03")), V(Ninki()), "3", J(Ninki()), "3"},
      {"popularity none", SET(.Set(364, "00")), V(Ninki()), "", J(Ninki()), ""},
      {"popularity cancelled", SET(.Set(364, "**")), V(Ninki()), "", J(Ninki()), ""},
      {"horse number", SET(.Set(29, "07")), V(UmaNo()), "7", J(UmaNo()), "07"},
      {"horse number 00", SET(.Set(29, "00")), V(UmaNo()), "ﾄﾘｹｼ", J(Uma()), "0"},
      {"horse number blank", SET(.Set(29, "  ")), V(UmaNo()), "", J(UmaNo()), "  "},
      {"age", SET(.Set(83, "03")), V(Age()), " 3", J(Age()), "03"},
      {"stable", SET(.Set(85, "2")), V(Syozoku()), "栗", J(Syozoku()), "栗東"},
      {"stable none", SET(.Set(85, "0")), V(Syozoku()), "", J(Syozoku()), ""},
      {"blinkers", SET(.Set(295, "1")), V(Blinker()), "B", J(Blinker()), "B"},
      {"no blinkers", SET(.Set(295, "0")), V(Blinker()), "", J(Blinker()), " "},
      {"apprentice", SET(.Set(323, "3")), V(Minarai()), "▲", J(Minarai()), "▲"},
      {"no apprentice", SET(.Set(323, "0")), V(Minarai()), "", J(Minarai()), "  "},
      {"sign", SET(.Set(328, " ")), V(ZogenFugo()), "", J(ZogenFugo()), "+"},
      {"abnormal 6", SET(.Set(332, "6")), V(Ijo4()), "落馬再騎", J(Ijo4()), "落馬再騎乗"},
      {"abnormal none", SET(.Set(332, "0")), V(IjoRyaku()), "", J(IjoRyaku()), ""},
      {"style", SET(.Set(553, "2")), V(Kyakusitu()), "先", J(Kyakusitu()), "先"},
      {"style unknown", SET(.Set(553, "4")), V(Kyakusitu()), "", J(Kyakusitu()), "  "},
      {"last furlongs", SET(.Set(391, "345")), nullptr, "", J(HaronTimeL3()), "34.5"},
      {"last furlongs none", SET(.Set(391, "999")), nullptr, "", J(HaronTimeL3()), "    "},
      {"corner", SET(.Set(352, "0102  00")), nullptr, "", J(Corner(2)), "02"},
      {"corner none", SET(.Set(352, "0102  00")), nullptr, "", J(Corner(4)), ""},
      {"margin", SET(.Set(343, "112")), V(Chakusa()), "1 1/2馬身", J(Chakusa()), "1 1/2馬身"},
      {"jockey", SET(.Set(307, "佐々木", 8)), V(Kisi()), "佐々木", J(Kisi()), "佐々木  "},
      {"owner", SET(.Set(105, "馬主", 64)), V(Banusi()), "馬主", nullptr, ""},
      {"forecast", SET(.Set(538, "13456")), V(DataMiningTime()), "1.34.56", nullptr, ""},
      {"forecast seconds", SET(.Set(538, "13456")), V(DataMiningValue()), "94.56", nullptr, ""},
      {"forecast none", SET(.Set(538, "99999")), V(DataMiningValue()), "", nullptr, ""},
      {"forecast zero", SET(.Set(538, "00000")), V(DataMiningTime()), "", nullptr, ""},
      {"forecast margin", SET(.Set(543, "01239999")), V(DataMiningGosaP()), "01.23", nullptr, ""},
      {"forecast margin none", SET(.Set(543, "01239999")), V(DataMiningGosaM()), "", nullptr, ""},
      {"forecast rank", SET(.Set(551, "04")), V(DataMiningRank()), "4", nullptr, ""},
      {"forecast rank none", SET(.Set(551, "00")), V(DataMiningRank()), "", nullptr, ""},
  };
  for (const Rule& r : rules) Check(r);
}

TEST(SeRecord, BracketColoursByBracketNumber) {
  Both b(Se());
  EXPECT_EQ(b.v.WakColor(3), 0xFF0000u);
  EXPECT_EQ(b.j.Wkcfont(3), kWhite);
  EXPECT_EQ(b.v.Wkcfont(5), kBlack);
}

TEST(SeRecord, LoopAndPastRaceOpens) {
  test::TempDir dir;
  test::WriteBytes(dir / "se.txt", Se().Set(41, "一頭目", 36).Line() + Se().Set(41, "二頭目", 36).Line());
  Settings none;
  vSei v(none);
  v.Jv_Open_Loop(dir / "se.txt");
  EXPECT_TRUE(v.File());
  EXPECT_EQ(v.Bamei(), "一頭目");  // the staff search reads the first record
  JvSei j(none);
  j.Jv_OLD(dir / "se.txt");
  EXPECT_TRUE(j.File());
  EXPECT_EQ(j.Bamei(), "二頭目");
  j.Jv_OLD(dir / "missing.txt");
  EXPECT_FALSE(j.File());
  v.Jv_Open_Loop(dir / "missing.txt");
  EXPECT_FALSE(v.File());
}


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
  EXPECT_EQ(j.Fukusyoku().substr(0, 33), "赤，白襷，白袖赤一本輪");
  EXPECT_EQ(v.DataKubun(), "2");
  EXPECT_FALSE(v.DataFile());
  EXPECT_EQ(v.Time(), "");
  EXPECT_EQ(j.Time(), "      ");
  EXPECT_EQ(j.JvDate(), "2023/09/02");
}

}  // namespace
}  // namespace harbrook
