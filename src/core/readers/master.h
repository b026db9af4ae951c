#pragma once
// Readers of the owner master BN (owner-silks window) and the breeding-horse master HN (pedigree and
// newspaper pages).
#include <filesystem>
#include <string>

#include "readers/race_common.h"

namespace harbrook {

class vBanusi : public RecordReader {
 public:
  vBanusi() : RecordReader(bn::kLayout) {}

  // The last record of a file the caller has just listed.
  void Jv_Open_Loop(const std::filesystem::path& path) { OpenLatest(path); }

  std::string BanusiCode() const;
  std::string BanusiName() const;  // cut by bytes, untrimmed
  std::string BanusiNameKana() const;
  std::string Fukusyoku() const;
  // Block 1 is this year, block 2 the career: prizes in units of 10,000 yen (8 of the 10 digits).
  std::string HonSyokinTotal(int block) const;
  std::string Fukasyokin(int block) const;
  std::string Chakukaisu(int block, int finish) const;  // finish 1-6, raw
  // Finish counts right-aligned in six characters. The owner record keeps this year and the career
  // only, so the previous year's count is empty.
  std::string ChakuKaisuHeichi_Honnen(int finish) const;
  std::string ChakuKaisuHeichi_Zennen(int finish) const;
  std::string ChakuKaisuHeichi_Ruikei(int finish) const;
};

// HN comes in two layouts (before and after the 2023 format change); the reader takes the one the
// record's length shows.
class JvHan : public RecordReader {
 public:
  JvHan() : RecordReader(hn::kLayout) {}

  void Jv_Open(const std::filesystem::path& path);
  std::string BirthYear() const;
  bool Legacy() const { return legacy_; }

 private:
  bool legacy_ = false;
};

}  // namespace harbrook
