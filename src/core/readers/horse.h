#pragma once
// Horse master (JvUma, UM) and horse-per-race statistics (JvSYU, CK): finish counts by surface,
// direction, going, distance and venue, and the short career texts built from them.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "jvdata/layouts.h"

namespace harbrook {

// A group of six finish counts (1st, 2nd, 3rd, 4th, 5th, unplaced): group g of a count table whose
// cells run six to a group.
struct CountGroup {
  const FieldDef* table;
  int g;
};

// What both readers do with their count cells.
class HorseCounts {
 public:
  bool File() const { return file_; }
  std::string KyakusituText() const;
  std::string Kyakusitu(int i) const;  // running-style count 1..4 (逃げ 先行 差し 追込)

 protected:
  // The cell's three characters; for finishes 1 to 3 a value above 99 reads "99".
  std::string Cell(const FieldDef& table, int g, int finish) const;
  int CellValue(const FieldDef& table, int g, int finish) const;
  // w-s-t-o, twelve characters, summed over the groups.
  std::string RecordString(std::initializer_list<CountGroup> groups) const;
  // "1" when the single group shows a good record, else "0".
  std::string GoodFlag(CountGroup group) const;
  int Sum(std::initializer_list<CountGroup> groups, int firstFinish, int lastFinish) const;
  // Opens the file's latest record of the type; the layout (current or legacy) it has, or nullptr
  // when the file holds no whole record.
  const Layout* Load(const std::filesystem::path& path, const Layout& type);
  void SetKyakusitu(const FieldDef& table) { kyakusitu_ = &table; }

  std::string record_;
  bool file_ = false;

 private:
  const FieldDef* kyakusitu_ = nullptr;
};

// The UM fields that sit elsewhere in the two layouts (before and after the 2023 change).
struct UmFields {
  const FieldDef &ancestorNo, &ancestorName, &breeder, &sanchi;
  const FieldDef &honsyoHeiti, &honsyoSyogai, &syutokuHeichi, &syutokuSyogai;
  const FieldDef &sogo, &baba, &jotai, &kyori, &kyakusitu;  // count tables
};

class JvUma : public HorseCounts {
 public:
  // Full path of the horse's UM file; the layout follows the record length found.
  void Jv_Open(const std::filesystem::path& path);
  bool Legacy() const { return fields_ == &kLegacyFields; }

  std::string KettoNo() const;
  std::string BirthDateYear() const;
  std::string BirthDateMonth() const;
  std::string BirthDateDay() const;
  std::string BirthDay() const;
  std::string KettoHansyokuNo(int i) const;  // ancestors 1..14
  std::string KettoBamei(int i) const;       // untrimmed
  std::string Breeder() const;
  std::string Sanchi() const;
  std::string RuikeiHonsyoHeiti() const;
  std::string RuikeiHonsyoSyogai() const;
  std::string RuikeiSyutokuHeichi() const;
  std::string RuikeiSyutokuSyogai() const;
  int LuckeyNumber() const;

  std::string ChakuSogo(int finish) const;
  std::string ChakuBaba(int group, int finish) const;   // 7 groups
  std::string ChakuJotai(int group, int finish) const;  // 12 groups
  std::string ChakuKyori(int group, int finish) const;  // 6 groups

  std::string Sei_Total() const;
  std::string Sei_Siba() const;
  std::string Sei_Dirt() const;
  std::string Sei_Jump() const;
  std::string Sei_Baba(std::string_view surface) const;
  std::string Sei_Chok_Right_Left(std::string_view direction) const;
  std::string Sei_Chok_RL_TURF(std::string_view surface, std::string_view direction) const;
  std::string Sei_Baba_OmoFuryo(std::string_view surface) const;
  std::string Sei_Baba_Yaya_OmoFuryo(std::string_view surface, std::string_view going) const;
  std::string Sei_Kyori(std::string_view word) const;  // 短 中 長
  std::string Sei_T1600() const;
  std::string Sei_T2200() const;
  std::string Sei_T2201() const;
  std::string Sei_Kyori_Siba(std::string_view word) const;
  std::string Sei_Kyori_Dirt(std::string_view word) const;
  std::string Total_ALL() const;
  std::string Total_Heichi() const;
  std::string Total_Jump() const;
  std::string Seiseki_Chaku(std::string_view surface, std::string_view direction, std::string_view word) const;

  static const UmFields kLegacyFields;
  static const UmFields kCurrentFields;

 private:
  std::string Text(const FieldDef& f, int n = 1) const;
  const UmFields* fields_ = &kCurrentFields;
};

#define HARBROOK_JVSYU_VENUE_MEMBERS(NAME, V)                                              \
  std::string Sei_Siba_##NAME(int mode) const { return VenueMember(kSibaVenue, V, mode); } \
  std::string Sei_Dirt_##NAME(int mode) const { return VenueMember(kDirtVenue, V, mode); } \
  std::string Sei_Jump_##NAME(int mode) const { return VenueMember(kJumpVenue, V, mode); } \
  std::string Sei_Turf_##NAME(int = 0) const { return VenueMember(kFlatVenue, V, 0); }

class JvSYU : public HorseCounts {
 public:
  // Full path of the horse's CK file for one race (either layout).
  void Jv_Open(const std::filesystem::path& path);

  std::string KettoNo() const;
  std::string RuikeiHonsyoHeiti() const;
  std::string RuikeiHonsyoSyogai() const;
  std::string RuikeiSyutokuHeichi() const;
  std::string RuikeiSyutokuSyogai() const;

  std::string ChakuSogo(int finish) const;
  std::string ChakuBaba(int group, int finish) const;       // 7 groups
  std::string ChakuJotai(int group, int finish) const;      // 12 groups
  std::string ChakuKyoriSiba(int group, int finish) const;  // 9 bands
  std::string ChakuKyoriDirt(int group, int finish) const;  // 9 bands
  std::string ChakuJyoSiba(int group, int finish) const;    // 10 venues
  std::string ChakuJyoDirt(int group, int finish) const;
  std::string ChakuJyoJump(int group, int finish) const;

  std::string Sei_Total() const;
  std::string Sei_Siba() const;
  std::string Sei_Dirt() const;
  std::string Sei_Jump() const;
  std::string Sei_Turf() const;
  std::string Sei_Baba(std::string_view surface) const;
  std::string Sei_Chok_RL_TURF(std::string_view surface, std::string_view direction) const;
  std::string Sei_Baba_Yaya_OmoFuryo(std::string_view surface, std::string_view going) const;
  std::string Sei_T1200() const { return Band(1); }
  std::string Sei_T1400() const { return Band(2); }
  std::string Sei_T1600() const { return Band(3); }
  std::string Sei_T1800() const { return Band(4); }
  std::string Sei_T2000() const { return Band(5); }
  std::string Sei_T2200() const { return Band(6); }
  std::string Sei_T2400() const { return Band(7); }
  std::string Sei_T2800() const { return Band(8); }
  std::string Sei_T3000() const { return Band(9); }
  std::string Sei_Kyori(std::string_view distance) const;
  std::string Sei_Kyori_Siba(std::string_view distance, int mode) const;
  std::string Sei_Kyori_Dirt(std::string_view distance, int mode) const;

  HARBROOK_JVSYU_VENUE_MEMBERS(SAPPORO, 1)
  HARBROOK_JVSYU_VENUE_MEMBERS(HAKODATE, 2)
  HARBROOK_JVSYU_VENUE_MEMBERS(FUKUSHIMA, 3)
  HARBROOK_JVSYU_VENUE_MEMBERS(NIIGATA, 4)
  HARBROOK_JVSYU_VENUE_MEMBERS(TOKYO, 5)
  HARBROOK_JVSYU_VENUE_MEMBERS(NAKAYAMA, 6)
  HARBROOK_JVSYU_VENUE_MEMBERS(CHUKYO, 7)
  HARBROOK_JVSYU_VENUE_MEMBERS(KYOTO, 8)
  HARBROOK_JVSYU_VENUE_MEMBERS(HANSHIN, 9)
  HARBROOK_JVSYU_VENUE_MEMBERS(KOKURA, 10)

  std::string Sei_Jyo(std::string_view surface, std::string_view venue, int mode) const;
  std::string Total_ALL() const;
  std::string Total_Heichi() const;
  std::string Total_Jump() const;
  std::string Sei_Turf_Chaku(int finish) const;
  std::string Sei_Jump_Chaku(int finish) const;
  std::string Seiseki_Chaku(std::string_view surface, std::string_view venue, std::string_view direction,
                            std::string_view distance) const;
  int Seiseki_Chaku_Track(std::string_view surface, std::string_view venue, std::string_view distance) const;

 private:
  enum VenueTable { kSibaVenue, kDirtVenue, kJumpVenue, kFlatVenue };
  std::string VenueMember(VenueTable table, int venue, int mode) const;
  std::string Band(int band) const;
};

#undef HARBROOK_JVSYU_VENUE_MEMBERS

// Distance band 1..9 of the CK tables (up to 1200 m, ..., over 2800 m).
int DistanceBand(double metres);

}  // namespace harbrook
