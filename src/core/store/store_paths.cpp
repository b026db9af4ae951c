/*
 * Builds the folder and file names of the record store from three roots taken from Settings (race,
 * master and realtime trees), and lists stored files back. Each place function checks the parts
 * that enter a path (letters and digits, digit counts, ranges) and returns an empty StorePlace or
 * path when a check fails or the root is unset, so callers never build a path from an unchecked
 * part. Race-day files sit under a folder from the race key's date; horse and breeding files sit
 * under a folder named by their number's first four digits; code files sit under a folder named by
 * the record ID.
 */
#include "store/store_paths.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/code_tables.h"
#include "codes/keys.h"

namespace harbrook {
namespace fs = std::filesystem;

namespace {

constexpr const char* kText = ".txt";

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// root & below (without a final separator), and name; empty when the root is unset or a part
// failed (ok false).
StorePlace Place(const std::string& root, bool ok, const std::string& below, std::string name) {
  // A failed check or unset root gives an empty place, which callers take as nothing to store.
  if (!ok || root.empty()) return {};
  std::string folder = root + below;
  // With root "R/" and below "x/", the folder is "R/x"; with an empty below the root keeps its own
  // final separator.
  if (!below.empty() && folder.back() == '/') folder.pop_back();
  return StorePlace{std::move(folder), std::move(name)};
}

// The regular files of a folder whose names start with start, have at least shortest characters
// and end in ".txt", in name order; with skipZero not those ending in "00.txt" (horse or race 00).
std::vector<fs::path> ListFiles(const fs::path& folder, const std::string& start, size_t shortest, bool skipZero) {
  std::vector<fs::path> files;
  if (folder.empty()) return files;
  std::error_code ec;
  // An error while reading the folder ends the loop quietly, so a missing folder yields an empty
  // list rather than a failure.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < shortest || name.compare(0, start.size(), start) != 0 || !EndsWith(name, kText) ||
        (skipZero && EndsWith(name, "00.txt")))
      continue;
    std::error_code typeError;
    // Names are filtered before this call so the type query runs only on candidates; a query error
    // skips that entry.
    if (!it->is_regular_file(typeError)) continue;
    files.push_back(it->path());
  }
  // Full paths share one folder, so sorting them orders by file name.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string StorePrefix(std::string_view recordId) { return RecordId_Prefix(recordId); }

fs::path BelowFolder(const std::string& folder, std::string_view relative) {
  // A relative part that is absolute, carries a drive colon or a NUL, or climbs with "..", gives
  // an empty path, so the result cannot leave the folder.
  if (folder.empty() || relative.empty() || relative.front() == '/' || relative.front() == '\\') return {};
  if (relative.find(':') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return {};
  for (const auto& part : fs::path(std::string(relative)))
    if (part == "..") return {};
  return fs::path(folder + std::string(relative));
}

StorePaths::StorePaths(const Settings& settings)
    : race_(settings.DenDir()), master_(settings.UmaDir()), realtime_(settings.OdzDir()) {}

const std::string& StorePaths::Root(StoreTree tree) const {
  switch (tree) {
    case StoreTree::Race:
      return race_;
    case StoreTree::Master:
      return master_;
    // Any tree value other than Race or Master maps to the realtime root.
    default:
      return realtime_;
  }
}

fs::path StorePaths::Below(StoreTree tree, std::string_view relative) const {
  return BelowFolder(Root(tree), relative);
}

// ---- race days ----

fs::path StorePaths::YearFolder(StoreTree tree, int year) const {
  // The year is kept to 1 to 9999 so that the "yyyy" format yields exactly four digits.
  if (year < 1 || year > 9999 || Root(tree).empty()) return {};
  return fs::path(Root(tree) + FormatDate(DateTime{Date{year, 1, 1}}, "yyyy") + "/");
}

fs::path StorePaths::DayFolder(StoreTree tree, const Date& day) const {
  if (!day.Valid() || Root(tree).empty()) return {};
  return fs::path(Root(tree) + DateFolder(day));
}

StorePlace StorePaths::RaceFile(StoreTree tree, std::string_view recordId, const RaceKey& key) const {
  return Place(Root(tree), IsAlnum(recordId), key.DateFolder(), StorePrefix(recordId) + key.Text() + kText);
}

StorePlace StorePaths::RunnerFile(StoreTree tree, std::string_view recordId, const RaceKey& key, int horse) const {
  // Horse numbers are kept to 0 to 99 so the number takes two characters in the name.
  return Place(Root(tree), IsAlnum(recordId) && horse >= 0 && horse <= 99, key.DateFolder(),
               StorePrefix(recordId) + key.Text() + TwoDigits(horse) + kText);
}

StorePlace StorePaths::OddsSeries(std::string_view recordId, const RaceKey& key) const {
  return Place(realtime_, IsAlnum(recordId), key.DateFolder(), StorePrefix(recordId) + key.Text() + ".odz");
}

StorePlace StorePaths::WeatherFile(const Date& day, std::string_view venue) const {
  const bool ok = day.Valid() && venue.size() == 2 && IsDigits(venue);
  // The early return makes the ok passed to Place always true here.
  if (!ok) return {};
  return Place(realtime_, ok, DateFolder(day), "WE" + DateKey(day) + std::string(venue) + kText);
}

std::vector<fs::path> StorePaths::DayFiles(StoreTree tree, const Date& day, std::string_view recordId,
                                           bool keepZero) const {
  if (!day.Valid() || !IsAlnum(recordId)) return {};
  const std::string start = StorePrefix(recordId) + DateKey(day);
  // The shortest length is the start plus four characters, so a name of start plus ".txt" passes;
  // unless keepZero, names ending in "00.txt" are dropped.
  return ListFiles(DayFolder(tree, day), start, start.size() + 4, !keepZero);
}

// ---- the master tree ----

namespace {

bool KettoNum(std::string_view k) { return k.size() == 10 && IsDigits(k); }

// For "2019104321" this gives "UM/2019/2019104321", spreading horses over folders by the number's
// first four digits.
std::string HorseBelow(std::string_view k) { return "UM/" + std::string(k.substr(0, 4)) + "/" + std::string(k); }

}  // namespace

fs::path StorePaths::HorseFolder(std::string_view kettoNum) const {
  if (!KettoNum(kettoNum) || master_.empty()) return {};
  return fs::path(master_ + HorseBelow(kettoNum) + "/");
}

StorePlace StorePaths::HorseFile(std::string_view kettoNum) const {
  if (!KettoNum(kettoNum)) return {};
  return Place(master_, true, HorseBelow(kettoNum), "UM" + std::string(kettoNum) + kText);
}

StorePlace StorePaths::HorseRaceStats(std::string_view kettoNum, const RaceKey& key) const {
  if (!KettoNum(kettoNum)) return {};
  return Place(master_, true, HorseBelow(kettoNum), "CK" + std::string(kettoNum) + key.Text() + kText);
}

StorePlace StorePaths::HorseRun(std::string_view kettoNum, const RaceKey& key, int horse) const {
  if (!KettoNum(kettoNum) || horse < 0 || horse > 99) return {};
  return Place(master_, true, HorseBelow(kettoNum),
               "SE" + std::string(kettoNum) + key.Text() + TwoDigits(horse) + kText);
}

std::vector<fs::path> StorePaths::HorseRuns(std::string_view kettoNum) const {
  if (!KettoNum(kettoNum)) return {};
  const std::string start = "SE" + std::string(kettoNum);
  return ListFiles(HorseFolder(kettoNum), start, start.size() + 4, true);
}

fs::path StorePaths::CodeFolder(std::string_view recordId) const {
  if (!IsAlnum(recordId) || master_.empty()) return {};
  return fs::path(master_ + std::string(recordId) + "/");
}

StorePlace StorePaths::CodeFile(std::string_view recordId, std::string_view code) const {
  return Place(master_, IsAlnum(recordId) && IsAlnum(code), std::string(recordId),
               std::string(recordId) + std::string(code) + kText);
}

std::vector<fs::path> StorePaths::CodeFiles(std::string_view recordId) const {
  if (!IsAlnum(recordId)) return {};
  // Five more than the ID means one code character at least plus ".txt": for "KS" the shortest
  // name is seven characters, as in "KSx.txt".
  return ListFiles(CodeFolder(recordId), std::string(recordId), recordId.size() + 5, false);
}

StorePlace StorePaths::SilksPicture(std::string_view ownerCode) const {
  // The ".bmp" ending keeps silks pictures out of CodeFiles for "BN", which lists ".txt" files
  // only.
  return Place(master_, IsAlnum(ownerCode), "BN", "BN" + std::string(ownerCode) + ".bmp");
}

StorePlace StorePaths::BreedingFile(std::string_view number) const {
  // At least four digits are needed because the first four name the folder.
  const bool ok = number.size() >= 4 && IsDigits(number);
  if (!ok) return {};
  return Place(master_, ok, "HN/" + std::string(number.substr(0, 4)), "HN" + std::string(number) + kText);
}

StorePlace StorePaths::CourseRecordFile(std::string_view venue, std::string_view distance,
                                        std::string_view track) const {
  const bool ok = IsDigits(venue) && IsDigits(distance) && IsDigits(track);
  return Place(master_, ok, "RC/" + std::string(venue) + "/" + std::string(distance),
               "RC" + std::string(venue) + std::string(distance) + std::string(track) + kText);
}

}  // namespace harbrook
