#pragma once
// What the six odds readers share: where a race's odds of one bet type are stored (the final odds
// beside the race data, the day's snapshots in the odds folder), picking the snapshot to load, the
// odds display texts and the combination numbering.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "codes/race_key.h"
#include "config/settings.h"
#include "jvdata/layout.h"
#include "store/store_paths.h"

namespace harbrook {

// Opens the stored files of one odds record type and loads one record. A race's odds of one bet
// type are kept twice: the final odds beside the race data (race tree, ".txt") and the day's
// snapshots as a series in the realtime tree (".odz").
class OddsSource {
 public:
  struct Files {
    std::filesystem::path final, series;
  };

  OddsSource(const Settings& settings, const Layout& type);

  // The two files of a race.
  Files FilesOf(const RaceKey& key) const;
  // The two files of a yomi: date folder & prefix & race key, without extension, relative to the
  // trees (the form jvtool dump takes); empty paths when the yomi is unusable.
  Files FilesOf(std::string_view yomi) const;

  // The final odds when they are there, else the series; the newest record.
  std::optional<std::string> Latest(const Files& files) const;
  // The last snapshot announced not later than time (YYYYMMDDhhmm, compared as text); the first
  // snapshot when even that one is later. The series is preferred here.
  std::optional<std::string> AtTime(const Files& files, std::string_view time) const;

 private:
  StorePaths paths_;
  const Layout* type_;
};

// The sortable announcement time of a snapshot: year & MMDDhhmm (12 characters).
std::string SnapshotTime(std::string_view record);

// How one odds property shows blank and cancelled values.
struct OddsStyle {
  const char* blank;        // text for a blank value
  bool zeroIsBlank;         // an all-zero raw value is blank too
  bool formatsToZeroBlank;  // any raw value that formats to 0 is blank too
  const char* cancelled;    // text for the cancelled marker
};

// The display text of raw odds digits with one implied decimal: the digits but the last without
// leading zeros, right-aligned in that many characters, then "." and the last digit.
std::string OddsText(std::string_view raw, const OddsStyle& style);

// Combination numbers of the stored entries (0 when the horses do not form a valid combination).
int BracketComboNumber(int a, int b);        // unordered with repetition, brackets 1..8
int PairNumber(int a, int b);                // unordered pair out of 18
int OrderedPairNumber(int a, int b);         // exacta, out of 18
int TrioNumber(int a, int b, int c);         // unordered triple out of 18
int OrderedTrioNumber(int a, int b, int c);  // trifecta, out of 18

}  // namespace harbrook
