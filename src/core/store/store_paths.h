#pragma once
// Where every stored record lives. The store keeps one small file per record in three folder trees
// (folders as set in the settings):
//
//   race tree (DenDir)      yyyy/yyyymmdd/ & prefix & race key [& horse number] & ".txt"
//                           RA, HR, the odds O1 to O6 (prefixes ZO UO WO SO YO QO), WH, AV, JC, TC,
//                           CC, DM, TK, H1 (HY), H6 (HQ); SE adds the horse number
//   master tree (UmaDir)    UM/<first 4 digits>/<pedigree number>/ UM, CK and the second copies of
//                           the horse's runs (SE); KS/, CH/, BN/ (with the silks pictures BN<owner>.bmp),
//                           BR/ by code; HN/<first 4 digits>/ breeding horses; RC/<venue>/<distance>/
//   realtime tree (OdzDir)  the race-day names of the race tree, the ".odz" odds series (one line a
//                           snapshot) and the day's weather file WE & yyyymmdd & venue & ".txt"
//
// This module is the one place that knows those names: the record store writes through it and
// every reader and window finds files through it. Each part of a name is checked (digits, or
// letters and digits for codes); a place with a part that fails is empty, and so is every place
// below an unset folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "codes/race_key.h"
#include "config/settings.h"
#include "platform/os.h"

namespace harbrook {

enum class StoreTree { Race, Master, Realtime };

// A stored file: its folder (the tree's folder and the folders below it, without a final
// separator) and its name. Empty when the key parts did not pass their checks.
struct StorePlace {
  std::string folder, name;
  bool empty() const { return name.empty(); }
  std::filesystem::path Path() const { return empty() ? std::filesystem::path() : os::PathOf(folder) / name; }
};

class StorePaths {
 public:
  explicit StorePaths(const Settings& settings);

  // The tree's folder as set (ending in the separator); empty when unset.
  const std::string& Root(StoreTree tree) const;

  // A name given relative to a tree (as jvtool dump takes it) as a path: the tree's folder & the
  // name. Empty when the folder is unset or the name could leave it (absolute, a drive, "..", NUL).
  std::filesystem::path Below(StoreTree tree, std::string_view relative) const;

  // ---- race days (race and realtime trees) ----

  // yyyy/ and yyyy/yyyymmdd/ below the tree.
  std::filesystem::path YearFolder(StoreTree tree, int year) const;
  std::filesystem::path DayFolder(StoreTree tree, const Date& day) const;
  // A race-level record of type recordId ("RA", "HR", "O1" ... "O6", "WH", "DM", "TC", "CC" ...).
  StorePlace RaceFile(StoreTree tree, std::string_view recordId, const RaceKey& key) const;
  // A runner-level record ("SE", "AV", "JC") of horse number 0 to 99.
  StorePlace RunnerFile(StoreTree tree, std::string_view recordId, const RaceKey& key, int horse) const;
  // The odds series of an odds record type (O1 to O6) in the realtime tree: ".odz".
  StorePlace OddsSeries(std::string_view recordId, const RaceKey& key) const;
  // The day's weather and going notices (WE) of a venue in the realtime tree.
  StorePlace WeatherFile(const Date& day, std::string_view venue) const;
  // The stored files of a record type on a race day (names prefix & yyyymmdd ... ".txt"), in name
  // order. Names of horse or race number 00 name no runner or race and are left out unless
  // keepZero.
  std::vector<std::filesystem::path> DayFiles(StoreTree tree, const Date& day, std::string_view recordId,
                                              bool keepZero = false) const;

  // ---- the master tree ----

  // The horse's folder and its master record (UM) by pedigree number (ten digits).
  std::filesystem::path HorseFolder(std::string_view kettoNum) const;
  StorePlace HorseFile(std::string_view kettoNum) const;
  // The horse's statistics as of a race (CK) and the second copy of one of its runs (SE).
  StorePlace HorseRaceStats(std::string_view kettoNum, const RaceKey& key) const;
  StorePlace HorseRun(std::string_view kettoNum, const RaceKey& key, int horse) const;
  // The copies of the horse's runs, in name order (oldest first); horse number 00 left out.
  std::vector<std::filesystem::path> HorseRuns(std::string_view kettoNum) const;
  // Records kept by a code: jockeys (KS), trainers (CH), owners (BN), breeders (BR).
  std::filesystem::path CodeFolder(std::string_view recordId) const;
  StorePlace CodeFile(std::string_view recordId, std::string_view code) const;
  // The stored records of one of those folders, in name order.
  std::vector<std::filesystem::path> CodeFiles(std::string_view recordId) const;
  // An owner's silks picture.
  StorePlace SilksPicture(std::string_view ownerCode) const;
  // A breeding horse (HN) by its breeding number.
  StorePlace BreedingFile(std::string_view number) const;
  // A course record (RC) by venue, distance and track code.
  StorePlace CourseRecordFile(std::string_view venue, std::string_view distance, std::string_view track) const;

 private:
  std::string race_, master_, realtime_;
};

// The file name prefix of a record type: the odds types O1 to O6 are stored as ZO, UO, WO, SO, YO,
// QO, the payouts H1 and H6 as HY and HQ; every other type under its own ID.
std::string StorePrefix(std::string_view recordId);

// folder & relative as a path; empty when the folder is unset or the relative name could leave it
// (absolute, a drive, "..", a NUL). StorePaths::Below is this over a tree's folder.
std::filesystem::path BelowFolder(const std::string& folder, std::string_view relative);

}  // namespace harbrook
