/*
 * Getters for the owner record and the breeding-horse record. Each getter reads one field of the
 * loaded record, and block and finish arguments are checked before any read, so an out-of-range
 * argument yields an empty string. JvHan records after opening whether the latest record used the
 * legacy layout, and BirthYear picks its field definition from that flag.
 */
#include "readers/master.h"

#include "codes/bytefield.h"

namespace harbrook {
namespace {

// Only blocks 1 and 2 exist. Any other block makes every block getter return an empty string.
bool ValidBlock(int b) { return b == 1 || b == 2; }

}  // namespace

std::string vBanusi::BanusiCode() const { return Text(bn::kBanusiCode); }
std::string vBanusi::BanusiName() const { return Text(bn::kBanusiName); }
std::string vBanusi::BanusiNameKana() const { return Text(bn::kBanusiNameKana); }
std::string vBanusi::Fukusyoku() const { return Text(bn::kFukusyoku); }

// Cut takes the first 8 characters of the raw field of the chosen block.
std::string vBanusi::HonSyokinTotal(int b) const { return ValidBlock(b) ? Cut(Raw(bn::kHonSyokinTotal, b), 0, 8) : ""; }

std::string vBanusi::Fukasyokin(int b) const { return ValidBlock(b) ? Cut(Raw(bn::kFukaSyokin, b), 0, 8) : ""; }

std::string vBanusi::Chakukaisu(int b, int i) const {
  if (!ValidBlock(b) || i < 1 || i > 6) return "";
  // Block 1 reads the per-year count table and block 2 the cumulative one. The finish number i
  // picks the repeat within it.
  return Text(b == 1 ? bn::kChakuKaisu : bn::kChakuKaisuRuikei, i);
}

std::string vBanusi::ChakuKaisuHeichi_Honnen(int i) const {
  return i >= 1 && i <= 6 ? FixNumber(Chakukaisu(1, i), 6) : "";
}

std::string vBanusi::ChakuKaisuHeichi_Zennen(int) const { return ""; }

std::string vBanusi::ChakuKaisuHeichi_Ruikei(int i) const {
  return i >= 1 && i <= 6 ? FixNumber(Chakukaisu(2, i), 6) : "";
}

void JvHan::Jv_Open(const std::filesystem::path& path) {
  RecordFile file(hn::kLayout);
  file.Open(path);
  auto record = file.Latest();
  // legacy_ changes only when Accept takes the record, so a failed open keeps the flag from the
  // previous file. The layout is compared by address against the legacy definition.
  if (Accept(record)) legacy_ = &file.LayoutFor(*record) == &hn::legacy::kLayout;
}

std::string JvHan::BirthYear() const { return Text(legacy_ ? hn::legacy::kBirthYear : hn::kBirthYear); }

}  // namespace harbrook
