#include "readers/payout.h"

#include "codes/bytefield.h"
#include "codes/number.h"
#include "readers/odds_source.h"
#include "jvdata/record_file.h"

namespace harbrook {

namespace {

constexpr FieldDef kHenkan{"HenkanUma", 59, 1};
constexpr int kHenkanCount = 28;

// One bet type's group and the sub-fields of an entry (offsets within the entry). Combinations
// of brackets have one-byte numbers, of horses two-byte ones.
struct PayoutGroup {
  GroupDef group;
  int horses;       // numbers in the combination
  int numberWidth;  // bytes per number
  FieldDef pay;
  FieldDef ninki;
};

constexpr PayoutGroup kGroups[8] = {
    {{"Tansyo", 103, 13, 3}, 1, 2, {"Pay", 2, 9}, {"Ninki", 11, 2}},
    {{"Fukusyo", 142, 13, 5}, 1, 2, {"Pay", 2, 9}, {"Ninki", 11, 2}},
    {{"Wakuren", 207, 13, 3}, 2, 1, {"Pay", 2, 9}, {"Ninki", 11, 2}},
    {{"Umaren", 246, 16, 3}, 2, 2, {"Pay", 4, 9}, {"Ninki", 13, 3}},
    {{"Wide", 294, 16, 7}, 2, 2, {"Pay", 4, 9}, {"Ninki", 13, 3}},
    {{"Umatan", 454, 16, 6}, 2, 2, {"Pay", 4, 9}, {"Ninki", 13, 3}},
    {{"Sanrenpuku", 550, 18, 3}, 3, 2, {"Pay", 6, 9}, {"Ninki", 15, 3}},
    {{"Sanrentan", 604, 19, 6}, 3, 2, {"Pay", 6, 9}, {"Ninki", 15, 4}},
};

}  // namespace

vPay::vPay(const Settings& settings) : RecordReader("HR", kLength), den_(settings.DenDir()), odz_(settings.OdzDir()) {}

void vPay::Jv_Open_AUTO(std::string_view path) {
  file_ = false;
  std::filesystem::path found;
  for (const std::string* folder : {&den_, &odz_}) {
    std::filesystem::path candidate = BelowFolder(*folder, path);
    if (IsStoredFile(candidate)) {
      found = candidate;
      break;
    }
  }
  if (!found.empty()) OpenLatest(found);
}

std::string vPay::Combination(Bet bet, int i) const {
  const PayoutGroup& g = kGroups[bet];
  if (i < 1 || i > g.group.count) return "";
  const int base = EntryPos(g.group, i, FieldDef{"", 0, 0});
  std::string_view first = RawField(rec_, base, g.numberWidth);
  if (bet == kBracket) {
    if (TrimBlanks(first).empty() || first == "0") return "";
    return Field(rec_, base, 1) + "-" + Field(rec_, base + 1, 1);
  }
  if (TrimBlanks(first).empty() || ParseNumber(first) == 0) return "";
  std::string out;
  for (int h = 0; h < g.horses; ++h) {
    if (h > 0) out += "-";
    out += FixNumber(Field(rec_, base + h * g.numberWidth, g.numberWidth), 2);
  }
  return out;
}

std::string vPay::Pay(Bet bet, int i) const {
  const PayoutGroup& g = kGroups[bet];
  if (i < 1 || i > g.group.count) return "";
  std::string raw = Field(rec_, EntryPos(g.group, i, g.pay), g.pay.width);
  if (TrimBlanks(raw).empty()) return "";
  return FixNumber(raw, 9);
}

std::string vPay::Ninki(Bet bet, int i) const {
  const PayoutGroup& g = kGroups[bet];
  if (i < 1 || i > g.group.count) return "";
  const double v = ParseNumber(RawField(rec_, EntryPos(g.group, i, g.ninki), g.ninki.width));
  return v > 0 ? NumberText(v) : "";
}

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

std::string vPay::HenkanUma(int i) const {
  if (i < 1 || i > kHenkanCount) return "";
  return Field(rec_, kHenkan.pos + (i - 1), kHenkan.width);
}

}  // namespace harbrook
