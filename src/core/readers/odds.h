#pragma once
// Odds readers: win, place and bracket quinella (vWak, O1), quinella (vUma, O2), quinella place
// (vWide, O3), exacta (vTan, O4), trio (vFuk, O5) and trifecta (vTan3, O6), with the popularity
// orders the odds viewer shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "jvdata/layouts.h"
#include "readers/odds_source.h"
#include "tables/colour.h"

namespace harbrook {

// What the six readers share: opening (latest or at a time), the header and the runner count.
class OddsReader {
 public:
  // The race's latest odds of this bet type, and those as they stood at time (YYYYMMDDhhmm; empty
  // means the latest).
  void Open(const RaceKey& key);
  void OpenAt(const RaceKey& key, std::string_view time);
  // The same by yomi: date folder & prefix & race key, without extension, relative to the race and
  // realtime trees (the form jvtool dump takes).
  void Jv_Open(std::string_view yomi);
  void Jv_Open_Time(std::string_view yomi, std::string_view time);

  bool File() const { return file_; }
  std::string Tosu() const;         // registered runners, raw
  std::string Year() const;         // race year, raw
  std::string GetOddsDate() const;  // Year & MMDDhhmm
  std::string OddsTime() const;     // hh:mm

 protected:
  OddsReader(const Settings& settings, const Layout& type, int capacity);
  virtual ~OddsReader() = default;
  // Called after each successful open; readers drop the results of earlier computations.
  virtual void Loaded() {}

  std::string_view Rec() const { return record_; }
  // The runner count stored at open, limited to the horses the record has room for.
  int Runners() const { return runners_; }
  bool HorseOk(int h) const { return runners_ > 0 && h >= 1 && h <= runners_; }

 private:
  void Take(std::optional<std::string> record);

  OddsSource source_;
  int capacity_;
  std::string record_;
  bool file_ = false;
  int runners_ = 0;
};

// The horses ordered by a combination-odds sum: Rank by horse, RankUma by position.
class HorseRanking {
 public:
  void Clear() { order_.clear(); }
  // Orders horses 1..sums.size()-1 ascending on sums[h] with the program's selection sort.
  void Fill(const std::vector<double>& sums);
  std::string Rank(int horse) const;
  std::string RankUma(int position) const;

 private:
  std::vector<int> order_;  // order_[p - 1] = horse at position p
};

class vWak : public OddsReader {
 public:
  explicit vWak(const Settings& settings);

  std::string Tan(int horse) const;
  std::string FukL(int horse) const;
  std::string FukH(int horse) const;
  std::string Odds(int a, int b) const;  // bracket quinella
  std::string Wak(int a, int b) const;
  std::string GetOdds() const;   // hhmm
  std::string OddsDate() const;  // MM/DD
  bool UmaOdds() const;

  // Two readings of the same popularity field (ninki = popularity; tan win, fuk place), both shown
  // by jvtool dump. TanNinki and FukNinki are the rank as a number: empty for none, "0" for a
  // scratched horse. NinkiTan and NinkiFuk are the field as stored, with the runner count in place
  // of a marker: a scratched horse counts as the last (the multi-bet tables' popularities).
  std::string TanNinki(int horse) const;
  std::string FukNinki(int horse) const;
  std::string NinkiTan(int horse) const;
  std::string NinkiFuk(int horse) const;

  void Odds_Ninki_Sort();
  void Odds_Ninki();
  std::string SrtTanUma(int position) const;
  std::string SrtTanSisu(int position) const;
  std::string SrtFukLUma(int position) const;
  std::string SrtFukLSisu(int position) const;
  std::string SrtFukHUma(int position) const;
  std::string SrtFukHSisu(int position) const;
  std::string FukNinkiHigh(int horse) const;
  std::string WakNinki(int bracket) const;

  int Wakjun(int horse) const;
  Rgb WakColor(int horse) const;
  Rgb Wkcfont(int horse) const;
  Rgb WkRenColor(int bracket) const;
  Rgb WkRenfont(int bracket) const;

  static constexpr int kHorses = o1::kTanOdds.repeat;
  static constexpr int kBrackets = o1::kWakOdds.repeat;

 private:
  struct Sorted {
    std::string odds, horse, bracket, gap;
  };
  void Loaded() override;
  std::string Entry(int horse, const FieldDef& field) const;
  static std::string SortedAt(const std::vector<Sorted>& list, int position, bool gap);

  std::array<std::vector<Sorted>, 3> sorted_;  // win, place low, place high
  std::vector<std::string> fukNinkiHigh_;      // by horse, index 0 unused
  std::vector<std::string> wakNinki_;          // by bracket, index 0 unused
};

// Readers of one repeating group of combinations (O2 to O6).
class ComboOddsReader : public OddsReader {
 protected:
  ComboOddsReader(const Settings& settings, const Layout& type);
  // Raw sub-field of entry k (1-based), empty when k is outside the group.
  std::string_view Raw(int k, const FieldDef& field) const;
  bool EntryBlank(int k, const FieldDef& field) const;
  // A stored horse number right-aligned in two characters.
  std::string HorseText(int k, const FieldDef& field) const;
  // A stored horse number, empty when the field is blank.
  std::string HorseTextOrEmpty(int k, const FieldDef& field) const;
  void Loaded() override { ranking_.Clear(); }

  HorseRanking ranking_;
};

class vUma : public ComboOddsReader {
 public:
  explicit vUma(const Settings& settings);
  std::string Odds(int a, int b) const;
  std::string Uma(int a, int b) const;
  std::string zOdds(int k) const;
  std::string zUma(int k) const;
  std::string zUma1(int k) const;
  std::string zUma2(int k) const;
  std::string UmaFlag() const;
  void Odds_Ninki();
  std::string Rank(int horse) const { return ranking_.Rank(horse); }
  std::string RankUma(int position) const { return ranking_.RankUma(position); }
  static constexpr int kEntries = o2::kOdds.repeat;
};

class vWide : public ComboOddsReader {
 public:
  explicit vWide(const Settings& settings);
  std::string Odds(int a, int b) const;   // high odds
  std::string WideL(int a, int b) const;  // low odds
  std::string Uma(int a, int b) const;
  void Odds_Ninki();
  std::string Rank(int horse) const { return ranking_.Rank(horse); }
  std::string RankUma(int position) const { return ranking_.RankUma(position); }
  static constexpr int kEntries = o3::kOddsLow.repeat;
};

class vTan : public ComboOddsReader {
 public:
  explicit vTan(const Settings& settings);
  std::string Odds(int first, int second) const;
  std::string Uma(int first, int second) const;
  std::string zOdds(int k) const;
  std::string zUma(int k) const;
  std::string zUma1(int k) const;
  std::string zUma2(int k) const;
  void Odds_Ninki();
  std::string Rank(int horse) const { return ranking_.Rank(horse); }
  std::string RankUma(int position) const { return ranking_.RankUma(position); }
  static constexpr int kEntries = o4::kOdds.repeat;
};

class vFuk : public ComboOddsReader {
 public:
  explicit vFuk(const Settings& settings);
  std::string Odds(int a, int b, int c) const;  // any order
  std::string Uma(int a, int b, int c) const;
  std::string zOdds(int k) const;
  std::string zUma(int k) const;
  std::string zUma1(int k) const;
  std::string zUma2(int k) const;
  std::string zUma3(int k) const;
  void Odds_Ninki(int axis);
  std::string RankUma(int position) const { return ranking_.RankUma(position); }
  static constexpr int kEntries = o5::kOdds.repeat;
};

class vTan3 : public ComboOddsReader {
 public:
  explicit vTan3(const Settings& settings);
  std::string Odds(int first, int second, int third) const;
  std::string Uma(int first, int second, int third) const;
  std::string zOdds(int k) const;
  std::string zUma(int k) const;
  std::string zUma1(int k) const;
  std::string zUma2(int k) const;
  std::string zUma3(int k) const;
  void Odds_Ninki(int axis);
  std::string RankUma(int position) const { return ranking_.RankUma(position); }
  static constexpr int kEntries = o6::kOdds.repeat;
};

}  // namespace harbrook
