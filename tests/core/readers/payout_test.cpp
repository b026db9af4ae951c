/*
 * Checks the payout reader vPay against HR records. A record is either a captured sample or one
 * built on an empty header with Hr(). Store writes it under the den or odz data folder at one
 * fixed relative path, and Jv_Open_AUTO loads it from there. The accessors take 1-based indices
 * and give padded text: numbers lose leading zeros, which become spaces, and a slot that is unset,
 * blank or out of range gives "". File() reports only whether the last open produced a record.
 */
#include "readers/payout.h"

#include <gtest/gtest.h>

#include "jvdata/record_builder.h"
#include "support/data_folders.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// Every test writes to and opens the same kBelow name, so Den and Odz differ only in which data
// folder gets the bytes.
struct Store : test::DataFolders {
  static constexpr const char* kBelow = "2023/20230826/HR202308260101.txt";
  void Den(const std::string& bytes) const { WriteDen(kBelow, bytes); }
  void Odz(const std::string& bytes) const { WriteOdz(kBelow, bytes); }
};

// Sizes the record to hr::kLayout.length and fills only the header, so every bet field a test
// leaves alone stays blank and reads back as "".
RecordBuilder Hr() {
  RecordBuilder b(hr::kLayout.length);
  b.Ascii(head::kRecordSpec, "HR")
      .Ascii(head::kDataKubun, "2")
      .Ascii(head::kMakeDate, "20230826")
      .Ascii(head::kRaceDate, "20230826")
      .Ascii(head::kJyoCD, "01")
      .Ascii(head::kKaiji, "02")
      .Ascii(head::kNichiji, "05")
      .Ascii(head::kRaceNum, "01");
  return b;
}

TEST(Payout, GenuineRecordDecodes) {
  HARBROOK_SAMPLE_OR_SKIP(hr, "HR.txt");
  Store store;
  store.Odz(hr);  // results delivered by the realtime download only
  vPay p(store.settings);
  p.Jv_Open_AUTO(Store::kBelow);
  ASSERT_TRUE(p.File());
  // Horse numbers are two wide and amounts nine wide, so values are right-aligned with spaces
  // instead of leading zeros.
  EXPECT_EQ(p.Tan(1), " 6");
  EXPECT_EQ(p.TanPay(1), "      560");
  EXPECT_EQ(p.TanNinki(1), "2");
  EXPECT_EQ(p.Tan(2), "");
  const char* place[][2] = {{" 6", "      120"}, {" 4", "      100"}, {" 3", "      460"}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(p.Fuk(i), place[i - 1][0]);
    EXPECT_EQ(p.FukPay(i), place[i - 1][1]);
  }
  EXPECT_EQ(p.Fuk(4), "");
  EXPECT_EQ(p.Uma(1), " 4- 6");
  EXPECT_EQ(p.UmaPay(1), "      230");
  EXPECT_EQ(p.Tan3(1), " 6- 4- 3");
  EXPECT_EQ(p.Tan3Pay(1), "    12980");
  EXPECT_EQ(p.Tan3(2), "");
  EXPECT_EQ(p.Tan3Pay(2), "");
  EXPECT_EQ(p.Tan3Ninki(2), "");
}

TEST(Payout, EntriesOfEveryBetType) {
  RecordBuilder b = Hr();
  b.Ascii(hr::kTansyoUma, "03")
      .Ascii(hr::kTansyoPay, "000000420")
      .Ascii(hr::kTansyoNinki, "01")
      .Ascii(hr::kTansyoUma, "12", 2)
      .Ascii(hr::kTansyoPay, "000000420", 2)
      .Ascii(hr::kTansyoNinki, "01", 2);  // dead heat for first
  b.Ascii(hr::kWakurenKumi, "36").Ascii(hr::kWakurenPay, "000000123").Ascii(hr::kWakurenNinki, "05");  // bracket 3-6
  b.Ascii(hr::kSanrentanKumi, "071203")
      .Ascii(hr::kSanrentanPay, "000123450")
      .Ascii(hr::kSanrentanNinki, "321");  // trifecta 07-12-03
  b.Ascii(hr::kSanrenpukuKumi, "010203")
      .Ascii(hr::kSanrenpukuPay, "         ")
      .Ascii(hr::kSanrenpukuNinki, "012");  // trio without a payout
  b.Ascii(hr::kHenkanUma, "0")
      .Ascii(hr::kHenkanUma, "0", 2)
      .Ascii(hr::kHenkanUma, "0", 3)
      .Ascii(hr::kHenkanUma, "1", 4);
  Store store;
  store.Den(b.Line());
  vPay p(store.settings);
  p.Jv_Open_AUTO(Store::kBelow);
  ASSERT_TRUE(p.File());
  // Both win slots carry the same pay and popularity. Popularity "01" reads back as "1" with no
  // padding, unlike the horse and pay fields.
  EXPECT_EQ(p.Tan(1), " 3");
  EXPECT_EQ(p.Tan(2), "12");
  EXPECT_EQ(p.TanPay(2), "      420");
  EXPECT_EQ(p.TanNinki(2), "1");
  EXPECT_EQ(p.Tan(3), "");
  // Bracket numbers are single digits, so "36" splits one character per side into "3-6".
  EXPECT_EQ(p.Wak(1), "3-6");
  EXPECT_EQ(p.WakPay(1), "      123");
  EXPECT_EQ(p.Wak(2), "");
  // Trifecta numbers are taken two digits at a time, and each leading zero becomes a space:
  // "071203" gives " 7-12- 3".
  EXPECT_EQ(p.Tan3(1), " 7-12- 3");
  EXPECT_EQ(p.Tan3Pay(1), "   123450");
  EXPECT_EQ(p.Tan3Ninki(1), "321");
  EXPECT_EQ(p.Fuk3(1), " 1- 2- 3");
  // A blank pay field gives "" while the numbers and popularity of the same entry still decode.
  // Popularity "012" reads as "12".
  EXPECT_EQ(p.Fuk3Pay(1), "");
  EXPECT_EQ(p.Fuk3Ninki(1), "12");
  EXPECT_EQ(p.HenkanUma(4), "1");
  EXPECT_EQ(p.HenkanUma(1), "0");
  // Index 29 is past the refund slots, and index 0 for Tan and 8 for Wide are outside their
  // ranges; each gives "" instead of failing.
  EXPECT_EQ(p.HenkanUma(29), "");
  EXPECT_EQ(p.Tan(0), "");
  EXPECT_EQ(p.Wide(8), "");
}

// When both folders hold the file, the den copy is read and the odz copy is ignored. The odz copy
// is used only when den has none.
TEST(Payout, OpenAutoPrefersTheRaceFolder) {
  RecordBuilder den = Hr(), odz = Hr();
  den.Ascii(hr::kTansyoUma, "01").Ascii(hr::kTansyoPay, "000000100").Ascii(hr::kTansyoNinki, "01");
  odz.Ascii(hr::kTansyoUma, "02").Ascii(hr::kTansyoPay, "000000200").Ascii(hr::kTansyoNinki, "02");
  {
    Store store;
    store.Den(den.Line());
    store.Odz(odz.Line());
    vPay p(store.settings);
    p.Jv_Open_AUTO(Store::kBelow);
    EXPECT_EQ(p.Tan(1), " 1");
  }
  {
    Store store;
    store.Odz(odz.Line());
    vPay p(store.settings);
    p.Jv_Open_AUTO(Store::kBelow);
    EXPECT_EQ(p.Tan(1), " 2");
  }
  {
    // The same reader is reopened four times, and File() stays false after each one. The cases
    // are: no file, an empty file, 900 bytes that are not an HR record, a record cut to 400 bytes,
    // and a name that climbs out of the folder with "..".
    Store store;
    vPay p(store.settings);
    p.Jv_Open_AUTO(Store::kBelow);
    EXPECT_FALSE(p.File());
    store.Den("");
    p.Jv_Open_AUTO(Store::kBelow);
    EXPECT_FALSE(p.File());
    store.Den(std::string(900, 'x'));
    p.Jv_Open_AUTO(Store::kBelow);
    EXPECT_FALSE(p.File());
    store.Den(den.Line().substr(0, 400));
    p.Jv_Open_AUTO(Store::kBelow);
    EXPECT_FALSE(p.File());
    p.Jv_Open_AUTO("../den/2023/20230826/HR202308260101.txt");
    EXPECT_FALSE(p.File());
  }
}

}  // namespace
}  // namespace harbrook
