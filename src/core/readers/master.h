#pragma once
// Readers of the owner master BN (owner-silks window) and the breeding-horse master HN (pedigree and
// newspaper pages).
#include <filesystem>
#include <string>

#include "readers/race_common.h"

namespace harbrook {

class vBanusi : public RecordReader {
 public:
  static constexpr int kLength = 477;
  vBanusi() : RecordReader("BN", kLength) {}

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

// HN comes in two layouts (245 bytes before the 2023 format change, 251 after); the reader takes the
// one the file's line length shows.
class JvHan : public RecordReader {
 public:
  static constexpr int kLegacyLength = 245, kLength = 251;
  JvHan() : RecordReader("HN", kLength) {}

  void Jv_Open(const std::filesystem::path& path);
  std::string BirthYear() const;
  bool Legacy() const { return legacy_; }

 private:
  bool legacy_ = false;
};

}  // namespace harbrook
