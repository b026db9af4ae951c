/*
 * Reads a race's payout record and turns each bet type's winning combinations, payouts and
 * popularities into display text. Open and Jv_Open_AUTO both go through OpenFirstStored, which
 * prefers the race tree and falls back to the realtime tree. After that, the per-bet accessors
 * pass a Bet value and an occurrence index to the shared Combination, Pay and Ninki helpers. Those
 * helpers look up that bet's fields in kGroups. The Henkan and flag accessors return their fields'
 * text unchanged.
 */
#include "readers/payout.h"

#include "codes/bytefield.h"
#include "codes/number.h"
#include "readers/odds_source.h"

namespace harbrook {

namespace {

// One bet type's fields; combinations of brackets have one-byte numbers, of horses two-byte ones.
struct PayoutGroup {
  const FieldDef& kumi;
  const FieldDef& pay;
  const FieldDef& ninki;
  // Also sets the width of each number: the combination field's width divided by this count.
  int horses;  // numbers in the combination
};

// Rows are indexed by Bet value, so their order must follow the Bet enumerators, from win (kWin)
// to trifecta (kTrifecta).
const PayoutGroup kGroups[8] = {
    {hr::kTansyoUma, hr::kTansyoPay, hr::kTansyoNinki, 1},
    {hr::kFukusyoUma, hr::kFukusyoPay, hr::kFukusyoNinki, 1},
    {hr::kWakurenKumi, hr::kWakurenPay, hr::kWakurenNinki, 2},
    {hr::kUmarenKumi, hr::kUmarenPay, hr::kUmarenNinki, 2},
    {hr::kWideKumi, hr::kWidePay, hr::kWideNinki, 2},
    {hr::kUmatanKumi, hr::kUmatanPay, hr::kUmatanNinki, 2},
    {hr::kSanrenpukuKumi, hr::kSanrenpukuPay, hr::kSanrenpukuNinki, 3},
    {hr::kSanrentanKumi, hr::kSanrentanPay, hr::kSanrentanNinki, 3},
};

}  // namespace

vPay::vPay(const Settings& settings) : RecordReader(hr::kLayout), paths_(settings) {}

void vPay::OpenFirstStored(const std::filesystem::path& race, const std::filesystem::path& realtime) {
  // Cleared first, so that when neither file is stored the reader reports no file instead of
  // keeping the previous record's state.
  file_ = false;
  // A stored race-tree file wins; the realtime file is read only when the race-tree file is not
  // stored.
  if (IsStoredFile(race))
    OpenLatest(race);
  else if (IsStoredFile(realtime))
    OpenLatest(realtime);
}

void vPay::Open(const RaceKey& key) {
  OpenFirstStored(paths_.RaceFile(StoreTree::Race, "HR", key).Path(),
                  paths_.RaceFile(StoreTree::Realtime, "HR", key).Path());
}

void vPay::Jv_Open_AUTO(std::string_view path) {
  OpenFirstStored(paths_.Below(StoreTree::Race, path), paths_.Below(StoreTree::Realtime, path));
}

std::string vPay::Combination(Bet bet, int i) const {
  const PayoutGroup& g = kGroups[bet];
  // An occurrence the field has no position for gives empty text.
  if (g.kumi.Pos(i) == 0) return "";
  const std::string_view kumi = Raw(g.kumi, i);
  // For example, a trifecta field six characters wide gives 2 per horse, and a bracket field two
  // wide gives 1 per bracket.
  const size_t width = static_cast<size_t>(g.kumi.width / g.horses);
  std::string_view first = kumi.substr(0, width);
  if (bet == kBracket) {
    // A blank first bracket, or "0", means no winning combination at this occurrence. Otherwise
    // both raw digits are shown, so "36" gives "3-6".
    if (TrimBlanks(first).empty() || first == "0") return "";
    return Cut(kumi, 0, 1) + "-" + Cut(kumi, 1, 1);
  }
  // A first horse number that is blank or zero means no entry. Each number is then passed through
  // FixNumber to two characters and joined with "-".
  if (TrimBlanks(first).empty() || ParseNumber(first) == 0) return "";
  std::string out;
  for (int h = 0; h < g.horses; ++h) {
    if (h > 0) out += "-";
    out += FixNumber(Cut(kumi, static_cast<size_t>(h) * width, width), 2);
  }
  return out;
}

std::string vPay::Pay(Bet bet, int i) const {
  const PayoutGroup& g = kGroups[bet];
  if (g.pay.Pos(i) == 0) return "";
  std::string raw = Text(g.pay, i);
  if (TrimBlanks(raw).empty()) return "";
  // The payout amount is shown in nine characters through FixNumber.
  return FixNumber(raw, 9);
}

std::string vPay::Ninki(Bet bet, int i) const {
  const PayoutGroup& g = kGroups[bet];
  if (g.ninki.Pos(i) == 0) return "";
  const double v = ParseNumber(Raw(g.ninki, i));
  // A popularity not above zero gives empty text.
  return v > 0 ? NumberText(v) : "";
}

// Each bet's three accessors only select their row of kGroups.
std::string vPay::Tan(int i) const { return Combination(kWin, i); }
std::string vPay::TanPay(int i) const { return Pay(kWin, i); }
std::string vPay::TanNinki(int i) const { return Ninki(kWin, i); }
std::string vPay::Fuk(int i) const { return Combination(kPlace, i); }
std::string vPay::FukPay(int i) const { return Pay(kPlace, i); }
std::string vPay::FukNinki(int i) const { return Ninki(kPlace, i); }
std::string vPay::Wak(int i) const { return Combination(kBracket, i); }
std::string vPay::WakPay(int i) const { return Pay(kBracket, i); }
std::string vPay::WakNinki(int i) const { return Ninki(kBracket, i); }
std::string vPay::Uma(int i) const { return Combination(kQuinella, i); }
std::string vPay::UmaPay(int i) const { return Pay(kQuinella, i); }
std::string vPay::UmaNinki(int i) const { return Ninki(kQuinella, i); }
std::string vPay::Wide(int i) const { return Combination(kWide, i); }
std::string vPay::WidePay(int i) const { return Pay(kWide, i); }
std::string vPay::WideNinki(int i) const { return Ninki(kWide, i); }
std::string vPay::Tan2(int i) const { return Combination(kExacta, i); }
std::string vPay::Tan2Pay(int i) const { return Pay(kExacta, i); }
std::string vPay::Tan2Ninki(int i) const { return Ninki(kExacta, i); }
std::string vPay::Fuk3(int i) const { return Combination(kTrio, i); }
std::string vPay::Fuk3Pay(int i) const { return Pay(kTrio, i); }
std::string vPay::Fuk3Ninki(int i) const { return Ninki(kTrio, i); }
std::string vPay::Tan3(int i) const { return Combination(kTrifecta, i); }
std::string vPay::Tan3Pay(int i) const { return Pay(kTrifecta, i); }
std::string vPay::Tan3Ninki(int i) const { return Ninki(kTrifecta, i); }

// These return the raw field text of occurrence i or k, with no blank or zero handling.
std::string vPay::HenkanUma(int i) const { return Text(hr::kHenkanUma, i); }
std::string vPay::HenkanWaku(int i) const { return Text(hr::kHenkanWaku, i); }
std::string vPay::HenkanDoWaku(int i) const { return Text(hr::kHenkanDoWaku, i); }
std::string vPay::FuseirituFlag(int k) const { return Text(hr::kFuseirituFlag, k); }
std::string vPay::TokubaraiFlag(int k) const { return Text(hr::kTokubaraiFlag, k); }

}  // namespace harbrook
