/*
 * Reads one horse's finish-count record and turns its tables into display strings.
 * HorseCounts::Load keeps the bytes of the file's latest record in record_, and every accessor
 * reads repeated fields of it, six finish cells per group. JvUma and JvSYU call Load from Jv_Open,
 * which must come before any accessor, then SetKyakusitu; JvUma also picks legacy or current field
 * positions by the layout that matched. Results are "w-s-t-o" strings from RecordString, totals
 * from Sum, "1"/"0" flags from GoodFlag, and six-line summaries joined by CRLF.
 */
#include "readers/horse.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "jvdata/record_file.h"
#include "readers/race_common.h"

namespace harbrook {

namespace {

// Twelve spaces, as wide as RecordString's fields of 2, 2, 2 and 3 characters with three dashes,
// so a blank answer lines up with a filled one.
const std::string kBlank12(12, ' ');
// Separates the lines of the Seiseki_Chaku summaries.
constexpr const char* kLineBreak = "\r\n";
// The cell for a finish in group g sits at repeat index 6 × (g − 1) + finish: group 2, finish 1 is
// repeat 7.
constexpr int kCells = 6;  // finish counts in a group

// The first 7 of the 9 digits: hundreds of yen to units of 10,000 yen.
std::string Prize(std::string_view record, const FieldDef& f) { return Cut(RawOf(record, f), 0, 7); }

// The 12-byte "w-s-t-o" of nothing, used where an argument is not one of the listed words.
const std::string& Blank12() { return kBlank12; }

// Venue codes "01".."10" as 1..10; 0 for any other text.
int VenueIndex(std::string_view code) {
  // Exactly two digits are required, so "5" or " 5" gives 0.
  if (code.size() != 2 || !IsDigits(code)) return 0;
  const int v = (code[0] - '0') * 10 + (code[1] - '0');
  // "05" gives 5; "00" and "11" give 0.
  return v >= 1 && v <= 10 ? v : 0;
}

}  // namespace

// ---- HorseCounts -----------------------------------------------------------------------------

const Layout* HorseCounts::Load(const std::filesystem::path& path, const Layout& type) {
  // File becomes false whatever happens; a missing or unreadable file keeps the last record.
  file_ = false;
  RecordFile file(type);
  file.Open(path);
  auto record = file.Latest();
  // With no record, record_ keeps whatever the last successful load left in it.
  if (!record) return nullptr;
  // The bytes are copied because the RecordFile and its record go out of scope when Load returns.
  record_.assign(record->data(), record->size());
  file_ = true;
  // JvUma::Jv_Open compares this address with the legacy UM layout to choose its field set.
  return &file.LayoutFor(*record);
}

int HorseCounts::CellValue(const FieldDef& table, int g, int finish) const {
  // The group g is not range-checked here; the callers bound it, for example ChakuBaba or
  // InGroups.
  const int v = ParseInt(RawOf(record_, table, kCells * (g - 1) + finish));
  // Only the 1st to 3rd finish counts are capped at 99: finish 2 read as 120 gives 99, while
  // finishes 4 to 6 keep their value.
  return finish <= 3 && v > 99 ? 99 : v;
}

std::string HorseCounts::Cell(const FieldDef& table, int g, int finish) const {
  // Text form of CellValue: a finish outside 1..6 gives "", a capped cell "99", otherwise the raw
  // bytes decoded as they stand.
  if (finish < 1 || finish > kCells) return "";
  std::string_view raw = RawOf(record_, table, kCells * (g - 1) + finish);
  if (finish <= 3 && ParseInt(raw) > 99) return "99";
  return Decode(raw);
}

int HorseCounts::Sum(std::initializer_list<CountGroup> groups, int firstFinish, int lastFinish) const {
  // Adds finishes firstFinish..lastFinish inclusive of every group in the list, each through
  // CellValue and so with its cap.
  int sum = 0;
  for (const auto& grp : groups)
    for (int f = firstFinish; f <= lastFinish; ++f) sum += CellValue(*grp.table, grp.g, f);
  return sum;
}

std::string HorseCounts::RecordString(std::initializer_list<CountGroup> groups) const {
  auto two = [](int v) { return FixNumber(std::to_string(v), 2); };
  // First, second and third place counts fixed by FixNumber to 2 places each, then 4th to 6th
  // summed and fixed to 3 places, joined by dashes.
  return two(Sum(groups, 1, 1)) + "-" + two(Sum(groups, 2, 2)) + "-" + two(Sum(groups, 3, 3)) + "-" +
         FixNumber(std::to_string(Sum(groups, 4, 6)), 3);
}

std::string HorseCounts::GoodFlag(CountGroup group) const {
  // top is the count of 1st to 3rd finishes, rest that of 4th to 6th.
  const int top = Sum({group}, 1, 3);
  const int rest = Sum({group}, 4, 6);
  // Good when top exceeds rest over at least 5 runs, or when fewer than 5 runs hold more than 2
  // top finishes and fewer than 3 others: top 3, rest 2 passes the first test; top 3, rest 0 the
  // second; top 2, rest 1 neither.
  const bool good = (top - 1 >= rest && top + rest > 4) || (top > 2 && rest < 3 && top + rest < 5);
  return good ? "1" : "0";
}

std::string HorseCounts::Kyakusitu(int i) const {
  // Nothing is shown until some load has succeeded; after a later failed load the earlier record
  // is still read.
  if (!file_ && record_.empty()) return "";
  // Only styles 1..4 exist, and kyakusitu_ must have been set by SetKyakusitu in Jv_Open.
  if (i < 1 || i > 4 || !kyakusitu_) return "";
  std::string_view raw = RawOf(record_, *kyakusitu_, i);
  // The same 99 cap as the top finishes in Cell.
  if (ParseInt(raw) > 99) return "99";
  return Decode(raw);
}

std::string HorseCounts::KyakusituText() const {
  // Style names by index 1..4; index 0 is never used.
  static const char* const kStyles[5] = {"", "逃げ", "先行", "差し", "追込"};
  int k[5] = {0, 0, 0, 0, 0};
  for (int i = 1; i <= 4; ++i) k[i] = ParseInt(Kyakusitu(i));
  // rank[i] becomes 1 plus the number of styles with a strictly higher count, so tied counts share
  // a rank.
  int rank[5] = {0, 1, 1, 1, 1};
  int top = 0, total = 0;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j)
      if (k[j] > k[i]) ++rank[i];
    // top counts the styles tied for the highest count.
    if (rank[i] == 1) ++top;
    total += k[i];
  }
  std::string result = "    ";
  // A shared lead needs at least 10 runs in all before a combined style is named.
  if (top >= 2 && total >= 10) {
    struct Pair {
      int a, b;
      const char* label;
    };
    static const Pair kPairs[] = {{1, 2, "先行"}, {1, 3, "好位"}, {1, 4, "自在"},
                                  {2, 3, "好位"}, {2, 4, "自在"}, {3, 4, "差し"}};
    bool matched = false;
    for (const auto& p : kPairs) {
      // A pair qualifies when one member leads, the other is at most second, and their counts are
      // no more than 2 apart; the loop goes on, so the last qualifying pair in kPairs wins.
      // Example: counts 5, 5, 0, 1 rank 1, 1, 4, 3 with total 11, and only pair (1, 2) qualifies,
      // giving 先行.
      const bool ranks = (rank[p.a] == 1 && rank[p.b] <= 2) || (rank[p.b] == 1 && rank[p.a] <= 2);
      if (ranks && std::abs(k[p.a] - k[p.b]) <= 2) {
        result = p.label;
        matched = true;
      }
    }
    if (matched) return result;
  }
  // Otherwise the first leading style with a nonzero count, in the order 1 to 4; when all counts
  // are 0 the four spaces stay.
  for (int i = 1; i <= 4; ++i)
    if (k[i] != 0 && rank[i] == 1) return kStyles[i];
  return result;
}

// ---- JvUma -----------------------------------------------------------------------------------

const UmFields JvUma::kLegacyFields{um::legacy::kKettoHansyokuNum,
                                    um::legacy::kKettoBamei,
                                    um::legacy::kBreederName,
                                    um::legacy::kSanchiName,
                                    um::legacy::kRuikeiHonsyoHeiti,
                                    um::legacy::kRuikeiHonsyoSyogai,
                                    um::legacy::kRuikeiSyutokuHeichi,
                                    um::legacy::kRuikeiSyutokuSyogai,
                                    um::legacy::kChakuSogo,
                                    um::legacy::kChakuBaba,
                                    um::legacy::kChakuJyotai,
                                    um::legacy::kChakuKyori,
                                    um::legacy::kKyakusitu};

// Field positions of the current UM layout, in the same thirteen roles as kLegacyFields; Jv_Open
// points fields_ at one of the two.
const UmFields JvUma::kCurrentFields{
    um::kKettoHansyokuNum,  um::kKettoBamei,         um::kBreederName,         um::kSanchiName,
    um::kRuikeiHonsyoHeiti, um::kRuikeiHonsyoSyogai, um::kRuikeiSyutokuHeichi, um::kRuikeiSyutokuSyogai,
    um::kChakuSogo,         um::kChakuBaba,          um::kChakuJyotai,         um::kChakuKyori,
    um::kKyakusitu};

void JvUma::Jv_Open(const std::filesystem::path& path) {
  // Load returns a layout only when a record was read, so a failed open keeps the fields_ chosen
  // before.
  if (const Layout* layout = Load(path, um::kLayout))
    fields_ = layout == &um::legacy::kLayout ? &kLegacyFields : &kCurrentFields;
  // Runs on every open, failed or not, with the kyakusitu table of fields_.
  SetKyakusitu(fields_->kyakusitu);
}

std::string JvUma::Text(const FieldDef& f, int n) const { return TextOf(record_, f, n); }

std::string JvUma::KettoNo() const { return Text(um::kKettoNum); }
std::string JvUma::BirthDateYear() const { return Text(um::kBirthYear); }
std::string JvUma::BirthDateMonth() const { return Text(um::kBirthMonth); }
std::string JvUma::BirthDateDay() const { return Text(um::kBirthDay); }
// Year, month and day joined by slashes, each as TextOf gives it.
std::string JvUma::BirthDay() const { return BirthDateYear() + "/" + BirthDateMonth() + "/" + BirthDateDay(); }

std::string JvUma::KettoHansyokuNo(int i) const { return Text(fields_->ancestorNo, i); }
std::string JvUma::KettoBamei(int i) const { return Text(fields_->ancestorName, i); }
std::string JvUma::Breeder() const { return TrimmedOf(record_, fields_->breeder); }
std::string JvUma::Sanchi() const { return TrimmedOf(record_, fields_->sanchi); }
std::string JvUma::RuikeiHonsyoHeiti() const { return Prize(record_, fields_->honsyoHeiti); }
std::string JvUma::RuikeiHonsyoSyogai() const { return Prize(record_, fields_->honsyoSyogai); }
std::string JvUma::RuikeiSyutokuHeichi() const { return Prize(record_, fields_->syutokuHeichi); }
std::string JvUma::RuikeiSyutokuSyogai() const { return Prize(record_, fields_->syutokuSyogai); }

int JvUma::LuckeyNumber() const {
  // Adds every digit of the birth year, month and day, then the digits of the sum again until one
  // digit is left: 2019, 04, 27 adds to 25 and then 7. Non-digit characters are skipped; with no
  // digits the result is 0.
  int sum = 0;
  for (char c : BirthDateYear() + BirthDateMonth() + BirthDateDay())
    if (c >= '0' && c <= '9') sum += c - '0';
  while (sum >= 10) {
    int next = 0;
    for (; sum > 0; sum /= 10) next += sum % 10;
    sum = next;
  }
  return sum;
}

// ChakuSogo has a single group; the others bound g by their table: 7 surface-direction groups, 12
// going groups, 6 distance groups.
std::string JvUma::ChakuSogo(int finish) const { return Cell(fields_->sogo, 1, finish); }
std::string JvUma::ChakuBaba(int g, int finish) const { return g < 1 || g > 7 ? "" : Cell(fields_->baba, g, finish); }
std::string JvUma::ChakuJotai(int g, int finish) const {
  return g < 1 || g > 12 ? "" : Cell(fields_->jotai, g, finish);
}
std::string JvUma::ChakuKyori(int g, int finish) const { return g < 1 || g > 6 ? "" : Cell(fields_->kyori, g, finish); }

// Baba groups 1 to 3 are summed as 芝, 4 to 6 as ダ, and group 7 alone as 障.
std::string JvUma::Sei_Total() const { return RecordString({{&fields_->sogo, 1}}); }
std::string JvUma::Sei_Siba() const {
  const FieldDef* b = &fields_->baba;
  return RecordString({{b, 1}, {b, 2}, {b, 3}});
}
std::string JvUma::Sei_Dirt() const {
  const FieldDef* b = &fields_->baba;
  return RecordString({{b, 4}, {b, 5}, {b, 6}});
}
std::string JvUma::Sei_Jump() const { return RecordString({{&fields_->baba, 7}}); }

std::string JvUma::Sei_Baba(std::string_view surface) const {
  if (surface == "芝") return Sei_Siba();
  if (surface == "ダ") return Sei_Dirt();
  if (surface == "障") return Sei_Jump();
  // Unlike most lookups here, an unlisted surface gives "" rather than Blank12.
  return "";
}

std::string JvUma::Sei_Chok_Right_Left(std::string_view direction) const {
  const FieldDef* b = &fields_->baba;
  // Each direction joins the turf and dirt groups of that direction: 1 with 4, 2 with 5, 3 with 6.
  if (direction == "直") return RecordString({{b, 1}, {b, 4}});
  if (direction == "右") return RecordString({{b, 2}, {b, 5}});
  if (direction == "左") return RecordString({{b, 3}, {b, 6}});
  return Blank12();
}

namespace {
// Direction group of a surface and direction in the 7-group table; 0 for an unlisted direction.
int DirectionGroup(std::string_view surface, std::string_view direction) {
  // Every surface but 芝 takes the dirt groups 4 to 6: ダ with 右 gives 5.
  const int base = surface == "芝" ? 0 : 3;
  if (direction == "直") return base + 1;
  if (direction == "右") return base + 2;
  if (direction == "左") return base + 3;
  return 0;
}

// Going group of surface & going letter in the 12-group table; 0 for anything else.
int GoingGroup(std::string_view surface, std::string_view going) {
  int base;
  if (surface == "芝")
    base = 0;
  else if (surface == "ダ")
    base = 4;
  else if (surface == "障")
    base = 8;
  else
    return 0;
  // Each surface has 4 going groups, of which only the 2nd to 4th are reachable, so any other
  // going word gives 0; ダ with 重 gives 4 + 3 = 7.
  if (going == "稍") return base + 2;
  if (going == "重") return base + 3;
  if (going == "不") return base + 4;
  return 0;
}

// UM distance group of a word (短 中 長) counted from 1; 0 for anything else.
int WordBand(std::string_view word) {
  if (word == "短") return 1;
  if (word == "中") return 2;
  if (word == "長") return 3;
  return 0;
}
}  // namespace

std::string JvUma::Sei_Chok_RL_TURF(std::string_view surface, std::string_view direction) const {
  const int g = DirectionGroup(surface, direction);
  return g == 0 ? Blank12() : RecordString({{&fields_->baba, g}});
}

std::string JvUma::Sei_Baba_OmoFuryo(std::string_view surface) const {
  const FieldDef* j = &fields_->jotai;
  // Jotai groups 3 and 4 of each surface's four, the ones GoingGroup gives for 重 and 不.
  if (surface == "芝") return RecordString({{j, 3}, {j, 4}});
  if (surface == "ダ") return RecordString({{j, 7}, {j, 8}});
  if (surface == "障") return RecordString({{j, 11}, {j, 12}});
  return Blank12();
}

std::string JvUma::Sei_Baba_Yaya_OmoFuryo(std::string_view surface, std::string_view going) const {
  const int g = GoingGroup(surface, going);
  return g == 0 ? Blank12() : RecordString({{&fields_->jotai, g}});
}

std::string JvUma::Sei_Kyori(std::string_view word) const {
  const int w = WordBand(word);
  // Kyori groups 1 to 3 are turf and 4 to 6 dirt, so 中 joins groups 2 and 5.
  return w == 0 ? Blank12() : RecordString({{&fields_->kyori, w}, {&fields_->kyori, w + 3}});
}
// The three word bands, under names given as distances.
std::string JvUma::Sei_T1600() const { return Sei_Kyori("短"); }
std::string JvUma::Sei_T2200() const { return Sei_Kyori("中"); }
std::string JvUma::Sei_T2201() const { return Sei_Kyori("長"); }
std::string JvUma::Sei_Kyori_Siba(std::string_view word) const {
  const int w = WordBand(word);
  return w == 0 ? Blank12() : RecordString({{&fields_->kyori, w}});
}
std::string JvUma::Sei_Kyori_Dirt(std::string_view word) const {
  const int w = WordBand(word);
  return w == 0 ? Blank12() : RecordString({{&fields_->kyori, w + 3}});
}

// All six finishes of the single overall group.
std::string JvUma::Total_ALL() const { return std::to_string(Sum({{&fields_->sogo, 1}}, 1, 6)); }
std::string JvUma::Total_Heichi() const {
  const FieldDef* b = &fields_->baba;
  // Baba groups 1 to 6: every turf and dirt run, leaving out jumps.
  return std::to_string(Sum({{b, 1}, {b, 2}, {b, 3}, {b, 4}, {b, 5}, {b, 6}}, 1, 6));
}
std::string JvUma::Total_Jump() const { return std::to_string(Sum({{&fields_->baba, 7}}, 1, 6)); }

std::string JvUma::Seiseki_Chaku(std::string_view surface, std::string_view direction, std::string_view word) const {
  // Builds six lines, each a label, a space and a record string, joined by CRLF.
  std::string out;
  auto line = [&out](const std::string& text) {
    if (!out.empty()) out += kLineBreak;
    out += text;
  };
  // For 障 every line is blank: 平 and 障, then four lines labelled with a full-width space.
  if (surface == "障") {
    line("平 " + Blank12());
    line("障 " + Blank12());
    for (int i = 0; i < 4; ++i) line("　 " + Blank12());
    return out;
  }
  // The first two lines are always blank here; the next two use the word band, the last two the
  // surface-direction groups.
  line("芝 " + Blank12());
  line("ダ " + Blank12());
  line("芝 " + Sei_Kyori_Siba(word));
  line("ダ " + Sei_Kyori_Dirt(word));
  line(std::string(direction) + " " + Sei_Chok_RL_TURF("芝", direction));
  // After 直 the label reads 線, completing 直線 with the previous line's label; any other direction
  // gets 回.
  line((direction == "直" ? "線 " : "回 ") + Sei_Chok_RL_TURF("ダ", direction));
  return out;
}

// ---- JvSYU -----------------------------------------------------------------------------------

int DistanceBand(double d) {
  // Inclusive upper bounds of bands 1 to 8, any longer distance being band 9: 1700 falls in band
  // 4, 2000 in band 5, 3000 in band 9.
  static const int kUpper[8] = {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2800};
  for (int b = 0; b < 8; ++b)
    if (d <= kUpper[b]) return b + 1;
  return 9;
}

void JvSYU::Jv_Open(const std::filesystem::path& path) {
  // The CK layout is fixed, so the returned layout is not needed.
  Load(path, ck::kLayout);
  SetKyakusitu(ck::kKyakusitu);
}

std::string JvSYU::KettoNo() const { return TextOf(record_, ck::kKettoNum); }
std::string JvSYU::RuikeiHonsyoHeiti() const { return Prize(record_, ck::kRuikeiHonsyoHeiti); }
std::string JvSYU::RuikeiHonsyoSyogai() const { return Prize(record_, ck::kRuikeiHonsyoSyogai); }
std::string JvSYU::RuikeiSyutokuHeichi() const { return Prize(record_, ck::kRuikeiSyutokuHeichi); }
std::string JvSYU::RuikeiSyutokuSyogai() const { return Prize(record_, ck::kRuikeiSyutokuSyogai); }

namespace {
// The group count comes from the table's repeat count divided by six, so each table has its own
// bound.
bool InGroups(const FieldDef& t, int g) { return g >= 1 && g <= t.repeat / kCells; }
}  // namespace

std::string JvSYU::ChakuSogo(int finish) const { return Cell(ck::kChakuSogo, 1, finish); }
// Defines each cell accessor with its table's bound, giving "" for a group out of range.
#define HARBROOK_CK_CELL(NAME, TABLE) \
  std::string JvSYU::NAME(int g, int finish) const { return InGroups(TABLE, g) ? Cell(TABLE, g, finish) : ""; }
HARBROOK_CK_CELL(ChakuBaba, ck::kChakuBaba)
HARBROOK_CK_CELL(ChakuJotai, ck::kChakuJyotai)
HARBROOK_CK_CELL(ChakuKyoriSiba, ck::kChakuKyoriSiba)
HARBROOK_CK_CELL(ChakuKyoriDirt, ck::kChakuKyoriDirt)
HARBROOK_CK_CELL(ChakuJyoSiba, ck::kChakuJyoSiba)
HARBROOK_CK_CELL(ChakuJyoDirt, ck::kChakuJyoDirt)
HARBROOK_CK_CELL(ChakuJyoJump, ck::kChakuJyoSyogai)
#undef HARBROOK_CK_CELL

std::string JvSYU::Sei_Total() const { return RecordString({{&ck::kChakuSogo, 1}}); }
std::string JvSYU::Sei_Siba() const {
  const FieldDef* b = &ck::kChakuBaba;
  return RecordString({{b, 1}, {b, 2}, {b, 3}});
}
std::string JvSYU::Sei_Dirt() const {
  const FieldDef* b = &ck::kChakuBaba;
  return RecordString({{b, 4}, {b, 5}, {b, 6}});
}
std::string JvSYU::Sei_Jump() const { return RecordString({{&ck::kChakuBaba, 7}}); }
std::string JvSYU::Sei_Turf() const {
  // All six flat baba groups, turf and dirt together; Seiseki_Chaku labels this line 平.
  const FieldDef* b = &ck::kChakuBaba;
  return RecordString({{b, 1}, {b, 2}, {b, 3}, {b, 4}, {b, 5}, {b, 6}});
}

std::string JvSYU::Sei_Baba(std::string_view surface) const {
  if (surface == "芝") return Sei_Siba();
  if (surface == "ダ") return Sei_Dirt();
  if (surface == "障") return Sei_Jump();
  return "";
}

std::string JvSYU::Sei_Chok_RL_TURF(std::string_view surface, std::string_view direction) const {
  const int g = DirectionGroup(surface, direction);
  return g == 0 ? Blank12() : RecordString({{&ck::kChakuBaba, g}});
}

std::string JvSYU::Sei_Baba_Yaya_OmoFuryo(std::string_view surface, std::string_view going) const {
  const int g = GoingGroup(surface, going);
  return g == 0 ? Blank12() : RecordString({{&ck::kChakuJyotai, g}});
}

std::string JvSYU::Band(int band) const {
  // The same distance band of the turf and dirt tables summed together.
  return RecordString({{&ck::kChakuKyoriSiba, band}, {&ck::kChakuKyoriDirt, band}});
}

std::string JvSYU::Sei_Kyori(std::string_view distance) const {
  // A blank distance gives Blank12 before any band is looked up.
  if (TrimBlanks(distance).empty()) return Blank12();
  return Band(DistanceBand(ParseNumber(distance)));
}

std::string JvSYU::Sei_Kyori_Siba(std::string_view distance, int mode) const {
  if (TrimBlanks(distance).empty()) return Blank12();
  const CountGroup g{&ck::kChakuKyoriSiba, DistanceBand(ParseNumber(distance))};
  // Mode 1 asks for GoodFlag's "1" or "0"; any other mode for the full record string.
  return mode == 1 ? GoodFlag(g) : RecordString({g});
}

std::string JvSYU::Sei_Kyori_Dirt(std::string_view distance, int mode) const {
  if (TrimBlanks(distance).empty()) return Blank12();
  const CountGroup g{&ck::kChakuKyoriDirt, DistanceBand(ParseNumber(distance))};
  return mode == 1 ? GoodFlag(g) : RecordString({g});
}

std::string JvSYU::VenueMember(VenueTable table, int venue, int mode) const {
  // Venues run 1 to 10; the flat table joins the venue's turf and dirt counts and ignores mode.
  if (venue < 1 || venue > 10) return Blank12();
  if (table == kFlatVenue) return RecordString({{&ck::kChakuJyoSiba, venue}, {&ck::kChakuJyoDirt, venue}});
  // Any table other than turf and dirt reads the jump venue counts.
  const FieldDef* pos = table == kSibaVenue   ? &ck::kChakuJyoSiba
                        : table == kDirtVenue ? &ck::kChakuJyoDirt
                                              : &ck::kChakuJyoSyogai;
  const CountGroup g{pos, venue};
  return mode == 1 ? GoodFlag(g) : RecordString({g});
}

std::string JvSYU::Sei_Jyo(std::string_view surface, std::string_view venue, int mode) const {
  const int v = VenueIndex(venue);
  if (v == 0) return Blank12();
  if (surface == "障") return VenueMember(kJumpVenue, v, mode);
  if (surface == "芝") return VenueMember(kSibaVenue, v, mode);
  if (surface == "ダ") return VenueMember(kDirtVenue, v, mode);
  // An unlisted surface reads the flat, turf-plus-dirt venue counts.
  return VenueMember(kFlatVenue, v, mode);
}

std::string JvSYU::Total_ALL() const { return std::to_string(Sum({{&ck::kChakuSogo, 1}}, 1, 6)); }
std::string JvSYU::Total_Heichi() const {
  const FieldDef* b = &ck::kChakuBaba;
  return std::to_string(Sum({{b, 1}, {b, 2}, {b, 3}, {b, 4}, {b, 5}, {b, 6}}, 1, 6));
}
std::string JvSYU::Total_Jump() const { return std::to_string(Sum({{&ck::kChakuBaba, 7}}, 1, 6)); }

std::string JvSYU::Sei_Turf_Chaku(int finish) const {
  // One finish summed over all six flat groups: finish 1 gives the flat wins.
  if (finish < 1 || finish > 6) return "";
  const FieldDef* b = &ck::kChakuBaba;
  return std::to_string(Sum({{b, 1}, {b, 2}, {b, 3}, {b, 4}, {b, 5}, {b, 6}}, finish, finish));
}
std::string JvSYU::Sei_Jump_Chaku(int finish) const {
  if (finish < 1 || finish > 6) return "";
  return std::to_string(Sum({{&ck::kChakuBaba, 7}}, finish, finish));
}

namespace {
// The two characters of each venue's name ("01" 札幌 ... "10" 小倉), and of each distance band.
const char* const kVenueChars[11][2] = {{"", ""},     {"札", "幌"}, {"函", "館"}, {"福", "島"},
                                        {"新", "潟"}, {"東", "京"}, {"中", "山"}, {"中", "京"},
                                        {"京", "都"}, {"阪", "神"}, {"小", "倉"}};
// Labels for bands 1 to 9 from DistanceBand; index 0 serves a blank distance with empty labels.
const char* const kBandChars[10][2] = {{"", ""},     {"千", "二"}, {"千", "四"}, {"千", "六"}, {"千", "八"},
                                       {"二", "千"}, {"二", "二"}, {"二", "四"}, {"二", "八"}, {"三", "千"}};
}  // namespace

std::string JvSYU::Seiseki_Chaku(std::string_view surface, std::string_view venue, std::string_view direction,
                                 std::string_view distance) const {
  std::string out;
  auto line = [&out](const std::string& text) {
    if (!out.empty()) out += kLineBreak;
    out += text;
  };
  const int v = VenueIndex(venue);
  // For jumps: the flat record, then the jump record at this venue labelled with the first
  // character of its name.
  if (surface == "障") {
    line("平 " + Sei_Turf());
    line(std::string(kVenueChars[v][0]) + " " + Sei_Jyo("障", venue, 0));
    struct Other {
      const char* label;
      const char* code;
    };
    static const Other kEast{"東 ", "05"}, kMiddle{"中 ", "06"}, kKyoto{"京 ", "08"}, kHanshin{"阪 ", "09"},
        kNiigata{"新 ", "04"}, kChukyo{"名 ", "07"};
    const Other* main[] = {&kEast, &kMiddle, &kKyoto, &kHanshin};
    const bool ownAmongMain = v == 5 || v == 6 || v == 8 || v == 9;
    // An unknown venue stops after two lines, the second with an empty label and Blank12.
    if (v == 0) return out;
    for (const Other* o : main) {
      // The venue's own line is already written, so it is left out of the four main venues 05, 06,
      // 08 and 09.
      if (ownAmongMain && VenueIndex(o->code) == v) continue;
      line(std::string(o->label) + Sei_Jyo("障", o->code, 0));
    }
    // Every known venue gives six lines: one among the main four adds 新潟 for 05 or 06, or 中京 for
    // 08 or 09, after the other three; any other venue lists all four.
    if (v == 5 || v == 6) line(std::string(kNiigata.label) + Sei_Jyo("障", kNiigata.code, 0));
    if (v == 8 || v == 9) line(std::string(kChukyo.label) + Sei_Jyo("障", kChukyo.code, 0));
    return out;
  }
  // Band 0 for a blank distance picks the empty labels of kBandChars, and the distance calls then
  // give Blank12.
  const int band = TrimBlanks(distance).empty() ? 0 : DistanceBand(ParseNumber(distance));
  // The venue name's two characters label the turf and dirt lines: 05 gives 東 and 京.
  line(std::string(kVenueChars[v][0]) + " " + Sei_Jyo("芝", venue, 0));
  line(std::string(kVenueChars[v][1]) + " " + Sei_Jyo("ダ", venue, 0));
  line(std::string(kBandChars[band][0]) + " " + Sei_Kyori_Siba(distance, 0));
  line(std::string(kBandChars[band][1]) + " " + Sei_Kyori_Dirt(distance, 0));
  line(std::string(direction) + " " + Sei_Chok_RL_TURF("芝", direction));
  line((direction == "直" ? "線 " : "回 ") + Sei_Chok_RL_TURF("ダ", direction));
  return out;
}

int JvSYU::Seiseki_Chaku_Track(std::string_view surface, std::string_view venue, std::string_view distance) const {
  // Scores the conditions: base 3, 6 or 9 for 芝, ダ or 障 when both the distance and venue flags are
  // good, base − 1 for distance alone, base − 2 for venue alone, else 0; ダ with only the venue
  // good gives 4.
  int base;
  bool d;
  if (surface == "芝") {
    base = 3;
    d = Sei_Kyori_Siba(distance, 1) == "1";
  } else if (surface == "ダ") {
    base = 6;
    d = Sei_Kyori_Dirt(distance, 1) == "1";
  } else if (surface == "障") {
    base = 9;
    const int flatWins = ParseInt(Sei_Turf_Chaku(1));
    // For jumps the distance test is flat form: at least 4 flat wins, or at least 7 more overall
    // wins than jump wins.
    d = flatWins >= 4 || (ParseInt(ChakuSogo(1)) - ParseInt(Sei_Jump_Chaku(1)) >= 7);
  } else {
    return 0;
  }
  // The venue flag is GoodFlag of the surface's venue table, through Sei_Jyo in mode 1.
  const bool v = Sei_Jyo(surface, venue, 1) == "1";
  if (v && d) return base;
  if (!v && d) return base - 1;
  if (v && !d) return base - 2;
  return 0;
}

}  // namespace harbrook
