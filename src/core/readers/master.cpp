#include "readers/master.h"

#include "codes/bytefield.h"

namespace harbrook {
namespace {

// BN layout (1-based byte position, width); the two blocks are 60 bytes apart.
namespace bn {
constexpr FieldDef BanusiCode{"BanusiCode", 12, 6};
constexpr FieldDef BanusiName{"BanusiName", 82, 64};
constexpr FieldDef BanusiNameKana{"BanusiNameKana", 146, 50};
constexpr FieldDef Fukusyoku{"Fukusyoku", 296, 60};
constexpr FieldDef HonSyokinTotal{"HonSyokinTotal", 360, 10};
constexpr FieldDef Fukasyokin{"Fukasyokin", 370, 10};
constexpr FieldDef Chakukaisu{"Chakukaisu", 380, 6};  // finishes 1-6, 6 bytes apart
constexpr int kBlockStep = 60;
}  // namespace bn

// HN layouts: the breeding number grew from 8 to 10 digits, moving everything after it.
namespace hn {
constexpr FieldDef BirthYear{"BirthYear", 197, 4};
constexpr FieldDef BirthYearLegacy{"BirthYear", 195, 4};
}  // namespace hn

bool ValidBlock(int b) { return b == 1 || b == 2; }

}  // namespace

std::string vBanusi::BanusiCode() const { return Text(bn::BanusiCode); }
std::string vBanusi::BanusiName() const { return Text(bn::BanusiName); }
std::string vBanusi::BanusiNameKana() const { return Text(bn::BanusiNameKana); }
std::string vBanusi::Fukusyoku() const { return Text(bn::Fukusyoku); }

std::string vBanusi::HonSyokinTotal(int b) const {
  return ValidBlock(b) ? Cut(Raw(Nth(bn::HonSyokinTotal, b, bn::kBlockStep)), 0, 8) : "";
}

std::string vBanusi::Fukasyokin(int b) const {
  return ValidBlock(b) ? Cut(Raw(Nth(bn::Fukasyokin, b, bn::kBlockStep)), 0, 8) : "";
}

std::string vBanusi::Chakukaisu(int b, int i) const {
  if (!ValidBlock(b) || i < 1 || i > 6) return "";
  return Text(Nth(Nth(bn::Chakukaisu, b, bn::kBlockStep), i, 6));
}

std::string vBanusi::ChakuKaisuHeichi_Honnen(int i) const {
  return i >= 1 && i <= 6 ? FixNumber(Chakukaisu(1, i), 6) : "";
}

std::string vBanusi::ChakuKaisuHeichi_Zennen(int) const { return ""; }

std::string vBanusi::ChakuKaisuHeichi_Ruikei(int i) const {
  return i >= 1 && i <= 6 ? FixNumber(Chakukaisu(2, i), 6) : "";
}

void JvHan::Jv_Open(const std::filesystem::path& path) {
  file_ = false;
  // A whole first record holds no line end; a record of the other layout would.
  for (int L : {kLength, kLegacyLength}) {
    auto first = record_file::ReadFirst(path, L);
    if (!first || first->find("\r\n") != std::string::npos) continue;
    if (Accept(record_file::ReadLast(path, L))) legacy_ = L == kLegacyLength;
    return;
  }
}

std::string JvHan::BirthYear() const { return Text(legacy_ ? hn::BirthYearLegacy : hn::BirthYear); }

}  // namespace harbrook
