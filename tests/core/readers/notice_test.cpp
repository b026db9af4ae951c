/*
 * Tests the readers of race-day notices (weather, scratching, jockey change, start time, course
 * change, body weight, forecast) and of two master records (owner and breeding horse). Records are
 * built with Notice, which fills the shared race header, or with We for a complete weather line.
 * Open<R> writes them to a temp file and returns the reader after Jv_Open. A single open of a
 * weather file merges its notices field by field and keeps the last one loaded. Jv_Open_Loop
 * instead keeps every record, reached by 1-based Jv_Read with Count as the limit. Genuine samples,
 * skipped when absent, check decoding of real bytes.
 */
#include "readers/notice.h"

#include <gtest/gtest.h>

#include <functional>

#include "jvdata/record_builder.h"
#include "platform/utf8.h"
#include "readers/master.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// A race notice of race 11 at Tokyo on 2023-08-05.
RecordBuilder Notice(const char* id, int length, const char* k = "1") {
  // The length is passed in because each notice kind has its own layout. The data category
  // defaults to "1".
  RecordBuilder b(length);
  b.Ascii(head::kRecordSpec, id)
      .Ascii(head::kDataKubun, k)
      .Ascii(head::kMakeDate, "20230805")
      .Ascii(head::kRaceDate, "20230805")
      .Ascii(head::kJyoCD, "05")
      .Ascii(head::kKaiji, "03")
      .Ascii(head::kNichiji, "04")
      .Ascii(head::kRaceNum, "11");
  return b;
}

// A weather notice: announced at MMDDhhmm, change kind, weather/turf/dirt after and before.
std::string We(const char* at, const char* kind, const char* after, const char* before = "000") {
  // Blank-filled, so codes not set stay blank.
  RecordBuilder b(we::kLayout.length);
  b.Ascii(head::kRecordSpec, "WE")
      .Ascii(head::kDataKubun, "1")
      .Ascii(head::kMakeDate, "20230805")
      .Ascii(head::kRaceDate, "20230805")
      .Ascii(head::kJyoCD, "05")
      .Ascii(head::kKaiji, "03")
      .Ascii(head::kNichiji, "04");
  b.Ascii(we::kHappyoTime, at).Ascii(we::kHenkoID, kind);
  const FieldDef* going[] = {&we::kTenkoCD,       &we::kSibaBabaCD,       &we::kDirtBabaCD,
                             &we::kTenkoCDBefore, &we::kSibaBabaCDBefore, &we::kDirtBabaCDBefore};
  // The after and before codes form one six-character string. For example "020" then "111" gives
  // "020111", one digit per field in the order listed above.
  const std::string codes = std::string(after) + before;
  for (size_t i = 0; i < std::size(going); ++i) b.Ascii(*going[i], codes.substr(i, 1));
  return b.Line();
}

// The reader is returned by value after Jv_Open. Its getters are checked once this helper's temp
// folder has left scope, so they must not depend on the file.
template <class R>
R Open(const std::string& bytes) {
  test::TempDir dir;
  test::WriteBytes(dir / "n.txt", bytes);
  R r;
  r.Jv_Open(dir / "n.txt");
  return r;
}

TEST(vTenko, LaterNoticesOverrideFieldByField) {
  // Three notices at 9:00, 10:00 and 11:00. A zero code leaves the value from an earlier notice in
  // place.
  vTenko t = Open<vTenko>(We("08050900", "1", "111") + We("08051000", "3", "020", "111") + We("08051100", "2", "300"));
  ASSERT_TRUE(t.File());
  // Weather comes from the 11:00 notice (3), turf from the 10:00 one (2), and dirt from the 9:00
  // one (1), the only non-zero dirt code.
  EXPECT_EQ(t.Label(), "雨 芝：稍 ダ：良");
  // The last notice stays loaded.
  EXPECT_EQ(t.Tenko(), "雨");
  EXPECT_EQ(t.Henko(), "天候状態変更");
  EXPECT_EQ(t.HappyoTime(), "11:00");
  // The key joins month-day 0805, venue 05 and the announce time 08051100.
  EXPECT_EQ(t.KEY(), "08050508051100");
  EXPECT_EQ(t.Baba(), "東京");
  EXPECT_EQ(t.JvDate(), "2023/08/05");

  vTenko one = Open<vTenko>(We("08050900", "3", "040", "020"));
  // With weather and dirt codes 0 and no earlier notice, those parts of the label are empty while
  // the separators stay.
  EXPECT_EQ(one.Label(), " 芝：不 ダ：");
  EXPECT_EQ(one.SibaBefore(), "稍");
  EXPECT_EQ(one.Siba(), "不");
  EXPECT_EQ(one.Henko(), "馬場状態変更");

  // Unreadable records in between are skipped; a file with none gives no label.
  vTenko mixed = Open<vTenko>(We("08050900", "1", "111") + std::string(40, 'x') + "\r\n" + We("08051000", "1", "222"));
  EXPECT_EQ(mixed.Label(), "曇 芝：稍 ダ：稍");
  // An empty file, a three-byte fragment and a run of NUL bytes all give no record and an empty
  // label.
  for (std::string bad : {std::string(), std::string("WE1"), std::string(100, '\0')}) {
    vTenko none = Open<vTenko>(bad);
    EXPECT_FALSE(none.File());
    EXPECT_EQ(none.Label(), "");
  }
}

TEST(vTenko, ScanReadsEveryNotice) {
  test::TempDir dir;
  test::WriteBytes(dir / "we.txt", We("08050900", "1", "111") + We("08051000", "3", "020", "111"));
  vTenko t;
  // Jv_Open_Loop keeps every notice of the file instead of merging them.
  t.Jv_Open_Loop(dir / "we.txt");
  ASSERT_TRUE(t.File());
  ASSERT_EQ(t.Count(), 2);
  // Jv_Read takes a 1-based index and loads that notice's fields.
  EXPECT_TRUE(t.Jv_Read(2));
  EXPECT_EQ(t.HappyoTime(), "10:00");
  EXPECT_EQ(t.SibaBefore(), "良");
  EXPECT_TRUE(t.Jv_Read(1));
  EXPECT_EQ(t.Henko(), "天候馬場変更");
  // An index past Count fails.
  EXPECT_FALSE(t.Jv_Read(3));
  t.Jv_Close();
  // Reopening on a missing file after Jv_Close resets both File and Count.
  t.Jv_Open_Loop(dir / "missing.txt");
  EXPECT_FALSE(t.File());
  EXPECT_EQ(t.Count(), 0);
}

TEST(RaceNotices, ScratchingJockeyStartAndCourseChanges) {
  // Notice returns the builder, so fields can be chained onto it before Line.
  vIjo av = Open<vIjo>(Notice("AV", av::kLayout.length, "1")
                           .Ascii(notice::kHappyoTime, "08051230")
                           .Ascii(av::kUmaban, "07")
                           .Text(av::kBamei, "テスト")
                           .Line());
  ASSERT_TRUE(av.File());
  EXPECT_EQ(av.Bamei(), "テスト");
  EXPECT_EQ(av.UmaNo(), "07");
  // The announce field MMDDhhmm prints as "MM/DD hh:mm" for this notice kind.
  EXPECT_EQ(av.HappyoTime(), "08/05 12:30");
  // The key joins month-day, venue, race, horse number and announce time: 0805 05 11 07 08051230.
  EXPECT_EQ(av.KEY(), "080505110708051230");
  // The text comes from the data category: "1" here, while the genuine sample's category 2 reads
  // differently below.
  EXPECT_EQ(av.Ijyo(), "出走取消");
  EXPECT_EQ(av.IjyoRyaku(), "取");
  EXPECT_EQ(av.Race(), "11");

  vJokey jc = Open<vJokey>(Notice("JC", jc::kLayout.length)
                               .Ascii(notice::kHappyoTime, "08050730")
                               .Text(jc::kBamei, "ホース")
                               .Ascii(jc::kFutan, "570")
                               .Ascii(jc::kKisyuCode, "01234")
                               .Text(jc::kKisyuName, "新騎手")
                               .Ascii(jc::kMinaraiCD, "2")
                               .Ascii(jc::kFutanBefore, "550")
                               .Text(jc::kKisyuNameBefore, "旧騎手")
                               .Ascii(jc::kMinaraiCDBefore, "0")
                               .Line());
  EXPECT_EQ(jc.Kisi(), "新騎手");
  EXPECT_EQ(jc.KisiBefore(), "旧騎手");
  EXPECT_EQ(jc.KisiCode(), "01234");
  // The three-digit weight 570 prints with one decimal as 57.0.
  EXPECT_EQ(jc.Futan(), "57.0");
  EXPECT_EQ(jc.FutanBefore(), "55.0");
  EXPECT_EQ(jc.Minarai(), "△");
  // Apprentice code "0" gives no mark, while "2" gives the mark above.
  EXPECT_EQ(jc.MinaraiBefore(), "");
  // The jockey-change key has no horse number: month-day, venue, race, announce time.
  EXPECT_EQ(jc.KEY(), "0805051108050730");

  vHasso tc = Open<vHasso>(Notice("TC", tc::kLayout.length)
                               .Ascii(notice::kHappyoTime, "08050820")
                               .Ascii(tc::kHassoTime, "1550")
                               .Ascii(tc::kHassoTimeBefore, "1540")
                               .Line());
  // The four-digit start time 1550 prints as 15:50.
  EXPECT_EQ(tc.HassoTime(), "15:50");
  EXPECT_EQ(tc.HassoTimeBefore(), "15:40");
  EXPECT_EQ(tc.HappyoTime(), "08/05 08:20");

  vTrack cc = Open<vTrack>(Notice("CC", cc::kLayout.length)
                               .Ascii(notice::kHappyoTime, "08051346")
                               .Ascii(cc::kKyori, "1600")
                               .Ascii(cc::kTrackCD, "23")
                               .Ascii(cc::kKyoriBefore, "1800")
                               .Ascii(cc::kTrackCDBefore, "17")
                               .Ascii(cc::kJiyuCD, "1")
                               .Line());
  EXPECT_EQ(cc.TrackRyaku(), "ダ");
  EXPECT_EQ(cc.TrackRyakuBefore(), "芝");
  EXPECT_EQ(cc.Track(), "ダート 左");
  EXPECT_EQ(cc.Kyori(), "1600");
  EXPECT_EQ(cc.KyoriBefore(), "1800");
  EXPECT_EQ(cc.Jiyu(), "強風");
  // The course-change reader returns the announce field undecorated, unlike the other notice
  // readers.
  EXPECT_EQ(cc.HappyoTime(), "08051346");
  EXPECT_EQ(cc.KEY(), "0805051108051346");
}

TEST(vTkg, BodyWeightsByHorseNumber) {
  auto b = Notice("WH", wh::kLayout.length);
  // Writes horse number i and its weight, sign and change into entry i of the table.
  auto entry = [&b](int i, const char* weight, const char* sign, const char* change) {
    b.Num(wh::kUmaban, i, i)
        .Ascii(wh::kBaTaijyu, weight, i)
        .Ascii(wh::kZogenFugo, sign, i)
        .Ascii(wh::kZogenSa, change, i);
  };
  entry(1, "480", "+", "004");
  entry(2, "452", " ", "");
  entry(3, "000", " ", "");
  entry(4, "999", " ", "999");
  entry(18, "500", "-", "010");
  vTkg w = Open<vTkg>(b.Line());
  ASSERT_TRUE(w.File());
  EXPECT_EQ(w.Batai(1), "480");
  // The sign and the change 004 combine as +4. ZogenSa alone drops the leading zeros.
  EXPECT_EQ(w.Zogen(1), "+4");
  EXPECT_EQ(w.ZogenSa(1), "4");
  EXPECT_EQ(w.ZogenSa(2), "");
  EXPECT_EQ(w.ZogenFugo(2), "");
  // Weights 000 and 999 map to two different texts, and a 999 change reads as the same not-weighed
  // text.
  EXPECT_EQ(w.Batai(3), "ﾄﾘｹｼ");
  EXPECT_EQ(w.Batai(4), "計量不能");
  EXPECT_EQ(w.ZogenSa(4), "計量不能");
  EXPECT_EQ(w.Zogen(18), "-10");
  // Entry 5 was never written, and indexes 0 and 19 fall outside the 18 entries; all three read as
  // empty.
  EXPECT_EQ(w.Batai(5), "");
  EXPECT_EQ(w.Batai(0), "");
  EXPECT_EQ(w.Batai(19), "");
}

TEST(vDmt, ForecastTextsAndRanks) {
  auto b = Notice("DM", dm::kLayout.length, "2");
  auto entry = [&b](int i, const char* time, const char* plus = "", const char* minus = "") {
    // Blank error fields are left when plus and minus are not given.
    b.Num(dm::kUmaban, i, i).Ascii(dm::kDMTime, time, i).Ascii(dm::kDMGosaP, plus, i).Ascii(dm::kDMGosaM, minus, i);
  };
  entry(1, "13456", "0123", "0045");
  entry(2, "13456", "0000", "0000");
  entry(3, "00000", "0000", "0000");
  entry(4, "13501");
  vDmt d = Open<vDmt>(b.Line());
  ASSERT_TRUE(d.File());
  EXPECT_EQ(d.DataKubunTEXT(), "当日");
  // The time digits 13456 read as 1 minute 34.56 seconds. DataMiningValue gives the same in
  // seconds: 60 + 34.56 = 94.56.
  EXPECT_EQ(d.DataMiningTime(1), "1.34:56");
  EXPECT_EQ(d.DataMiningValue(1), "94.56");
  // The error 0123 reads as 1.23 with a leading blank for width.
  EXPECT_EQ(d.DataMiningGosaP(1), " 1.23");
  EXPECT_EQ(d.DataMiningGosaM(1), " 0.45");
  EXPECT_EQ(d.DataMiningTime(3), "");
  EXPECT_EQ(d.DataMiningValue(5), "");  // blank entry
  EXPECT_EQ(d.DataMiningGosaP(5), "");
  // Ranks exist only after Time_Ninki has run.
  EXPECT_EQ(d.DataMiningRank(1), "");  // not ranked yet

  // Ranking over four entries: tied 13456 share 1, 13501 is rank 3, and the all-zero time goes
  // last at 4.
  d.Time_Ninki(4);
  const char* ranks[] = {"1", "1", "4", "3"};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(d.DataMiningRank(i), ranks[i - 1]) << i;
  EXPECT_EQ(d.DataMiningRank(5), "");

  // With six entries, the zero-time entry 3 and the blank entries 5 and 6 all take the last rank,
  // 6.
  d.Time_Ninki(6);  // blank entries rank last with the zero one
  EXPECT_EQ(d.DataMiningRank(3), "6");
  EXPECT_EQ(d.DataMiningRank(6), "6");
  // A count above 18 is limited to the record's 18 entries.
  d.Time_Ninki(40);  // no more entries than the record has
  EXPECT_EQ(d.DataMiningRank(18), "18");
  // A count of 0 clears the earlier ranks.
  d.Time_Ninki(0);
  EXPECT_EQ(d.DataMiningRank(1), "");

  // Data categories 1 to 3 have texts; any other category gives an empty string.
  const std::pair<const char*, const char*> kinds[] = {{"1", "前日"}, {"3", "直前"}, {"9", ""}};
  for (const auto& [k, text] : kinds)
    EXPECT_EQ(Open<vDmt>(Notice("DM", dm::kLayout.length, k).Line()).DataKubunTEXT(), text);
}

TEST(vBanusi, OwnerFieldsAndCounts) {
  RecordBuilder b(bn::kLayout.length);
  b.Ascii(head::kRecordSpec, "BN")
      .Ascii(head::kDataKubun, "2")
      .Ascii(bn::kBanusiCode, "123456")
      .Text(bn::kBanusiName, "馬主名")
      .Text(bn::kFukusyoku, "赤，白襷");
  // Several occurrences of the count table are filled: entries 1 to 6 here, and entry 2 of the
  // prize table below.
  b.Ascii(bn::kHonSyokinTotal, "0001234567")
      .Ascii(bn::kFukaSyokin, "0000098765")
      .Ascii(bn::kChakuKaisu, "000012")
      .Ascii(bn::kChakuKaisu, "000003", 2)
      .Ascii(bn::kChakuKaisu, "000000", 3)
      .Ascii(bn::kChakuKaisu, "000000", 4)
      .Ascii(bn::kChakuKaisu, "000000", 5)
      .Ascii(bn::kChakuKaisu, "000001", 6);
  b.Ascii(bn::kHonSyokinTotal, "0123456789", 2);
  test::TempDir dir;
  test::WriteBytes(dir / "BN123456.txt", b.Line());
  vBanusi o;
  o.Jv_Open_Loop(dir / "BN123456.txt");
  ASSERT_TRUE(o.File());
  EXPECT_EQ(o.BanusiCode(), "123456");
  EXPECT_EQ(FirstChars(o.BanusiName(), 3), "馬主名");
  // The ten-digit field 0001234567 comes back as its first eight digits, 00012345, dropping the
  // last two.
  EXPECT_EQ(o.HonSyokinTotal(1), "00012345");
  EXPECT_EQ(o.Fukasyokin(1), "00000987");
  EXPECT_EQ(o.HonSyokinTotal(2), "01234567");
  EXPECT_EQ(o.Chakukaisu(1, 1), "000012");
  EXPECT_EQ(o.Chakukaisu(1, 6), "000001");
  // This getter turns leading zeros into blanks in a six-wide field: 000012 becomes "    12".
  EXPECT_EQ(o.ChakuKaisuHeichi_Honnen(1), "    12");
  EXPECT_EQ(o.ChakuKaisuHeichi_Honnen(2), "     3");
  // Group 3 reads as empty here, and index 0 is empty as well.
  EXPECT_EQ(o.Chakukaisu(3, 1), "");
  EXPECT_EQ(o.HonSyokinTotal(0), "");
}

TEST(JvHan, BirthYearInBothLayouts) {
  test::TempDir dir;
  RecordBuilder current(hn::kLayout.length), legacy(hn::legacy::kLayout.length);
  current.Ascii(head::kRecordSpec, "HN")
      .Ascii(head::kDataKubun, "1")
      .Ascii(hn::kHansyokuNum, "1234567890")
      .Ascii(hn::kBirthYear, "2015");
  legacy.Ascii(head::kRecordSpec, "HN")
      .Ascii(head::kDataKubun, "1")
      .Ascii(hn::legacy::kHansyokuNum, "12345678")
      .Ascii(hn::legacy::kBirthYear, "2009");
  // Each case is a file's bytes and the birth year the reader must find, whatever the layout.
  struct Case {
    std::string bytes;
    const char* year;
  } cases[] = {
      {current.Line(), "2015"},
      {legacy.Line(), "2009"},
      {legacy.Line() + legacy.Line(), "2009"},
      {current.Line() + current.Line(), "2015"},
      {legacy.Record(), "2009"},
  };
  // The same file is rewritten for each case and read by a fresh reader.
  for (const auto& c : cases) {
    test::WriteBytes(dir / "hn.txt", c.bytes);
    JvHan h;
    h.Jv_Open(dir / "hn.txt");
    EXPECT_TRUE(h.File()) << c.bytes.size();
    EXPECT_EQ(h.BirthYear(), c.year) << c.bytes.size();
  }
  // Empty input, a 200-byte cut of a current line, and 251 bytes of x's must all give no record.
  for (std::string bad : {std::string(), current.Line().substr(0, 200), std::string(251, 'x')}) {
    test::WriteBytes(dir / "hn.txt", bad);
    JvHan h;
    h.Jv_Open(dir / "hn.txt");
    EXPECT_FALSE(h.File()) << bad.size();
  }
}

TEST(RaceNotices, GenuineSamplesDecode) {
  HARBROOK_SAMPLE_OR_SKIP(we, "WE.txt");
  HARBROOK_SAMPLE_OR_SKIP(av, "AV.txt");
  HARBROOK_SAMPLE_OR_SKIP(jc, "JC.txt");
  HARBROOK_SAMPLE_OR_SKIP(tc, "TC.txt");
  HARBROOK_SAMPLE_OR_SKIP(cc, "CC.txt");
  HARBROOK_SAMPLE_OR_SKIP(wh, "WH.txt");
  HARBROOK_SAMPLE_OR_SKIP(dm, "DM.txt");

  vTenko t = Open<vTenko>(we);
  ASSERT_TRUE(t.File());
  EXPECT_EQ(t.JvDate(), "2023/09/03");
  EXPECT_EQ(t.Baba(), "札幌");
  EXPECT_EQ(t.Kaiji(), "02");
  EXPECT_EQ(t.Nichi(), "08");
  // The sample's key ends in eight zeros, read from its announce field.
  EXPECT_EQ(t.KEY(), "09030100000000");
  EXPECT_EQ(t.Label(), "晴 芝：稍 ダ：稍");

  vIjo a = Open<vIjo>(av);
  ASSERT_TRUE(a.File());
  EXPECT_EQ(a.JvDate(), "2023/09/02");
  EXPECT_EQ(a.Race(), "07");
  EXPECT_EQ(a.UmaNo(), "06");
  EXPECT_EQ(a.HappyoTime(), "09/02 13:09");
  EXPECT_EQ(a.Bamei(), "フォトンブルー");
  EXPECT_EQ(a.Ijyo(), "競走除外");  // data category 2

  vJokey j = Open<vJokey>(jc);
  ASSERT_TRUE(j.File());
  EXPECT_EQ(j.Race(), "03");
  EXPECT_EQ(j.HappyoTime(), "09/02 07:30");
  EXPECT_EQ(j.Bamei(), "ファンネルマーク");
  EXPECT_EQ(j.Kisi(), "山田敬士");
  EXPECT_EQ(j.KisiBefore(), "柴山雄一");
  EXPECT_EQ(j.Futan(), "56.0");

  vHasso h = Open<vHasso>(tc);
  ASSERT_TRUE(h.File());
  EXPECT_EQ(h.Baba(), "新潟");
  EXPECT_EQ(h.Kaiji(), "03");
  EXPECT_EQ(h.Race(), "09");
  EXPECT_EQ(h.HappyoTime(), "09/02 08:20");
  EXPECT_EQ(h.HassoTime(), "14:36");

  vTrack c = Open<vTrack>(cc);
  ASSERT_TRUE(c.File());
  EXPECT_EQ(c.JvDate(), "1998/02/15");
  EXPECT_EQ(c.Baba(), "東京");
  EXPECT_EQ(c.Race(), "11");
  EXPECT_EQ(c.HappyoTime(), "09241346");

  vTkg w = Open<vTkg>(wh);
  ASSERT_TRUE(w.File());
  EXPECT_EQ(w.JvDate(), "2023/09/03");
  EXPECT_EQ(w.Race(), "01");
  EXPECT_EQ(w.Batai(1), "402");
  EXPECT_EQ(w.Zogen(1), "-10");

  vDmt d = Open<vDmt>(dm);
  ASSERT_TRUE(d.File());
  EXPECT_EQ(d.Race(), "11");
  EXPECT_EQ(d.DataKubunTEXT(), "直前");
  EXPECT_EQ(d.DataMiningTime(1), "2.42:45");
}

TEST(Masters, GenuineSamplesDecode) {
  HARBROOK_SAMPLE_OR_SKIP(bn, "BN.txt");
  HARBROOK_SAMPLE_OR_SKIP(hn, "HN.txt");
  HARBROOK_SAMPLE_OR_SKIP(hnLegacy, "HN_legacy.txt");
  test::TempDir dir;
  test::WriteBytes(dir / "BN.txt", bn);
  vBanusi o;
  o.Jv_Open_Loop(dir / "BN.txt");
  ASSERT_TRUE(o.File());
  EXPECT_EQ(o.BanusiCode(), "002803");
  EXPECT_EQ(FirstChars(o.Fukusyoku(), 10), "白，鼠元禄，袖鼠縦縞");

  // Each Open call makes a new reader, so every check reads its own copy of the file.
  EXPECT_EQ(Open<JvHan>(hn).BirthYear(), "2016");
  EXPECT_FALSE(Open<JvHan>(hn).Legacy());
  EXPECT_EQ(Open<JvHan>(hnLegacy).BirthYear(), "2012");
  EXPECT_TRUE(Open<JvHan>(hnLegacy).Legacy());
}

}  // namespace
}  // namespace harbrook
