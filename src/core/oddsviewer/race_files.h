#pragma once
// Where the odds viewer finds the records of one race in the store. This is the one place in the
// viewer that turns a race key into stored names; everything else asks it.
//
// Names are relative: below the race folder tree (race card, runners, payouts, final odds), the
// odds folder tree (the day's odds series, body weights, data-mining forecasts, change notices) or
// the master folder tree (horse masters, silks pictures), as the settings name those trees.
#include <string>
#include <string_view>

namespace harbrook {

// A race key as the viewer takes it: YYYYMMDDJJRR, twelve digits.
bool IsRaceKey(std::string_view key);

class RaceFiles {
 public:
  RaceFiles() = default;
  // A key that is no race key gives empty names (nothing of it is ever opened).
  explicit RaceFiles(std::string_view key);

  bool Valid() const { return !key_.empty(); }
  const std::string& Key() const { return key_; }
  std::string Number() const;  // RR: the race number as the race list shows it

  std::string RaceCard() const;                     // RA, without extension
  std::string Payouts() const;                      // HR
  std::string Odds(std::string_view prefix) const;  // ZO, UO, WO, SO, YO, QO, without extension
  std::string Runner(int horse) const;              // SE
  std::string Weights() const;                      // WH
  std::string DataMining() const;                   // DM
  // A change notice of one horse (prefix "AV" scratching, "JC" jockey change), named by the race
  // the runner record gives (date, venue and race, 12 digits).
  std::string Notice(std::string_view prefix, std::string_view runnerRace, int horse) const;

 private:
  std::string key_, folder_;  // folder_: YYYY/YYYYMMDD/
};

// The race folder tree's folders of a year ("2023/") and of a day ("2023/20230826/").
std::string YearFolderName(std::string_view year);
std::string DayFolderName(std::string_view date);
// The start of the names of a day's race card files ("RA20230826").
std::string RaceCardPrefix(std::string_view date);
// The date of a race card file of a JRA venue (venues 01 to 10) by its name ("RA" & date & venue
// ... ".txt"); empty for any other name.
std::string RaceCardFileDate(std::string_view fileName);

// Below the master folder: a horse's master record by its pedigree number (empty when the number
// is not one), an owner's silks picture by owner code (empty when the code is not one).
std::string HorseMasterFile(std::string_view kettoNo);
std::string SilksPictureFile(std::string_view ownerCode);

}  // namespace harbrook
