#pragma once
// Readers of the race record RA: vDen (race list, odds viewer, bet list, staff search) and JvDen
// (newspaper pages). Both read the same fields; they differ in how they open and in a few texts.
#include <cstdint>
#include <filesystem>
#include <string>

#include "codes/race_key.h"
#include "config/settings.h"
#include "readers/race_common.h"
#include "store/store_paths.h"
#include "tables/list_model.h"

namespace harbrook {

// The RA fields and the rules both race readers share.
class RaRecord : public RaceRecordReader {
 public:
  // The class texts of a race, one form per reader property: the grade when it names one, else a
  // text by the condition code.
  enum class ClassForm { DenClass, DenRyaku, JvClass, JvWide, JvRyaku };

  std::string Hondai() const;
  std::string Fukudai() const;
  std::string Ryakusyo6() const;
  std::string Ryakusyo3() const;
  std::string Kai() const;
  std::string Grade() const;
  std::string Sara() const;
  std::string Kigo() const;
  std::string Juryo() const;
  std::string Kyori() const;
  std::string Track() const;
  std::string TrackRyaku() const;
  std::string TrackRL() const;
  std::string TrackUchiSoto() const;
  std::string Honsyokin(int i) const;  // place 1-7
  // The start time (hasso = start) as stored, hhmm; StartTime below is the same time as hh:mm.
  std::string HassoTime() const;
  std::string TorokuTosu() const;
  std::string SyussoTosu() const;
  std::string Tenki() const;
  std::string JotaiSiba() const;
  std::string JotaiDirt() const;
  std::string LapTime(int i) const;  // furlong 1-25
  std::string SyogaiMileTime() const;
  std::string Tosu() const;
  std::string StartTime() const;  // hh:mm of HassoTime

 protected:
  RaRecord() : RaceRecordReader(ra::kLayout) {}
  std::string ClassText(ClassForm form) const;
};

class vDen : public RaRecord {
 public:
  explicit vDen(const Settings& settings) : paths_(settings) {}

  // Open-latest of the race's record in the race tree.
  void Open(const RaceKey& key);
  // Open-latest of yomi & ".txt" below the race tree (yomi: YYYY/YYYYMMDD/RA & race key, the form
  // jvtool dump takes).
  void Jv_Open(const std::string& yomi);
  // Open-latest of a full path the caller has just listed.
  void Jv_Open_Loop(const std::filesystem::path& path);
  // Fills the race-selection list from folder's files prefix & "????.txt" of JRA venues; gives the
  // number of rows.
  int Jv_Open_ListView(const std::filesystem::path& folder, const std::string& prefix, ListModel& list);

  // The scan pattern: the file stays open from KS_Open to KS_Close. False when the file cannot be
  // read (missing, not a regular file, no permission).
  bool KS_Open(const std::filesystem::path& path);
  bool KS_Read(int i);                                   // false when record i is not there
  bool KS_Blank(int i) const { return scan_.Blank(i); }  // line i is empty
  void KS_Close();
  int Count() const { return count_; }

  std::string JraDate() const { return JvDate(); }
  std::string Week() const;

  // Bracket of horse number u by the runner count stored when the record was loaded.
  int Wakjun(int u) const;
  int StoredTosu() const { return tosu_; }
  std::string Class() const { return ClassText(ClassForm::DenClass); }
  std::string JokenRyaku() const { return ClassText(ClassForm::DenRyaku); }
  bool DataKubunSei() const;
  bool DataKubunFlag() const;

 private:
  void OpenLast(const std::filesystem::path& path);

  StorePaths paths_;
  RecordFile scan_{ra::kLayout};
  int count_ = 0;
  int tosu_ = 0;
};

class JvDen : public RaRecord {
 public:
  void Jv_Open(const std::filesystem::path& path);
  // A past race: File only when its results are final or it was not run as a JRA race.
  void Jv_OLD(const std::filesystem::path& path);

  std::string TosuToroku() const { return TorokuTosu(); }
  std::string TosuSyusso() const { return SyussoTosu(); }

  // Bracket of horse number u by the current Tosu.
  int Wakjun(int u) const;
  std::string Class() const { return ClassText(ClassForm::JvClass); }
  std::string JokenRyaku() const { return ClassText(ClassForm::JvRyaku); }
  std::string JokenWide() const { return ClassText(ClassForm::JvWide); }
  std::string JokenKigo() const;
  std::string Kigo2() const;
  std::string Juryo2() const;
  std::string LuckeyNumber() const;
  std::string Pace() const;
  std::string Pace_Ryo() const;  // the opening time classed by the firm-going table
  std::string Pace_Omo() const;  // and by the soft-going table
  std::string Pace_LapTime() const;
  std::string Ryakusyo4() const;

 private:
  bool FilliesMark() const;
  int OpeningTime() const;
};

}  // namespace harbrook
