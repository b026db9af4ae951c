#pragma once
// Readers of the runner record SE (entry and result of one horse in one race): vSei (odds viewer's
// race card, staff search) and JvSei (newspaper and pedigree pages). The two read the same fields and
// format several of them differently, because the pages they feed lay text out differently.
#include <filesystem>
#include <string>

#include "codes/race_key.h"
#include "config/settings.h"
#include "readers/race_common.h"
#include "store/store_paths.h"
#include "tables/colour.h"

namespace harbrook {

// The SE fields and the rules both runner readers share.
class SeRecord : public RaceRecordReader {
 public:
  // Runner horse (horse number) of a race: the race tree's file, unless it lacks results and the
  // realtime tree has the same file.
  void Open(const RaceKey& key, int horse);

  // What the data category says about the record.
  bool DataFile() const;          // the record carries results
  bool DataKubunKakutei() const;  // the results are final

  std::string Wak() const;
  std::string Uma() const;
  std::string KettoNo() const;
  std::string Bamei() const;
  std::string Sex() const;
  std::string Keiro() const;
  std::string Tozai() const;
  std::string ChokCode() const;
  std::string Chok() const;
  std::string BanusiCode() const;
  std::string KisiCode() const;
  std::string Futan() const;
  std::string Ijo() const;
  std::string Chakusa() const;
  std::string ChakuWinName(int i) const;  // winner or runner-up 1-3, the name as stored
  Rgb WakColor(int bracket) const;
  Rgb Wkcfont(int bracket) const;

 protected:
  explicit SeRecord(const Settings& settings) : RaceRecordReader(se::kLayout), paths_(settings) {}

  // The race tree's file, unless it lacks results and the realtime tree has the same file.
  void OpenAuto(const std::filesystem::path& race, const std::filesystem::path& realtime);
  void OpenAuto(const std::string& below);

 private:
  StorePaths paths_;
};

class vSei : public SeRecord {
 public:
  explicit vSei(const Settings& settings) : SeRecord(settings) {}

  // below: YYYY/YYYYMMDD/SE & race key & horse number & ".txt", relative to the race and realtime
  // trees (the form jvtool dump takes).
  void Jv_Open_AUTO(const std::string& below) { OpenAuto(below); }
  // The first record of a file the caller has just listed.
  void Jv_Open_Loop(const std::filesystem::path& path);

  std::string UmaNo() const;
  std::string Syozoku() const;
  std::string Age() const;
  std::string Banusi() const;
  std::string Kisi() const;
  std::string KisiBefore() const;
  std::string Blinker() const;
  std::string Minarai() const;
  std::string Batai() const;
  std::string ZogenFugo() const;
  std::string ZogenSa() const;
  std::string Zogen() const;
  std::string Ijo4() const;
  std::string IjoRyaku() const;
  std::string ChakuNyusen() const;
  std::string ChakuKakutei() const;
  std::string ChakuKakuteiRyaku() const;
  std::string Time() const;
  std::string Odds() const;
  std::string Ninki() const;
  std::string TimeDiff() const;
  std::string DataMiningTime() const;
  std::string DataMiningValue() const;
  std::string DataMiningGosaP() const;
  std::string DataMiningGosaM() const;
  std::string DataMiningRank() const;
  std::string Kyakusitu() const;
};

class JvSei : public SeRecord {
 public:
  explicit JvSei(const Settings& settings) : SeRecord(settings) {}

  void Jv_Open_AUTO(const std::string& below) { OpenAuto(below); }
  // A past race's copy (full path): open-latest.
  void Jv_OLD(const std::filesystem::path& path);

  std::string UmaNo() const;
  std::string UmaKigo() const;
  std::string Syozoku() const;
  std::string Age() const;
  std::string Banusi() const;
  std::string Fukusyoku() const;
  std::string Kisi() const;
  std::string KisiBefore() const;
  std::string FutanW() const;
  std::string Blinker() const;
  std::string Minarai() const;
  std::string Batai() const;
  std::string BataiZogen() const;
  std::string ZogenFugo() const;
  std::string Zogen() const;
  std::string Ijo4() const;
  std::string IjoRyaku() const;
  std::string ChakuNyusen() const;
  std::string ChakuKakutei() const;
  std::string ChakuKakuteiRyaku() const;
  std::string Time() const;
  std::string Time4() const;
  std::string Corner(int i) const;  // corner 1-4
  std::string Odds() const;
  std::string Ninki() const;
  std::string HaronTimeL3() const;
  std::string TimeDiff() const;
  std::string Kyakusitu() const;
};

}  // namespace harbrook
