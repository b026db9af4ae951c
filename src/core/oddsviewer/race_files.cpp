/*
 * Turns a twelve-digit race key into relative stored names. The constructor keeps the key and its
 * date folder only when the key is valid. Every name is that folder, then a record prefix, then
 * the key (or the key plus a two-digit horse number), then an optional extension. Free functions
 * give the day folders, race card name prefixes and master-tree names.
 */
#include "oddsviewer/race_files.h"

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"

namespace harbrook {

bool IsRaceKey(std::string_view key) { return key.size() == 12 && IsDigits(key); }

RaceFiles::RaceFiles(std::string_view key) {
  // An invalid key leaves key_ and folder_ empty, so Valid is false and every name comes out
  // empty.
  if (!IsRaceKey(key)) return;
  key_ = std::string(key);
  folder_ = DateFolder(key.substr(0, 8));
}

// Characters 10 and 11 of the key.
std::string RaceFiles::Number() const { return Valid() ? key_.substr(10, 2) : std::string(); }

namespace {
std::string Join(const std::string& folder, std::string_view prefix, std::string_view middle, const char* tail) {
  // An empty folder only comes from an invalid key, so every name is then empty.
  if (folder.empty()) return {};
  std::string name = folder;
  name.append(prefix).append(middle).append(tail);
  return name;
}
}  // namespace

std::string RaceFiles::RaceCard() const { return Join(folder_, "RA", key_, ""); }
std::string RaceFiles::Payouts() const { return Join(folder_, "HR", key_, ".txt"); }
std::string RaceFiles::Odds(std::string_view prefix) const { return Join(folder_, prefix, key_, ""); }
// Horse 3 of key K gives the folder, SE, K, 03 and .txt.
std::string RaceFiles::Runner(int horse) const { return Join(folder_, "SE", key_ + TwoDigits(horse), ".txt"); }
std::string RaceFiles::Weights() const { return Join(folder_, "WH", key_, ".txt"); }
std::string RaceFiles::DataMining() const { return Join(folder_, "DM", key_, ".txt"); }

std::string RaceFiles::Notice(std::string_view prefix, std::string_view runnerRace, int horse) const {
  // Names the file by the runner's own race key but keeps this race's date folder; an invalid
  // runner key gives an empty name.
  if (!IsRaceKey(runnerRace)) return {};
  return Join(folder_, prefix, std::string(runnerRace) + TwoDigits(horse), ".txt");
}

std::string YearFolderName(std::string_view year) { return std::string(year) + "/"; }
std::string DayFolderName(std::string_view date) { return DateFolder(date); }
std::string RaceCardPrefix(std::string_view date) { return "RA" + std::string(date); }

std::string RaceCardFileDate(std::string_view name) {
  // Needs more than 12 characters, RA in front and .txt at the end. The date is characters 2 to 9,
  // and the venue is characters 10 and 11, which must read 1 to 10.
  if (name.size() <= 12 || name.substr(0, 2) != "RA" || name.substr(name.size() - 4) != ".txt") return {};
  const std::string_view venue = name.substr(10, 2), date = name.substr(2, 8);
  const bool jra = IsDigits(venue) && ParseInt(venue) >= 1 && ParseInt(venue) <= 10;
  return jra && IsDigits(date) ? std::string(date) : std::string();
}

std::string HorseMasterFile(std::string_view kettoNo) {
  if (kettoNo.size() < 4 || !IsDigits(kettoNo)) return {};
  const std::string ketto(kettoNo);
  // The first four digits of the number form the subfolder.
  return "UM/" + ketto.substr(0, 4) + "/" + ketto + "/UM" + ketto + ".txt";
}

std::string SilksPictureFile(std::string_view ownerCode) {
  if (!IsAlnum(ownerCode)) return {};
  return "BN/BN" + std::string(ownerCode) + ".bmp";
}

}  // namespace harbrook
