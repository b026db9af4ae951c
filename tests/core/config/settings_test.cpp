/*
 * Checks LoadSettings, which reads the settings file and fills Settings with folders, stake,
 * options, odds-time choice and credentials. A missing file is created with its sections. Values
 * that are out of range are clamped or replaced by defaults, and every refused value, or a
 * settings path that is not a readable regular file, adds one message to problems instead of
 * failing the load. Folders always end in "/", a relative one lies below the program folder, and
 * DefaultFolder gives the fallback for each folder index.
 */
#include "config/settings.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <vector>

#include "config/private_code.h"
#include "platform/os.h"
#include "platform/sjis.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

TEST(Settings, FirstLoadCreatesTheSixteenSections) {
  test::TempDir dir;
  // The second argument is the program folder that default and relative folders are placed under.
  Settings s = LoadSettings(dir / "Harbrook.ini", dir.path());
  std::string text = test::ReadBytes(dir / "Harbrook.ini");
  // rfind at position 0 returning 0 means the text starts with these sections.
  EXPECT_EQ(text.rfind("[Harbrook]\r\n\r\n[Dir Directory]\r\n\r\n[Private]\r\n", 0), 0u);
  EXPECT_NE(text.find("[Option]\r\n\r\n[Printer]\r\n\r\n[Preview Window]\r\n"), std::string::npos);
  // The last 18 bytes are the final section header plus CRLF, so nothing is written after the last
  // section.
  EXPECT_EQ(text.substr(text.size() - 18), "[Preview Window]\r\n");
  EXPECT_EQ(s.DenDir(), dir.path().string() + "/JRA-VAN/RACE/");
  EXPECT_EQ(s.LogDir(), dir.path().string() + "/JRA-VAN/LOG/");
  EXPECT_EQ(s.Money, "100");
}

TEST(Settings, NormalisesAndClamps) {
  test::TempDir dir;
  auto ini = dir / "Harbrook.ini";
  // An absolute DenDir is kept with a separator added, while "\" and an empty value fall back to
  // the defaults.
  test::WriteBytes(ini,
                   "[Dir Directory]\r\nDenDir=/data/race\r\nUmaDir=\\\r\nOdzDir=\r\n"
                   "[Bet Money]\r\nMoney=0\r\n"
                   "[Option]\r\nStart=1\r\nStartTime=70000\r\nNetSpeed=2.5\r\nOdzTime=-3\r\nOdzHour=40\r\n"
                   "OdzMinute=4.9\r\nNewsSeiseki=0.5\r\n");
  Settings s = LoadSettings(ini, dir.path());
  EXPECT_EQ(s.DenDir(), "/data/race/");
  EXPECT_EQ(s.UmaDir(), dir.path().string() + "/JRA-VAN/MASTER/");
  EXPECT_EQ(s.OdzDir(), dir.path().string() + "/JRA-VAN/ODDS/");
  EXPECT_EQ(s.Money, "100");
  EXPECT_EQ(s.Start, 1);
  EXPECT_EQ(s.StartTime, 32767);  // held to 16 bits
  EXPECT_EQ(s.NetSpeed, 2);       // halves to even
  // List indexes are held to their lists and lose their fraction.
  EXPECT_EQ(s.oddsTime.OdzTime, 0);
  EXPECT_EQ(s.oddsTime.OdzHour, 9);
  EXPECT_EQ(s.oddsTime.OdzMinute, 4);
  EXPECT_FALSE(SettingsFile::Load(ini).Flag(ini::kNewsSeiseki));
}

TEST(Settings, GarbageFileLoadsWithDefaults) {
  test::TempDir dir;
  auto ini = dir / "Harbrook.ini";
  std::string garbage;
  // 4096 bytes that cover every byte value, as (i × 7919) mod 256, before a real section that uses
  // LF line endings.
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
  test::WriteBytes(ini, garbage + "\n[Dir Directory]\nDenDir=" + std::string(400, 'z') + "\n");
  Settings s = LoadSettings(ini, dir.path());
  // The whole value, never cut, then the separator; a relative folder lies below the program folder.
  EXPECT_EQ(s.DenDir(), dir.path().string() + "/" + std::string(400, 'z') + "/");
  EXPECT_EQ(s.Money, "100");
}

TEST(Settings, FoldersLieBelowTheProgramFolderAndBadOnesAreReported) {
  test::TempDir dir;
  auto ini = dir / "Harbrook.ini";
  // A relative folder, an absolute folder, and a name with a control character.
  test::WriteBytes(ini, "[Dir Directory]\r\nDenDir=reldata\r\nUmaDir=/abs/master\r\nOdzDir=bad\x01name\r\n");
  Settings s = LoadSettings(ini, dir.path());
  EXPECT_EQ(s.DenDir(), dir.path().string() + "/reldata/");
  EXPECT_EQ(s.UmaDir(), "/abs/master/");
  // The refused OdzDir falls back to folder index 2 and adds exactly one message that names the
  // key.
  EXPECT_EQ(s.OdzDir(), DefaultFolder(dir.path(), 2));
  ASSERT_EQ(s.problems.size(), 1u);
  EXPECT_NE(s.problems[0].find("OdzDir"), std::string::npos);

  // A folder where the settings file should be: defaults, and the user is told.
  test::TempDir other;
  // A directory sits where the settings file should be.
  std::filesystem::create_directories(other / "Harbrook.ini");
  Settings d = LoadSettings(other / "Harbrook.ini", other.path());
  EXPECT_EQ(d.DenDir(), DefaultFolder(other.path(), 0));
  ASSERT_EQ(d.problems.size(), 1u);
  EXPECT_NE(d.problems[0].find("Harbrook.ini"), std::string::npos);
}

// A stake that is not a positive multiple of 100 the bet file can hold is refused with a message
// (and 100 used), never cut or rounded into another amount.
TEST(Settings, AStakeThatIsNotOneIsRefusedWithAMessage) {
  struct Case {
    const char* money;
    const char* expected;
    bool problem;
  } cases[] = {
      {"", "100", false},     {"500", "500", false},      {" 99999900 ", "99999900", false},
      {"1,000", "100", true}, {"123456789", "100", true}, {"99999999999999999999", "100", true},
      {"-100", "100", true},  {"0.4", "100", true},       {"0", "100", true},
      {"150", "100", true},   {"１００", "100", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    test::TempDir dir;
    auto ini = dir / "Harbrook.ini";
    // The stake is written in Shift-JIS, the encoding the file is read in.
    test::WriteBytes(ini, "[Bet Money]\r\nMoney=" + Utf8ToSjis(c.money) + "\r\n");
    Settings s = LoadSettings(ini, dir.path());
    EXPECT_EQ(s.Money, c.expected);
    ASSERT_EQ(s.problems.size(), c.problem ? 1u : 0u);
    if (c.problem) {
      EXPECT_NE(s.problems[0].find("Money"), std::string::npos) << s.problems[0];
    }
  }
}

// A folder setting only Windows can use is refused at load, naming the setting; nothing is created.
TEST(Settings, WindowsPathsAsFoldersAreRefusedHere) {
  // On Windows these values name real folders.
  if (os::kWindows) GTEST_SKIP() << "a drive path is a folder there";
  // A drive letter, backslash separators and a network share path.
  for (const char* value : {"C:\\JRA-VAN\\RACE\\", "d:/data", "JRA-VAN\\RACE", "\\\\server\\share\\RACE"}) {
    SCOPED_TRACE(value);
    test::TempDir dir;
    auto ini = dir / "Harbrook.ini";
    test::WriteBytes(ini, std::string("[Dir Directory]\r\nDenDir=") + value + "\r\n");
    Settings s = LoadSettings(ini, dir.path());
    EXPECT_EQ(s.DenDir(), DefaultFolder(dir.path(), 0));
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_NE(s.problems[0].find("DenDir"), std::string::npos) << s.problems[0];
    EXPECT_NE(s.problems[0].find(DefaultFolder(dir.path(), 0)), std::string::npos) << s.problems[0];
    std::vector<std::string> names;
    // Only the settings file is in the folder afterwards, so the refused folder was never created.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Harbrook.ini"});
  }
}

#ifndef _WIN32
// A FIFO as the settings file: defaults and a message, never a reader waiting for ever.
TEST(Settings, AFifoAsTheSettingsFileIsRefused) {
  test::TempDir dir;
  // Opening a FIFO for reading blocks until a writer appears, so LoadSettings returning at all
  // shows that it checked the file type first.
  ASSERT_EQ(::mkfifo((dir / "Harbrook.ini").c_str(), 0600), 0);
  Settings s = LoadSettings(dir / "Harbrook.ini", dir.path());
  EXPECT_EQ(s.DenDir(), DefaultFolder(dir.path(), 0));
  ASSERT_EQ(s.problems.size(), 1u);
  EXPECT_NE(s.problems[0].find("通常のファイルではありません"), std::string::npos);
}
#endif

TEST(PrivateCode, RoundTripsAndDropsCharactersOutsideItsRanges) {
  for (std::string v : {"abc123", "ABCXYZ", "0123456789"}) EXPECT_EQ(Private_Decode(Private_Encode(v)), v);
  // Characters outside the encoded ranges are dropped, so "-" and "_" disappear.
  EXPECT_EQ(Private_Decode(Private_Encode("ab-c_1")), "abc1");
  // Full-width letters and digits are made half width before encoding, so both give the same code.
  EXPECT_EQ(Private_Encode("１２Ａ"), Private_Encode("12A"));  // full width is made half width first
}

TEST(Settings, OldCredentialsAreDecodedAndTheInetIdLowerCased) {
  test::TempDir dir;
  auto ini = dir / "Harbrook.ini";
  // Credentials stored in their encoded form, the way the file holds them.
  test::WriteBytes(
      ini, "[Private]\r\nINET-ID=" + Private_Encode("ABCD1234") + "\r\nPAT-NUMBER=" + Private_Encode("9876") + "\r\n");
  Settings s = LoadSettings(ini, dir.path());
  // INET-ID comes back decoded and lower-cased, while PAT-NUMBER is decoded into slot 2.
  EXPECT_EQ(s.Private[0], "abcd1234");
  EXPECT_EQ(s.Private[2], "9876");
}

}  // namespace
}  // namespace harbrook
