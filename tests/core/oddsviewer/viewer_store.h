#pragma once
// A small record store holding one race for the odds viewer's tests: Tokyo race 11 of 2023-08-26
// (key 202308260511), start 15:25, built record by record with the test record builder.
#include <functional>
#include <string>
#include <vector>

#include "codes/race_key.h"
#include "config/settings.h"
#include "jvdata/record_builder.h"
#include "support/temp_dir.h"

namespace harbrook::test {

inline constexpr const char* kViewerKey = "202308260511";
inline constexpr const char* kViewerFolder = "2023/20230826/";
// A race key the tests name as text ("202308260511").
inline RaceKey KeyOf(std::string_view text) { return *RaceKey::ParseShort(text); }

// Odds of a field: win odds in tenths by horse (index h - 1); 0 leaves a horse's odds blank and
// kScratched marks it scratched ("----" and "--"). Every combination's odds follow from the win
// odds of its horses, so popularity orders are predictable.
inline constexpr int kScratched = -1;
struct FieldOdds {
  std::vector<int> win;
  std::string announced = "00000000";  // MMDDhhmm; zeros for final odds
  std::string year = "2023";           // the race year the O1 record carries
  int Runners() const { return static_cast<int>(win.size()); }
  bool Out(int h) const { return win[static_cast<size_t>(h - 1)] == kScratched; }
  int Win(int h) const { return win[static_cast<size_t>(h - 1)]; }
};

// Raw odds (tenths) of the combination bets, as the fixtures write them.
int QuinellaTenths(const FieldOdds& f, int a, int b);
int ExactaTenths(const FieldOdds& f, int first, int second);
int TrioTenths(const FieldOdds& f, int a, int b, int c);
int TrifectaTenths(const FieldOdds& f, int first, int second, int third);

// Records (CP932 lines with CR LF).
std::string RaLine(int runners, char kubun = '2', const std::string& track = "11", const std::string& start = "1525");
// A runner: bracket by the field size, katakana name, jockey and trainer; kubun '7' adds results
// (finish, odds, popularity). edit may change any field before the line is built.
std::string SeLine(int h, int runners, char kubun = '2', std::function<void(RecordBuilder&)> edit = {});
std::string O1Line(const FieldOdds& f);
// kind 2 to 6 for O2 to O6.
std::string ComboLine(int kind, const FieldOdds& f);
// Place payouts of the first three horses given, refund flags of the horses given.
std::string HrLine(const std::vector<int>& placed, const std::vector<int>& refunded = {});
// Data-mining forecast times (mssff as a number, 0 for none) by horse.
std::string DmLine(const std::vector<int>& times, char kubun = '2');
std::string UmLine(const std::string& kettoNo, long long flatPrize, int flatStarts);
std::string KettoNo(int h);  // the pedigree number SeLine gives horse h
std::string HorseName(int h);

// The store lies in the default data folders of a program folder, so jvtool finds it too.
class ViewerStore {
 public:
  ViewerStore();
  Settings settings;
  const std::filesystem::path& home() const { return dir_.path(); }

  // Files of the race, below the race folder (den) or the odds folder (odz).
  void Den(const std::string& name, const std::string& bytes) const;
  void Odz(const std::string& name, const std::string& bytes) const;
  // The race with n runners, entries only, and no odds.
  void Card(int runners, char kubun = '2', const std::string& track = "11");
  // Final odds of all six kinds in the race folder.
  void FinalOdds(const FieldOdds& f, bool withTrifecta = true) const;
  // One snapshot of all six kinds appended to the odds folder's series.
  void Snapshot(const FieldOdds& f) const;
  void Master(int h, long long flatPrize, int flatStarts) const;

 private:
  TempDir dir_;
};

}  // namespace harbrook::test
