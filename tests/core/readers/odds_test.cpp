/*
 * Tests the odds readers for each record type, from O1 (win, place and bracket) to O6 (ordered
 * trio). It checks how combinations map to stored entries, fixed-width odds text with blank and
 * cancelled markers, and popularity ranks computed from odds. It also covers how a name resolves
 * between the race folder (.txt, final odds) and the odds folder (.odz, a series of timed
 * snapshots, one line each). Readers take the store's settings and load through Jv_Open for the
 * latest odds or Jv_Open_Time for a snapshot. Damaged, truncated and wrong-length input must load
 * nothing or only whole records.
 */
#include "readers/odds.h"

#include <gtest/gtest.h>

#include <map>

#include "codes/bytefield.h"
#include "jvdata/record_builder.h"
#include "support/data_folders.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// The text shown in place of cancelled odds; the tests prefix it with blanks to the field's width.
const std::string kTorikeshi = "ﾄﾘｹｼ";

// A store with race and odds folders; odds of race 2023-08-26 Tokyo (05) race 11.
struct Store : test::DataFolders {
  // Builds the relative name, e.g. "2023/20230826/UO202308260511", that the readers are opened
  // with.
  static std::string Yomi(const char* prefix) { return std::string("2023/20230826/") + prefix + "202308260511"; }
  // The race folder gets the name with .txt; Odz writes the same name with .odz. The precedence
  // test shows which open reads which.
  void Den(const char* prefix, const std::string& bytes) const { WriteDen(Yomi(prefix) + ".txt", bytes); }
  void Odz(const char* prefix, const std::string& bytes) const { WriteOdz(Yomi(prefix) + ".odz", bytes); }
};

// The entry of a combination in a record, counted by walking the combinations in the order
// JV-Data lists them: an independent check of the readers' numbering arithmetic.
int EntryOf(int a, int b, int c = 0, bool ordered = false) {
  // k counts entries in stored order and returns the entry on a match, or 0 if none matches.
  // Ordered mode lets y and z take any value not already used.
  int k = 0;
  for (int x = 1; x <= 18; ++x)
    for (int y = ordered ? 1 : x + 1; y <= 18; ++y) {
      if (y == x) continue;
      if (c == 0) {
        ++k;
        if (x == a && y == b) return k;
        continue;
      }
      // Worked example: the ordered 1-3-2 comes after the sixteen 1-2-z entries, with z = 1
      // skipped, so it is entry 17.
      for (int z = ordered ? 1 : y + 1; z <= 18; ++z) {
        if (z == x || z == y) continue;
        ++k;
        if (x == a && y == b && z == c) return k;
      }
    }
  return 0;
}

// The header is shared by every odds record. The year parameter lets the UmaOdds test vary it, and
// tosu sets both the registered and the starting count.
RecordBuilder OddsHeader(const Layout& layout, const std::string& announced, int tosu, const char* year = "2023") {
  RecordBuilder b(layout.length);
  b.Ascii(head::kRecordSpec, layout.id).Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20230826");
  b.Ascii(head::kYear, year).Ascii(head::kMonthDay, "0826").Ascii(head::kJyoCD, "05").Ascii(head::kKaiji, "03");
  b.Ascii(head::kNichiji, "04").Ascii(head::kRaceNum, "11").Ascii(odds::kHappyoTime, announced);
  b.Num(odds::kTorokuTosu, tosu).Num(odds::kSyussoTosu, tosu).Ascii(odds::kHatubaiFlag, "7");
  return b;
}

// O1 with raw win odds (and optionally place low/high odds) per horse, 1-based by position.
struct O1 {
  RecordBuilder b;
  O1(int tosu, const std::string& announced = "08261030", const char* year = "2023")
      : b(OddsHeader(o1::kLayout, announced, tosu, year)) {}
  // Horse h goes into entry h, with its number written as two digits.
  O1& Win(int h, const std::string& odds, const std::string& ninki = "01") {
    b.Ascii(o1::kTanUmaban, TwoDigits(h), h).Ascii(o1::kTanOdds, odds, h).Ascii(o1::kTanNinki, ninki, h);
    return *this;
  }
  O1& Place(int h, const std::string& low, const std::string& high, const std::string& ninki = "01") {
    b.Ascii(o1::kFukUmaban, TwoDigits(h), h).Ascii(o1::kFukOddsLow, low, h).Ascii(o1::kFukOddsHigh, high, h);
    b.Ascii(o1::kFukNinki, ninki, h);
    return *this;
  }
  // Walks bracket pairs x <= y over 8 brackets, so 1-1 is entry 1, 1-8 is entry 8 and 2-2 is entry
  // 9. It writes the key and odds only at the matching entry.
  O1& Bracket(int a, int bb, const std::string& odds) {
    int k = 0;
    for (int x = 1; x <= 8; ++x)
      for (int y = x; y <= 8; ++y) {
        ++k;
        if (x == a && y == bb)
          b.Ascii(o1::kWakKumi, std::to_string(a) + std::to_string(bb), k).Ascii(o1::kWakOdds, odds, k);
      }
    return *this;
  }
  std::string Line() const { return b.Line(); }
};

TEST(OddsCombinationNumbers, FollowTheStoredOrder) {
  // Bracket pairs include a bracket with itself, so 8-8 is the 36th and last. Bracket 9 is out of
  // range and gives 0.
  EXPECT_EQ(BracketComboNumber(1, 1), 1);
  EXPECT_EQ(BracketComboNumber(1, 8), 8);
  EXPECT_EQ(BracketComboNumber(2, 2), 9);
  EXPECT_EQ(BracketComboNumber(8, 8), 36);
  EXPECT_EQ(BracketComboNumber(9, 1), 0);
  EXPECT_EQ(PairNumber(1, 2), 1);
  EXPECT_EQ(PairNumber(1, 18), 17);
  EXPECT_EQ(PairNumber(2, 3), 18);
  // 153 unordered pairs of 18 horses. Repeated or out-of-range horses give 0.
  EXPECT_EQ(PairNumber(17, 18), 153);
  EXPECT_EQ(PairNumber(3, 3), 0);
  EXPECT_EQ(PairNumber(2, 19), 0);
  EXPECT_EQ(OrderedPairNumber(1, 2), 1);
  EXPECT_EQ(OrderedPairNumber(1, 18), 17);
  EXPECT_EQ(OrderedPairNumber(2, 1), 18);
  // Ordered pairs number 18 x 17 = 306.
  EXPECT_EQ(OrderedPairNumber(18, 17), 306);
  EXPECT_EQ(TrioNumber(1, 2, 3), 1);
  // The horses are taken in any order: 18-1-2 is 1-2-18, the last of the sixteen 1-2-z entries.
  EXPECT_EQ(TrioNumber(18, 1, 2), 16);
  EXPECT_EQ(TrioNumber(1, 3, 4), 17);
  EXPECT_EQ(TrioNumber(16, 17, 18), 816);
  EXPECT_EQ(TrioNumber(1, 1, 2), 0);
  EXPECT_EQ(OrderedTrioNumber(1, 2, 3), 1);
  EXPECT_EQ(OrderedTrioNumber(1, 3, 2), 17);
  // The last ordered trio is 18 x 17 x 16 = 4896.
  EXPECT_EQ(OrderedTrioNumber(18, 17, 16), 4896);
  EXPECT_EQ(OrderedTrioNumber(1, 1, 2), 0);
}

TEST(OddsSamples, WinOddsOfTheGenuineRecord) {
  HARBROOK_SAMPLE_OR_SKIP(o1, "O1.txt");
  Store store;
  store.Den("ZO", o1);
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  ASSERT_TRUE(w.File());
  EXPECT_EQ(w.Tosu(), "11");
  EXPECT_EQ(w.Year(), "2023");
  // GetOddsDate joins the year with the eight-digit announce field, which is zero in this
  // final-odds record.
  EXPECT_EQ(w.GetOddsDate(), "202300000000");
  EXPECT_EQ(w.Tan(1), " 78.9");
  EXPECT_EQ(w.Tan(2), "107.9");
  EXPECT_EQ(w.Tan(4), "  1.2");
  EXPECT_EQ(w.Tan(6), "  5.6");
  EXPECT_EQ(w.Tan(12), "     ");
  EXPECT_EQ(w.TanNinki(1), "7");
  // TanNinki drops the leading zero that NinkiTan keeps.
  EXPECT_EQ(w.NinkiTan(1), "07");
  EXPECT_EQ(w.TanNinki(12), "");
  EXPECT_TRUE(w.UmaOdds());
  // Sorting fills the Srt getters; the horse at sorted position 1 has the lowest win odds.
  w.Odds_Ninki_Sort();
  EXPECT_EQ(w.SrtTanUma(1), "4");  // 1.2, the favourite
  EXPECT_EQ(w.SrtTanUma(2), "6");  // 5.6
  // 5.6 / 1.2 = 4.67: the next horse's odds over this one's.
  EXPECT_EQ(w.SrtTanSisu(1), "4.67");
  EXPECT_EQ(w.SrtTanUma(12), "");
}

// Every stored entry of the genuine O2-O6 records sits where the combination numbering says.
TEST(OddsSamples, CombinationEntriesMatchTheirNumbers) {
  HARBROOK_SAMPLE_OR_SKIP(o2, "O2.txt");
  HARBROOK_SAMPLE_OR_SKIP(o3, "O3.txt");
  HARBROOK_SAMPLE_OR_SKIP(o4, "O4.txt");
  HARBROOK_SAMPLE_OR_SKIP(o5, "O5.txt");
  HARBROOK_SAMPLE_OR_SKIP(o6, "O6.txt");
  Store store;
  store.Den("UO", o2);
  store.Den("WO", o3);
  store.Den("SO", o4);
  store.Den("YO", o5);
  store.Den("QO", o6);
  vUma uma(store.settings);
  vWide wide(store.settings);
  vTan tan(store.settings);
  vFuk fuk(store.settings);
  vTan3 tan3(store.settings);
  uma.Jv_Open(Store::Yomi("UO"));
  wide.Jv_Open(Store::Yomi("WO"));
  tan.Jv_Open(Store::Yomi("SO"));
  fuk.Jv_Open(Store::Yomi("YO"));
  tan3.Jv_Open(Store::Yomi("QO"));
  // All five readers share the OddsReader base, so the common header getters are checked through
  // it.
  for (const OddsReader* r : std::initializer_list<const OddsReader*>{&uma, &wide, &tan, &fuk, &tan3}) {
    ASSERT_TRUE(r->File());
    EXPECT_EQ(r->Tosu(), "11");
    EXPECT_EQ(r->GetOddsDate(), "202300000000");
  }
  EXPECT_EQ(uma.UmaFlag(), "発売あり");
  // Horse numbers are padded to two digits, as the readers print them.
  auto h = [](int n) { return FixNumber(std::to_string(n), 2); };
  int checked = 0;
  // Every pair and ordered trio of the 11 runners is checked against its text.
  for (int a = 1; a <= 11; ++a)
    for (int b = 1; b <= 11; ++b) {
      if (a == b) continue;
      if (a < b) {
        EXPECT_EQ(uma.Uma(a, b), h(a) + "-" + h(b));
        EXPECT_EQ(uma.zUma(EntryOf(a, b)), h(a) + "-" + h(b));
        EXPECT_EQ(wide.Uma(a, b), h(a) + "-" + h(b));
        EXPECT_NE(TrimBlanks(uma.Odds(a, b)), "");
      }
      EXPECT_EQ(tan.Uma(a, b), h(a) + "-" + h(b));
      EXPECT_EQ(tan.zUma(EntryOf(a, b, 0, true)), h(a) + "-" + h(b));
      for (int c = 1; c <= 11; ++c) {
        if (c == a || c == b) continue;
        EXPECT_EQ(tan3.Uma(a, b, c), h(a) + "-" + h(b) + "-" + h(c));
        if (a < b && b < c) {
          // The trio reader takes horses in any order and returns them ascending.
          EXPECT_EQ(fuk.Uma(c, a, b), h(a) + "-" + h(b) + "-" + h(c));
        }
        ++checked;
      }
    }
  EXPECT_EQ(checked, 11 * 10 * 9);
  // Horses past the field have no entries.
  EXPECT_EQ(tan3.zUma(4896), "");
  EXPECT_EQ(tan3.zOdds(4896), "");
  EXPECT_EQ(uma.Odds(2, 12), "");
}

TEST(OddsText, FixedWidthBlankAndCancelled) {
  Store store;
  // Win odds are four digits with one decimal: 0123 gives 12.3 in a width of five. All zeros give
  // blanks, and the dash and star markers give the cancelled text.
  store.Den("ZO", O1(3).Win(1, "0123").Win(2, "0000").Win(3, "----").Place(1, "    ", "****").Line());
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  ASSERT_TRUE(w.File());
  EXPECT_EQ(w.Tan(1), " 12.3");
  EXPECT_EQ(w.Tan(2), "     ");
  EXPECT_EQ(w.Tan(3), " " + kTorikeshi);
  EXPECT_EQ(w.FukL(1), "     ");
  EXPECT_EQ(w.FukH(1), " " + kTorikeshi);

  // Quinella: six digits; exacta hides values that format to 0; trifecta blanks are empty.
  RecordBuilder o2 = OddsHeader(o2::kLayout, "08261030", 3);
  o2.Ascii(o2::kKumi, "0102").Ascii(o2::kOdds, "001234").Ascii(o2::kKumi, "0103", 2).Ascii(o2::kOdds, "------", 2);
  store.Den("UO", o2.Line());
  vUma u(store.settings);
  u.Jv_Open(Store::Yomi("UO"));
  // Six digits 001234 give 123.4 in a width of seven. Pair order does not matter for this
  // unordered record.
  EXPECT_EQ(u.Odds(1, 2), "  123.4");
  EXPECT_EQ(u.Odds(2, 1), "  123.4");
  EXPECT_EQ(u.Odds(1, 3), "  " + kTorikeshi);
  // The pair 2-3 was never written, so it reads as six blanks.
  EXPECT_EQ(u.Odds(2, 3), "      ");
  EXPECT_EQ(u.zOdds(3), "      ");
  EXPECT_EQ(u.Uma(1, 2), " 1- 2");

  RecordBuilder o4 = OddsHeader(o4::kLayout, "08261030", 3);
  o4.Ascii(o4::kKumi, "0102").Ascii(o4::kOdds, "000000").Ascii(o4::kKumi, "0103", 2).Ascii(o4::kOdds, "000150", 2);
  store.Den("SO", o4.Line());
  vTan t(store.settings);
  t.Jv_Open(Store::Yomi("SO"));
  // Zero exacta odds are hidden when looked up by pair, but zOdds by entry still shows 0.0.
  EXPECT_EQ(t.Odds(1, 2), "      ");
  EXPECT_EQ(t.zOdds(1), "    0.0");
  EXPECT_EQ(t.Odds(1, 3), "   15.0");

  RecordBuilder o6 = OddsHeader(o6::kLayout, "08261030", 3);
  // The cancelled 1-3-2 sits at entry 17 of the ordered trio table.
  const int entry = EntryOf(1, 3, 2, true);
  o6.Ascii(o6::kKumi, "010203").Ascii(o6::kOdds, "0012345").Ascii(o6::kKumi, "010302", entry);
  o6.Ascii(o6::kOdds, "-------", entry);
  store.Den("QO", o6.Line());
  vTan3 t3(store.settings);
  t3.Jv_Open(Store::Yomi("QO"));
  // Seven digits 0012345 give 1234.5 in a width of eight.
  EXPECT_EQ(t3.Odds(1, 2, 3), "  1234.5");
  EXPECT_EQ(t3.Odds(1, 3, 2), "   " + kTorikeshi);
  // An unwritten trifecta entry gives an empty string rather than blanks.
  EXPECT_EQ(t3.Odds(2, 1, 3), "");
  EXPECT_EQ(t3.Uma(2, 1, 3), "");
  EXPECT_EQ(t3.Uma(1, 2, 3), " 1- 2- 3");
}

TEST(OddsPopularity, EqualOddsEndWhereTheSelectionLeavesThem) {
  Store store;
  // Horses 1 and 2 both have 3.5 and horse 3 has 1.8. Sorting puts 3 first, then 2 before 1.
  store.Den("ZO", O1(3).Win(1, "0035").Win(2, "0035").Win(3, "0018").Line());
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  w.Odds_Ninki_Sort();
  EXPECT_EQ(w.SrtTanUma(1), "3");
  EXPECT_EQ(w.SrtTanUma(2), "2");
  EXPECT_EQ(w.SrtTanUma(3), "1");
  // 3.5 / 1.8 = 1.94 and 3.5 / 3.5 = 1.00. The last horse has no next horse, so it has no index.
  EXPECT_EQ(w.SrtTanSisu(1), "1.94");
  EXPECT_EQ(w.SrtTanSisu(2), "1.00");
  EXPECT_EQ(w.SrtTanSisu(3), "");
}

TEST(OddsPopularity, GapIndexStopsAtMissingOdds) {
  Store store;
  // Win odds are 1.5, 3.0 and cancelled; the gap index is 3.0 / 1.5 = 2.00.
  store.Den("ZO", O1(3).Win(1, "0015").Win(2, "0030").Win(3, "----").Line());
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  w.Odds_Ninki_Sort();
  EXPECT_EQ(w.SrtTanUma(1), "1");
  EXPECT_EQ(w.SrtTanSisu(1), "2.00");
  EXPECT_EQ(w.SrtTanSisu(2), "");  // next is cancelled (9999)
  EXPECT_EQ(w.SrtTanUma(3), "3");
  EXPECT_EQ(w.SrtTanSisu(3), "");
}

TEST(OddsPopularity, PlaceHighRanksShareEqualOdds) {
  Store store;
  O1 o(4);
  // High place odds 2.0, 2.0, 3.5 and blank. The low odds 1.1 of horse 2 are the lowest.
  o.Place(1, "0012", "0020").Place(2, "0011", "0020").Place(3, "0015", "0035").Place(4, "    ", "    ");
  store.Den("ZO", o.Line());
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  w.Odds_Ninki();
  EXPECT_EQ(w.FukNinkiHigh(1), "1");
  EXPECT_EQ(w.FukNinkiHigh(2), "1");
  // Equal odds share rank 1 and the next horse takes rank 3, skipping 2.
  EXPECT_EQ(w.FukNinkiHigh(3), "3");
  EXPECT_EQ(w.FukNinkiHigh(4), "4");  // blank high odds: the runner count
  w.Odds_Ninki_Sort();
  EXPECT_EQ(w.SrtFukLUma(1), "2");
  EXPECT_EQ(w.SrtFukLUma(4), "4");
}

TEST(OddsPopularity, BracketPopularityFromBracketQuinellaSums) {
  Store store;
  O1 o(16);
  // Bracket 3 gets the lowest odds against everyone, bracket 5 the next; the rest are missing.
  for (int v = 1; v <= 8; ++v) {
    // Every pair containing bracket 3 (except 3-3) is 5.0. The loop writes each pair with its
    // lower bracket first.
    if (v != 3) o.Bracket(std::min(3, v), std::max(3, v), "00050");
    // Pairs with bracket 5, other than the 3-5 already written, are 10.0.
    if (v != 5 && v != 3) o.Bracket(std::min(5, v), std::max(5, v), "00100");
  }
  store.Den("ZO", o.Line());
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  EXPECT_EQ(w.Odds(3, 5), "   5.0");
  EXPECT_EQ(w.Odds(5, 3), "   5.0");
  // Brackets are returned lower first and asked for in either order. Bracket 9 gives empty odds.
  EXPECT_EQ(w.Wak(5, 3), "3-5");
  EXPECT_EQ(w.Odds(9, 1), "");
  w.Odds_Ninki();
  // Bracket popularity ranks brackets by the sum of their bracket-pair odds, so bracket 3 (all
  // 5.0) comes first.
  EXPECT_EQ(w.WakNinki(3), "1");
  EXPECT_EQ(w.WakNinki(5), "2");
  EXPECT_EQ(w.WakNinki(1), "3");  // equal totals keep bracket order here
  EXPECT_EQ(w.WakNinki(9), "");
}

TEST(OddsPopularity, WinPopularityOfScratchedHorses) {
  Store store;
  // Horse 9 has cancelled odds and popularity; horse 2 has zero odds and popularity 00.
  store.Den("ZO", O1(9).Win(1, "0050", "01").Win(9, "----", "--").Win(2, "0000", "00").Line());
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  EXPECT_EQ(w.TanNinki(1), "1");
  EXPECT_EQ(w.NinkiTan(1), "01");
  // A cancelled horse reads popularity 0 as TanNinki, but the runner count 09 as NinkiTan. Zero
  // odds give empty strings in both.
  EXPECT_EQ(w.TanNinki(9), "0");
  EXPECT_EQ(w.NinkiTan(9), "09");  // the runner count
  EXPECT_EQ(w.TanNinki(2), "");
  EXPECT_EQ(w.NinkiTan(2), "");
}

TEST(OddsPopularity, UmaOddsByYearAndField) {
  struct Case {
    const char* year;
    int tosu;
    const char* horse9;
    bool expected;
  } cases[] = {
      {"2004", 9, "----", true},   {"2004", 9, "0123", false}, {"2004", 8, "0123", true},
      {"2004", 10, "----", false}, {"2005", 16, "0123", true},
  };
  for (const auto& c : cases) {
    Store store;
    // Horse 8 always has odds. Only the year, the runner count and horse 9's odds change between
    // cases.
    store.Den("ZO", O1(c.tosu, "08261030", c.year).Win(8, "0050").Win(9, c.horse9).Line());
    vWak w(store.settings);
    // UmaOdds is false before any record is loaded.
    EXPECT_FALSE(w.UmaOdds());
    w.Jv_Open(Store::Yomi("ZO"));
    EXPECT_EQ(w.UmaOdds(), c.expected) << c.year << " " << c.tosu << " " << c.horse9;
  }
}

// Quinella odds where horse 3 pairs cheapest, then 1; horse 2's pairs are blank or cancelled.
RecordBuilder Quinella() {
  RecordBuilder b = OddsHeader(o2::kLayout, "08261030", 3);
  auto set = [&b](int x, int y, const std::string& odds) {
    const int k = EntryOf(x, y);
    b.Ascii(o2::kKumi, TwoDigits(x) + TwoDigits(y), k).Ascii(o2::kOdds, odds, k);
  };
  set(1, 2, "------");
  set(1, 3, "000050");
  set(2, 3, "      ");
  // Horse 1 pairs with a cancelled 1-2 and 5.0 with 3. Pair 2-3 is blank.
  return b;
}

TEST(OddsPopularity, HorseRankFromCombinationSums) {
  Store store;
  store.Den("UO", Quinella().Line());
  vUma u(store.settings);
  // Ranking with nothing loaded leaves Rank at "0" and RankUma empty.
  u.Odds_Ninki();  // nothing loaded: no ranks
  EXPECT_EQ(u.Rank(1), "0");
  EXPECT_EQ(u.RankUma(1), "");
  u.Jv_Open(Store::Yomi("UO"));
  u.Odds_Ninki();
  // Sums: horse 1 = 9999.9 + 5.0, horse 2 = 9999.9 (blank skipped), horse 3 = 5.0.
  EXPECT_EQ(u.RankUma(1), "3");
  EXPECT_EQ(u.RankUma(2), "2");
  EXPECT_EQ(u.RankUma(3), "1");
  // Rank(h) gives a horse's rank, while RankUma(r) gives the horse at rank r. Horse 4 is past the
  // field and has rank "0".
  EXPECT_EQ(u.Rank(3), "1");
  EXPECT_EQ(u.Rank(1), "3");
  EXPECT_EQ(u.Rank(4), "0");
  EXPECT_EQ(u.RankUma(4), "");
}

TEST(OddsPopularity, AxisRankingPutsTheAxisFirst) {
  Store store;
  RecordBuilder b = OddsHeader(o5::kLayout, "08261030", 4);
  auto set = [&b](int x, int y, int z, const std::string& odds) {
    // Trio entries are numbered unordered, so 1-2-3 is entry 1 and 2-3-4 is entry 137.
    const int k = EntryOf(x, y, z);
    b.Ascii(o5::kKumi, TwoDigits(x) + TwoDigits(y) + TwoDigits(z), k).Ascii(o5::kOdds, odds, k);
  };
  set(1, 2, 3, "000100");
  set(1, 2, 4, "000300");
  set(1, 3, 4, "------");
  set(2, 3, 4, "000010");
  store.Den("YO", b.Line());
  vFuk f(store.settings);
  f.Jv_Open(Store::Yomi("YO"));
  // The unordered trio reader takes horses in any order. Horse 5 is past the four-horse field,
  // giving empty odds.
  EXPECT_EQ(f.Odds(3, 2, 1), "   10.0");
  EXPECT_EQ(f.Uma(3, 2, 1), " 1- 2- 3");
  EXPECT_EQ(f.Odds(1, 2, 5), "");
  f.Odds_Ninki(1);
  // Sums over the axis 1: horse 2 = 10 + 30, horse 3 = 10 + 9999.9, horse 4 = 30 + 9999.9.
  EXPECT_EQ(f.RankUma(1), "1");
  EXPECT_EQ(f.RankUma(2), "2");
  EXPECT_EQ(f.RankUma(3), "3");
  EXPECT_EQ(f.RankUma(4), "4");
}

// Snapshots of a quinella (O2) and a trifecta (O6) series: the odds of 1-2 (1-2-3) tell them apart.
std::string QuinellaSnapshot(const std::string& announced, const std::string& odds) {
  // Only entry 1, the 1-2 pair, is written, so its odds identify which snapshot was loaded.
  return OddsHeader(o2::kLayout, announced, 3).Ascii(o2::kKumi, "0102").Ascii(o2::kOdds, odds).Line();
}
std::string TrifectaSnapshot(const std::string& announced, const std::string& odds) {
  return OddsHeader(o6::kLayout, announced, 3).Ascii(o6::kKumi, "010203").Ascii(o6::kOdds, odds).Line();
}

TEST(OddsOpening, AtTimeLoadsTheLastSnapshotNotLater) {
  Store store;
  // Three snapshots in the odds folder at 9:30, 10:15 and 11:00 each carry different 1-2 odds. The
  // race folder holds final odds of 9.9.
  store.Odz("UO", QuinellaSnapshot("08260930", "000011") + QuinellaSnapshot("08261015", "000022") +
                      QuinellaSnapshot("08261100", "000033"));
  store.Den("UO", QuinellaSnapshot("00000000", "000099"));
  vUma u(store.settings);
  // 10:30 loads the 10:15 snapshot. 9:00, before every snapshot, still loads the first. Any time
  // from 11:00 on loads the last.
  const std::map<std::string, std::string> cases = {
      {"202308261030", "    2.2"},
      {"202308260900", "    1.1"},
      {"202308261100", "    3.3"},
      {"202308262359", "    3.3"},
      {"", "    9.9"},  // empty: the race folder's final odds
  };
  for (const auto& [time, odds] : cases) {
    u.Jv_Open_Time(Store::Yomi("UO"), time);
    ASSERT_TRUE(u.File()) << time;
    EXPECT_EQ(u.Odds(1, 2), odds) << time;
  }
  u.Jv_Open_Time(Store::Yomi("UO"), "202308261030");
  EXPECT_EQ(u.OddsTime(), "10:15");
  // The year and the snapshot's announce field form the date, 2023 then 08261015.
  EXPECT_EQ(u.GetOddsDate(), "202308261015");
}

TEST(OddsOpening, TrifectaSnapshotsAreLines) {
  Store store;
  store.Odz("QO", TrifectaSnapshot("08260930", "0000011") + TrifectaSnapshot("08261015", "0000022") +
                      TrifectaSnapshot("08261100", "0000033"));
  vTan3 t(store.settings);
  t.Jv_Open_Time(Store::Yomi("QO"), "202308261030");
  ASSERT_TRUE(t.File());
  EXPECT_EQ(t.Odds(1, 2, 3), "     2.2");
  // With only the odds folder present, Jv_Open loads the series' last snapshot.
  t.Jv_Open(Store::Yomi("QO"));
  EXPECT_EQ(t.Odds(1, 2, 3), "     3.3");
  t.Jv_Open_Time(Store::Yomi("QO"), "202308260800");
  EXPECT_EQ(t.Odds(1, 2, 3), "     1.1");

  // A long series (lines cross the reader's block boundaries), with a damaged line and an
  // overlong one among the snapshots: each request still finds its snapshot.
  std::string series;
  for (int i = 0; i < 20; ++i) {
    // The odds are the number padded to six digits followed by a "0" decimal, so snapshot i
    // carries odds i.0 and is announced at 10:i.
    const std::string odds = std::string(6 - std::to_string(i).size(), '0') + std::to_string(i) + "0";
    std::string line = TrifectaSnapshot("082610" + TwoDigits(i), odds);
    // Snapshot 7 is cut to 1000 bytes, and snapshot 9 has 200000 extra bytes before its CR LF.
    // Neither may be loaded.
    if (i == 7) line = line.substr(0, 1000) + "\r\n";
    if (i == 9) line = line.substr(0, line.size() - 2) + std::string(200000, '9') + "\r\n";
    series += line;
  }
  store.Odz("QO", series);
  for (int i : {0, 5, 8, 13, 19}) {
    t.Jv_Open_Time(Store::Yomi("QO"), "2023082610" + TwoDigits(i));
    ASSERT_TRUE(t.File()) << i;
    // The width is eight either way: five blanks for one-digit values, four for two-digit ones.
    EXPECT_EQ(t.Odds(1, 2, 3), std::string(i < 10 ? 5 : 4, ' ') + std::to_string(i) + ".0") << i;
  }
  t.Jv_Open_Time(Store::Yomi("QO"), "202308261007");  // the damaged 10:07 line: 10:06 stays
  EXPECT_EQ(t.Odds(1, 2, 3), "     6.0");
  t.Jv_Open_Time(Store::Yomi("QO"), "202308261009");  // the overlong 10:09 line: 10:08 stays
  EXPECT_EQ(t.Odds(1, 2, 3), "     8.0");
  t.Jv_Open(Store::Yomi("QO"));
  // The last line of the series is whole, so Jv_Open still ends on snapshot 19.
  EXPECT_EQ(t.Odds(1, 2, 3), "    19.0");
}

TEST(OddsOpening, FolderPrecedenceBothWays) {
  const std::string den = QuinellaSnapshot("00000000", "000099");
  const std::string odz = QuinellaSnapshot("08261015", "000022");
  {
    Store store;  // both: the latest comes from the race folder, a time from the odds folder
    store.Den("UO", den);
    store.Odz("UO", odz);
    vUma u(store.settings);
    u.Jv_Open(Store::Yomi("UO"));
    // With both folders present, the latest odds come from the race folder. A time is looked up in
    // the odds folder.
    EXPECT_EQ(u.Odds(1, 2), "    9.9");
    u.Jv_Open_Time(Store::Yomi("UO"), "202308261030");
    EXPECT_EQ(u.Odds(1, 2), "    2.2");
  }
  {
    Store store;  // odds folder only
    store.Odz("UO", odz);
    vUma u(store.settings);
    u.Jv_Open(Store::Yomi("UO"));
    EXPECT_EQ(u.Odds(1, 2), "    2.2");
  }
  {
    Store store;  // race folder only, asked for a time
    store.Den("UO", den);
    vUma u(store.settings);
    u.Jv_Open_Time(Store::Yomi("UO"), "202308261030");
    // With only the race folder, a timed open falls back to the final odds there.
    EXPECT_EQ(u.Odds(1, 2), "    9.9");
  }
  {
    Store store;  // neither
    vUma u(store.settings);
    u.Jv_Open(Store::Yomi("UO"));
    EXPECT_FALSE(u.File());
    u.Jv_Open_Time(Store::Yomi("UO"), "202308261030");
    // With neither folder holding the file, both kinds of open give no record.
    EXPECT_FALSE(u.File());
  }
}

TEST(OddsOpening, DamagedDateBytesStillGiveText) {
  Store store;
  O1 odds(3);
  odds.Win(1, "0123").b.Ascii(head::kYear, "202\xFA");  // a byte no year holds
  store.Den("ZO", odds.b.Line());
  vWak w(store.settings);
  w.Jv_Open(Store::Yomi("ZO"));
  ASSERT_TRUE(w.File());
  EXPECT_EQ(w.GetOddsDate(), "202 08261030");  // the stray byte decodes to a blank
}

TEST(OddsOpening, BadFilesGiveNoRecordOrOnlyWholeOnes) {
  // A whole O1 line with CR LF, cut or extended below to make each damaged case.
  const std::string good = O1(3).Win(1, "0123").Line();
  struct Case {
    const char* name;
    std::string bytes;
    bool file;
  } cases[] = {
      {"empty", "", false},
      {"truncated", good.substr(0, 500), false},
      {"random", std::string(o1::kLayout.length, '\xA5'), false},
      {"long line", good.substr(0, good.size() - 2) + "XXXXXXXXXXXXXXXXXXXX\r\n", false},
      {"short line", good.substr(0, 900) + "\r\n", false},
      {"other record", O1(3).Win(1, "0123").b.Ascii(head::kRecordSpec, "O2").Line(), false},
      {"whole then half", good + good.substr(0, 300), true},
      {"no final CR LF", good.substr(0, good.size() - 2), true},
  };
  for (const auto& c : cases) {
    Store store;
    store.Den("ZO", c.bytes);
    vWak w(store.settings);
    w.Jv_Open(Store::Yomi("ZO"));
    EXPECT_EQ(w.File(), c.file) << c.name;
    // Both ranking calls run on every case, including those with no record loaded.
    w.Odds_Ninki_Sort();
    w.Odds_Ninki();
    if (c.file) {
      EXPECT_EQ(w.Tan(1), " 12.3") << c.name;
    }
  }
  // Trifecta lines of the wrong length, and a half-written last line after a whole one.
  const std::string line = TrifectaSnapshot("08261015", "0000022");
  struct LineCase {
    const char* name;
    std::string bytes;
    bool file;
  } lines[] = {
      {"short", line.substr(0, 5000) + "\r\n", false},
      {"long", line.substr(0, line.size() - 2) + "0000\r\n", false},
      {"half after whole", line + line.substr(0, 4000), true},
      {"blank line after", line + "\r\n", true},
  };
  for (const auto& c : lines) {
    Store store;
    store.Den("QO", c.bytes);
    vTan3 t(store.settings);
    t.Jv_Open(Store::Yomi("QO"));
    EXPECT_EQ(t.File(), c.file) << c.name;
    // Only the race folder is written, so this timed open falls back to it.
    t.Jv_Open_Time(Store::Yomi("QO"), "202308261030");
    EXPECT_EQ(t.File(), c.file) << c.name;
    t.Odds_Ninki(1);
    if (c.file) {
      EXPECT_EQ(t.Odds(1, 2, 3), "     2.2") << c.name;
    }
  }
  // A name that would leave the data folders is refused.
  Store store;
  store.Den("ZO", good);
  vWak w(store.settings);
  // A relative name climbing out of the data folders with ".." loads nothing, though the file
  // itself exists.
  w.Jv_Open("../den/" + Store::Yomi("ZO"));
  EXPECT_FALSE(w.File());
}

}  // namespace
}  // namespace harbrook
