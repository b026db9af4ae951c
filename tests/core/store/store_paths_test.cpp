/*
 * Checks how StorePaths turns record types, race keys, horse numbers and codes into files and
 * folders below the fixture's data folders, and that it gives no place for any part that could
 * leave them. Each test builds a DataFolders fixture and hands its settings to StorePaths. Rel
 * cuts each returned path back to the fixture root, so expectations read as relative paths such as
 * "den/...". The last test writes real files to check that the day and code listings filter by
 * type, day and extension, skip folders and sort by name.
 */
#include "store/store_paths.h"

#include <gtest/gtest.h>

#include "support/data_folders.h"

namespace harbrook::test {
namespace {

namespace fs = std::filesystem;

// Starts-with test (rfind at position 0): strips the fixture root plus "/" from the front, so
// ".../den/2023/x" becomes "den/2023/x"; a path outside the root comes back whole, which puts the
// wrong tree in the failure message.
std::string Rel(const DataFolders& d, const fs::path& p) {
  const std::string s = p.string(), root = d.dir.path().string() + "/";
  return s.rfind(root, 0) == 0 ? s.substr(root.size()) : s;
}

TEST(StorePaths, EveryRecordTypeHasItsPlace) {
  DataFolders d;
  const StorePaths paths(d.settings);
  // The dereference needs Parse to succeed; the key's first eight digits give the day folder
  // 20230805 and the whole key appears in every race file name below.
  const RaceKey key = *RaceKey::Parse("202308050511");
  const Date day{2023, 8, 5};
  // Each case pairs a built place with its expected path; some type codes are renamed in file
  // names (O1 to ZO, O6 to QO, H1 to HY, O2 to UO with .odz), runner numbers get two digits (7
  // becomes 07), and horse files sit under the first four digits of the horse number.
  const struct {
    StorePlace place;
    const char* want;
  } cases[] = {
      {paths.RaceFile(StoreTree::Race, "RA", key), "den/2023/20230805/RA202308050511.txt"},
      {paths.RaceFile(StoreTree::Race, "O1", key), "den/2023/20230805/ZO202308050511.txt"},
      {paths.RaceFile(StoreTree::Race, "O6", key), "den/2023/20230805/QO202308050511.txt"},
      {paths.RaceFile(StoreTree::Realtime, "H1", key), "odz/2023/20230805/HY202308050511.txt"},
      {paths.RunnerFile(StoreTree::Race, "SE", key, 7), "den/2023/20230805/SE20230805051107.txt"},
      {paths.RunnerFile(StoreTree::Realtime, "JC", key, 12), "odz/2023/20230805/JC20230805051112.txt"},
      {paths.OddsSeries("O2", key), "odz/2023/20230805/UO202308050511.odz"},
      {paths.WeatherFile(day, "05"), "odz/2023/20230805/WE2023080505.txt"},
      {paths.HorseFile("2019104567"), "uma/UM/2019/2019104567/UM2019104567.txt"},
      {paths.HorseRaceStats("2019104567", key), "uma/UM/2019/2019104567/CK2019104567202308050511.txt"},
      {paths.HorseRun("2019104567", key, 3), "uma/UM/2019/2019104567/SE201910456720230805051103.txt"},
      {paths.CodeFile("BN", "123456"), "uma/BN/BN123456.txt"},
      {paths.CodeFile("KS", "01234"), "uma/KS/KS01234.txt"},
      {paths.SilksPicture("123456"), "uma/BN/BN123456.bmp"},
      {paths.BreedingFile("1234567890"), "uma/HN/1234/HN1234567890.txt"},
      {paths.CourseRecordFile("05", "2400", "11"), "uma/RC/05/2400/RC05240011.txt"},
  };
  // Path() gives the full file path of the place, compared here relative to the fixture root.
  for (const auto& c : cases) EXPECT_EQ(Rel(d, c.place.Path()), c.want);
  // Folder paths from these builders end in a separator, unlike the folder member of a place
  // checked below.
  EXPECT_EQ(Rel(d, paths.DayFolder(StoreTree::Race, day)), "den/2023/20230805/");
  EXPECT_EQ(Rel(d, paths.YearFolder(StoreTree::Race, 2023)), "den/2023/");
  EXPECT_EQ(Rel(d, paths.HorseFolder("2019104567")), "uma/UM/2019/2019104567/");
  // The folder of a place has no final separator: the store opens it as it is.
  EXPECT_EQ(Rel(d, paths.RaceFile(StoreTree::Race, "RA", key).folder), "den/2023/20230805");
}

// Builders return an empty place instead of a path for separators or dots, a runner number needing
// three digits, a horse number that is not ten digits, a letter in a breeding number, an
// impossible date or a one-digit venue.
TEST(StorePaths, PartsThatCouldLeaveTheTreeGiveNoPlace) {
  DataFolders d;
  const StorePaths paths(d.settings);
  const RaceKey key = *RaceKey::Parse("202308050511");
  EXPECT_TRUE(paths.RaceFile(StoreTree::Race, "../", key).empty());
  EXPECT_TRUE(paths.RunnerFile(StoreTree::Race, "SE", key, 100).empty());
  EXPECT_TRUE(paths.HorseFile("../../etc").empty());
  EXPECT_TRUE(paths.HorseFile("201910456").empty());  // nine digits
  EXPECT_TRUE(paths.CodeFile("BN", "12/456").empty());
  EXPECT_TRUE(paths.SilksPicture("").empty());
  EXPECT_TRUE(paths.BreedingFile("12a4").empty());
  EXPECT_TRUE(paths.WeatherFile(Date{2023, 2, 30}, "05").empty());
  EXPECT_TRUE(paths.WeatherFile(Date{2023, 8, 5}, "5").empty());
  EXPECT_TRUE(paths.CourseRecordFile("05", "..", "11").empty());

  // Below takes only relative paths that stay in the tree: parent steps even after a real folder,
  // roots, backslashes, drive letters and empty text all give an empty path.
  for (const char* bad : {"../x", "/etc/passwd", "\\x", "C:x", "2023/../../x", ""})
    EXPECT_TRUE(paths.Below(StoreTree::Race, bad).empty()) << bad;
  // The Master tree is the "uma" folder.
  EXPECT_EQ(Rel(d, paths.Below(StoreTree::Master, "UM/x.txt")), "uma/UM/x.txt");
  EXPECT_EQ(BelowFolder("/d/", "2026/RA1.txt"), fs::path("/d/2026/RA1.txt"));

  // Nothing lies below a folder that is not set.
  const StorePaths unset{Settings()};
  // A default Settings sets no tree folders, so even a valid key yields nothing.
  EXPECT_TRUE(unset.RaceFile(StoreTree::Race, "RA", key).empty());
  EXPECT_TRUE(unset.Below(StoreTree::Race, "2023/x.txt").empty());
  EXPECT_TRUE(unset.DayFolder(StoreTree::Race, Date{2023, 8, 5}).empty());
}

// Of the six files written, only runners 01 and 02 are listed: 06 is another day, RA another type,
// .odz another extension, and runner 00 is dropped.
TEST(StorePaths, ListsADaysFilesOfOneTypeInNameOrder) {
  DataFolders d;
  for (const char* name : {"SE20230805051102.txt", "SE20230805051101.txt", "SE20230805051100.txt",
                           "SE20230806051101.txt", "RA202308050511.txt", "SE20230805051103.odz"})
    d.WriteDen(std::string("2023/20230805/") + name, "x");
  // A folder whose name would match the filter proves the listing takes regular files only.
  fs::create_directories(d.DenPath("2023/20230805/SE20230805059901.txt"));  // a folder is no file
  const StorePaths paths(d.settings);
  std::vector<std::string> names;
  // Runner 01 comes before 02 although it was written later, since DayFiles returns names in
  // order.
  for (const auto& p : paths.DayFiles(StoreTree::Race, Date{2023, 8, 5}, "SE")) names.push_back(p.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"SE20230805051101.txt", "SE20230805051102.txt"}));
  // Nothing was written under the Realtime tree, so its listing is empty, not an error.
  EXPECT_TRUE(paths.DayFiles(StoreTree::Realtime, Date{2023, 8, 5}, "SE").empty());

  // Owner codes may end in 00: the code folders keep them.
  WriteBytes(paths.CodeFile("BN", "123400").Path(), "x");
  // 000001 sorts before 123400 by name, which index 0 checks below.
  WriteBytes(paths.CodeFile("BN", "000001").Path(), "x");
  ASSERT_EQ(paths.CodeFiles("BN").size(), 2u);
  EXPECT_EQ(paths.CodeFiles("BN")[0].filename(), "BN000001.txt");
}

}  // namespace
}  // namespace harbrook::test
