#pragma once
// Readers of the change notices and race-day data kept in the odds folder: weather and going (WE),
// scratchings (AV), jockey changes (JC), start-time changes (TC), course changes (CC), body weights
// (WH) and the data-mining time forecast (DM). Each opens a full path.
#include <array>
#include <filesystem>
#include <string>

#include "readers/race_common.h"

namespace harbrook {

// Weather and going. A day's file holds every notice of one venue, oldest first.
class vTenko : public DayRecordReader {
 public:
  vTenko() : DayRecordReader(we::kLayout) {}

  // Reads every record and merges them into Label; the last one stays loaded.
  void Jv_Open(const std::filesystem::path& path);
  std::string Label() const { return label_; }

  // The scan pattern over the notices of the file.
  void Jv_Open_Loop(const std::filesystem::path& path);
  int Count() const { return count_; }
  bool Jv_Read(int i);  // false when record i is not there
  void Jv_Close();

  std::string Tenko() const;
  std::string Siba() const;
  std::string Dirt() const;
  std::string TenkoBefore() const;
  std::string SibaBefore() const;
  std::string DirtBefore() const;
  std::string Henko() const;
  std::string HappyoTime() const;
  std::string KEY() const;

 private:
  RecordFile scan_{we::kLayout};
  int count_ = 0;
  std::string label_;
};

// What every race notice offers: the race identification and the announcement time.
class RaceNotice : public RaceRecordReader {
 public:
  void Jv_Open(const std::filesystem::path& path) { OpenLatest(path); }

 protected:
  explicit RaceNotice(const Layout& type) : RaceRecordReader(type) {}
  // The announcement time MMDDhhmm, as "MM/DD hh:mm" and as stored.
  std::string AnnouncedAt() const;
  std::string Announced() const;
};

class vIjo : public RaceNotice {
 public:
  vIjo() : RaceNotice(av::kLayout) {}
  void Jv_Open_Loop(const std::filesystem::path& path) { OpenLatest(path); }

  std::string Bamei() const;
  std::string UmaNo() const;
  std::string HappyoTime() const { return AnnouncedAt(); }
  std::string KEY() const;
  std::string Ijyo() const;
  std::string IjyoRyaku() const;
};

class vJokey : public RaceNotice {
 public:
  vJokey() : RaceNotice(jc::kLayout) {}
  void Jv_Open_Loop(const std::filesystem::path& path) { OpenLatest(path); }

  std::string Bamei() const;
  std::string HappyoTime() const { return AnnouncedAt(); }
  std::string KEY() const;
  std::string Kisi() const;
  std::string KisiBefore() const;
  std::string KisiCode() const;
  std::string Minarai() const;
  std::string MinaraiBefore() const;
  std::string Futan() const;
  std::string FutanBefore() const;
};

class vHasso : public RaceNotice {
 public:
  vHasso() : RaceNotice(tc::kLayout) {}
  void Jv_Open_Loop(const std::filesystem::path& path) { OpenLatest(path); }

  std::string HassoTime() const;
  std::string HassoTimeBefore() const;
  std::string HappyoTime() const { return AnnouncedAt(); }
  std::string KEY() const;
};

class vTrack : public RaceNotice {
 public:
  vTrack() : RaceNotice(cc::kLayout) {}
  void Jv_Open_Loop(const std::filesystem::path& path) { OpenLatest(path); }

  std::string Kyori() const;
  std::string KyoriBefore() const;
  std::string Track() const;
  std::string TrackRyaku() const;
  std::string TrackRyakuBefore() const;
  std::string Jiyu() const;
  std::string HappyoTime() const { return Announced(); }
  std::string KEY() const;
};

// Body weights of the runners, entry i for horse number i (1-18).
class vTkg : public RaceNotice {
 public:
  static constexpr int kEntries = wh::kUmaban.repeat;
  vTkg() : RaceNotice(wh::kLayout) {}

  std::string Batai(int i) const;
  std::string ZogenFugo(int i) const;
  std::string ZogenSa(int i) const;
  std::string Zogen(int i) const;
};

// Data-mining time forecast, entry i for horse number i (1-18).
class vDmt : public RaceNotice {
 public:
  static constexpr int kEntries = dm::kUmaban.repeat;
  vDmt() : RaceNotice(dm::kLayout) {}
  void Jv_Open(const std::filesystem::path& path);

  std::string DataKubunTEXT() const;
  std::string DataMiningTime(int i) const;
  std::string DataMiningValue(int i) const;
  std::string DataMiningGosaP(int i) const;
  std::string DataMiningGosaM(int i) const;
  // Ranks the forecast times of entries 1 to n (at most 18): equal times share a rank, an entry
  // without a time ranks n.
  void Time_Ninki(int n);
  std::string DataMiningRank(int i) const;

 private:
  std::array<int, kEntries + 1> rank_{};  // 1-based; 0 = not ranked
};

}  // namespace harbrook
