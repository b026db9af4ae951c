/*
 * Describes each fixed-width record the demo feed produces as a set of LayoutField constants, one
 * namespace per record, plus a RecordLayout for each record that gives its total length and the
 * fields to lay down. A FeedRecord is built from one RecordLayout and starts with every byte in
 * its unset form. It is then filled field by field through Num, Text, Ascii, Numbers and Fill,
 * each taking a field and a repeat index, and Line returns the result. Race-level records share
 * the head positions 1 to 27. The odds and notice namespaces hold fields that several records
 * share before their own fields begin.
 */
#pragma once
// JV-Data record layouts as the demo feed writes them: every field of a record with its 1-based byte
// position, width and kind, so that a fresh record starts exactly as JV-Data leaves unset fields
// (numbers as zeros, half-width text as spaces, full-width text as U+3000). A field that repeats
// (runners, combinations, count cells) gives its count and the distance between repeats.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "jvdata/record_builder.h"

namespace harbrook::feed {

// The enumerator values are the letters N, A and K, so a Kind stored as a char reads as that
// letter.
enum class Kind : char {
  kNumber = 'N',  // digits, zeros when unset
  kAscii = 'A',   // half-width text, spaces when unset
  kWide = 'K',    // full-width text, U+3000 when unset
};

// Positions and widths count bytes, not characters, so a kWide field of width 36 holds at most 18
// double-byte CP932 characters. A field that does not repeat keeps stride 0, which makes At return
// pos for every i.
struct LayoutField {
  const char* name;
  int pos;  // 1-based byte position of the first repeat
  int width;
  Kind kind;
  // Number of copies. Fields that interleave inside one group share the same repeat and stride,
  // and the stride is the group's total width: ra::kCorner, kSyukaisu and kJyuni have widths 1, 1
  // and 70 and all use stride 72.
  int repeat = 1;
  // Bytes from one copy to the next. For a plain array it equals the width: ra::kLapTime has 3
  // bytes, stride 3 and 25 repeats, spanning 891 to 965, and kSyogaiMileTime begins at 966.
  int stride = 0;
  // There is no range check, so i must stay below repeat or the position lands in the next field.
  // For example, se::kJyuni.At(4) gives 352 + 2 × 4 = 360, the first byte of se::kOdds.
  int At(int i) const { return pos + stride * i; }  // i counts repeats from 0
};

// A whole record, made of its two-letter id, its length and its field list. The pointers in fields
// own nothing, and the namespace-scope field constants in this header have static storage
// duration.
struct RecordLayout {
  const char* id;
  int length;  // bytes including CR LF
  std::vector<const LayoutField*> fields;
};

// A record being filled: starts from the layout's unset form.
class FeedRecord {
 public:
  // Fields that no setter touches keep the unset form laid down here. A caller therefore writes
  // only the fields it has values for. The setters are declared to return FeedRecord&, so calls
  // can be chained.
  explicit FeedRecord(const RecordLayout& layout);

  // A number right-aligned with zeros (negative values are written as zero).
  FeedRecord& Num(const LayoutField& f, long long value, int i = 0);
  // UTF-8 text: cut at a character boundary to the width, padded by the field's kind.
  FeedRecord& Text(const LayoutField& f, std::string_view utf8, int i = 0);
  // ASCII bytes as they are, padded with spaces.
  FeedRecord& Ascii(const LayoutField& f, std::string_view ascii, int i = 0);
  // Horse or bracket numbers side by side, each in digits bytes ("0512" for 5 and 12).
  FeedRecord& Numbers(const LayoutField& f, std::initializer_list<int> numbers, int digits, int i = 0);
  // The whole field made of one character ("----" for a cancelled value, blanks).
  FeedRecord& Fill(const LayoutField& f, char c, int i = 0);

  // Nothing here checks that a field was set, so any field never written comes out in its unset
  // form.
  std::string Line() const { return b_.Line(); }

 private:
  RecordBuilder b_;
};

// The CP932 form of text cut to width bytes without splitting a double-byte character, padded with
// full-width spaces (and one space when the width is odd) or with spaces.
std::string WideField(std::string_view utf8, int width);
std::string AsciiField(std::string_view utf8, int width);

// Common head of every race-level record.
namespace head {
// Bytes 1 to 27 hold RecordSpec 1-2, DataKubun 3, MakeDate 4-11, Year 12-15, MonthDay 16-19, JyoCD
// 20-21, Kaiji 22-23, Nichiji 24-25 and RaceNum 26-27. RA, SE, HR, the odds records and the notice
// records place their own fields from byte 28. The first two fields are kAscii, so unset they are
// spaces, unlike the zeros of the number fields after them.
inline constexpr LayoutField kRecordSpec{"RecordSpec", 1, 2, Kind::kAscii};
inline constexpr LayoutField kDataKubun{"DataKubun", 3, 1, Kind::kAscii};
// UM, BN and HN put their own key at byte 12, so of this head they carry only the first three
// fields. Writing head::kYear into one of those records would overwrite the start of its key.
inline constexpr LayoutField kMakeDate{"MakeDate", 4, 8, Kind::kNumber};
inline constexpr LayoutField kYear{"Year", 12, 4, Kind::kNumber};
inline constexpr LayoutField kMonthDay{"MonthDay", 16, 4, Kind::kNumber};
inline constexpr LayoutField kJyoCD{"JyoCD", 20, 2, Kind::kNumber};
inline constexpr LayoutField kKaiji{"Kaiji", 22, 2, Kind::kNumber};
inline constexpr LayoutField kNichiji{"Nichiji", 24, 2, Kind::kNumber};
// WE stops before this field, because we::kHappyoTime begins at 26. Writing head::kRaceNum into a
// WE record would replace the first two digits of that time.
inline constexpr LayoutField kRaceNum{"RaceNum", 26, 2, Kind::kNumber};
}  // namespace head

namespace ra {
// RA's own fields start at byte 28, straight after the shared head.
inline constexpr LayoutField kYoubiCD{"YoubiCD", 28, 1, Kind::kNumber};
inline constexpr LayoutField kTokuNum{"TokuNum", 29, 4, Kind::kNumber};
// The three 60-byte full-width titles sit at 33, 93 and 153, each holding up to 30 double-byte
// characters. Their 120-byte half-width English forms follow at 213, 333 and 453.
inline constexpr LayoutField kHondai{"Hondai", 33, 60, Kind::kWide};
inline constexpr LayoutField kFukudai{"Fukudai", 93, 60, Kind::kWide};
inline constexpr LayoutField kKakko{"Kakko", 153, 60, Kind::kWide};
inline constexpr LayoutField kHondaiEng{"HondaiEng", 213, 120, Kind::kAscii};
inline constexpr LayoutField kFukudaiEng{"FukudaiEng", 333, 120, Kind::kAscii};
inline constexpr LayoutField kKakkoEng{"KakkoEng", 453, 120, Kind::kAscii};
inline constexpr LayoutField kRyakusyo10{"Ryakusyo10", 573, 20, Kind::kWide};
inline constexpr LayoutField kRyakusyo6{"Ryakusyo6", 593, 12, Kind::kWide};
inline constexpr LayoutField kRyakusyo3{"Ryakusyo3", 605, 6, Kind::kWide};
inline constexpr LayoutField kKubun{"Kubun", 611, 1, Kind::kNumber};
inline constexpr LayoutField kNkai{"Nkai", 612, 3, Kind::kNumber};
inline constexpr LayoutField kGradeCD{"GradeCD", 615, 1, Kind::kAscii};
inline constexpr LayoutField kGradeCDBefore{"GradeCDBefore", 616, 1, Kind::kAscii};
inline constexpr LayoutField kSyubetuCD{"SyubetuCD", 617, 2, Kind::kNumber};
inline constexpr LayoutField kKigoCD{"KigoCD", 619, 3, Kind::kAscii};
inline constexpr LayoutField kJyuryoCD{"JyuryoCD", 622, 1, Kind::kNumber};
// Five 3-byte codes fill bytes 623 to 637, so kJyokenName starts at 623 + 3 × 5 = 638.
inline constexpr LayoutField kJyokenCD{"JyokenCD", 623, 3, Kind::kNumber, 5, 3};  // 2歳 … 最若年
inline constexpr LayoutField kJyokenName{"JyokenName", 638, 60, Kind::kWide};
inline constexpr LayoutField kKyori{"Kyori", 698, 4, Kind::kNumber};
inline constexpr LayoutField kKyoriBefore{"KyoriBefore", 702, 4, Kind::kNumber};
inline constexpr LayoutField kTrackCD{"TrackCD", 706, 2, Kind::kNumber};
inline constexpr LayoutField kTrackCDBefore{"TrackCDBefore", 708, 2, Kind::kNumber};
inline constexpr LayoutField kCourseKubunCD{"CourseKubunCD", 710, 2, Kind::kAscii};
inline constexpr LayoutField kCourseKubunCDBefore{"CourseKubunCDBefore", 712, 2, Kind::kAscii};
// The four prize arrays sit back to back. Seven 8-byte amounts from 714 end at 769. Five from 770
// end at 809, five from 810 end at 849, and three from 850 reach kHassoTime at 874.
inline constexpr LayoutField kHonsyokin{"Honsyokin", 714, 8, Kind::kNumber, 7, 8};
inline constexpr LayoutField kHonsyokinBefore{"HonsyokinBefore", 770, 8, Kind::kNumber, 5, 8};
inline constexpr LayoutField kFukasyokin{"Fukasyokin", 810, 8, Kind::kNumber, 5, 8};
inline constexpr LayoutField kFukasyokinBefore{"FukasyokinBefore", 850, 8, Kind::kNumber, 3, 8};
inline constexpr LayoutField kHassoTime{"HassoTime", 874, 4, Kind::kNumber};
inline constexpr LayoutField kHassoTimeBefore{"HassoTimeBefore", 878, 4, Kind::kNumber};
inline constexpr LayoutField kTorokuTosu{"TorokuTosu", 882, 2, Kind::kNumber};
inline constexpr LayoutField kSyussoTosu{"SyussoTosu", 884, 2, Kind::kNumber};
inline constexpr LayoutField kNyusenTosu{"NyusenTosu", 886, 2, Kind::kNumber};
inline constexpr LayoutField kTenkoCD{"TenkoCD", 888, 1, Kind::kNumber};
inline constexpr LayoutField kSibaBabaCD{"SibaBabaCD", 889, 1, Kind::kNumber};
inline constexpr LayoutField kDirtBabaCD{"DirtBabaCD", 890, 1, Kind::kNumber};
inline constexpr LayoutField kLapTime{"LapTime", 891, 3, Kind::kNumber, 25, 3};
inline constexpr LayoutField kSyogaiMileTime{"SyogaiMileTime", 966, 4, Kind::kNumber};
inline constexpr LayoutField kHaronTimeS3{"HaronTimeS3", 970, 3, Kind::kNumber};
inline constexpr LayoutField kHaronTimeS4{"HaronTimeS4", 973, 3, Kind::kNumber};
inline constexpr LayoutField kHaronTimeL3{"HaronTimeL3", 976, 3, Kind::kNumber};
inline constexpr LayoutField kHaronTimeL4{"HaronTimeL4", 979, 3, Kind::kNumber};
// Corner, Syukaisu and Jyuni form one 72-byte group (1 + 1 + 70) that repeats four times. Group i
// therefore starts at 982 + 72 × i, and the fourth group ends at 1269, just before kRecordUpKubun
// at 1270.
inline constexpr LayoutField kCorner{"Corner", 982, 1, Kind::kNumber, 4, 72};
inline constexpr LayoutField kSyukaisu{"Syukaisu", 983, 1, Kind::kNumber, 4, 72};
inline constexpr LayoutField kJyuni{"Jyuni", 984, 70, Kind::kAscii, 4, 72};
inline constexpr LayoutField kRecordUpKubun{"RecordUpKubun", 1270, 1, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace ra

namespace se {
// SE carries one runner per record: the bracket at 28 and the two-digit horse number at 29-30.
inline constexpr LayoutField kWakuban{"Wakuban", 28, 1, Kind::kNumber};
inline constexpr LayoutField kUmaban{"Umaban", 29, 2, Kind::kNumber};
inline constexpr LayoutField kKettoNum{"KettoNum", 31, 10, Kind::kNumber};
// These 36 bytes hold up to 18 double-byte characters. A longer name is cut at a character
// boundary rather than split.
inline constexpr LayoutField kBamei{"Bamei", 41, 36, Kind::kWide};
inline constexpr LayoutField kUmaKigoCD{"UmaKigoCD", 77, 2, Kind::kNumber};
inline constexpr LayoutField kSexCD{"SexCD", 79, 1, Kind::kNumber};
inline constexpr LayoutField kHinsyuCD{"HinsyuCD", 80, 1, Kind::kNumber};
inline constexpr LayoutField kKeiroCD{"KeiroCD", 81, 2, Kind::kNumber};
inline constexpr LayoutField kBarei{"Barei", 83, 2, Kind::kNumber};
inline constexpr LayoutField kTozaiCD{"TozaiCD", 85, 1, Kind::kNumber};
inline constexpr LayoutField kChokyosiCode{"ChokyosiCode", 86, 5, Kind::kNumber};
inline constexpr LayoutField kChokyosiRyakusyo{"ChokyosiRyakusyo", 91, 8, Kind::kWide};
inline constexpr LayoutField kBanusiCode{"BanusiCode", 99, 6, Kind::kNumber};
inline constexpr LayoutField kBanusiName{"BanusiName", 105, 64, Kind::kWide};
inline constexpr LayoutField kFukusyoku{"Fukusyoku", 169, 60, Kind::kWide};
inline constexpr LayoutField kReserved1{"Reserved1", 229, 60, Kind::kWide};
inline constexpr LayoutField kFutan{"Futan", 289, 3, Kind::kNumber};
inline constexpr LayoutField kFutanBefore{"FutanBefore", 292, 3, Kind::kNumber};
inline constexpr LayoutField kBlinker{"Blinker", 295, 1, Kind::kNumber};
inline constexpr LayoutField kReserved2{"Reserved2", 296, 1, Kind::kNumber};
inline constexpr LayoutField kKisyuCode{"KisyuCode", 297, 5, Kind::kNumber};
inline constexpr LayoutField kKisyuCodeBefore{"KisyuCodeBefore", 302, 5, Kind::kNumber};
inline constexpr LayoutField kKisyuRyakusyo{"KisyuRyakusyo", 307, 8, Kind::kWide};
inline constexpr LayoutField kKisyuRyakusyoBefore{"KisyuRyakusyoBefore", 315, 8, Kind::kWide};
inline constexpr LayoutField kMinaraiCD{"MinaraiCD", 323, 1, Kind::kNumber};
inline constexpr LayoutField kMinaraiCDBefore{"MinaraiCDBefore", 324, 1, Kind::kNumber};
// Body weight, sign and change are kAscii rather than numbers, so a runner without a weight shows
// spaces in 325-327, 328 and 329-331.
inline constexpr LayoutField kBaTaijyu{"BaTaijyu", 325, 3, Kind::kAscii};
inline constexpr LayoutField kZogenFugo{"ZogenFugo", 328, 1, Kind::kAscii};
inline constexpr LayoutField kZogenSa{"ZogenSa", 329, 3, Kind::kAscii};
inline constexpr LayoutField kIJyoCD{"IJyoCD", 332, 1, Kind::kNumber};
inline constexpr LayoutField kNyusenJyuni{"NyusenJyuni", 333, 2, Kind::kNumber};
inline constexpr LayoutField kKakuteiJyuni{"KakuteiJyuni", 335, 2, Kind::kNumber};
inline constexpr LayoutField kDochakuKubun{"DochakuKubun", 337, 1, Kind::kNumber};
inline constexpr LayoutField kDochakuTosu{"DochakuTosu", 338, 1, Kind::kNumber};
inline constexpr LayoutField kTime{"Time", 339, 4, Kind::kNumber};
inline constexpr LayoutField kChakusaCD{"ChakusaCD", 343, 3, Kind::kAscii};
inline constexpr LayoutField kChakusaCDP{"ChakusaCDP", 346, 3, Kind::kAscii};
inline constexpr LayoutField kChakusaCDPP{"ChakusaCDPP", 349, 3, Kind::kAscii};
// The four 2-byte positions sit at 352, 354, 356 and 358. At(3) = 358 is the last valid one.
inline constexpr LayoutField kJyuni{"Jyuni", 352, 2, Kind::kNumber, 4, 2};  // corners 1-4
inline constexpr LayoutField kOdds{"Odds", 360, 4, Kind::kNumber};
inline constexpr LayoutField kNinki{"Ninki", 364, 2, Kind::kNumber};
inline constexpr LayoutField kHonsyokin{"Honsyokin", 366, 8, Kind::kNumber};
inline constexpr LayoutField kFukasyokin{"Fukasyokin", 374, 8, Kind::kNumber};
inline constexpr LayoutField kReserved3{"Reserved3", 382, 3, Kind::kNumber};
inline constexpr LayoutField kReserved4{"Reserved4", 385, 3, Kind::kNumber};
inline constexpr LayoutField kHaronTimeL4{"HaronTimeL4", 388, 3, Kind::kNumber};
inline constexpr LayoutField kHaronTimeL3{"HaronTimeL3", 391, 3, Kind::kNumber};
// ChakuKettoNum and ChakuBamei interleave in 10 + 36 = 46-byte groups, three of them from 394. The
// second name is at kChakuBamei.At(1) = 404 + 46 = 450, and the groups end at 531, before
// kTimeDiff at 532.
inline constexpr LayoutField kChakuKettoNum{"ChakuKettoNum", 394, 10, Kind::kNumber, 3, 46};
inline constexpr LayoutField kChakuBamei{"ChakuBamei", 404, 36, Kind::kWide, 3, 46};
inline constexpr LayoutField kTimeDiff{"TimeDiff", 532, 4, Kind::kNumber};
inline constexpr LayoutField kRecordUpKubun{"RecordUpKubun", 536, 1, Kind::kNumber};
inline constexpr LayoutField kDMKubun{"DMKubun", 537, 1, Kind::kNumber};
inline constexpr LayoutField kDMTime{"DMTime", 538, 5, Kind::kNumber};
inline constexpr LayoutField kDMGosaP{"DMGosaP", 543, 4, Kind::kNumber};
inline constexpr LayoutField kDMGosaM{"DMGosaM", 547, 4, Kind::kNumber};
inline constexpr LayoutField kDMJyuni{"DMJyuni", 551, 2, Kind::kNumber};
inline constexpr LayoutField kKyakusituKubun{"KyakusituKubun", 553, 1, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace se

namespace hr {
// HR opens with the entered and starter counts at 28 and 30, followed by arrays of one-byte flags.
inline constexpr LayoutField kTorokuTosu{"TorokuTosu", 28, 2, Kind::kNumber};
inline constexpr LayoutField kSyussoTosu{"SyussoTosu", 30, 2, Kind::kNumber};
// Three runs of nine flags cover 32-40, 41-49 and 50-58. They are followed by 28 horse flags from
// 59, 8 bracket flags from 87 and 8 more from 95, which brings the bet groups to byte 103.
inline constexpr LayoutField kFuseirituFlag{"FuseirituFlag", 32, 1, Kind::kNumber, 9, 1};
inline constexpr LayoutField kTokubaraiFlag{"TokubaraiFlag", 41, 1, Kind::kNumber, 9, 1};
inline constexpr LayoutField kHenkanFlag{"HenkanFlag", 50, 1, Kind::kNumber, 9, 1};
inline constexpr LayoutField kHenkanUma{"HenkanUma", 59, 1, Kind::kNumber, 28, 1};
inline constexpr LayoutField kHenkanWaku{"HenkanWaku", 87, 1, Kind::kNumber, 8, 1};
inline constexpr LayoutField kHenkanDoWaku{"HenkanDoWaku", 95, 1, Kind::kNumber, 8, 1};
// Each bet type: combination, payout, popularity, blank when unused.
inline constexpr LayoutField kTansyoUma{"TansyoUmaban", 103, 2, Kind::kAscii, 3, 13};
// A win group is 2 + 9 + 2 = 13 bytes, repeated three times from 103 to 141. Place follows at 142
// with five repeats (65 bytes), and bracket quinella at 207 with three. The column and group
// tables list this group under TansyoUmaban, the name string of kTansyoUma.
inline constexpr LayoutField kTansyoPay{"TansyoPay", 105, 9, Kind::kAscii, 3, 13};
inline constexpr LayoutField kTansyoNinki{"TansyoNinki", 114, 2, Kind::kAscii, 3, 13};
inline constexpr LayoutField kFukusyoUma{"FukusyoUmaban", 142, 2, Kind::kAscii, 5, 13};
inline constexpr LayoutField kFukusyoPay{"FukusyoPay", 144, 9, Kind::kAscii, 5, 13};
inline constexpr LayoutField kFukusyoNinki{"FukusyoNinki", 153, 2, Kind::kAscii, 5, 13};
inline constexpr LayoutField kWakurenKumi{"WakurenKumi", 207, 2, Kind::kAscii, 3, 13};
inline constexpr LayoutField kWakurenPay{"WakurenPay", 209, 9, Kind::kAscii, 3, 13};
inline constexpr LayoutField kWakurenNinki{"WakurenNinki", 218, 2, Kind::kAscii, 3, 13};
// The 4 bytes hold two horse numbers of two digits each, as Numbers writes them with digits 2. For
// example, {3, 7} in the second slot writes 0307 at kUmarenKumi.At(1) = 246 + 16 = 262.
inline constexpr LayoutField kUmarenKumi{"UmarenKumi", 246, 4, Kind::kAscii, 3, 16};
inline constexpr LayoutField kUmarenPay{"UmarenPay", 250, 9, Kind::kAscii, 3, 16};
inline constexpr LayoutField kUmarenNinki{"UmarenNinki", 259, 3, Kind::kAscii, 3, 16};
// Wide keeps the 16-byte quinella group shape but repeats seven times, covering 294 to 405. The
// three 16-byte reserved groups from 406 then lead to the exacta groups at 454.
inline constexpr LayoutField kWideKumi{"WideKumi", 294, 4, Kind::kAscii, 7, 16};
inline constexpr LayoutField kWidePay{"WidePay", 298, 9, Kind::kAscii, 7, 16};
inline constexpr LayoutField kWideNinki{"WideNinki", 307, 3, Kind::kAscii, 7, 16};
inline constexpr LayoutField kReserved{"Reserved", 406, 16, Kind::kAscii, 3, 16};
inline constexpr LayoutField kUmatanKumi{"UmatanKumi", 454, 4, Kind::kAscii, 6, 16};
inline constexpr LayoutField kUmatanPay{"UmatanPay", 458, 9, Kind::kAscii, 6, 16};
inline constexpr LayoutField kUmatanNinki{"UmatanNinki", 467, 3, Kind::kAscii, 6, 16};
// A trio combination is three horse numbers in 6 bytes. Its group is 6 + 9 + 3 = 18 bytes,
// repeated three times from 550 to 603.
inline constexpr LayoutField kSanrenpukuKumi{"SanrenpukuKumi", 550, 6, Kind::kAscii, 3, 18};
inline constexpr LayoutField kSanrenpukuPay{"SanrenpukuPay", 556, 9, Kind::kAscii, 3, 18};
inline constexpr LayoutField kSanrenpukuNinki{"SanrenpukuNinki", 565, 3, Kind::kAscii, 3, 18};
inline constexpr LayoutField kSanrentanKumi{"SanrentanKumi", 604, 6, Kind::kAscii, 6, 19};
inline constexpr LayoutField kSanrentanPay{"SanrentanPay", 610, 9, Kind::kAscii, 6, 19};
// Trifecta popularity takes 4 bytes, so the group is 19 bytes. Six repeats run from 604 to 717.
inline constexpr LayoutField kSanrentanNinki{"SanrentanNinki", 619, 4, Kind::kAscii, 6, 19};
extern const RecordLayout kLayout;
}  // namespace hr

// Odds records share the head up to the sale flags.
namespace odds {
// The announcement time fills 28-35 and the two counts sit at 36 and 38. O2 to O6 start their
// combination groups right after the flag, at 41.
inline constexpr LayoutField kHappyoTime{"HappyoTime", 28, 8, Kind::kNumber};
inline constexpr LayoutField kTorokuTosu{"TorokuTosu", 36, 2, Kind::kNumber};
inline constexpr LayoutField kSyussoTosu{"SyussoTosu", 38, 2, Kind::kNumber};
// This is a single flag, the one O2 to O6 use. O1 redefines position 40 as three flags covering
// 40-42.
inline constexpr LayoutField kHatubaiFlag{"HatubaiFlag", 40, 1, Kind::kNumber};
}  // namespace odds

namespace o1 {
inline constexpr LayoutField kHatubaiFlag{"HatubaiFlag", 40, 1, Kind::kNumber, 3, 1};  // win, place, bracket
// The pay key sits at 43, after O1's three flags, and the win group starts at 44.
inline constexpr LayoutField kFukuChakuBaraiKey{"FukuChakuBaraiKey", 43, 1, Kind::kNumber};
// A win group is 2 + 4 + 2 = 8 bytes, repeated 28 times from 44 to 267. All three parts are
// kAscii, so a slot with no horse stays as spaces.
inline constexpr LayoutField kTanUmaban{"TanUmaban", 44, 2, Kind::kAscii, 28, 8};
inline constexpr LayoutField kTanOdds{"TanOdds", 46, 4, Kind::kAscii, 28, 8};
inline constexpr LayoutField kTanNinki{"TanNinki", 50, 2, Kind::kAscii, 28, 8};
// The place group adds a second odds value, making 2 + 4 + 4 + 2 = 12 bytes. Its 28 repeats run
// from 268 to 603.
inline constexpr LayoutField kFukUmaban{"FukUmaban", 268, 2, Kind::kAscii, 28, 12};
inline constexpr LayoutField kFukOddsLow{"FukOddsLow", 270, 4, Kind::kAscii, 28, 12};
inline constexpr LayoutField kFukOddsHigh{"FukOddsHigh", 274, 4, Kind::kAscii, 28, 12};
inline constexpr LayoutField kFukNinki{"FukNinki", 278, 2, Kind::kAscii, 28, 12};
// A bracket group is 2 + 5 + 2 = 9 bytes, repeated 36 times from 604 to 927. Three 11-digit vote
// totals follow at 928, 939 and 950.
inline constexpr LayoutField kWakKumi{"WakKumi", 604, 2, Kind::kAscii, 36, 9};
inline constexpr LayoutField kWakOdds{"WakOdds", 606, 5, Kind::kAscii, 36, 9};
inline constexpr LayoutField kWakNinki{"WakNinki", 611, 2, Kind::kAscii, 36, 9};
inline constexpr LayoutField kTotalTansyo{"TotalHyosuTansyo", 928, 11, Kind::kNumber};
inline constexpr LayoutField kTotalFukusyo{"TotalHyosuFukusyo", 939, 11, Kind::kNumber};
inline constexpr LayoutField kTotalWakuren{"TotalHyosuWakuren", 950, 11, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace o1

// O2 to O6: one repeating group of combinations after the head, then the vote total.
namespace o2 {
// Each O2 group is 4 + 6 + 3 = 13 bytes. The 153 groups from 41 end at 41 + 153 × 13 − 1 = 2029,
// so the vote total starts at 2030.
inline constexpr LayoutField kKumi{"Kumi", 41, 4, Kind::kAscii, 153, 13};
inline constexpr LayoutField kOdds{"Odds", 45, 6, Kind::kAscii, 153, 13};
inline constexpr LayoutField kNinki{"Ninki", 51, 3, Kind::kAscii, 153, 13};
inline constexpr LayoutField kTotal{"TotalHyosu", 2030, 11, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace o2
namespace o3 {
// O3 carries a low and a high odds value per combination. Its group is 4 + 5 + 5 + 3 = 17 bytes,
// and 41 + 153 × 17 = 2642 gives the position of the total.
inline constexpr LayoutField kKumi{"Kumi", 41, 4, Kind::kAscii, 153, 17};
inline constexpr LayoutField kOddsLow{"OddsLow", 45, 5, Kind::kAscii, 153, 17};
inline constexpr LayoutField kOddsHigh{"OddsHigh", 50, 5, Kind::kAscii, 153, 17};
inline constexpr LayoutField kNinki{"Ninki", 55, 3, Kind::kAscii, 153, 17};
inline constexpr LayoutField kTotal{"TotalHyosu", 2642, 11, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace o3
namespace o4 {
// O4 uses the same 13-byte group as O2 but with 306 repeats, so the total sits at 41 + 306 × 13 =
// 4019.
inline constexpr LayoutField kKumi{"Kumi", 41, 4, Kind::kAscii, 306, 13};
inline constexpr LayoutField kOdds{"Odds", 45, 6, Kind::kAscii, 306, 13};
inline constexpr LayoutField kNinki{"Ninki", 51, 3, Kind::kAscii, 306, 13};
inline constexpr LayoutField kTotal{"TotalHyosu", 4019, 11, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace o4
namespace o5 {
// A three-horse combination needs 6 bytes, giving a group of 6 + 6 + 3 = 15 bytes. The 816 groups
// from 41 reach the total at 12281.
inline constexpr LayoutField kKumi{"Kumi", 41, 6, Kind::kAscii, 816, 15};
inline constexpr LayoutField kOdds{"Odds", 47, 6, Kind::kAscii, 816, 15};
inline constexpr LayoutField kNinki{"Ninki", 53, 3, Kind::kAscii, 816, 15};
inline constexpr LayoutField kTotal{"TotalHyosu", 12281, 11, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace o5
namespace o6 {
// The groups here are 6 + 7 + 4 = 17 bytes. The 4896 groups take 83232 bytes, so the total starts
// at 41 + 83232 = 83273, which makes this the longest layout in the file.
inline constexpr LayoutField kKumi{"Kumi", 41, 6, Kind::kAscii, 4896, 17};
inline constexpr LayoutField kOdds{"Odds", 47, 7, Kind::kAscii, 4896, 17};
inline constexpr LayoutField kNinki{"Ninki", 54, 4, Kind::kAscii, 4896, 17};
inline constexpr LayoutField kTotal{"TotalHyosu", 83273, 11, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace o6

namespace um {
// The key sits at 12, right after MakeDate, because UM keeps only the first three head fields.
inline constexpr LayoutField kKettoNum{"KettoNum", 12, 10, Kind::kNumber};
inline constexpr LayoutField kDelKubun{"DelKubun", 22, 1, Kind::kNumber};
inline constexpr LayoutField kRegDate{"RegDate", 23, 8, Kind::kNumber};
inline constexpr LayoutField kDelDate{"DelDate", 31, 8, Kind::kNumber};
inline constexpr LayoutField kBirthDate{"BirthDate", 39, 8, Kind::kNumber};
inline constexpr LayoutField kBamei{"Bamei", 47, 36, Kind::kWide};
inline constexpr LayoutField kBameiKana{"BameiKana", 83, 36, Kind::kAscii};
inline constexpr LayoutField kBameiEng{"BameiEng", 119, 60, Kind::kAscii};
inline constexpr LayoutField kZaikyuFlag{"ZaikyuFlag", 179, 1, Kind::kNumber};
inline constexpr LayoutField kReserved{"Reserved", 180, 19, Kind::kAscii};
inline constexpr LayoutField kUmaKigoCD{"UmaKigoCD", 199, 2, Kind::kNumber};
inline constexpr LayoutField kSexCD{"SexCD", 201, 1, Kind::kNumber};
inline constexpr LayoutField kHinsyuCD{"HinsyuCD", 202, 1, Kind::kNumber};
inline constexpr LayoutField kKeiroCD{"KeiroCD", 203, 2, Kind::kNumber};
// The ancestors take 14 groups of 10 + 36 = 46 bytes from 205. They end at 848, just before
// kTozaiCD at 849.
inline constexpr LayoutField kKettoHansyokuNum{"KettoHansyokuNum", 205, 10, Kind::kNumber, 14, 46};
inline constexpr LayoutField kKettoBamei{"KettoBamei", 215, 36, Kind::kWide, 14, 46};
inline constexpr LayoutField kTozaiCD{"TozaiCD", 849, 1, Kind::kNumber};
inline constexpr LayoutField kChokyosiCode{"ChokyosiCode", 850, 5, Kind::kNumber};
inline constexpr LayoutField kChokyosiRyakusyo{"ChokyosiRyakusyo", 855, 8, Kind::kWide};
inline constexpr LayoutField kSyotai{"Syotai", 863, 20, Kind::kWide};
inline constexpr LayoutField kBreederCode{"BreederCode", 883, 8, Kind::kNumber};
inline constexpr LayoutField kBreederName{"BreederName", 891, 72, Kind::kWide};
inline constexpr LayoutField kSanchiName{"SanchiName", 963, 20, Kind::kWide};
inline constexpr LayoutField kBanusiCode{"BanusiCode", 983, 6, Kind::kNumber};
inline constexpr LayoutField kBanusiName{"BanusiName", 989, 64, Kind::kWide};
inline constexpr LayoutField kRuikeiHonsyoHeiti{"RuikeiHonsyoHeiti", 1053, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiHonsyoSyogai{"RuikeiHonsyoSyogai", 1062, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiFukaHeichi{"RuikeiFukaHeichi", 1071, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiFukaSyogai{"RuikeiFukaSyogai", 1080, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiSyutokuHeichi{"RuikeiSyutokuHeichi", 1089, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiSyutokuSyogai{"RuikeiSyutokuSyogai", 1098, 9, Kind::kNumber};
// The finish counts are 3-byte cells in runs of six. Their repeats are 6, 6, 42, 72, 36 and 4
// cells, so the arrays start at 1107, 1125, 1143, 1269, 1485 and 1593, and kRaceCount follows at
// 1605.
inline constexpr LayoutField kChakuSogo{"ChakuSogo", 1107, 3, Kind::kNumber, 6, 3};
inline constexpr LayoutField kChakuChuo{"ChakuChuo", 1125, 3, Kind::kNumber, 6, 3};
// repeat counts every cell, not every group. At(6) therefore starts the second group of six at
// 1143 + 18 = 1161.
inline constexpr LayoutField kChakuBaba{"ChakuBaba", 1143, 3, Kind::kNumber, 7 * 6, 3};       // 7 groups
inline constexpr LayoutField kChakuJyotai{"ChakuJyotai", 1269, 3, Kind::kNumber, 12 * 6, 3};  // 12 groups
inline constexpr LayoutField kChakuKyori{"ChakuKyori", 1485, 3, Kind::kNumber, 6 * 6, 3};     // 6 groups
inline constexpr LayoutField kKyakusitu{"Kyakusitu", 1593, 3, Kind::kNumber, 4, 3};
inline constexpr LayoutField kRaceCount{"RaceCount", 1605, 3, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace um

namespace ck {
// CK is a runner record, so its key at 28 follows the race head.
inline constexpr LayoutField kKettoNum{"KettoNum", 28, 10, Kind::kNumber};
inline constexpr LayoutField kBamei{"Bamei", 38, 36, Kind::kWide};
inline constexpr LayoutField kRuikeiHonsyoHeiti{"RuikeiHonsyoHeiti", 74, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiHonsyoSyogai{"RuikeiHonsyoSyogai", 83, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiFukaHeichi{"RuikeiFukaHeichi", 92, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiFukaSyogai{"RuikeiFukaSyogai", 101, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiSyutokuHeichi{"RuikeiSyutokuHeichi", 110, 9, Kind::kNumber};
inline constexpr LayoutField kRuikeiSyutokuSyogai{"RuikeiSyutokuSyogai", 119, 9, Kind::kNumber};
// These are the same 3-byte count cells as in UM, with the distance and venue tables split by
// surface. The arrays chain through 128, 146, 164, 290, 506, 668, 830, 1010, 1190 and 1370, and
// kRaceCount follows at 1382.
inline constexpr LayoutField kChakuSogo{"ChakuSogo", 128, 3, Kind::kNumber, 6, 3};
inline constexpr LayoutField kChakuChuo{"ChakuChuo", 146, 3, Kind::kNumber, 6, 3};
inline constexpr LayoutField kChakuBaba{"ChakuBaba", 164, 3, Kind::kNumber, 7 * 6, 3};
inline constexpr LayoutField kChakuJyotai{"ChakuJyotai", 290, 3, Kind::kNumber, 12 * 6, 3};
inline constexpr LayoutField kChakuKyoriSiba{"ChakuKyoriSiba", 506, 3, Kind::kNumber, 9 * 6, 3};
inline constexpr LayoutField kChakuKyoriDirt{"ChakuKyoriDirt", 668, 3, Kind::kNumber, 9 * 6, 3};
inline constexpr LayoutField kChakuJyoSiba{"ChakuJyoSiba", 830, 3, Kind::kNumber, 10 * 6, 3};
inline constexpr LayoutField kChakuJyoDirt{"ChakuJyoDirt", 1010, 3, Kind::kNumber, 10 * 6, 3};
inline constexpr LayoutField kChakuJyoSyogai{"ChakuJyoSyogai", 1190, 3, Kind::kNumber, 10 * 6, 3};
inline constexpr LayoutField kKyakusitu{"Kyakusitu", 1370, 3, Kind::kNumber, 4, 3};
inline constexpr LayoutField kRaceCount{"RaceCount", 1382, 3, Kind::kNumber};
// Jockey, trainer, owner and breeder sections: identity, then this year's and the career blocks.
inline constexpr LayoutField kKisyuCode{"KisyuCode", 1385, 5, Kind::kNumber};
inline constexpr LayoutField kKisyuName{"KisyuName", 1390, 34, Kind::kWide};
// This is a 1220-byte number block named KisyuSeiseki, repeated twice from 1424 to 3863.
// kKisyuYear lies over the block's first four bytes, so a Num or Fill on the block rewrites the
// year. The year therefore has to be set after the block.
inline constexpr LayoutField kKisyuBlock{"KisyuSeiseki", 1424, 1220, Kind::kNumber, 2, 1220};
// At(1) = 1424 + 1220 = 2644 is the year of the second block.
inline constexpr LayoutField kKisyuYear{"KisyuSetYear", 1424, 4, Kind::kNumber, 2, 1220};
inline constexpr LayoutField kChokyosiCode{"ChokyosiCode", 3864, 5, Kind::kNumber};
inline constexpr LayoutField kChokyosiName{"ChokyosiName", 3869, 34, Kind::kWide};
// The trainer section mirrors the jockey one: a 5-byte code at 3864, a 34-byte name, then 2 × 1220
// block bytes from 3903 to 6342.
inline constexpr LayoutField kChokyosiBlock{"ChokyosiSeiseki", 3903, 1220, Kind::kNumber, 2, 1220};
inline constexpr LayoutField kChokyosiYear{"ChokyosiSetYear", 3903, 4, Kind::kNumber, 2, 1220};
inline constexpr LayoutField kBanusiCode{"BanusiCode", 6343, 6, Kind::kNumber};
inline constexpr LayoutField kBanusiNameCo{"BanusiNameCo", 6349, 64, Kind::kWide};
inline constexpr LayoutField kBanusiName{"BanusiName", 6413, 64, Kind::kWide};
// The owner and breeder blocks are 60 bytes each, repeated twice. The year field again covers the
// first four bytes of each block, so the same write order applies.
inline constexpr LayoutField kBanusiBlock{"BanusiSeiseki", 6477, 60, Kind::kNumber, 2, 60};
inline constexpr LayoutField kBanusiYear{"BanusiSetYear", 6477, 4, Kind::kNumber, 2, 60};
inline constexpr LayoutField kBreederCode{"BreederCode", 6597, 8, Kind::kNumber};
inline constexpr LayoutField kBreederNameCo{"BreederNameCo", 6605, 72, Kind::kWide};
inline constexpr LayoutField kBreederName{"BreederName", 6677, 72, Kind::kWide};
// The breeder blocks start at 6749, and their two repeats end at 6868.
inline constexpr LayoutField kBreederBlock{"BreederSeiseki", 6749, 60, Kind::kNumber, 2, 60};
inline constexpr LayoutField kBreederYear{"BreederSetYear", 6749, 4, Kind::kNumber, 2, 60};
extern const RecordLayout kLayout;
}  // namespace ck

namespace bn {
inline constexpr LayoutField kBanusiCode{"BanusiCode", 12, 6, Kind::kNumber};
inline constexpr LayoutField kBanusiNameCo{"BanusiNameCo", 18, 64, Kind::kWide};
inline constexpr LayoutField kBanusiName{"BanusiName", 82, 64, Kind::kWide};
inline constexpr LayoutField kBanusiNameKana{"BanusiNameKana", 146, 50, Kind::kAscii};
inline constexpr LayoutField kBanusiNameEng{"BanusiNameEng", 196, 100, Kind::kAscii};
inline constexpr LayoutField kFukusyoku{"Fukusyoku", 296, 60, Kind::kWide};
// SetYear, HonSyokinTotal, FukaSyokin and six 6-byte count cells form one 4 + 10 + 10 + 36 =
// 60-byte group, repeated twice from 356 to 475. kChakuKaisu covers the counts of the first group
// (380-415), and kChakuKaisuRuikei covers the same cells in the second group, at 380 + 60 = 440.
inline constexpr LayoutField kSetYear{"SetYear", 356, 4, Kind::kNumber, 2, 60};
inline constexpr LayoutField kHonSyokinTotal{"HonSyokinTotal", 360, 10, Kind::kNumber, 2, 60};
inline constexpr LayoutField kFukaSyokin{"FukaSyokin", 370, 10, Kind::kNumber, 2, 60};
inline constexpr LayoutField kChakuKaisu{"ChakuKaisu", 380, 6, Kind::kNumber, 6, 6};  // this year, finish 1-6
inline constexpr LayoutField kChakuKaisuRuikei{"ChakuKaisuRuikei", 440, 6, Kind::kNumber, 6, 6};  // career
extern const RecordLayout kLayout;
}  // namespace bn

namespace hn {
inline constexpr LayoutField kHansyokuNum{"HansyokuNum", 12, 10, Kind::kNumber};
// These eight number bytes between the two keys are zeros when unset.
inline constexpr LayoutField kReserved{"Reserved", 22, 8, Kind::kNumber};
inline constexpr LayoutField kKettoNum{"KettoNum", 30, 10, Kind::kNumber};
inline constexpr LayoutField kDelKubun{"DelKubun", 40, 1, Kind::kNumber};
inline constexpr LayoutField kBamei{"Bamei", 41, 36, Kind::kWide};
// HN's kana name is 40 bytes and its English name 80, whereas UM uses 36 and 60 bytes.
inline constexpr LayoutField kBameiKana{"BameiKana", 77, 40, Kind::kAscii};
inline constexpr LayoutField kBameiEng{"BameiEng", 117, 80, Kind::kAscii};
inline constexpr LayoutField kBirthYear{"BirthYear", 197, 4, Kind::kNumber};
inline constexpr LayoutField kSexCD{"SexCD", 201, 1, Kind::kNumber};
inline constexpr LayoutField kHinsyuCD{"HinsyuCD", 202, 1, Kind::kNumber};
inline constexpr LayoutField kKeiroCD{"KeiroCD", 203, 2, Kind::kNumber};
inline constexpr LayoutField kMochiKubun{"HansyokuMochiKubun", 205, 1, Kind::kNumber};
inline constexpr LayoutField kImportYear{"ImportYear", 206, 4, Kind::kNumber};
inline constexpr LayoutField kSanchiName{"SanchiName", 210, 20, Kind::kWide};
inline constexpr LayoutField kHansyokuFNum{"HansyokuFNum", 230, 10, Kind::kNumber};
inline constexpr LayoutField kHansyokuMNum{"HansyokuMNum", 240, 10, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace hn

namespace we {
// WE carries the head up to the day number, then the announcement.
inline constexpr LayoutField kHappyoTime{"HappyoTime", 26, 8, Kind::kNumber};
// The change id sits between the time (26-33) and the three current conditions at 35-37. The
// previous conditions follow in the same order at 38-40.
inline constexpr LayoutField kHenkoID{"HenkoID", 34, 1, Kind::kNumber};
inline constexpr LayoutField kTenkoCD{"TenkoCD", 35, 1, Kind::kNumber};
inline constexpr LayoutField kSibaBabaCD{"SibaBabaCD", 36, 1, Kind::kNumber};
inline constexpr LayoutField kDirtBabaCD{"DirtBabaCD", 37, 1, Kind::kNumber};
inline constexpr LayoutField kTenkoCDBefore{"TenkoCDBefore", 38, 1, Kind::kNumber};
inline constexpr LayoutField kSibaBabaCDBefore{"SibaBabaCDBefore", 39, 1, Kind::kNumber};
inline constexpr LayoutField kDirtBabaCDBefore{"DirtBabaCDBefore", 40, 1, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace we

// AV, JC, TC, CC: the race head, then the announcement time MMDDhhmm.
namespace notice {
// AV, JC, TC and CC place their own fields from 36, after these eight bytes.
inline constexpr LayoutField kHappyoTime{"HappyoTime", 28, 8, Kind::kNumber};
}

namespace av {
inline constexpr LayoutField kUmaban{"Umaban", 36, 2, Kind::kNumber};
inline constexpr LayoutField kBamei{"Bamei", 38, 36, Kind::kWide};
// The reason code ends AV's data at byte 76.
inline constexpr LayoutField kJiyuKubun{"JiyuKubun", 74, 3, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace av

namespace jc {
inline constexpr LayoutField kUmaban{"Umaban", 36, 2, Kind::kNumber};
inline constexpr LayoutField kBamei{"Bamei", 38, 36, Kind::kWide};
inline constexpr LayoutField kFutan{"Futan", 74, 3, Kind::kNumber};
inline constexpr LayoutField kKisyuCode{"KisyuCode", 77, 5, Kind::kNumber};
inline constexpr LayoutField kKisyuName{"KisyuName", 82, 34, Kind::kWide};
inline constexpr LayoutField kMinaraiCD{"MinaraiCD", 116, 1, Kind::kNumber};
// The previous values repeat the current ones in the same order and widths, 3 + 5 + 34 + 1 = 43
// bytes each. The current values occupy 74-116 and the previous ones 117-159.
inline constexpr LayoutField kFutanBefore{"FutanBefore", 117, 3, Kind::kNumber};
inline constexpr LayoutField kKisyuCodeBefore{"KisyuCodeBefore", 120, 5, Kind::kNumber};
inline constexpr LayoutField kKisyuNameBefore{"KisyuNameBefore", 125, 34, Kind::kWide};
inline constexpr LayoutField kMinaraiCDBefore{"MinaraiCDBefore", 159, 1, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace jc

namespace tc {
// The current and previous start times take four digits each, at 36 and 40.
inline constexpr LayoutField kHassoTime{"HassoTime", 36, 4, Kind::kNumber};
inline constexpr LayoutField kHassoTimeBefore{"HassoTimeBefore", 40, 4, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace tc

namespace cc {
inline constexpr LayoutField kKyori{"Kyori", 36, 4, Kind::kNumber};
inline constexpr LayoutField kTrackCD{"TrackCD", 40, 2, Kind::kNumber};
inline constexpr LayoutField kKyoriBefore{"KyoriBefore", 42, 4, Kind::kNumber};
inline constexpr LayoutField kTrackCDBefore{"TrackCDBefore", 46, 2, Kind::kNumber};
// The previous distance and track sit at 42 and 46, and a one-byte reason code follows at 48.
inline constexpr LayoutField kJiyuCD{"JiyuCD", 48, 1, Kind::kNumber};
extern const RecordLayout kLayout;
}  // namespace cc

namespace wh {
// There are 18 runner groups of 2 + 36 + 3 + 1 + 3 = 45 bytes from 36, ending at 845. An unused
// group reads as zeros, then full-width spaces for the name, then half-width spaces.
inline constexpr LayoutField kUmaban{"Umaban", 36, 2, Kind::kNumber, 18, 45};
inline constexpr LayoutField kBamei{"Bamei", 38, 36, Kind::kWide, 18, 45};
inline constexpr LayoutField kBaTaijyu{"BaTaijyu", 74, 3, Kind::kAscii, 18, 45};
inline constexpr LayoutField kZogenFugo{"ZogenFugo", 77, 1, Kind::kAscii, 18, 45};
inline constexpr LayoutField kZogenSa{"ZogenSa", 78, 3, Kind::kAscii, 18, 45};
extern const RecordLayout kLayout;
}  // namespace wh

namespace dm {
inline constexpr LayoutField kMakeHM{"MakeHM", 28, 4, Kind::kNumber};
// A forecast group is 2 + 5 + 4 + 4 = 15 bytes, repeated 18 times from 32 to 301. Every part is
// kAscii, so unfilled slots are spaces, unlike se::kDMTime, which is a number field and is zeros
// when unset.
inline constexpr LayoutField kUmaban{"Umaban", 32, 2, Kind::kAscii, 18, 15};
inline constexpr LayoutField kDMTime{"DMTime", 34, 5, Kind::kAscii, 18, 15};
inline constexpr LayoutField kDMGosaP{"DMGosaP", 39, 4, Kind::kAscii, 18, 15};
inline constexpr LayoutField kDMGosaM{"DMGosaM", 43, 4, Kind::kAscii, 18, 15};
extern const RecordLayout kLayout;
}  // namespace dm

// Every layout the feed writes, for tests that walk them.
const std::vector<const RecordLayout*>& AllLayouts();

}  // namespace harbrook::feed
