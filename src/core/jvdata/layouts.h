/*
 * Each field is an inline constexpr FieldDef built from a name, a 1-based start byte, a width in
 * bytes and a Kind. A field that repeats also takes a count and a stride in bytes, so copy i
 * starts at start + i × stride. The fields are grouped into one namespace per record type, and
 * legacy sub-namespaces hold the older positions. Every namespace except head, odds and notice
 * also declares an extern kLayout, defined in one translation unit, which FieldLayouts and
 * AllLayouts hand out. Several FieldDefs cover the same bytes as another, a whole field and its
 * parts, so two fields sharing bytes is not by itself a mistake here.
 */
#pragma once
// JV-Data record layouts: every field the program reads or writes, with its 1-based byte position,
// width and kind, the record lengths, and the older layouts JV-Data still delivers for UM, HN, CK
// and BR. This is the one place that knows where anything sits in a record.
#include "jvdata/layout.h"

namespace harbrook {

// Common head of every race-level record.
namespace head {
// Bytes 1-27 form the race key. RecordSpec takes 1-2, DataKubun 3 and MakeDate 4-11, and RaceNum
// ends at byte 27 (26 + 2 − 1). That is why most race-level namespaces start their own fields at
// 28.
inline constexpr FieldDef kRecordSpec{"RecordSpec", 1, 2, Kind::kAscii};
inline constexpr FieldDef kDataKubun{"DataKubun", 3, 1, Kind::kAscii};
inline constexpr FieldDef kMakeDate{"MakeDate", 4, 8, Kind::kNumber};
inline constexpr FieldDef kYear{"Year", 12, 4, Kind::kNumber};
inline constexpr FieldDef kMonthDay{"MonthDay", 16, 4, Kind::kNumber};
inline constexpr FieldDef kJyoCD{"JyoCD", 20, 2, Kind::kNumber};
inline constexpr FieldDef kKaiji{"Kaiji", 22, 2, Kind::kNumber};
inline constexpr FieldDef kNichiji{"Nichiji", 24, 2, Kind::kNumber};
inline constexpr FieldDef kRaceNum{"RaceNum", 26, 2, Kind::kNumber};
// Parts of the fields above, where a part is read on its own.
inline constexpr FieldDef kMonth{"Month", 16, 2, Kind::kNumber};
// Day starts at 18 = 16 + 2, the second half of MonthDay, just as Month is its first half.
inline constexpr FieldDef kDay{"Day", 18, 2, Kind::kNumber};
// Spans Year (12-15) and MonthDay (16-19) as one 8-digit number ending at 12 + 8 − 1 = 19, so the
// whole race date can be read in a single step.
inline constexpr FieldDef kRaceDate{"YearMonthDay", 12, 8, Kind::kNumber};
}  // namespace head

namespace ra {
// RA's own fields start here and run without a gap up to RecordUpKubun at 1270.
inline constexpr FieldDef kYoubiCD{"YoubiCD", 28, 1, Kind::kNumber};
inline constexpr FieldDef kTokuNum{"TokuNum", 29, 4, Kind::kNumber};
// The three Japanese titles are 60-byte kWide fields back to back (33, 93, 153, ending at 212).
// Their English forms at 213, 333 and 453 are 120-byte kAscii fields that end at 572.
inline constexpr FieldDef kHondai{"Hondai", 33, 60, Kind::kWide};
inline constexpr FieldDef kFukudai{"Fukudai", 93, 60, Kind::kWide};
inline constexpr FieldDef kKakko{"Kakko", 153, 60, Kind::kWide};
inline constexpr FieldDef kHondaiEng{"HondaiEng", 213, 120, Kind::kAscii};
inline constexpr FieldDef kFukudaiEng{"FukudaiEng", 333, 120, Kind::kAscii};
inline constexpr FieldDef kKakkoEng{"KakkoEng", 453, 120, Kind::kAscii};
// The three short names follow on: 573 + 20 = 593, 593 + 12 = 605, 605 + 6 = 611, where Kubun
// starts.
inline constexpr FieldDef kRyakusyo10{"Ryakusyo10", 573, 20, Kind::kWide};
inline constexpr FieldDef kRyakusyo6{"Ryakusyo6", 593, 12, Kind::kWide};
inline constexpr FieldDef kRyakusyo3{"Ryakusyo3", 605, 6, Kind::kWide};
inline constexpr FieldDef kKubun{"Kubun", 611, 1, Kind::kNumber};
inline constexpr FieldDef kNkai{"Nkai", 612, 3, Kind::kNumber};
// Each value and its Before field sit side by side here: Grade 615/616, Kyori 698/702, TrackCD
// 706/708, CourseKubunCD 710/712 and HassoTime 874/878.
inline constexpr FieldDef kGradeCD{"GradeCD", 615, 1, Kind::kAscii};
inline constexpr FieldDef kGradeCDBefore{"GradeCDBefore", 616, 1, Kind::kAscii};
inline constexpr FieldDef kSyubetuCD{"SyubetuCD", 617, 2, Kind::kNumber};
// KigoCD covers bytes 619-621, and kKigoFillies reads only its middle byte 620. Moving one of the
// two without the other makes them read different bytes.
inline constexpr FieldDef kKigoCD{"KigoCD", 619, 3, Kind::kAscii};
inline constexpr FieldDef kKigoFillies{"KigoCD(2)", 620, 1, Kind::kAscii};  // "2": fillies and mares
inline constexpr FieldDef kJyuryoCD{"JyuryoCD", 622, 1, Kind::kNumber};
// Five 3-byte copies: copy i starts at 623 + 3i, and 623 + 5 × 3 = 638 is where JyokenName begins.
inline constexpr FieldDef kJyokenCD{"JyokenCD", 623, 3, Kind::kNumber, 5, 3};  // 2歳 … 最若年
inline constexpr FieldDef kJyokenName{"JyokenName", 638, 60, Kind::kWide};
inline constexpr FieldDef kKyori{"Kyori", 698, 4, Kind::kNumber};
inline constexpr FieldDef kKyoriBefore{"KyoriBefore", 702, 4, Kind::kNumber};
inline constexpr FieldDef kTrackCD{"TrackCD", 706, 2, Kind::kNumber};
inline constexpr FieldDef kTrackCDBefore{"TrackCDBefore", 708, 2, Kind::kNumber};
inline constexpr FieldDef kCourseKubunCD{"CourseKubunCD", 710, 2, Kind::kAscii};
inline constexpr FieldDef kCourseKubunCDBefore{"CourseKubunCDBefore", 712, 2, Kind::kAscii};
// The prize arrays chain with 8-byte entries. 714 + 7 × 8 = 770 starts HonsyokinBefore, 770 + 5 ×
// 8 = 810 starts Fukasyokin, 810 + 5 × 8 = 850 starts FukasyokinBefore, and 850 + 3 × 8 = 874
// starts HassoTime. Changing any count shifts every later field in the record.
inline constexpr FieldDef kHonsyokin{"Honsyokin", 714, 8, Kind::kNumber, 7, 8};
inline constexpr FieldDef kHonsyokinBefore{"HonsyokinBefore", 770, 8, Kind::kNumber, 5, 8};
inline constexpr FieldDef kFukasyokin{"Fukasyokin", 810, 8, Kind::kNumber, 5, 8};
inline constexpr FieldDef kFukasyokinBefore{"FukasyokinBefore", 850, 8, Kind::kNumber, 3, 8};
inline constexpr FieldDef kHassoTime{"HassoTime", 874, 4, Kind::kNumber};
inline constexpr FieldDef kHassoTimeBefore{"HassoTimeBefore", 878, 4, Kind::kNumber};
// The three head counts sit at 882, 884 and 886, 2 digits each, right after HassoTimeBefore ends
// at 881.
inline constexpr FieldDef kTorokuTosu{"TorokuTosu", 882, 2, Kind::kNumber};
inline constexpr FieldDef kSyussoTosu{"SyussoTosu", 884, 2, Kind::kNumber};
inline constexpr FieldDef kNyusenTosu{"NyusenTosu", 886, 2, Kind::kNumber};
inline constexpr FieldDef kTenkoCD{"TenkoCD", 888, 1, Kind::kNumber};
inline constexpr FieldDef kSibaBabaCD{"SibaBabaCD", 889, 1, Kind::kNumber};
inline constexpr FieldDef kDirtBabaCD{"DirtBabaCD", 890, 1, Kind::kNumber};
// 25 lap times of 3 digits: copy i at 891 + 3i, and 891 + 75 = 966 is where SyogaiMileTime starts.
inline constexpr FieldDef kLapTime{"LapTime", 891, 3, Kind::kNumber, 25, 3};
inline constexpr FieldDef kSyogaiMileTime{"SyogaiMileTime", 966, 4, Kind::kNumber};
// In RA the first-3 time comes before the first-4 time, and the last-3 time before the last-4 time
// (970, 973, 976, 979). SE keeps its last-4 and last-3 pair the other way round.
inline constexpr FieldDef kHaronTimeS3{"HaronTimeS3", 970, 3, Kind::kNumber};
inline constexpr FieldDef kHaronTimeS4{"HaronTimeS4", 973, 3, Kind::kNumber};
inline constexpr FieldDef kHaronTimeL3{"HaronTimeL3", 976, 3, Kind::kNumber};
inline constexpr FieldDef kHaronTimeL4{"HaronTimeL4", 979, 3, Kind::kNumber};
// Corner, Syukaisu and Jyuni share count 4 and stride 72 = 1 + 1 + 70, so they form one 72-byte
// group per entry. Copy i of Jyuni starts at 984 + 72i, and 982 + 4 × 72 = 1270 is RecordUpKubun.
// A change to any of the three widths also needs the stride changed.
inline constexpr FieldDef kCorner{"Corner", 982, 1, Kind::kNumber, 4, 72};
inline constexpr FieldDef kSyukaisu{"Syukaisu", 983, 1, Kind::kNumber, 4, 72};
inline constexpr FieldDef kJyuni{"Jyuni", 984, 70, Kind::kAscii, 4, 72};
inline constexpr FieldDef kRecordUpKubun{"RecordUpKubun", 1270, 1, Kind::kNumber};
// Declared extern here, so every file that includes this header refers to the single kLayout
// object defined elsewhere.
extern const Layout kLayout;
}  // namespace ra

namespace se {
// SE's fields run without a gap from 28 to KyakusituKubun at 553.
inline constexpr FieldDef kWakuban{"Wakuban", 28, 1, Kind::kNumber};
inline constexpr FieldDef kUmaban{"Umaban", 29, 2, Kind::kNumber};
// KettoNum takes 10 digits (31-40), the same width as um::kKettoNum and ck::kKettoNum.
inline constexpr FieldDef kKettoNum{"KettoNum", 31, 10, Kind::kNumber};
// The 36-byte kWide horse name has the same width here as in UM, CK, AV, JC and WH.
inline constexpr FieldDef kBamei{"Bamei", 41, 36, Kind::kWide};
inline constexpr FieldDef kUmaKigoCD{"UmaKigoCD", 77, 2, Kind::kNumber};
inline constexpr FieldDef kSexCD{"SexCD", 79, 1, Kind::kNumber};
inline constexpr FieldDef kHinsyuCD{"HinsyuCD", 80, 1, Kind::kNumber};
inline constexpr FieldDef kKeiroCD{"KeiroCD", 81, 2, Kind::kNumber};
inline constexpr FieldDef kBarei{"Barei", 83, 2, Kind::kNumber};
inline constexpr FieldDef kTozaiCD{"TozaiCD", 85, 1, Kind::kNumber};
inline constexpr FieldDef kChokyosiCode{"ChokyosiCode", 86, 5, Kind::kNumber};
inline constexpr FieldDef kChokyosiRyakusyo{"ChokyosiRyakusyo", 91, 8, Kind::kWide};
// The 6-digit owner code matches the width of bn::kBanusiCode, the key of the owner master.
inline constexpr FieldDef kBanusiCode{"BanusiCode", 99, 6, Kind::kNumber};
inline constexpr FieldDef kBanusiName{"BanusiName", 105, 64, Kind::kWide};
inline constexpr FieldDef kFukusyoku{"Fukusyoku", 169, 60, Kind::kWide};
// Reserved1 fills bytes 229-288, so Futan lands at 289 and the field list stays contiguous.
inline constexpr FieldDef kReserved1{"Reserved1", 229, 60, Kind::kWide};
inline constexpr FieldDef kFutan{"Futan", 289, 3, Kind::kNumber};
inline constexpr FieldDef kFutanBefore{"FutanBefore", 292, 3, Kind::kNumber};
inline constexpr FieldDef kBlinker{"Blinker", 295, 1, Kind::kNumber};
inline constexpr FieldDef kReserved2{"Reserved2", 296, 1, Kind::kNumber};
inline constexpr FieldDef kKisyuCode{"KisyuCode", 297, 5, Kind::kNumber};
inline constexpr FieldDef kKisyuCodeBefore{"KisyuCodeBefore", 302, 5, Kind::kNumber};
inline constexpr FieldDef kKisyuRyakusyo{"KisyuRyakusyo", 307, 8, Kind::kWide};
inline constexpr FieldDef kKisyuRyakusyoBefore{"KisyuRyakusyoBefore", 315, 8, Kind::kWide};
inline constexpr FieldDef kMinaraiCD{"MinaraiCD", 323, 1, Kind::kNumber};
inline constexpr FieldDef kMinaraiCDBefore{"MinaraiCDBefore", 324, 1, Kind::kNumber};
// Body weight, sign and change (325-327, 328, 329-331) are kAscii, while most neighbouring fields
// are kNumber. WH carries the same three fields with the same widths 3, 1 and 3.
inline constexpr FieldDef kBaTaijyu{"BaTaijyu", 325, 3, Kind::kAscii};
inline constexpr FieldDef kZogenFugo{"ZogenFugo", 328, 1, Kind::kAscii};
inline constexpr FieldDef kZogenSa{"ZogenSa", 329, 3, Kind::kAscii};
inline constexpr FieldDef kIJyoCD{"IJyoCD", 332, 1, Kind::kNumber};
inline constexpr FieldDef kNyusenJyuni{"NyusenJyuni", 333, 2, Kind::kNumber};
inline constexpr FieldDef kKakuteiJyuni{"KakuteiJyuni", 335, 2, Kind::kNumber};
inline constexpr FieldDef kDochakuKubun{"DochakuKubun", 337, 1, Kind::kNumber};
inline constexpr FieldDef kDochakuTosu{"DochakuTosu", 338, 1, Kind::kNumber};
inline constexpr FieldDef kTime{"Time", 339, 4, Kind::kNumber};
// Three 3-byte kAscii margins in a row: 343, 346 and 349, ending at 351.
inline constexpr FieldDef kChakusaCD{"ChakusaCD", 343, 3, Kind::kAscii};
inline constexpr FieldDef kChakusaCDP{"ChakusaCDP", 346, 3, Kind::kAscii};
inline constexpr FieldDef kChakusaCDPP{"ChakusaCDPP", 349, 3, Kind::kAscii};
// Four 2-digit corner positions: copy i at 352 + 2i, and 352 + 8 = 360 is where Odds starts.
inline constexpr FieldDef kJyuni{"Jyuni", 352, 2, Kind::kNumber, 4, 2};  // corners 1-4
inline constexpr FieldDef kOdds{"Odds", 360, 4, Kind::kNumber};
inline constexpr FieldDef kNinki{"Ninki", 364, 2, Kind::kNumber};
inline constexpr FieldDef kHonsyokin{"Honsyokin", 366, 8, Kind::kNumber};
inline constexpr FieldDef kFukasyokin{"Fukasyokin", 374, 8, Kind::kNumber};
inline constexpr FieldDef kReserved3{"Reserved3", 382, 3, Kind::kNumber};
inline constexpr FieldDef kReserved4{"Reserved4", 385, 3, Kind::kNumber};
// Here the last-4 time comes first (388) and the last-3 time second (391), the reverse of RA.
// Don't carry an index across between the two records.
inline constexpr FieldDef kHaronTimeL4{"HaronTimeL4", 388, 3, Kind::kNumber};
inline constexpr FieldDef kHaronTimeL3{"HaronTimeL3", 391, 3, Kind::kNumber};
// ChakuKettoNum and ChakuBamei share count 3 and stride 46 = 10 + 36. Copy i of ChakuBamei starts
// at 404 + 46i, and 394 + 3 × 46 = 532 is where TimeDiff starts.
inline constexpr FieldDef kChakuKettoNum{"ChakuKettoNum", 394, 10, Kind::kNumber, 3, 46};
inline constexpr FieldDef kChakuBamei{"ChakuBamei", 404, 36, Kind::kWide, 3, 46};
inline constexpr FieldDef kTimeDiff{"TimeDiff", 532, 4, Kind::kNumber};
inline constexpr FieldDef kRecordUpKubun{"RecordUpKubun", 536, 1, Kind::kNumber};
inline constexpr FieldDef kDMKubun{"DMKubun", 537, 1, Kind::kNumber};
// These DM fields are kNumber here, while the fields of the same names in dm are kAscii. They sit
// at 538, 543, 547 and 551.
inline constexpr FieldDef kDMTime{"DMTime", 538, 5, Kind::kNumber};
inline constexpr FieldDef kDMGosaP{"DMGosaP", 543, 4, Kind::kNumber};
inline constexpr FieldDef kDMGosaM{"DMGosaM", 547, 4, Kind::kNumber};
inline constexpr FieldDef kDMJyuni{"DMJyuni", 551, 2, Kind::kNumber};
inline constexpr FieldDef kKyakusituKubun{"KyakusituKubun", 553, 1, Kind::kNumber};
extern const Layout kLayout;
}  // namespace se

namespace hr {
// HR repeats RA's two head counts, but at 28 and 30 instead of 882 and 884.
inline constexpr FieldDef kTorokuTosu{"TorokuTosu", 28, 2, Kind::kNumber};
inline constexpr FieldDef kSyussoTosu{"SyussoTosu", 30, 2, Kind::kNumber};
// Three arrays of nine 1-byte flags in a row: 32 + 9 = 41, 41 + 9 = 50 and 50 + 9 = 59.
inline constexpr FieldDef kFuseirituFlag{"FuseirituFlag", 32, 1, Kind::kNumber, 9, 1};
inline constexpr FieldDef kTokubaraiFlag{"TokubaraiFlag", 41, 1, Kind::kNumber, 9, 1};
inline constexpr FieldDef kHenkanFlag{"HenkanFlag", 50, 1, Kind::kNumber, 9, 1};
// 28 horse flags (59-86), then 8 bracket flags (87-94), then 8 more (95-102), so the first bet
// group starts at 103.
inline constexpr FieldDef kHenkanUma{"HenkanUma", 59, 1, Kind::kNumber, 28, 1};
inline constexpr FieldDef kHenkanWaku{"HenkanWaku", 87, 1, Kind::kNumber, 8, 1};
inline constexpr FieldDef kHenkanDoWaku{"HenkanDoWaku", 95, 1, Kind::kNumber, 8, 1};
// Each bet type: combination, payout, popularity, blank when unused.
inline constexpr FieldDef kTansyoUma{"TansyoUmaban", 103, 2, Kind::kAscii, 3, 13};
// Umaban, Pay and Ninki share stride 13 = 2 + 9 + 2. Copy i of TansyoPay starts at 105 + 13i, and
// 103 + 3 × 13 = 142 starts the Fukusyo group.
inline constexpr FieldDef kTansyoPay{"TansyoPay", 105, 9, Kind::kAscii, 3, 13};
inline constexpr FieldDef kTansyoNinki{"TansyoNinki", 114, 2, Kind::kAscii, 3, 13};
// Five entries with the same 13-byte shape: 142 + 65 = 207, where Wakuren starts.
inline constexpr FieldDef kFukusyoUma{"FukusyoUmaban", 142, 2, Kind::kAscii, 5, 13};
inline constexpr FieldDef kFukusyoPay{"FukusyoPay", 144, 9, Kind::kAscii, 5, 13};
inline constexpr FieldDef kFukusyoNinki{"FukusyoNinki", 153, 2, Kind::kAscii, 5, 13};
// Three 13-byte entries with a 2-byte combination: 207 + 39 = 246, where Umaren starts.
inline constexpr FieldDef kWakurenKumi{"WakurenKumi", 207, 2, Kind::kAscii, 3, 13};
inline constexpr FieldDef kWakurenPay{"WakurenPay", 209, 9, Kind::kAscii, 3, 13};
inline constexpr FieldDef kWakurenNinki{"WakurenNinki", 218, 2, Kind::kAscii, 3, 13};
// The pair bets use stride 16 = 4 + 9 + 3: 246 + 3 × 16 = 294, where Wide starts.
inline constexpr FieldDef kUmarenKumi{"UmarenKumi", 246, 4, Kind::kAscii, 3, 16};
inline constexpr FieldDef kUmarenPay{"UmarenPay", 250, 9, Kind::kAscii, 3, 16};
inline constexpr FieldDef kUmarenNinki{"UmarenNinki", 259, 3, Kind::kAscii, 3, 16};
// Seven entries: 294 + 7 × 16 = 406, where Reserved starts.
inline constexpr FieldDef kWideKumi{"WideKumi", 294, 4, Kind::kAscii, 7, 16};
inline constexpr FieldDef kWidePay{"WidePay", 298, 9, Kind::kAscii, 7, 16};
inline constexpr FieldDef kWideNinki{"WideNinki", 307, 3, Kind::kAscii, 7, 16};
// Reserved is one 16-byte field per entry, the same stride as its neighbours: 406 + 48 = 454,
// where Umatan starts.
inline constexpr FieldDef kReserved{"Reserved", 406, 16, Kind::kAscii, 3, 16};
// Six entries: 454 + 6 × 16 = 550, where Sanrenpuku starts.
inline constexpr FieldDef kUmatanKumi{"UmatanKumi", 454, 4, Kind::kAscii, 6, 16};
inline constexpr FieldDef kUmatanPay{"UmatanPay", 458, 9, Kind::kAscii, 6, 16};
inline constexpr FieldDef kUmatanNinki{"UmatanNinki", 467, 3, Kind::kAscii, 6, 16};
// The three-horse combination takes 6 bytes, so the stride is 18 = 6 + 9 + 3: 550 + 54 = 604,
// where Sanrentan starts.
inline constexpr FieldDef kSanrenpukuKumi{"SanrenpukuKumi", 550, 6, Kind::kAscii, 3, 18};
inline constexpr FieldDef kSanrenpukuPay{"SanrenpukuPay", 556, 9, Kind::kAscii, 3, 18};
inline constexpr FieldDef kSanrenpukuNinki{"SanrenpukuNinki", 565, 3, Kind::kAscii, 3, 18};
// Ninki widens to 4 here, so the stride is 19. The record ends at 604 + 6 × 19 − 1 = 717.
inline constexpr FieldDef kSanrentanKumi{"SanrentanKumi", 604, 6, Kind::kAscii, 6, 19};
inline constexpr FieldDef kSanrentanPay{"SanrentanPay", 610, 9, Kind::kAscii, 6, 19};
inline constexpr FieldDef kSanrentanNinki{"SanrentanNinki", 619, 4, Kind::kAscii, 6, 19};
extern const Layout kLayout;
}  // namespace hr

// Odds records share the head up to the sale flags.
namespace odds {
// HappyoTime takes 28-35 and the counts take 36 and 38. The 1-byte flag at 40 is the last head
// byte, so O2 to O6 start their groups at 41.
inline constexpr FieldDef kHappyoTime{"HappyoTime", 28, 8, Kind::kNumber};
inline constexpr FieldDef kTorokuTosu{"TorokuTosu", 36, 2, Kind::kNumber};
inline constexpr FieldDef kSyussoTosu{"SyussoTosu", 38, 2, Kind::kNumber};
inline constexpr FieldDef kHatubaiFlag{"HatubaiFlag", 40, 1, Kind::kNumber};
}  // namespace odds

namespace o1 {
// Three 1-byte flags at 40, 41 and 42. The first covers the same byte as odds::kHatubaiFlag, so
// O1's head ends at 42 and FukuChakuBaraiKey follows at 43.
inline constexpr FieldDef kHatubaiFlag{"HatubaiFlag", 40, 1, Kind::kNumber, 3, 1};  // win, place, bracket
inline constexpr FieldDef kFukuChakuBaraiKey{"FukuChakuBaraiKey", 43, 1, Kind::kNumber};
// Stride 8 = 2 + 4 + 2 over 28 horses: copy i of TanOdds starts at 46 + 8i, and 44 + 224 = 268
// starts the place group.
inline constexpr FieldDef kTanUmaban{"TanUmaban", 44, 2, Kind::kAscii, 28, 8};
inline constexpr FieldDef kTanOdds{"TanOdds", 46, 4, Kind::kAscii, 28, 8};
inline constexpr FieldDef kTanNinki{"TanNinki", 50, 2, Kind::kAscii, 28, 8};
// The place group has low and high odds, so the stride is 12 = 2 + 4 + 4 + 2: 268 + 28 × 12 = 604.
inline constexpr FieldDef kFukUmaban{"FukUmaban", 268, 2, Kind::kAscii, 28, 12};
inline constexpr FieldDef kFukOddsLow{"FukOddsLow", 270, 4, Kind::kAscii, 28, 12};
inline constexpr FieldDef kFukOddsHigh{"FukOddsHigh", 274, 4, Kind::kAscii, 28, 12};
inline constexpr FieldDef kFukNinki{"FukNinki", 278, 2, Kind::kAscii, 28, 12};
// WakKumi is the 2-byte whole, and WakKumi1 and WakKumi2 are its single bytes 604 and 605. The
// stride is 9 = 2 + 5 + 2, and 604 + 36 × 9 = 928.
inline constexpr FieldDef kWakKumi{"WakKumi", 604, 2, Kind::kAscii, 36, 9};
inline constexpr FieldDef kWakKumi1{"WakKumi1", 604, 1, Kind::kAscii, 36, 9};
inline constexpr FieldDef kWakKumi2{"WakKumi2", 605, 1, Kind::kAscii, 36, 9};
inline constexpr FieldDef kWakOdds{"WakOdds", 606, 5, Kind::kAscii, 36, 9};
inline constexpr FieldDef kWakNinki{"WakNinki", 611, 2, Kind::kAscii, 36, 9};
// Three 11-digit vote totals at 928, 939 and 950. The record's last byte is 960.
inline constexpr FieldDef kTotalTansyo{"TotalHyosuTansyo", 928, 11, Kind::kNumber};
inline constexpr FieldDef kTotalFukusyo{"TotalHyosuFukusyo", 939, 11, Kind::kNumber};
inline constexpr FieldDef kTotalWakuren{"TotalHyosuWakuren", 950, 11, Kind::kNumber};
extern const Layout kLayout;
}  // namespace o1

// O2 to O6: one repeating group of combinations after the head, then the vote total.
namespace o2 {
// Kumi is the 4-byte whole of Kumi1 and Kumi2. The stride is 13 = 4 + 6 + 3, and 41 + 153 × 13 =
// 2030 is where TotalHyosu starts.
inline constexpr FieldDef kKumi{"Kumi", 41, 4, Kind::kAscii, 153, 13};
inline constexpr FieldDef kKumi1{"Kumi1", 41, 2, Kind::kAscii, 153, 13};
inline constexpr FieldDef kKumi2{"Kumi2", 43, 2, Kind::kAscii, 153, 13};
inline constexpr FieldDef kOdds{"Odds", 45, 6, Kind::kAscii, 153, 13};
inline constexpr FieldDef kNinki{"Ninki", 51, 3, Kind::kAscii, 153, 13};
// The total follows the last entry directly, so changing the count or stride moves it. Here it
// ends at 2040.
inline constexpr FieldDef kTotal{"TotalHyosu", 2030, 11, Kind::kNumber};
extern const Layout kLayout;
}  // namespace o2
namespace o3 {
// Two odds of 5 bytes each give stride 17 = 4 + 5 + 5 + 3, and 41 + 153 × 17 = 2642.
inline constexpr FieldDef kKumi{"Kumi", 41, 4, Kind::kAscii, 153, 17};
inline constexpr FieldDef kKumi1{"Kumi1", 41, 2, Kind::kAscii, 153, 17};
inline constexpr FieldDef kKumi2{"Kumi2", 43, 2, Kind::kAscii, 153, 17};
inline constexpr FieldDef kOddsLow{"OddsLow", 45, 5, Kind::kAscii, 153, 17};
inline constexpr FieldDef kOddsHigh{"OddsHigh", 50, 5, Kind::kAscii, 153, 17};
inline constexpr FieldDef kNinki{"Ninki", 55, 3, Kind::kAscii, 153, 17};
inline constexpr FieldDef kTotal{"TotalHyosu", 2642, 11, Kind::kNumber};
extern const Layout kLayout;
}  // namespace o3
namespace o4 {
// Same 13-byte entry as O2, but with 306 entries: 41 + 306 × 13 = 4019.
inline constexpr FieldDef kKumi{"Kumi", 41, 4, Kind::kAscii, 306, 13};
inline constexpr FieldDef kKumi1{"Kumi1", 41, 2, Kind::kAscii, 306, 13};
inline constexpr FieldDef kKumi2{"Kumi2", 43, 2, Kind::kAscii, 306, 13};
inline constexpr FieldDef kOdds{"Odds", 45, 6, Kind::kAscii, 306, 13};
inline constexpr FieldDef kNinki{"Ninki", 51, 3, Kind::kAscii, 306, 13};
inline constexpr FieldDef kTotal{"TotalHyosu", 4019, 11, Kind::kNumber};
extern const Layout kLayout;
}  // namespace o4
namespace o5 {
// Kumi is the 6-byte whole of three 2-byte parts. The stride is 15 = 6 + 6 + 3, and 41 + 816 × 15
// = 12281.
inline constexpr FieldDef kKumi{"Kumi", 41, 6, Kind::kAscii, 816, 15};
inline constexpr FieldDef kKumi1{"Kumi1", 41, 2, Kind::kAscii, 816, 15};
inline constexpr FieldDef kKumi2{"Kumi2", 43, 2, Kind::kAscii, 816, 15};
inline constexpr FieldDef kKumi3{"Kumi3", 45, 2, Kind::kAscii, 816, 15};
inline constexpr FieldDef kOdds{"Odds", 47, 6, Kind::kAscii, 816, 15};
inline constexpr FieldDef kNinki{"Ninki", 53, 3, Kind::kAscii, 816, 15};
inline constexpr FieldDef kTotal{"TotalHyosu", 12281, 11, Kind::kNumber};
extern const Layout kLayout;
}  // namespace o5
namespace o6 {
// Odds widens to 7 bytes and Ninki to 4, so the stride is 17. 41 + 4896 × 17 = 83273, and the
// record ends at 83283.
inline constexpr FieldDef kKumi{"Kumi", 41, 6, Kind::kAscii, 4896, 17};
inline constexpr FieldDef kKumi1{"Kumi1", 41, 2, Kind::kAscii, 4896, 17};
inline constexpr FieldDef kKumi2{"Kumi2", 43, 2, Kind::kAscii, 4896, 17};
inline constexpr FieldDef kKumi3{"Kumi3", 45, 2, Kind::kAscii, 4896, 17};
inline constexpr FieldDef kOdds{"Odds", 47, 7, Kind::kAscii, 4896, 17};
inline constexpr FieldDef kNinki{"Ninki", 54, 4, Kind::kAscii, 4896, 17};
inline constexpr FieldDef kTotal{"TotalHyosu", 83273, 11, Kind::kNumber};
extern const Layout kLayout;
}  // namespace o6

namespace um {
// UM has no race key: the horse number starts at 12, right after MakeDate ends at 11.
inline constexpr FieldDef kKettoNum{"KettoNum", 12, 10, Kind::kNumber};
inline constexpr FieldDef kDelKubun{"DelKubun", 22, 1, Kind::kNumber};
inline constexpr FieldDef kRegDate{"RegDate", 23, 8, Kind::kNumber};
inline constexpr FieldDef kDelDate{"DelDate", 31, 8, Kind::kNumber};
// BirthDate (39-46) and its Year, Month and Day parts cover the same bytes, so a reader may take
// either the whole date or its parts.
inline constexpr FieldDef kBirthDate{"BirthDate", 39, 8, Kind::kNumber};
inline constexpr FieldDef kBirthYear{"BirthYear", 39, 4, Kind::kNumber};
inline constexpr FieldDef kBirthMonth{"BirthMonth", 43, 2, Kind::kNumber};
inline constexpr FieldDef kBirthDay{"BirthDay", 45, 2, Kind::kNumber};
inline constexpr FieldDef kBamei{"Bamei", 47, 36, Kind::kWide};
// Kana and English names are kAscii, 36 and 60 bytes: 83 + 36 = 119 and 119 + 60 = 179, where
// ZaikyuFlag starts.
inline constexpr FieldDef kBameiKana{"BameiKana", 83, 36, Kind::kAscii};
inline constexpr FieldDef kBameiEng{"BameiEng", 119, 60, Kind::kAscii};
inline constexpr FieldDef kZaikyuFlag{"ZaikyuFlag", 179, 1, Kind::kNumber};
// Reserved fills 180-198, so UmaKigoCD starts at 199.
inline constexpr FieldDef kReserved{"Reserved", 180, 19, Kind::kAscii};
inline constexpr FieldDef kUmaKigoCD{"UmaKigoCD", 199, 2, Kind::kNumber};
inline constexpr FieldDef kSexCD{"SexCD", 201, 1, Kind::kNumber};
inline constexpr FieldDef kHinsyuCD{"HinsyuCD", 202, 1, Kind::kNumber};
inline constexpr FieldDef kKeiroCD{"KeiroCD", 203, 2, Kind::kNumber};
// The 14 ancestors share stride 46 = 10 + 36. Copy i of KettoBamei starts at 215 + 46i, and 205 +
// 14 × 46 = 849 is where TozaiCD starts.
inline constexpr FieldDef kKettoHansyokuNum{"KettoHansyokuNum", 205, 10, Kind::kNumber, 14, 46};
inline constexpr FieldDef kKettoBamei{"KettoBamei", 215, 36, Kind::kWide, 14, 46};
inline constexpr FieldDef kTozaiCD{"TozaiCD", 849, 1, Kind::kNumber};
inline constexpr FieldDef kChokyosiCode{"ChokyosiCode", 850, 5, Kind::kNumber};
inline constexpr FieldDef kChokyosiRyakusyo{"ChokyosiRyakusyo", 855, 8, Kind::kWide};
inline constexpr FieldDef kSyotai{"Syotai", 863, 20, Kind::kWide};
// An 8-digit breeder code and a 72-byte name: 883 + 8 = 891 and 891 + 72 = 963. This matches
// br::kBreederCode's width.
inline constexpr FieldDef kBreederCode{"BreederCode", 883, 8, Kind::kNumber};
inline constexpr FieldDef kBreederName{"BreederName", 891, 72, Kind::kWide};
inline constexpr FieldDef kSanchiName{"SanchiName", 963, 20, Kind::kWide};
inline constexpr FieldDef kBanusiCode{"BanusiCode", 983, 6, Kind::kNumber};
inline constexpr FieldDef kBanusiName{"BanusiName", 989, 64, Kind::kWide};
// Six 9-digit totals, 1053 to 1106, in the same order that CK uses.
inline constexpr FieldDef kRuikeiHonsyoHeiti{"RuikeiHonsyoHeiti", 1053, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiHonsyoSyogai{"RuikeiHonsyoSyogai", 1062, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiFukaHeichi{"RuikeiFukaHeichi", 1071, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiFukaSyogai{"RuikeiFukaSyogai", 1080, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiSyutokuHeichi{"RuikeiSyutokuHeichi", 1089, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiSyutokuSyogai{"RuikeiSyutokuSyogai", 1098, 9, Kind::kNumber};
// ChakuSogo and ChakuChuo each hold six 3-digit counts: 1107 + 18 = 1125 and 1125 + 18 = 1143.
inline constexpr FieldDef kChakuSogo{"ChakuSogo", 1107, 3, Kind::kNumber, 6, 3};
inline constexpr FieldDef kChakuChuo{"ChakuChuo", 1125, 3, Kind::kNumber, 6, 3};
// 42 counts read as 7 groups of 6. The count k of group g sits at 1143 + 3(6g + k), and 1143 + 126
// = 1269.
inline constexpr FieldDef kChakuBaba{"ChakuBaba", 1143, 3, Kind::kNumber, 7 * 6, 3};       // 7 groups
// 72 counts: 1269 + 216 = 1485, where ChakuKyori starts.
inline constexpr FieldDef kChakuJyotai{"ChakuJyotai", 1269, 3, Kind::kNumber, 12 * 6, 3};  // 12 groups
// 36 counts: 1485 + 108 = 1593. Kyakusitu's four counts then end at 1604, so RaceCount is at 1605.
inline constexpr FieldDef kChakuKyori{"ChakuKyori", 1485, 3, Kind::kNumber, 6 * 6, 3};     // 6 groups
inline constexpr FieldDef kKyakusitu{"Kyakusitu", 1593, 3, Kind::kNumber, 4, 3};
inline constexpr FieldDef kRaceCount{"RaceCount", 1605, 3, Kind::kNumber};
extern const Layout kLayout;

// The layout before 2023-08-08: breeding numbers of 8 digits, a shorter breeder code and name;
// everything from the ancestors on sits elsewhere.
namespace legacy {
// 8-digit breeding numbers make the stride 44. 205 + 14 × 44 = 821 is 28 bytes earlier than the
// current 849.
inline constexpr FieldDef kKettoHansyokuNum{"KettoHansyokuNum", 205, 8, Kind::kNumber, 14, 44};
inline constexpr FieldDef kKettoBamei{"KettoBamei", 213, 36, Kind::kWide, 14, 44};
inline constexpr FieldDef kTozaiCD{"TozaiCD", 821, 1, Kind::kNumber};
inline constexpr FieldDef kChokyosiCode{"ChokyosiCode", 822, 5, Kind::kNumber};
inline constexpr FieldDef kChokyosiRyakusyo{"ChokyosiRyakusyo", 827, 8, Kind::kWide};
inline constexpr FieldDef kSyotai{"Syotai", 835, 20, Kind::kWide};
// A 6-digit code and a 70-byte name save 4 more bytes. So from SanchiName on, every legacy field
// is 32 bytes earlier: 963 − 32 = 931 and 1605 − 32 = 1573.
inline constexpr FieldDef kBreederCode{"BreederCode", 855, 6, Kind::kNumber};
inline constexpr FieldDef kBreederName{"BreederName", 861, 70, Kind::kWide};
inline constexpr FieldDef kSanchiName{"SanchiName", 931, 20, Kind::kWide};
inline constexpr FieldDef kBanusiCode{"BanusiCode", 951, 6, Kind::kNumber};
inline constexpr FieldDef kBanusiName{"BanusiName", 957, 64, Kind::kWide};
inline constexpr FieldDef kRuikeiHonsyoHeiti{"RuikeiHonsyoHeiti", 1021, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiHonsyoSyogai{"RuikeiHonsyoSyogai", 1030, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiFukaHeichi{"RuikeiFukaHeichi", 1039, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiFukaSyogai{"RuikeiFukaSyogai", 1048, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiSyutokuHeichi{"RuikeiSyutokuHeichi", 1057, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiSyutokuSyogai{"RuikeiSyutokuSyogai", 1066, 9, Kind::kNumber};
inline constexpr FieldDef kChakuSogo{"ChakuSogo", 1075, 3, Kind::kNumber, 6, 3};
inline constexpr FieldDef kChakuChuo{"ChakuChuo", 1093, 3, Kind::kNumber, 6, 3};
inline constexpr FieldDef kChakuBaba{"ChakuBaba", 1111, 3, Kind::kNumber, 7 * 6, 3};
inline constexpr FieldDef kChakuJyotai{"ChakuJyotai", 1237, 3, Kind::kNumber, 12 * 6, 3};
inline constexpr FieldDef kChakuKyori{"ChakuKyori", 1453, 3, Kind::kNumber, 6 * 6, 3};
inline constexpr FieldDef kKyakusitu{"Kyakusitu", 1561, 3, Kind::kNumber, 4, 3};
inline constexpr FieldDef kRaceCount{"RaceCount", 1573, 3, Kind::kNumber};
extern const Layout kLayout;
}  // namespace legacy
}  // namespace um

namespace ck {
// CK starts its own fields at 28, after the race key, like the race-level records.
inline constexpr FieldDef kKettoNum{"KettoNum", 28, 10, Kind::kNumber};
inline constexpr FieldDef kBamei{"Bamei", 38, 36, Kind::kWide};
inline constexpr FieldDef kRuikeiHonsyoHeiti{"RuikeiHonsyoHeiti", 74, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiHonsyoSyogai{"RuikeiHonsyoSyogai", 83, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiFukaHeichi{"RuikeiFukaHeichi", 92, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiFukaSyogai{"RuikeiFukaSyogai", 101, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiSyutokuHeichi{"RuikeiSyutokuHeichi", 110, 9, Kind::kNumber};
inline constexpr FieldDef kRuikeiSyutokuSyogai{"RuikeiSyutokuSyogai", 119, 9, Kind::kNumber};
// The count blocks chain: 128 + 18 = 146, 146 + 18 = 164, 164 + 126 = 290 and 290 + 216 = 506.
inline constexpr FieldDef kChakuSogo{"ChakuSogo", 128, 3, Kind::kNumber, 6, 3};
inline constexpr FieldDef kChakuChuo{"ChakuChuo", 146, 3, Kind::kNumber, 6, 3};
inline constexpr FieldDef kChakuBaba{"ChakuBaba", 164, 3, Kind::kNumber, 7 * 6, 3};
inline constexpr FieldDef kChakuJyotai{"ChakuJyotai", 290, 3, Kind::kNumber, 12 * 6, 3};
// Each surface has 9 groups of 6 counts, 162 bytes: 506 + 162 = 668 and 668 + 162 = 830.
inline constexpr FieldDef kChakuKyoriSiba{"ChakuKyoriSiba", 506, 3, Kind::kNumber, 9 * 6, 3};
inline constexpr FieldDef kChakuKyoriDirt{"ChakuKyoriDirt", 668, 3, Kind::kNumber, 9 * 6, 3};
// Each course table has 10 groups of 6, 180 bytes: 830, 1010 and 1190. 1190 + 180 = 1370 is where
// Kyakusitu starts.
inline constexpr FieldDef kChakuJyoSiba{"ChakuJyoSiba", 830, 3, Kind::kNumber, 10 * 6, 3};
inline constexpr FieldDef kChakuJyoDirt{"ChakuJyoDirt", 1010, 3, Kind::kNumber, 10 * 6, 3};
inline constexpr FieldDef kChakuJyoSyogai{"ChakuJyoSyogai", 1190, 3, Kind::kNumber, 10 * 6, 3};
inline constexpr FieldDef kKyakusitu{"Kyakusitu", 1370, 3, Kind::kNumber, 4, 3};
inline constexpr FieldDef kRaceCount{"RaceCount", 1382, 3, Kind::kNumber};
// Jockey, trainer, owner and breeder sections: identity, then this year's and the career blocks.
inline constexpr FieldDef kKisyuCode{"KisyuCode", 1385, 5, Kind::kNumber};
// The 34-byte kWide jockey name has the same width as jc::kKisyuName.
inline constexpr FieldDef kKisyuName{"KisyuName", 1390, 34, Kind::kWide};
// KisyuBlock is the whole 1220-byte block, twice, and KisyuYear is the first 4 bytes of each. Copy
// 1 starts at 1424 and copy 2 at 2644, and 1424 + 2440 = 3864 is where the trainer section starts.
inline constexpr FieldDef kKisyuBlock{"KisyuSeiseki", 1424, 1220, Kind::kNumber, 2, 1220};
inline constexpr FieldDef kKisyuYear{"KisyuSetYear", 1424, 4, Kind::kNumber, 2, 1220};
inline constexpr FieldDef kChokyosiCode{"ChokyosiCode", 3864, 5, Kind::kNumber};
inline constexpr FieldDef kChokyosiName{"ChokyosiName", 3869, 34, Kind::kWide};
// The trainer section has the same shape: 3903 + 2 × 1220 = 6343, where the owner section starts.
inline constexpr FieldDef kChokyosiBlock{"ChokyosiSeiseki", 3903, 1220, Kind::kNumber, 2, 1220};
inline constexpr FieldDef kChokyosiYear{"ChokyosiSetYear", 3903, 4, Kind::kNumber, 2, 1220};
inline constexpr FieldDef kBanusiCode{"BanusiCode", 6343, 6, Kind::kNumber};
// The owner section has two 64-byte names, at 6349 and 6413. Its two 60-byte blocks start at 6477
// and reach 6597.
inline constexpr FieldDef kBanusiNameCo{"BanusiNameCo", 6349, 64, Kind::kWide};
inline constexpr FieldDef kBanusiName{"BanusiName", 6413, 64, Kind::kWide};
inline constexpr FieldDef kBanusiBlock{"BanusiSeiseki", 6477, 60, Kind::kNumber, 2, 60};
inline constexpr FieldDef kBanusiYear{"BanusiSetYear", 6477, 4, Kind::kNumber, 2, 60};
// The breeder section has an 8-digit code, two 72-byte names and two 60-byte blocks. The record
// ends at 6749 + 120 − 1 = 6868.
inline constexpr FieldDef kBreederCode{"BreederCode", 6597, 8, Kind::kNumber};
inline constexpr FieldDef kBreederNameCo{"BreederNameCo", 6605, 72, Kind::kWide};
inline constexpr FieldDef kBreederName{"BreederName", 6677, 72, Kind::kWide};
inline constexpr FieldDef kBreederBlock{"BreederSeiseki", 6749, 60, Kind::kNumber, 2, 60};
inline constexpr FieldDef kBreederYear{"BreederSetYear", 6749, 4, Kind::kNumber, 2, 60};
extern const Layout kLayout;

// Before 2023-08-08 only the breeder section at the end was shorter.
namespace legacy {
// Only this section differs from the current layout. A 6-digit code and 70-byte names pull the
// blocks back to 6743, 6 bytes earlier, so the record ends at 6862.
inline constexpr FieldDef kBreederCode{"BreederCode", 6597, 6, Kind::kNumber};
inline constexpr FieldDef kBreederNameCo{"BreederNameCo", 6603, 70, Kind::kWide};
inline constexpr FieldDef kBreederName{"BreederName", 6673, 70, Kind::kWide};
inline constexpr FieldDef kBreederBlock{"BreederSeiseki", 6743, 60, Kind::kNumber, 2, 60};
extern const Layout kLayout;
}  // namespace legacy
}  // namespace ck

namespace bn {
// The owner master keys on the 6-digit code at 12, right after MakeDate.
inline constexpr FieldDef kBanusiCode{"BanusiCode", 12, 6, Kind::kNumber};
inline constexpr FieldDef kBanusiNameCo{"BanusiNameCo", 18, 64, Kind::kWide};
inline constexpr FieldDef kBanusiName{"BanusiName", 82, 64, Kind::kWide};
// The kAscii kana (50 bytes) and English (100 bytes) names run 146 + 50 = 196 and 196 + 100 = 296.
inline constexpr FieldDef kBanusiNameKana{"BanusiNameKana", 146, 50, Kind::kAscii};
inline constexpr FieldDef kBanusiNameEng{"BanusiNameEng", 196, 100, Kind::kAscii};
inline constexpr FieldDef kFukusyoku{"Fukusyoku", 296, 60, Kind::kWide};
// SetYear, HonSyokinTotal, FukaSyokin and ChakuKaisu share a 60-byte block repeated twice: 4 + 10
// + 10 + 36 = 60, and 356 + 120 = 476.
inline constexpr FieldDef kSetYear{"SetYear", 356, 4, Kind::kNumber, 2, 60};
inline constexpr FieldDef kHonSyokinTotal{"HonSyokinTotal", 360, 10, Kind::kNumber, 2, 60};
inline constexpr FieldDef kFukaSyokin{"FukaSyokin", 370, 10, Kind::kNumber, 2, 60};
// ChakuKaisu is six 6-digit counts in the first block only (380-415). ChakuKaisuRuikei at 440 =
// 380 + 60 is the same slot in the second block. Reading ChakuKaisu as 12 entries would run into
// the second block's SetYear at 416.
inline constexpr FieldDef kChakuKaisu{"ChakuKaisu", 380, 6, Kind::kNumber, 6, 6};              // this year, finish 1-6
inline constexpr FieldDef kChakuKaisuRuikei{"ChakuKaisuRuikei", 440, 6, Kind::kNumber, 6, 6};  // career
extern const Layout kLayout;
}  // namespace bn

namespace hn {
// The 10-digit breeding number (12-21) and an 8-byte Reserved put KettoNum at 30.
inline constexpr FieldDef kHansyokuNum{"HansyokuNum", 12, 10, Kind::kNumber};
inline constexpr FieldDef kReserved{"Reserved", 22, 8, Kind::kNumber};
inline constexpr FieldDef kKettoNum{"KettoNum", 30, 10, Kind::kNumber};
inline constexpr FieldDef kDelKubun{"DelKubun", 40, 1, Kind::kNumber};
inline constexpr FieldDef kBamei{"Bamei", 41, 36, Kind::kWide};
// The kana and English names are kAscii, 40 and 80 bytes: 77 + 40 = 117 and 117 + 80 = 197.
inline constexpr FieldDef kBameiKana{"BameiKana", 77, 40, Kind::kAscii};
inline constexpr FieldDef kBameiEng{"BameiEng", 117, 80, Kind::kAscii};
inline constexpr FieldDef kBirthYear{"BirthYear", 197, 4, Kind::kNumber};
inline constexpr FieldDef kSexCD{"SexCD", 201, 1, Kind::kNumber};
inline constexpr FieldDef kHinsyuCD{"HinsyuCD", 202, 1, Kind::kNumber};
inline constexpr FieldDef kKeiroCD{"KeiroCD", 203, 2, Kind::kNumber};
inline constexpr FieldDef kMochiKubun{"HansyokuMochiKubun", 205, 1, Kind::kNumber};
inline constexpr FieldDef kImportYear{"ImportYear", 206, 4, Kind::kNumber};
inline constexpr FieldDef kSanchiName{"SanchiName", 210, 20, Kind::kWide};
// The two parent numbers of 10 digits sit at 230 and 240, and the record ends at 249.
inline constexpr FieldDef kHansyokuFNum{"HansyokuFNum", 230, 10, Kind::kNumber};
inline constexpr FieldDef kHansyokuMNum{"HansyokuMNum", 240, 10, Kind::kNumber};
extern const Layout kLayout;

// Before 2023-08-08 breeding numbers had 8 digits.
namespace legacy {
// With 8-digit numbers every field is 2 bytes earlier. After the 8-digit sire number at 228, the
// dam number is at 236, 4 earlier, and the record ends at 243.
inline constexpr FieldDef kHansyokuNum{"HansyokuNum", 12, 8, Kind::kNumber};
inline constexpr FieldDef kReserved{"Reserved", 20, 8, Kind::kNumber};
inline constexpr FieldDef kKettoNum{"KettoNum", 28, 10, Kind::kNumber};
inline constexpr FieldDef kDelKubun{"DelKubun", 38, 1, Kind::kNumber};
inline constexpr FieldDef kBamei{"Bamei", 39, 36, Kind::kWide};
inline constexpr FieldDef kBameiKana{"BameiKana", 75, 40, Kind::kAscii};
inline constexpr FieldDef kBameiEng{"BameiEng", 115, 80, Kind::kAscii};
inline constexpr FieldDef kBirthYear{"BirthYear", 195, 4, Kind::kNumber};
inline constexpr FieldDef kSexCD{"SexCD", 199, 1, Kind::kNumber};
inline constexpr FieldDef kHinsyuCD{"HinsyuCD", 200, 1, Kind::kNumber};
inline constexpr FieldDef kKeiroCD{"KeiroCD", 201, 2, Kind::kNumber};
inline constexpr FieldDef kMochiKubun{"HansyokuMochiKubun", 203, 1, Kind::kNumber};
inline constexpr FieldDef kImportYear{"ImportYear", 204, 4, Kind::kNumber};
inline constexpr FieldDef kSanchiName{"SanchiName", 208, 20, Kind::kWide};
inline constexpr FieldDef kHansyokuFNum{"HansyokuFNum", 228, 8, Kind::kNumber};
inline constexpr FieldDef kHansyokuMNum{"HansyokuMNum", 236, 8, Kind::kNumber};
extern const Layout kLayout;
}  // namespace legacy
}  // namespace hn

namespace we {
// WE carries the head up to the day number, then the announcement.
inline constexpr FieldDef kHappyoTime{"HappyoTime", 26, 8, Kind::kNumber};
// HappyoTime takes 26-33, the bytes that head::kRaceNum occupies in other records, so RaceNum must
// not be read from a WE record.
inline constexpr FieldDef kHenkoID{"HenkoID", 34, 1, Kind::kNumber};
inline constexpr FieldDef kTenkoCD{"TenkoCD", 35, 1, Kind::kNumber};
inline constexpr FieldDef kSibaBabaCD{"SibaBabaCD", 36, 1, Kind::kNumber};
inline constexpr FieldDef kDirtBabaCD{"DirtBabaCD", 37, 1, Kind::kNumber};
// The three current codes at 35-37 are followed by their Before values at 38-40, in the same
// order.
inline constexpr FieldDef kTenkoCDBefore{"TenkoCDBefore", 38, 1, Kind::kNumber};
inline constexpr FieldDef kSibaBabaCDBefore{"SibaBabaCDBefore", 39, 1, Kind::kNumber};
inline constexpr FieldDef kDirtBabaCDBefore{"DirtBabaCDBefore", 40, 1, Kind::kNumber};
extern const Layout kLayout;
}  // namespace we

// AV, JC, TC, CC: the race head, then the announcement time MMDDhhmm.
namespace notice {
// AV, JC, TC and CC start their own fields at 36 = 28 + 8.
inline constexpr FieldDef kHappyoTime{"HappyoTime", 28, 8, Kind::kNumber};
}

namespace av {
// Horse number, 36-byte name, and a 3-digit JiyuKubun at 74 = 38 + 36.
inline constexpr FieldDef kUmaban{"Umaban", 36, 2, Kind::kNumber};
inline constexpr FieldDef kBamei{"Bamei", 38, 36, Kind::kWide};
inline constexpr FieldDef kJiyuKubun{"JiyuKubun", 74, 3, Kind::kNumber};
extern const Layout kLayout;
}  // namespace av

namespace jc {
// The current values take 74-116 (Futan, KisyuCode, KisyuName, MinaraiCD). The Before values
// repeat that order at 117-159.
inline constexpr FieldDef kUmaban{"Umaban", 36, 2, Kind::kNumber};
inline constexpr FieldDef kBamei{"Bamei", 38, 36, Kind::kWide};
inline constexpr FieldDef kFutan{"Futan", 74, 3, Kind::kNumber};
inline constexpr FieldDef kKisyuCode{"KisyuCode", 77, 5, Kind::kNumber};
inline constexpr FieldDef kKisyuName{"KisyuName", 82, 34, Kind::kWide};
inline constexpr FieldDef kMinaraiCD{"MinaraiCD", 116, 1, Kind::kNumber};
inline constexpr FieldDef kFutanBefore{"FutanBefore", 117, 3, Kind::kNumber};
inline constexpr FieldDef kKisyuCodeBefore{"KisyuCodeBefore", 120, 5, Kind::kNumber};
inline constexpr FieldDef kKisyuNameBefore{"KisyuNameBefore", 125, 34, Kind::kWide};
inline constexpr FieldDef kMinaraiCDBefore{"MinaraiCDBefore", 159, 1, Kind::kNumber};
extern const Layout kLayout;
}  // namespace jc

namespace tc {
// The two 4-digit times at 36 and 40 are the same widths as ra::kHassoTime and
// ra::kHassoTimeBefore.
inline constexpr FieldDef kHassoTime{"HassoTime", 36, 4, Kind::kNumber};
inline constexpr FieldDef kHassoTimeBefore{"HassoTimeBefore", 40, 4, Kind::kNumber};
extern const Layout kLayout;
}  // namespace tc

namespace cc {
// The Kyori and TrackCD pair (36, 40) then its Before pair (42, 46), then JiyuCD at 48.
inline constexpr FieldDef kKyori{"Kyori", 36, 4, Kind::kNumber};
inline constexpr FieldDef kTrackCD{"TrackCD", 40, 2, Kind::kNumber};
inline constexpr FieldDef kKyoriBefore{"KyoriBefore", 42, 4, Kind::kNumber};
inline constexpr FieldDef kTrackCDBefore{"TrackCDBefore", 46, 2, Kind::kNumber};
inline constexpr FieldDef kJiyuCD{"JiyuCD", 48, 1, Kind::kNumber};
extern const Layout kLayout;
}  // namespace cc

namespace wh {
// All five fields share stride 45 = 2 + 36 + 3 + 1 + 3 over 18 horses. Copy i of Bamei starts at
// 38 + 45i, and 36 + 18 × 45 = 846 is one byte past the last group.
inline constexpr FieldDef kUmaban{"Umaban", 36, 2, Kind::kNumber, 18, 45};
inline constexpr FieldDef kBamei{"Bamei", 38, 36, Kind::kWide, 18, 45};
inline constexpr FieldDef kBaTaijyu{"BaTaijyu", 74, 3, Kind::kAscii, 18, 45};
inline constexpr FieldDef kZogenFugo{"ZogenFugo", 77, 1, Kind::kAscii, 18, 45};
inline constexpr FieldDef kZogenSa{"ZogenSa", 78, 3, Kind::kAscii, 18, 45};
extern const Layout kLayout;
}  // namespace wh

namespace dm {
inline constexpr FieldDef kMakeHM{"MakeHM", 28, 4, Kind::kNumber};
// The four fields share stride 15 = 2 + 5 + 4 + 4 over 18 entries, starting after the 4-digit
// MakeHM at 28-31. All are kAscii, and 32 + 270 = 302 is one byte past the last group.
inline constexpr FieldDef kUmaban{"Umaban", 32, 2, Kind::kAscii, 18, 15};
inline constexpr FieldDef kDMTime{"DMTime", 34, 5, Kind::kAscii, 18, 15};
inline constexpr FieldDef kDMGosaP{"DMGosaP", 39, 4, Kind::kAscii, 18, 15};
inline constexpr FieldDef kDMGosaM{"DMGosaM", 43, 4, Kind::kAscii, 18, 15};
extern const Layout kLayout;
}  // namespace dm

// Masters the store keeps by their code.
namespace ks {  // jockey
// The 5-digit jockey code at 12 has the same width as se::kKisyuCode and jc::kKisyuCode.
inline constexpr FieldDef kKisyuCode{"KisyuCode", 12, 5, Kind::kNumber};
extern const Layout kLayout;
}  // namespace ks
namespace ch {  // trainer
// The 5-digit trainer code at 12 has the same width as se::kChokyosiCode and um::kChokyosiCode.
inline constexpr FieldDef kChokyosiCode{"ChokyosiCode", 12, 5, Kind::kNumber};
extern const Layout kLayout;
}  // namespace ch
namespace br {  // breeder
// The 8-digit breeder code matches um::kBreederCode and ck::kBreederCode. The legacy code below is
// 6 digits, like their legacy forms.
inline constexpr FieldDef kBreederCode{"BreederCode", 12, 8, Kind::kNumber};
extern const Layout kLayout;
namespace legacy {
inline constexpr FieldDef kBreederCode{"BreederCode", 12, 6, Kind::kNumber};
extern const Layout kLayout;
}  // namespace legacy
}  // namespace br
namespace rc {  // course record
// RC's JyoCD sits at 21, one byte later than head::kJyoCD at 20, so the head fields don't describe
// RC positions. Kyori and TrackCD are at 96 and 100 here, not at RA's 698 and 706.
inline constexpr FieldDef kJyoCD{"JyoCD", 21, 2, Kind::kNumber};
inline constexpr FieldDef kKyori{"Kyori", 96, 4, Kind::kNumber};
inline constexpr FieldDef kTrackCD{"TrackCD", 100, 2, Kind::kNumber};
extern const Layout kLayout;
}  // namespace rc

// Every layout with its fields, for the feed's tests that walk them; and every record type whose
// length the program checks, including those it stores without reading them.
const std::vector<const Layout*>& FieldLayouts();
const std::vector<const Layout*>& AllLayouts();

}  // namespace harbrook
