/*
 * Readers of the odds records for win, place and bracket, quinella, wide, exacta, trio and
 * trifecta. Each fetches the latest or a timed snapshot of a race through source_, formats single
 * odds, and computes popularity orders from them. OddsReader::Take installs a record, sets the
 * runner count from the registered-horses field clamped to the reader's capacity, and then calls
 * the Loaded hook. vWak clears its tables in Loaded and builds its sorted win and place lists and
 * its bracket ranks on demand, in Odds_Ninki_Sort and Odds_Ninki. The combination readers sum each
 * horse's combination odds and pass the sums to HorseRanking, which orders horses by those sums.
 * The computed tables hold until they are recomputed, so the ranking methods must run again after
 * each open.
 */
#include "readers/odds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "codes/bracket.h"
#include "codes/bytefield.h"
#include "codes/number.h"
#include "platform/sjis.h"
#include "readers/race_common.h"
#include "tables/sort.h"

namespace harbrook {

namespace {

// "ﾄﾘｹｼ" in half-width katakana.
#define TORIKESHI "\uFF84\uFF98\uFF79\uFF7C"
// Each style goes to OddsText with an entry's raw odds. The last member of each is the cancelled
// mark, led by a different number of spaces.
constexpr OddsStyle kO1Style{"     ", true, false, " " TORIKESHI};        // win, place, brackets
constexpr OddsStyle kSixStyle{"      ", false, false, "  " TORIKESHI};    // O2, O3, O5, zOdds
constexpr OddsStyle kExactaStyle{"      ", false, true, "  " TORIKESHI};  // O4 by horses
constexpr OddsStyle kTrifectaStyle{"", false, false, "   " TORIKESHI};    // O6
// Kept without padding for comparison against trimmed win odds in UmaOdds.
constexpr std::string_view kTorikeshi = TORIKESHI;
#undef TORIKESHI

// Sort keys of missing odds, so that they go to the end of each order.
constexpr double kMissingWinPlace = 9999;
// In the summed rankings, a cancelled combination adds this value to its horse's sum, which pushes
// that horse down the order.
constexpr double kMissingBracketSum = 999.9;
constexpr double kMissingCombo = 9999.9;
constexpr double kMissingTrifecta = 999999.9;

// "0.00", halves rounded away from zero.
std::string TwoDecimals(double v) {
  char buf[32];
  // The 1e-9 covers products that land just under .5 in binary. For example, 1.005*100 is
  // 100.4999..., and with the 1e-9 it still floors to 101, giving "1.01".
  std::snprintf(buf, sizeof buf, "%.2f", std::floor(v * 100 + 0.5 + 1e-9) / 100);
  return buf;
}

}  // namespace

// ---- OddsReader ----------------------------------------------------------------------------

OddsReader::OddsReader(const Settings& settings, const Layout& type, int capacity)
    : source_(settings, type), capacity_(capacity) {}

// Each open picks one record from the files of the race. The race is found by key or by reading,
// and the timed forms take the snapshot for the given time.
void OddsReader::Open(const RaceKey& key) { Take(source_.Latest(source_.FilesOf(key))); }

void OddsReader::OpenAt(const RaceKey& key, std::string_view time) { Take(source_.AtTime(source_.FilesOf(key), time)); }

void OddsReader::Jv_Open(std::string_view yomi) { Take(source_.Latest(source_.FilesOf(yomi))); }

void OddsReader::Jv_Open_Time(std::string_view yomi, std::string_view time) {
  Take(source_.AtTime(source_.FilesOf(yomi), time));
}

void OddsReader::Take(std::optional<std::string> record) {
  // file_ drops first, so a failed fetch reports no file even though record_ keeps the old bytes.
  file_ = false;
  if (!record) return;  // a missing file leaves the previous record in place
  record_ = std::move(*record);
  // The registered count bounds every loop over runners. For example, a count of 20 in an
  // 18-capacity reader still reads only 18 entries.
  runners_ = std::clamp(ParseInt(RawOf(record_, odds::kTorokuTosu)), 0, capacity_);
  file_ = true;
  // Loaded runs once file_ is true, so subclasses can drop state derived from the previous record.
  Loaded();
}

std::string OddsReader::Tosu() const { return TextOf(record_, odds::kTorokuTosu); }
std::string OddsReader::Year() const { return TextOf(record_, head::kYear); }
// Raw bytes of a damaged record must still come out as text.
std::string OddsReader::GetOddsDate() const { return SjisToUtf8(SnapshotTime(record_)); }
std::string OddsReader::OddsTime() const {
  std::string_view t = RawOf(record_, odds::kHappyoTime);
  // Characters 4 to 7 of MMDDhhmm give "hh:mm". A field shorter than 8 characters gives an empty
  // string.
  if (t.size() < 8) return "";
  return SjisToUtf8(t.substr(4, 2)) + ":" + SjisToUtf8(t.substr(6, 2));
}

// ---- HorseRanking ----------------------------------------------------------------------------

void HorseRanking::Fill(const std::vector<double>& sums) {
  order_.clear();
  // sums is 1-based and slot 0 is unused, so n is its size minus one.
  const int n = static_cast<int>(sums.size()) - 1;
  if (n < 1) return;
  SortTable table(n + 1);
  // Each row holds the horse's sum as the sort key and the horse number. After sorting, order_
  // lists horse numbers from position 1 on.
  for (int h = 1; h <= n; ++h) table[h] = {SortValue(), sums[h], static_cast<double>(h)};
  Sort().Sort_Min(table, static_cast<int16_t>(n), 1, 2);
  for (int p = 1; p <= n; ++p) order_.push_back(static_cast<int>(std::get<double>(table[p][2])));
}

std::string HorseRanking::Rank(int horse) const {
  // Linear search. A horse not in order_ gives "0", not empty, including before any Fill.
  for (std::size_t p = 0; p < order_.size(); ++p)
    if (order_[p] == horse) return std::to_string(p + 1);
  return "0";
}

std::string HorseRanking::RankUma(int position) const {
  // position is 1-based. It is mapped to the 0-based order_.
  if (position < 1 || position > static_cast<int>(order_.size())) return "";
  return std::to_string(order_[position - 1]);
}

// ---- vWak ------------------------------------------------------------------------------------

vWak::vWak(const Settings& settings) : OddsReader(settings, o1::kLayout, kHorses) {}

void vWak::Loaded() {
  // Sorted lists and ranks belong to the previous record, so they are emptied here.
  for (auto& list : sorted_) list.clear();
  fukNinkiHigh_.clear();
  wakNinki_.clear();
}

// A copy of the raw bytes, not yet converted from Shift-JIS.
std::string vWak::Entry(int horse, const FieldDef& field) const { return std::string(RawOf(Rec(), field, horse)); }

std::string vWak::Tan(int horse) const {
  if (horse < 1 || horse > kHorses) return "";
  return OddsText(Entry(horse, o1::kTanOdds), kO1Style);
}
std::string vWak::FukL(int horse) const {
  if (horse < 1 || horse > kHorses) return "";
  return OddsText(Entry(horse, o1::kFukOddsLow), kO1Style);
}
std::string vWak::FukH(int horse) const {
  if (horse < 1 || horse > kHorses) return "";
  return OddsText(Entry(horse, o1::kFukOddsHigh), kO1Style);
}

std::string vWak::Odds(int a, int b) const {
  const int k = BracketComboNumber(a, b);
  // A k of 0 gives an empty string.
  if (k == 0) return "";
  return OddsText(RawOf(Rec(), o1::kWakOdds, k), kO1Style);
}

std::string vWak::Wak(int a, int b) const {
  const int k = BracketComboNumber(a, b);
  if (k == 0) return "";
  // The bracket numbers stored in slot k, joined with "-".
  return TextOf(Rec(), o1::kWakKumi1, k) + "-" + TextOf(Rec(), o1::kWakKumi2, k);
}

std::string vWak::GetOdds() const {
  std::string_view t = RawOf(Rec(), odds::kHappyoTime);
  // Hour and minute, characters 4 to 7, without a separator.
  return t.size() < 8 ? "" : SjisToUtf8(t.substr(4, 4));
}
std::string vWak::OddsDate() const {
  std::string_view t = RawOf(Rec(), odds::kHappyoTime);
  if (t.size() < 8) return "";
  return SjisToUtf8(t.substr(0, 2)) + "/" + SjisToUtf8(t.substr(2, 2));
}

// Returns true from 2005 on, or for fewer than nine registered horses. With exactly nine, it is
// true only if horse 8 or 9 shows the cancelled mark in win odds. With no file it is false.
bool vWak::UmaOdds() const {
  if (!File()) return false;
  const int tosu = ParseInt(Tosu());
  if (ParseInt(Year()) >= 2005 || tosu < 9) return true;
  return tosu == 9 && (TrimBlanks(Tan(8)) == kTorikeshi || TrimBlanks(Tan(9)) == kTorikeshi);
}

std::string vWak::TanNinki(int horse) const {
  // "00" is no popularity; a blank field holds none either. A scratched horse ("--") reads "0".
  std::string raw = Entry(horse, o1::kTanNinki);
  if (IsBlank(raw) || raw == "00") return "";
  return NumberText(ParseNumber(raw));
}
std::string vWak::FukNinki(int horse) const {
  std::string raw = Entry(horse, o1::kFukNinki);
  if (IsBlank(raw) || raw == "00") return "";
  return NumberText(ParseNumber(raw));
}
// Unlike TanNinki, a marker value reads as the registered count, and digits pass through unparsed,
// so "03" stays "03".
std::string vWak::NinkiTan(int horse) const {
  std::string raw = Entry(horse, o1::kTanNinki);
  if (raw.empty() || raw == "00") return "";
  return IsMarker(raw) ? Tosu() : SjisToUtf8(raw);
}
std::string vWak::NinkiFuk(int horse) const {
  std::string raw = Entry(horse, o1::kFukNinki);
  if (raw.empty() || raw == "00") return "";
  return IsMarker(raw) ? Tosu() : SjisToUtf8(raw);
}

void vWak::Odds_Ninki_Sort() {
  for (auto& list : sorted_) list.clear();
  if (!File()) return;
  const int n = Runners();
  auto key = [](const std::string& odds) {
    const double v = ParseNumber(odds);
    // Zero odds, which include missing ones, sort as 9999, after every real value.
    return v == 0 ? kMissingWinPlace : v;
  };
  // Fields: 1 win, 2 place low, 3 place high, 4 horse, 5 bracket. Each key's sort starts from
  // the order the previous one left.
  SortTable table(n + 1);
  for (int i = 1; i <= n; ++i)
    table[i] = {
        SortValue(), key(Tan(i)), key(FukL(i)), key(FukH(i)), static_cast<double>(i), static_cast<double>(Wakjun(i))};
  // The three sorts run one after another on the same table.
  for (int k = 0; k < 3; ++k) {
    Sort().Sort_Min(table, static_cast<int16_t>(n), static_cast<int16_t>(k + 1), 5);
    auto& list = sorted_[k];
    for (int j = 1; j <= n; ++j) {
      const double v = std::get<double>(table[j][k + 1]);
      Sorted s{NumberText(v), NumberText(std::get<double>(table[j][4])), NumberText(std::get<double>(table[j][5])), ""};
      if (j < n) {
        const double next = std::get<double>(table[j + 1][k + 1]);
        // gap is the next odds divided by this one. For example, 2.5 followed by 4.0 gives "1.60".
        // It is empty at the last position, and whenever either value is 1 or less or is the
        // missing key.
        if (v > 1 && v < kMissingWinPlace && next > 1 && next < kMissingWinPlace) s.gap = TwoDecimals(next / v);
      }
      list.push_back(std::move(s));
    }
  }
}

void vWak::Odds_Ninki() {
  fukNinkiHigh_.clear();
  wakNinki_.clear();
  if (!File()) return;
  const int n = Runners();
  std::vector<double> high(n + 1);
  for (int i = 1; i <= n; ++i) high[i] = ParseNumber(FukH(i));
  fukNinkiHigh_.assign(n + 1, "");
  for (int i = 1; i <= n; ++i) {
    // A horse without high place odds ranks n. Others rank one plus the horses with strictly lower
    // positive odds, so 1.5, 1.5 and 2.0 rank 1, 1 and 3.
    if (high[i] <= 0) {
      fukNinkiHigh_[i] = std::to_string(n);
      continue;
    }
    int rank = 1;
    for (int j = 1; j <= n; ++j)
      if (j != i && high[j] > 0 && high[j] < high[i]) ++rank;
    fukNinkiHigh_[i] = std::to_string(rank);
  }
  SortTable table(9);
  // Bracket b's total covers its pairs with the seven other brackets. The same-bracket pair is
  // left out, and a missing pair counts as 999.9.
  for (int b = 1; b <= 8; ++b) {
    double total = 0;
    for (int v = 1; v <= 8; ++v) {
      if (v == b) continue;
      const double odds = ParseNumber(Odds(b, v));
      total += odds == 0 ? kMissingBracketSum : odds;
    }
    table[b] = {SortValue(), total, static_cast<double>(b)};
  }
  Sort().Sort_Min(table, 8, 1, 2);
  wakNinki_.assign(9, "");
  // wakNinki_ is indexed by bracket, so slot b receives the position that bracket b reached in the
  // sort.
  for (int p = 1; p <= 8; ++p) wakNinki_[static_cast<int>(std::get<double>(table[p][2]))] = std::to_string(p);
}

std::string vWak::SortedAt(const std::vector<Sorted>& list, int position, bool gap) {
  if (position < 1 || position > static_cast<int>(list.size())) return "";
  const Sorted& s = list[position - 1];
  // position is 1-based. gap selects the odds ratio instead of the horse number.
  return gap ? s.gap : s.horse;
}

std::string vWak::SrtTanUma(int p) const { return SortedAt(sorted_[0], p, false); }
std::string vWak::SrtTanSisu(int p) const { return SortedAt(sorted_[0], p, true); }
std::string vWak::SrtFukLUma(int p) const { return SortedAt(sorted_[1], p, false); }
std::string vWak::SrtFukLSisu(int p) const { return SortedAt(sorted_[1], p, true); }
std::string vWak::SrtFukHUma(int p) const { return SortedAt(sorted_[2], p, false); }
std::string vWak::SrtFukHSisu(int p) const { return SortedAt(sorted_[2], p, true); }

std::string vWak::FukNinkiHigh(int horse) const {
  // Empty until Odds_Ninki has filled the table for the current record.
  if (horse < 1 || horse >= static_cast<int>(fukNinkiHigh_.size())) return "";
  return fukNinkiHigh_[horse];
}
std::string vWak::WakNinki(int bracket) const {
  if (bracket < 1 || bracket >= static_cast<int>(wakNinki_.size())) return "";
  return wakNinki_[bracket];
}

// The bracket comes from the runner count and the horse number. The colour getters then derive
// from that bracket.
int vWak::Wakjun(int horse) const { return harbrook::Wakjun(Runners(), horse); }
Rgb vWak::WakColor(int horse) const { return harbrook::WakColor(Wakjun(horse)); }
Rgb vWak::Wkcfont(int horse) const { return harbrook::Wkcfont(Wakjun(horse)); }
Rgb vWak::WkRenColor(int bracket) const { return harbrook::WkRenColor(bracket); }
Rgb vWak::WkRenfont(int bracket) const { return harbrook::WkRenfont(bracket); }

// ---- combination readers ---------------------------------------------------------------------

ComboOddsReader::ComboOddsReader(const Settings& settings, const Layout& type) : OddsReader(settings, type, 18) {}

// Entry k of the field, raw.
std::string_view ComboOddsReader::Raw(int k, const FieldDef& field) const { return RawOf(Rec(), field, k); }

bool ComboOddsReader::EntryBlank(int k, const FieldDef& field) const { return TrimBlanks(Raw(k, field)).empty(); }

std::string ComboOddsReader::HorseText(int k, const FieldDef& field) const {
  // A zero position from field.Pos(k) gives an empty string.
  if (field.Pos(k) == 0) return "";
  const std::string_view raw = Raw(k, field);
  if (std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return FixNumber(raw, 2);  // plain ASCII reads the same in both encodings
  return FixNumber(SjisToUtf8(raw), 2);
}

// Blank entries become empty here. HorseText would still pass them through FixNumber.
std::string ComboOddsReader::HorseTextOrEmpty(int k, const FieldDef& field) const {
  if (EntryBlank(k, field)) return "";
  return HorseText(k, field);
}

namespace {
// Horse numbers joined with "-"; empty when the entry holds no horse numbers at all.
std::string JoinHorses(std::initializer_list<std::string> parts) {
  // Example: "3" and "12" join as "3-12". All-empty parts give "", but partly empty parts still
  // join, so "5" and "" give "5-".
  if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) return "";
  std::string out;
  out.reserve(parts.size() * 3);
  for (const auto& p : parts) {
    if (&p != parts.begin()) out += '-';
    out += p;
  }
  return out;
}
}  // namespace

// vUma

vUma::vUma(const Settings& settings) : ComboOddsReader(settings, o2::kLayout) {}

std::string vUma::Odds(int a, int b) const {
  // Horses must be valid and distinct. PairNumber maps the pair to its entry number.
  if (!HorseOk(a) || !HorseOk(b) || a == b) return "";
  return OddsText(Raw(PairNumber(a, b), o2::kOdds), kSixStyle);
}
std::string vUma::Uma(int a, int b) const {
  if (!HorseOk(a) || !HorseOk(b) || a == b) return "";
  const int k = PairNumber(a, b);
  return JoinHorses({HorseText(k, o2::kKumi1), HorseText(k, o2::kKumi2)});
}
std::string vUma::zOdds(int k) const {
  // Direct access by entry number, for walking the whole table.
  if (k < 1 || k > kEntries) return "";
  return OddsText(Raw(k, o2::kOdds), kSixStyle);
}
std::string vUma::zUma1(int k) const { return HorseTextOrEmpty(k, o2::kKumi1); }
std::string vUma::zUma2(int k) const { return HorseTextOrEmpty(k, o2::kKumi2); }
std::string vUma::zUma(int k) const { return JoinHorses({zUma1(k), zUma2(k)}); }

std::string vUma::UmaFlag() const {
  std::string_view f = RawOf(Rec(), odds::kHatubaiFlag);
  // Only the four listed sale-flag codes have a text. Any other code gives an empty string.
  if (f == "0") return "発売なし";
  if (f == "1") return "発売前取消";
  if (f == "3") return "発売後取消";
  if (f == "7") return "発売あり";
  return "";
}

namespace {
// Sum of the odds of each horse's combinations: blank ones skipped, cancelled ones counted high.
template <typename OddsOf>
std::vector<double> ComboSums(int n, double missing, OddsOf odds_of) {
  std::vector<double> sums(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    // Every ordered pair with i not equal to j adds to sums[i]. Example: odds of 5.0 and one text
    // that parses as 0 add 5.0 + 9999.9 = 10004.9.
    for (int j = 1; j <= n; ++j) {
      if (i == j) continue;
      const std::string text = odds_of(i, j);
      if (TrimBlanks(text).empty()) continue;
      const double v = ParseNumber(text);
      sums[i] += v == 0 ? missing : v;
    }
  }
  return sums;
}
}  // namespace

void vUma::Odds_Ninki() {
  // Cleared first so a reader without a file keeps no ranks from an earlier record.
  ranking_.Clear();
  if (!File()) return;
  ranking_.Fill(ComboSums(Runners(), kMissingCombo, [this](int i, int j) { return Odds(i, j); }));
}

// vWide

vWide::vWide(const Settings& settings) : ComboOddsReader(settings, o3::kLayout) {}

std::string vWide::Odds(int a, int b) const {
  if (!HorseOk(a) || !HorseOk(b) || a == b) return "";
  // Odds gives the high end of the wide range, and WideL the low end. The ranking sums the low
  // end.
  return OddsText(Raw(PairNumber(a, b), o3::kOddsHigh), kSixStyle);
}
std::string vWide::WideL(int a, int b) const {
  if (!HorseOk(a) || !HorseOk(b) || a == b) return "";
  return OddsText(Raw(PairNumber(a, b), o3::kOddsLow), kSixStyle);
}
std::string vWide::Uma(int a, int b) const {
  if (!HorseOk(a) || !HorseOk(b) || a == b) return "";
  const int k = PairNumber(a, b);
  return JoinHorses({HorseText(k, o3::kKumi1), HorseText(k, o3::kKumi2)});
}
void vWide::Odds_Ninki() {
  ranking_.Clear();
  if (!File()) return;
  ranking_.Fill(ComboSums(Runners(), kMissingCombo, [this](int i, int j) { return WideL(i, j); }));
}

// vTan

vTan::vTan(const Settings& settings) : ComboOddsReader(settings, o4::kLayout) {}

std::string vTan::Odds(int first, int second) const {
  // Ordered, so (1,2) and (2,1) are separate entries. A k of 0 gives an empty string.
  const int k = OrderedPairNumber(first, second);
  if (k == 0) return "";
  return OddsText(Raw(k, o4::kOdds), kExactaStyle);
}
std::string vTan::Uma(int first, int second) const {
  const int k = OrderedPairNumber(first, second);
  if (k == 0) return "";
  return JoinHorses({HorseText(k, o4::kKumi1), HorseText(k, o4::kKumi2)});
}
std::string vTan::zOdds(int k) const {
  if (k < 1 || k > kEntries) return "";
  return OddsText(Raw(k, o4::kOdds), kSixStyle);
}
std::string vTan::zUma1(int k) const { return HorseTextOrEmpty(k, o4::kKumi1); }
std::string vTan::zUma2(int k) const { return HorseTextOrEmpty(k, o4::kKumi2); }
std::string vTan::zUma(int k) const { return JoinHorses({zUma1(k), zUma2(k)}); }
void vTan::Odds_Ninki() {
  ranking_.Clear();
  if (!File()) return;
  ranking_.Fill(ComboSums(Runners(), kMissingCombo, [this](int i, int j) { return Odds(i, j); }));
}

// vFuk

vFuk::vFuk(const Settings& settings) : ComboOddsReader(settings, o5::kLayout) {}

std::string vFuk::Odds(int a, int b, int c) const {
  if (!HorseOk(a) || !HorseOk(b) || !HorseOk(c)) return "";
  // TrioNumber returning 0 gives an empty string.
  const int k = TrioNumber(a, b, c);
  if (k == 0) return "";
  return OddsText(Raw(k, o5::kOdds), kSixStyle);
}
std::string vFuk::Uma(int a, int b, int c) const {
  if (!HorseOk(a) || !HorseOk(b) || !HorseOk(c)) return "";
  const int k = TrioNumber(a, b, c);
  if (k == 0) return "";
  return JoinHorses({HorseText(k, o5::kKumi1), HorseText(k, o5::kKumi2), HorseText(k, o5::kKumi3)});
}
std::string vFuk::zOdds(int k) const {
  if (k < 1 || k > kEntries) return "";
  return OddsText(Raw(k, o5::kOdds), kSixStyle);
}
std::string vFuk::zUma1(int k) const { return HorseTextOrEmpty(k, o5::kKumi1); }
std::string vFuk::zUma2(int k) const { return HorseTextOrEmpty(k, o5::kKumi2); }
std::string vFuk::zUma3(int k) const { return HorseTextOrEmpty(k, o5::kKumi3); }
std::string vFuk::zUma(int k) const { return JoinHorses({zUma1(k), zUma2(k), zUma3(k)}); }

namespace {
// Axis ranking: each horse's sum over the combinations of the axis horse, it and a third horse.
template <typename OddsOf>
std::vector<double> AxisSums(int n, int axis, double missing, OddsOf odds_of) {
  std::vector<double> sums(n + 1, 0.0);
  // Only pairs of horses other than the axis, and distinct from each other, are summed. The axis's
  // own sum stays 0.
  for (int i = 1; i <= n; ++i) {
    if (i == axis) continue;
    for (int j = 1; j <= n; ++j) {
      if (j == axis || j == i) continue;
      const std::string text = odds_of(axis, i, j);
      if (TrimBlanks(text).empty()) continue;
      const double v = ParseNumber(text);
      sums[i] += v == 0 ? missing : v;
    }
  }
  return sums;
}
}  // namespace

void vFuk::Odds_Ninki(int axis) {
  ranking_.Clear();
  if (!File()) return;
  ranking_.Fill(AxisSums(Runners(), axis, kMissingCombo, [this](int x, int i, int j) { return Odds(x, i, j); }));
}

// vTan3

vTan3::vTan3(const Settings& settings) : ComboOddsReader(settings, o6::kLayout) {}

std::string vTan3::Odds(int first, int second, int third) const {
  if (!HorseOk(first) || !HorseOk(second) || !HorseOk(third)) return "";
  const int k = OrderedTrioNumber(first, second, third);
  if (k == 0) return "";
  return OddsText(Raw(k, o6::kOdds), kTrifectaStyle);
}
std::string vTan3::Uma(int first, int second, int third) const {
  if (!HorseOk(first) || !HorseOk(second) || !HorseOk(third)) return "";
  const int k = OrderedTrioNumber(first, second, third);
  if (k == 0) return "";
  // Here the horse parts use HorseTextOrEmpty, so a blank horse field becomes an empty part.
  return JoinHorses(
      {HorseTextOrEmpty(k, o6::kKumi1), HorseTextOrEmpty(k, o6::kKumi2), HorseTextOrEmpty(k, o6::kKumi3)});
}
std::string vTan3::zOdds(int k) const {
  if (k < 1 || k > kEntries) return "";
  return OddsText(Raw(k, o6::kOdds), kTrifectaStyle);
}
std::string vTan3::zUma1(int k) const { return HorseTextOrEmpty(k, o6::kKumi1); }
std::string vTan3::zUma2(int k) const { return HorseTextOrEmpty(k, o6::kKumi2); }
std::string vTan3::zUma3(int k) const { return HorseTextOrEmpty(k, o6::kKumi3); }
std::string vTan3::zUma(int k) const { return JoinHorses({zUma1(k), zUma2(k), zUma3(k)}); }

void vTan3::Odds_Ninki(int axis) {
  ranking_.Clear();
  if (!File()) return;
  // Cancelled combinations add kMissingTrifecta instead of kMissingCombo.
  ranking_.Fill(AxisSums(Runners(), axis, kMissingTrifecta, [this](int x, int i, int j) { return Odds(x, i, j); }));
}

}  // namespace harbrook
