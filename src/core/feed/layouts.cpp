/*
 * Builds fixed-width feed records from byte layouts: each RecordLayout gives a two-letter id, a
 * length and the fields it places. FeedRecord starts from a blank template of its layout, built
 * once per layout and cached, and its setters overwrite single fields, converting UTF-8 text to
 * CP932 and cutting it on character boundaries. Numbers are written as zero-padded decimal digits,
 * text is padded to the field's width, and AllLayouts lists every layout defined here.
 */
#include "feed/layouts.h"

#include <map>
#include <mutex>

#include "platform/sjis.h"

namespace harbrook::feed {
namespace {

using namespace head;

// The race head every race-level record starts with (WE stops before the race number).
#define RACE_HEAD &kRecordSpec, &kDataKubun, &kMakeDate, &kYear, &kMonthDay, &kJyoCD, &kKaiji, &kNichiji, &kRaceNum
// Head of records without race fields: only the three opening fields, as used by um, bn and hn.
#define MASTER_HEAD &kRecordSpec, &kDataKubun, &kMakeDate

// Used as a pair: wide fields are padded with it two bytes at a time.
constexpr char kWideBlank[] = "\x81\x40";  // U+3000 in CP932

// Cuts CP932 bytes to at most width bytes without leaving half of a double-byte character.
std::string CutSjis(const std::string& sjis, int width) {
  size_t i = 0;
  const size_t w = static_cast<size_t>(width);
  while (i < sjis.size()) {
    unsigned char c = static_cast<unsigned char>(sjis[i]);
    // A byte in 0x81–0x9f or 0xe0–0xfc is taken as the first of two, so the pair is kept or
    // dropped whole.
    size_t len = ((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) ? 2 : 1;
    // Example, bytes A, 0x82, x with width 2: A fits (i 1), the pair would end at 3 > 2, so the
    // cut keeps 1 byte; width 3 keeps all three.
    if (i + len > w) break;
    i += len;
  }
  return sjis.substr(0, i);
}

std::string Template(const RecordLayout& layout) {
  // Starts as all spaces, two bytes shorter than layout.length; bytes not covered by a listed
  // field stay spaces.
  std::string bytes(static_cast<size_t>(layout.length - 2), ' ');
  for (const LayoutField* f : layout.fields) {
    for (int r = 0; r < f->repeat; ++r) {
      // Field positions are 1-based here, as in the b_.Raw(1, ...) call of the FeedRecord
      // constructor, hence the 1 subtracted.
      size_t at = static_cast<size_t>(f->At(r) - 1);
      // The bound check drops any part of a field reaching past the template instead of growing
      // it.
      for (int k = 0; k < f->width && at + static_cast<size_t>(k) < bytes.size(); ++k) {
        char c = ' ';
        // Number fields are blanked with '0'; wide fields alternate the two kWideBlank bytes, and
        // an odd width ends in a space: width 5 gives first, second, first, second, space.
        if (f->kind == Kind::kNumber) c = '0';
        if (f->kind == Kind::kWide)
          c = (k % 2 == 0 && k + 1 < f->width) ? kWideBlank[0] : (k % 2 ? kWideBlank[1] : ' ');
        bytes[at + static_cast<size_t>(k)] = c;
      }
    }
  }
  // The record id overwrites the first two bytes last, over whatever blank the head's first field
  // put there.
  bytes.replace(0, 2, layout.id);
  return bytes;
}

const std::string& CachedTemplate(const RecordLayout& layout) {
  static std::mutex mu;
  // One cache for all threads, keyed by the layout's address; entries are never erased and
  // std::map nodes do not move, so the returned reference stays valid for the process.
  static std::map<const RecordLayout*, std::string> cache;
  std::lock_guard<std::mutex> lock(mu);
  auto it = cache.find(&layout);
  // The template is built under the lock on first use only, so concurrent first calls do not build
  // it twice.
  if (it == cache.end()) it = cache.emplace(&layout, Template(layout)).first;
  return it->second;
}

}  // namespace

std::string WideField(std::string_view utf8, int width) {
  // Padding example, width 6 with 3 converted bytes: one wide blank brings it to 5, another would
  // need 7, so resize adds one space.
  std::string s = CutSjis(Utf8ToSjis(utf8), width);
  while (static_cast<int>(s.size()) + 2 <= width) s += kWideBlank;
  // Only pads: CutSjis already kept the size within width.
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

std::string AsciiField(std::string_view utf8, int width) {
  // Same cut as WideField but padded with single-byte spaces only.
  std::string s = CutSjis(Utf8ToSjis(utf8), width);
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

// b_ starts as the cached template, so fields never set keep their blank form: zeros for listed
// number fields, wide blanks for listed wide fields, spaces elsewhere.
FeedRecord::FeedRecord(const RecordLayout& layout) : b_(layout.length) { b_.Raw(1, CachedTemplate(layout)); }

FeedRecord& FeedRecord::Num(const LayoutField& f, long long value, int i) {
  // Negative values are clamped to 0, so no sign is ever written.
  if (value < 0) value = 0;
  char buf[24];
  int n = f.width;
  // Capped at 20 digits, which hold any long long (up to 19 digits).
  if (n > 20) n = 20;
  // Digits are filled from the right and leading places become 0; digits beyond the width are
  // dropped: 12345 in a 3-wide field gives 345, 7 gives 007.
  for (int k = n - 1; k >= 0; --k) {
    buf[k] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  b_.Raw(f.At(i), std::string_view(buf, static_cast<size_t>(n)));
  return *this;
}

FeedRecord& FeedRecord::Numbers(const LayoutField& f, std::initializer_list<int> numbers, int digits, int i) {
  char buf[32];
  int at = 0;
  for (int v : numbers) {
    // Each number takes exactly digits places, zero-padded, and the results are joined: {3, 12}
    // with digits 2 gives 0312; 123 with digits 2 keeps 23 and a negative number gives 00.
    for (int k = digits - 1; k >= 0 && at + k < 32; --k) {
      buf[at + k] = static_cast<char>('0' + (v < 0 ? 0 : v) % 10);
      v = v < 0 ? 0 : v / 10;
    }
    at += digits;
  }
  // The joined digits are cut to the field's width, so numbers past it are dropped.
  if (at > f.width) at = f.width;
  b_.Raw(f.At(i), std::string_view(buf, static_cast<size_t>(at)));
  return *this;
}

FeedRecord& FeedRecord::Text(const LayoutField& f, std::string_view utf8, int i) {
  // Wide fields get wide-blank padding, every other kind space padding, both after conversion to
  // CP932.
  b_.Raw(f.At(i), f.kind == Kind::kWide ? WideField(utf8, f.width) : AsciiField(utf8, f.width));
  return *this;
}

FeedRecord& FeedRecord::Ascii(const LayoutField& f, std::string_view ascii, int i) {
  // Bytes are copied as given, without conversion or character-boundary cutting, then cut or
  // space-padded to the width.
  std::string s(ascii.substr(0, static_cast<size_t>(f.width)));
  s.resize(static_cast<size_t>(f.width), ' ');
  b_.Raw(f.At(i), s);
  return *this;
}

FeedRecord& FeedRecord::Fill(const LayoutField& f, char c, int i) {
  // Overwrites the whole field width, for example to blank a field the template filled with zeros.
  b_.Raw(f.At(i), std::string(static_cast<size_t>(f.width), c));
  return *this;
}

namespace ra {
// RA: race head and its own fields over 1272 bytes; the cached template holds the first 1270, and
// every repeat of each listed field is blanked by its kind.
const RecordLayout kLayout{"RA",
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
// SE: race head then SE's fields, 555 bytes; listing the kReserved fields gives them the blank of
// their own kind in the template too.
const RecordLayout kLayout{"SE",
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
// HR: race head then HR's fields; each repeated field here is blanked once per repeat, so repeats
// left unset keep their blank form.
const RecordLayout kLayout{
    "HR", 719, {RACE_HEAD,         &kTorokuTosu,    &kSyussoTosu,   &kFuseirituFlag, &kTokubaraiFlag,  &kHenkanFlag,
                &kHenkanUma,       &kHenkanWaku,    &kHenkanDoWaku, &kTansyoUma,     &kTansyoPay,      &kTansyoNinki,
                &kFukusyoUma,      &kFukusyoPay,    &kFukusyoNinki, &kWakurenKumi,   &kWakurenPay,     &kWakurenNinki,
                &kUmarenKumi,      &kUmarenPay,     &kUmarenNinki,  &kWideKumi,      &kWidePay,        &kWideNinki,
                &kReserved,        &kUmatanKumi,    &kUmatanPay,    &kUmatanNinki,   &kSanrenpukuKumi, &kSanrenpukuPay,
                &kSanrenpukuNinki, &kSanrentanKumi, &kSanrentanPay, &kSanrentanNinki}};
}  // namespace hr

// ODDS_HEAD: the race head plus three fields from odds, shared by O1 to O6 before their own
// fields.
#define ODDS_HEAD RACE_HEAD, &odds::kHappyoTime, &odds::kTorokuTosu, &odds::kSyussoTosu

namespace o1 {
// O1 lists its own kHatubaiFlag, where O2 to O6 take odds::kHatubaiFlag.
const RecordLayout kLayout{
    "O1",
    962,
    {ODDS_HEAD, &kHatubaiFlag, &kFukuChakuBaraiKey, &kTanUmaban, &kTanOdds, &kTanNinki, &kFukUmaban, &kFukOddsLow,
     &kFukOddsHigh, &kFukNinki, &kWakKumi, &kWakOdds, &kWakNinki, &kTotalTansyo, &kTotalFukusyo, &kTotalWakuren}};
}  // namespace o1
namespace o2 {
// O2, O4, O5 and O6 list the same field names, each looked up first in its own namespace; their
// lengths differ.
const RecordLayout kLayout{"O2", 2042, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}
namespace o3 {
// O3 has a low and a high odds field where the other odds layouts after O1 have one.
const RecordLayout kLayout{
    "O3", 2654, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOddsLow, &kOddsHigh, &kNinki, &kTotal}};
}
namespace o4 {
const RecordLayout kLayout{"O4", 4031, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}
namespace o5 {
const RecordLayout kLayout{"O5", 12293, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}
namespace o6 {
// O6 is the longest layout: 83285 bytes, an 83283-byte template built once and then copied into
// each FeedRecord.
const RecordLayout kLayout{"O6", 83285, {ODDS_HEAD, &odds::kHatubaiFlag, &kKumi, &kOdds, &kNinki, &kTotal}};
}

namespace um {
// UM, BN and HN start with MASTER_HEAD, so they carry no race fields at all.
const RecordLayout kLayout{"UM",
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
                            &kRaceCount}};
}  // namespace um

namespace ck {
// CK uses the race head although many of its other field names also appear in UM.
const RecordLayout kLayout{"CK",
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
                            &kBreederBlock}};
}  // namespace ck

namespace bn {
const RecordLayout kLayout{"BN",
                           477,
                           {MASTER_HEAD, &kBanusiCode, &kBanusiNameCo, &kBanusiName, &kBanusiNameKana, &kBanusiNameEng,
                            &kFukusyoku, &kSetYear, &kHonSyokinTotal, &kFukaSyokin, &kChakuKaisu, &kChakuKaisuRuikei}};
}  // namespace bn

namespace hn {
const RecordLayout kLayout{
    "HN",
    251,
    {MASTER_HEAD, &kHansyokuNum, &kReserved, &kKettoNum, &kDelKubun, &kBamei, &kBameiKana, &kBameiEng, &kBirthYear,
     &kSexCD, &kHinsyuCD, &kKeiroCD, &kMochiKubun, &kImportYear, &kSanchiName, &kHansyokuFNum, &kHansyokuMNum}};
}  // namespace hn

namespace we {
// WE spells out the head fields instead of RACE_HEAD and continues with its own fields from
// kHappyoTime on; 42 bytes give a 40-byte template.
const RecordLayout kLayout{
    "WE",
    42,
    {&kRecordSpec, &kDataKubun, &kMakeDate, &kYear, &kMonthDay, &kJyoCD, &kKaiji, &kNichiji, &kHappyoTime, &kHenkoID,
     &kTenkoCD, &kSibaBabaCD, &kDirtBabaCD, &kTenkoCDBefore, &kSibaBabaCDBefore, &kDirtBabaCDBefore}};
}  // namespace we

namespace av {
// AV, JC, TC, CC and WH put notice::kHappyoTime right after the race head.
const RecordLayout kLayout{"AV", 78, {RACE_HEAD, &notice::kHappyoTime, &kUmaban, &kBamei, &kJiyuKubun}};
}
namespace jc {
const RecordLayout kLayout{"JC",
                           161,
                           {RACE_HEAD, &notice::kHappyoTime, &kUmaban, &kBamei, &kFutan, &kKisyuCode, &kKisyuName,
                            &kMinaraiCD, &kFutanBefore, &kKisyuCodeBefore, &kKisyuNameBefore, &kMinaraiCDBefore}};
}
namespace tc {
const RecordLayout kLayout{"TC", 45, {RACE_HEAD, &notice::kHappyoTime, &kHassoTime, &kHassoTimeBefore}};
}
namespace cc {
const RecordLayout kLayout{
    "CC", 50, {RACE_HEAD, &notice::kHappyoTime, &kKyori, &kTrackCD, &kKyoriBefore, &kTrackCDBefore, &kJiyuCD}};
}
namespace wh {
const RecordLayout kLayout{
    "WH", 847, {RACE_HEAD, &notice::kHappyoTime, &kUmaban, &kBamei, &kBaTaijyu, &kZogenFugo, &kZogenSa}};
}
namespace dm {
// DM follows the race head with kMakeHM instead of a notice field.
const RecordLayout kLayout{"DM", 303, {RACE_HEAD, &kMakeHM, &kUmaban, &kDMTime, &kDMGosaP, &kDMGosaM}};
}

// Built once on first call as a function-local static and returned by reference; it holds the 20
// layouts above, RA to DM in definition order.
const std::vector<const RecordLayout*>& AllLayouts() {
  static const std::vector<const RecordLayout*> all{
      &ra::kLayout, &se::kLayout, &hr::kLayout, &o1::kLayout, &o2::kLayout, &o3::kLayout, &o4::kLayout,
      &o5::kLayout, &o6::kLayout, &um::kLayout, &ck::kLayout, &bn::kLayout, &hn::kLayout, &we::kLayout,
      &av::kLayout, &jc::kLayout, &tc::kLayout, &cc::kLayout, &wh::kLayout, &dm::kLayout};
  return all;
}

}  // namespace harbrook::feed
