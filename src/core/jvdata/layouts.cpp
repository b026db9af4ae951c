/*
 * Defines the byte layout of each JV-Data record type the program knows, as tables of pointers to
 * FieldDefs declared in layouts.h, and publishes them through two lists. FieldLayouts() holds the
 * 20 current layouts whose fields are read; AllLayouts() adds 18 more, head-only types among them,
 * and is what LayoutOf() searches. Where a type has an older layout, the current table's legacy
 * pointer leads to it, and the older table is in neither list. Shared heads come from macros, so
 * each race- or master-level table starts with the same fields.
 */
#include "jvdata/layouts.h"

namespace harbrook {
namespace {
using namespace head;
}  // namespace

// The race head every race-level record starts with (WE stops before the race number).
#define RACE_HEAD &kRecordSpec, &kDataKubun, &kMakeDate, &kYear, &kMonthDay, &kJyoCD, &kKaiji, &kNichiji, &kRaceNum
// Master records start with kRecordSpec, kDataKubun and kMakeDate only, the first three of
// RACE_HEAD too. This macro, RACE_HEAD and ODDS_HEAD are undefined at the end of the file, so they
// stay local to it.
#define MASTER_HEAD &kRecordSpec, &kDataKubun, &kMakeDate

// The tables keep their hand layout: one line a field where a record has many.
// clang-format off
namespace ra {
// 1272 bytes including CR LF, so LayoutOf("RA", 1272) finds this table and a 1270-byte line
// measured without CR LF finds none. Unqualified names are looked up in ra first, then in the
// enclosing scopes, where the using-directive above brings in head's fields.
const Layout kLayout{"RA",
                           1272,
                           {RACE_HEAD,
                            &kYoubiCD,
                            &kTokuNum,
                            &kHondai,
                            &kFukudai,
                            &kKakko,
                            &kHondaiEng,
                            &kFukudaiEng,
                            &kKakkoEng,
                            &kRyakusyo10,
                            &kRyakusyo6,
                            &kRyakusyo3,
                            &kKubun,
                            &kNkai,
                            &kGradeCD,
                            &kGradeCDBefore,
                            &kSyubetuCD,
                            &kKigoCD,
                            &kJyuryoCD,
                            &kJyokenCD,
                            &kJyokenName,
                            &kKyori,
                            &kKyoriBefore,
                            &kTrackCD,
                            &kTrackCDBefore,
                            &kCourseKubunCD,
                            &kCourseKubunCDBefore,
                            &kHonsyokin,
                            &kHonsyokinBefore,
                            &kFukasyokin,
                            &kFukasyokinBefore,
                            &kHassoTime,
                            &kHassoTimeBefore,
                            &kTorokuTosu,
                            &kSyussoTosu,
                            &kNyusenTosu,
                            &kTenkoCD,
                            &kSibaBabaCD,
                            &kDirtBabaCD,
                            &kLapTime,
                            &kSyogaiMileTime,
                            &kHaronTimeS3,
                            &kHaronTimeS4,
                            &kHaronTimeL3,
                            &kHaronTimeL4,
                            &kCorner,
                            &kSyukaisu,
                            &kJyuni,
                            &kRecordUpKubun}};
}  // namespace ra

namespace se {
// SE has no legacy table, so any line length but 555 fails RecordLengthFits("SE", ...).
const Layout kLayout{"SE",
                           555,
                           {RACE_HEAD,
                            &kWakuban,
                            &kUmaban,
                            &kKettoNum,
                            &kBamei,
                            &kUmaKigoCD,
                            &kSexCD,
                            &kHinsyuCD,
                            &kKeiroCD,
                            &kBarei,
                            &kTozaiCD,
                            &kChokyosiCode,
                            &kChokyosiRyakusyo,
                            &kBanusiCode,
                            &kBanusiName,
                            &kFukusyoku,
                            &kReserved1,
                            &kFutan,
                            &kFutanBefore,
                            &kBlinker,
                            &kReserved2,
                            &kKisyuCode,
                            &kKisyuCodeBefore,
                            &kKisyuRyakusyo,
                            &kKisyuRyakusyoBefore,
                            &kMinaraiCD,
                            &kMinaraiCDBefore,
                            &kBaTaijyu,
                            &kZogenFugo,
                            &kZogenSa,
                            &kIJyoCD,
                            &kNyusenJyuni,
                            &kKakuteiJyuni,
                            &kDochakuKubun,
                            &kDochakuTosu,
                            &kTime,
                            &kChakusaCD,
                            &kChakusaCDP,
                            &kChakusaCDPP,
                            &kJyuni,
                            &kOdds,
                            &kNinki,
                            &kHonsyokin,
                            &kFukasyokin,
                            &kReserved3,
                            &kReserved4,
                            &kHaronTimeL4,
                            &kHaronTimeL3,
                            &kChakuKettoNum,
                            &kChakuBamei,
                            &kTimeDiff,
                            &kRecordUpKubun,
                            &kDMKubun,
                            &kDMTime,
                            &kDMGosaP,
                            &kDMGosaM,
                            &kDMJyuni,
                            &kKyakusituKubun}};
}  // namespace se

namespace hr {
// Each pointer stands for one field however often it repeats: entry n is reached through
// FieldDef::Pos(n), not through another table entry. GroupName names such a group by its first
// field, "win" for the one starting at TansyoUmaban.
const Layout kLayout{
    "HR", 719, {RACE_HEAD,         &kTorokuTosu,    &kSyussoTosu,   &kFuseirituFlag, &kTokubaraiFlag,  &kHenkanFlag,
                &kHenkanUma,       &kHenkanWaku,    &kHenkanDoWaku, &kTansyoUma,     &kTansyoPay,      &kTansyoNinki,
                &kFukusyoUma,      &kFukusyoPay,    &kFukusyoNinki, &kWakurenKumi,   &kWakurenPay,     &kWakurenNinki,
                &kUmarenKumi,      &kUmarenPay,     &kUmarenNinki,  &kWideKumi,      &kWidePay,        &kWideNinki,
                &kReserved,        &kUmatanKumi,    &kUmatanPay,    &kUmatanNinki,   &kSanrenpukuKumi, &kSanrenpukuPay,
                &kSanrenpukuNinki, &kSanrentanKumi, &kSanrentanPay, &kSanrentanNinki}};
}  // namespace hr

// Qualified with odds::, so every O table shares these three definitions instead of looking them
// up in its own namespace.
#define ODDS_HEAD RACE_HEAD, &odds::kHappyoTime, &odds::kTorokuTosu, &odds::kSyussoTosu

namespace o1 {
// Unlike O2 to O6, kHatubaiFlag here is unqualified, so it is whatever that name resolves to from
// o1, not odds::kHatubaiFlag by qualification.
const Layout kLayout{
    "O1",
    962,
    {ODDS_HEAD, &kHatubaiFlag, &kFukuChakuBaraiKey, &kTanUmaban, &kTanOdds, &kTanNinki, &kFukUmaban, &kFukOddsLow,
     &kFukOddsHigh, &kFukNinki, &kWakKumi, &kWakOdds, &kWakNinki, &kTotalTansyo, &kTotalFukusyo, &kTotalWakuren}};
}  // namespace o1
namespace o2 {
// O2, O4, O5 and O6 list the same names, but kKumi, kOdds, kNinki and kTotal are looked up in each
// type's own namespace, so each table can point at definitions with that type's own positions and
// repeat counts.
const Layout kLayout{"O2", 2042, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}
namespace o3 {
const Layout kLayout{
    "O3", 2654, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOddsLow, &kOddsHigh, &kNinki, &kTotal}};
}
namespace o4 {
const Layout kLayout{"O4", 4031, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}
namespace o5 {
const Layout kLayout{"O5", 12293, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}
namespace o6 {
// The longest line here, 83285 bytes; LayoutOf compares the whole length, so a line cut short
// anywhere matches no O6 layout.
const Layout kLayout{"O6", 83285, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}

namespace um {
// Current UM, 1609 bytes; its legacy pointer leads to the 1577-byte table below, so a UM line of
// either length finds a layout. The legacy table is named before its definition, so its
// declaration comes in through layouts.h.
const Layout kLayout{"UM",
                           1609,
                           {MASTER_HEAD,
                            &kKettoNum,
                            &kDelKubun,
                            &kRegDate,
                            &kDelDate,
                            &kBirthDate,
                            &kBamei,
                            &kBameiKana,
                            &kBameiEng,
                            &kZaikyuFlag,
                            &kReserved,
                            &kUmaKigoCD,
                            &kSexCD,
                            &kHinsyuCD,
                            &kKeiroCD,
                            &kKettoHansyokuNum,
                            &kKettoBamei,
                            &kTozaiCD,
                            &kChokyosiCode,
                            &kChokyosiRyakusyo,
                            &kSyotai,
                            &kBreederCode,
                            &kBreederName,
                            &kSanchiName,
                            &kBanusiCode,
                            &kBanusiName,
                            &kRuikeiHonsyoHeiti,
                            &kRuikeiHonsyoSyogai,
                            &kRuikeiFukaHeichi,
                            &kRuikeiFukaSyogai,
                            &kRuikeiSyutokuHeichi,
                            &kRuikeiSyutokuSyogai,
                            &kChakuSogo,
                            &kChakuChuo,
                            &kChakuBaba,
                            &kChakuJyotai,
                            &kChakuKyori,
                            &kKyakusitu,
                            &kRaceCount},
                           &legacy::kLayout};
namespace legacy {
// Fields up to kKeiroCD are qualified with um::, so they are the very FieldDefs of the current
// table; from kKettoHansyokuNum on the names are unqualified and looked up in um::legacy first, so
// those fields can carry positions of the 32-byte-shorter record.
const Layout kLayout{"UM",
                     1577,
                     {MASTER_HEAD,
                      &um::kKettoNum,
                      &um::kDelKubun,
                      &um::kRegDate,
                      &um::kDelDate,
                      &um::kBirthDate,
                      &um::kBamei,
                      &um::kBameiKana,
                      &um::kBameiEng,
                      &um::kZaikyuFlag,
                      &um::kReserved,
                      &um::kUmaKigoCD,
                      &um::kSexCD,
                      &um::kHinsyuCD,
                      &um::kKeiroCD,
                      &kKettoHansyokuNum,
                      &kKettoBamei,
                      &kTozaiCD,
                      &kChokyosiCode,
                      &kChokyosiRyakusyo,
                      &kSyotai,
                      &kBreederCode,
                      &kBreederName,
                      &kSanchiName,
                      &kBanusiCode,
                      &kBanusiName,
                      &kRuikeiHonsyoHeiti,
                      &kRuikeiHonsyoSyogai,
                      &kRuikeiFukaHeichi,
                      &kRuikeiFukaSyogai,
                      &kRuikeiSyutokuHeichi,
                      &kRuikeiSyutokuSyogai,
                      &kChakuSogo,
                      &kChakuChuo,
                      &kChakuBaba,
                      &kChakuJyotai,
                      &kChakuKyori,
                      &kKyakusitu,
                      &kRaceCount}};
}  // namespace legacy
}  // namespace um

namespace ck {
const Layout kLayout{"CK",
                           6870,
                           {RACE_HEAD,
                            &kKettoNum,
                            &kBamei,
                            &kRuikeiHonsyoHeiti,
                            &kRuikeiHonsyoSyogai,
                            &kRuikeiFukaHeichi,
                            &kRuikeiFukaSyogai,
                            &kRuikeiSyutokuHeichi,
                            &kRuikeiSyutokuSyogai,
                            &kChakuSogo,
                            &kChakuChuo,
                            &kChakuBaba,
                            &kChakuJyotai,
                            &kChakuKyoriSiba,
                            &kChakuKyoriDirt,
                            &kChakuJyoSiba,
                            &kChakuJyoDirt,
                            &kChakuJyoSyogai,
                            &kKyakusitu,
                            &kRaceCount,
                            &kKisyuCode,
                            &kKisyuName,
                            &kKisyuBlock,
                            &kChokyosiCode,
                            &kChokyosiName,
                            &kChokyosiBlock,
                            &kBanusiCode,
                            &kBanusiNameCo,
                            &kBanusiName,
                            &kBanusiBlock,
                            &kBreederCode,
                            &kBreederNameCo,
                            &kBreederName,
                            &kBreederBlock},
                           &legacy::kLayout};
namespace legacy {
// 6864 bytes against the current 6870. Everything through kBanusiBlock is shared via ck::; only
// the four breeder fields are unqualified, found in ck::legacy first, so only they can differ from
// the current table.
const Layout kLayout{"CK",
                     6864,
                     {RACE_HEAD,          &ck::kKettoNum,        &ck::kBamei,          &ck::kRuikeiHonsyoHeiti,
                      &ck::kRuikeiHonsyoSyogai, &ck::kRuikeiFukaHeichi, &ck::kRuikeiFukaSyogai,
                      &ck::kRuikeiSyutokuHeichi, &ck::kRuikeiSyutokuSyogai, &ck::kChakuSogo, &ck::kChakuChuo,
                      &ck::kChakuBaba,    &ck::kChakuJyotai,     &ck::kChakuKyoriSiba, &ck::kChakuKyoriDirt,
                      &ck::kChakuJyoSiba, &ck::kChakuJyoDirt,    &ck::kChakuJyoSyogai, &ck::kKyakusitu,
                      &ck::kRaceCount,    &ck::kKisyuCode,       &ck::kKisyuName,      &ck::kKisyuBlock,
                      &ck::kChokyosiCode, &ck::kChokyosiName,    &ck::kChokyosiBlock,  &ck::kBanusiCode,
                      &ck::kBanusiNameCo, &ck::kBanusiName,      &ck::kBanusiBlock,    &kBreederCode,
                      &kBreederNameCo,    &kBreederName,         &kBreederBlock}};
}  // namespace legacy
}  // namespace ck

namespace bn {
// No legacy table: only a 477-byte BN line has a layout.
const Layout kLayout{"BN",
                           477,
                           {MASTER_HEAD, &kBanusiCode, &kBanusiNameCo, &kBanusiName, &kBanusiNameKana, &kBanusiNameEng,
                            &kFukusyoku, &kSetYear, &kHonSyokinTotal, &kFukaSyokin, &kChakuKaisu, &kChakuKaisuRuikei}};
}  // namespace bn

namespace hn {
// Both HN tables list the same unqualified names; in the 245-byte legacy table they are looked up
// in hn::legacy first, so any field whose position differs there can have its own definition.
const Layout kLayout{
    "HN",
    251,
    {MASTER_HEAD, &kHansyokuNum, &kReserved, &kKettoNum, &kDelKubun, &kBamei, &kBameiKana, &kBameiEng, &kBirthYear,
     &kSexCD, &kHinsyuCD, &kKeiroCD, &kMochiKubun, &kImportYear, &kSanchiName, &kHansyokuFNum, &kHansyokuMNum},
    &legacy::kLayout};
namespace legacy {
const Layout kLayout{"HN",
                     245,
                     {MASTER_HEAD, &kHansyokuNum, &kReserved, &kKettoNum, &kDelKubun, &kBamei, &kBameiKana, &kBameiEng,
                      &kBirthYear, &kSexCD, &kHinsyuCD, &kKeiroCD, &kMochiKubun, &kImportYear, &kSanchiName,
                      &kHansyokuFNum, &kHansyokuMNum}};
}  // namespace legacy
}  // namespace hn

namespace we {
// Spells the head out instead of using RACE_HEAD, leaving out kRaceNum and going straight on to
// kHappyoTime; 42 bytes including CR LF.
const Layout kLayout{
    "WE",
    42,
    {&kRecordSpec, &kDataKubun, &kMakeDate, &kYear, &kMonthDay, &kJyoCD, &kKaiji, &kNichiji, &kHappyoTime, &kHenkoID,
     &kTenkoCD, &kSibaBabaCD, &kDirtBabaCD, &kTenkoCDBefore, &kSibaBabaCDBefore, &kDirtBabaCDBefore}};
}  // namespace we

namespace av {
// AV, JC, TC, CC and WH put notice::kHappyoTime after the race head, qualified so all five share
// one definition; their other names resolve in each type's own namespace.
const Layout kLayout{"AV", 78, {RACE_HEAD, &notice::kHappyoTime, &kUmaban, &kBamei, &kJiyuKubun}};
}
namespace jc {
const Layout kLayout{"JC",
                           161,
                           {RACE_HEAD, &notice::kHappyoTime, &kUmaban, &kBamei, &kFutan, &kKisyuCode, &kKisyuName,
                            &kMinaraiCD, &kFutanBefore, &kKisyuCodeBefore, &kKisyuNameBefore, &kMinaraiCDBefore}};
}
namespace tc {
const Layout kLayout{"TC", 45, {RACE_HEAD, &notice::kHappyoTime, &kHassoTime, &kHassoTimeBefore}};
}
namespace cc {
const Layout kLayout{
    "CC", 50, {RACE_HEAD, &notice::kHappyoTime, &kKyori, &kTrackCD, &kKyoriBefore, &kTrackCDBefore, &kJiyuCD}};
}
namespace wh {
const Layout kLayout{
    "WH", 847, {RACE_HEAD, &notice::kHappyoTime, &kUmaban, &kBamei, &kBaTaijyu, &kZogenFugo, &kZogenSa}};
}
namespace dm {
// DM has no kHappyoTime: kMakeHM follows the race head, and kDMTime, kDMGosaP and kDMGosaM are
// looked up in dm, apart from the same names in the SE table.
const Layout kLayout{"DM", 303, {RACE_HEAD, &kMakeHM, &kUmaban, &kDMTime, &kDMGosaP, &kDMGosaM}};
}

namespace ks {
// KS, CH, BR and RC have field tables but are not in FieldLayouts(); only AllLayouts() adds them.
// KS names only kKisyuCode after the head, so the rest of its 4173 bytes is never cut out.
const Layout kLayout{"KS", 4173, {MASTER_HEAD, &kKisyuCode}};
}
namespace ch {
const Layout kLayout{"CH", 3862, {MASTER_HEAD, &kChokyosiCode}};
}
namespace br {
// 545 bytes current, 537 legacy; as with UM, CK and HN, the legacy table's declaration comes in
// through layouts.h.
const Layout kLayout{"BR", 545, {MASTER_HEAD, &kBreederCode}, &legacy::kLayout};
namespace legacy {
const Layout kLayout{"BR", 537, {MASTER_HEAD, &kBreederCode}};
}
}  // namespace br
namespace rc {
const Layout kLayout{"RC", 501, {MASTER_HEAD, &kJyoCD, &kKyori, &kTrackCD}};
}

namespace {

// Record types the program stores or checks without reading their fields: the head only.
#define HEAD_ONLY(name, id, length) const Layout name{id, length, {MASTER_HEAD}}
// A master head and a length only: enough for LayoutOf and RecordLengthFits to recognise the type
// and check its line length, with no field to read past kMakeDate.
HEAD_ONLY(kTK, "TK", 21657);
HEAD_ONLY(kH1, "H1", 28955);
HEAD_ONLY(kH6, "H6", 102890);
HEAD_ONLY(kWF, "WF", 7215);
HEAD_ONLY(kJG, "JG", 80);
// The three legacy tables come before kSK, kHS and kBT: this unnamed namespace is declared nowhere
// else, so a current table can only take the address of one already defined above it.
HEAD_ONLY(kSKLegacy, "SK", 178);
HEAD_ONLY(kHC, "HC", 60);
HEAD_ONLY(kHSLegacy, "HS", 196);
HEAD_ONLY(kHY, "HY", 123);
HEAD_ONLY(kBTLegacy, "BT", 6887);
HEAD_ONLY(kCS, "CS", 6829);
HEAD_ONLY(kYS, "YS", 382);
HEAD_ONLY(kTM, "TM", 141);
HEAD_ONLY(kWC, "WC", 105);
// LayoutOf("SK", 178) finds kSK, sees 208 is not 178, follows legacy and returns kSKLegacy; 190
// matches neither and gives nullptr.
const Layout kSK{"SK", 208, {MASTER_HEAD}, &kSKLegacy};
const Layout kHS{"HS", 200, {MASTER_HEAD}, &kHSLegacy};
const Layout kBT{"BT", 6889, {MASTER_HEAD}, &kBTLegacy};
#undef HEAD_ONLY

}  // namespace

// clang-format on

const std::vector<const Layout*>& FieldLayouts() {
  // The 20 layouts with fields to read; their legacy tables are reached only through the legacy
  // pointers.
  static const std::vector<const Layout*> all{&ra::kLayout, &se::kLayout, &hr::kLayout, &o1::kLayout, &o2::kLayout,
                                              &o3::kLayout, &o4::kLayout, &o5::kLayout, &o6::kLayout, &um::kLayout,
                                              &ck::kLayout, &bn::kLayout, &hn::kLayout, &we::kLayout, &av::kLayout,
                                              &jc::kLayout, &tc::kLayout, &cc::kLayout, &wh::kLayout, &dm::kLayout};
  return all;
}

const std::vector<const Layout*>& AllLayouts() {
  // Built once, on the first call, from a copy of FieldLayouts() plus 18 more types, 38 in all.
  // LayoutOf scans it in order and stops at the first match, so each ID must appear once; legacy
  // tables stay out so an ID alone always yields the current layout.
  static const std::vector<const Layout*> all = [] {
    std::vector<const Layout*> v = FieldLayouts();
    for (const Layout* l : {&ks::kLayout, &ch::kLayout, &br::kLayout, &rc::kLayout, &kTK, &kH1, &kH6, &kWF, &kJG, &kSK,
                            &kHC, &kHS, &kHY, &kBT, &kCS, &kYS, &kTM, &kWC})
      v.push_back(l);
    return v;
  }();
  return all;
}

#undef ODDS_HEAD
#undef RACE_HEAD
#undef MASTER_HEAD

}  // namespace harbrook
