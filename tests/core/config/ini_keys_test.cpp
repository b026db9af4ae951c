/*
 * Checks the settings file layer. SettingsFile::Load reads an ini file, and typed getters then
 * turn each IniKey's stored text into an int, flag, number, amount or text, using the key's
 * default when the value is missing or unusable. Every key must be unique by section and name.
 * Window positions and the odds-time choice are stored through the same file and read back, and
 * RequestedOddsTime turns a choice into a time key for a race.
 */
#include "config/ini_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "config/odds_time.h"
#include "config/window_place.h"
#include "platform/ini.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// A settings file holding text.
SettingsFile FileOf(const test::TempDir& dir, const std::string& text) {
  // The fixture writes the text and then loads it, so every test reads through the real file path.
  test::WriteBytes(dir / "Harbrook.ini", text);
  return SettingsFile::Load(dir / "Harbrook.ini");
}

TEST(IniKeys, EachKindReadsAndHoldsItsValue) {
  test::TempDir dir;
  // Each value is picked to hit a rounding, clamping or default rule of its getter.
  const SettingsFile f = FileOf(dir,
                                "[Option]\r\nStart=2.5\r\nStartTime=-99999\r\nOdzTime=7\r\nOdzHour=3.9\r\n"
                                "OdzMinute=-2\r\nNewsSeiseki=0.7\r\nNewsFukuHide=-1\r\n"
                                "[Bet Money]\r\nMoney=0.0000001\r\n[Preview Window]\r\nMainTop=-120.5\r\n");
  bool clamped = false;
  // 2.5 rounds half to even, which gives 2.
  EXPECT_EQ(f.Int(ini::kStart), 2);  // halves to even
  EXPECT_EQ(f.Int(ini::kStartTime, &clamped), -32768);
  EXPECT_TRUE(clamped);
  // A list index is held to its list, and 7 is brought down to 2.
  EXPECT_EQ(f.Int(ini::kOdzTime), 2);    // held to the list
  // List indexes drop the fraction, so 3.9 becomes 3, unlike Start, which rounds.
  EXPECT_EQ(f.Int(ini::kOdzHour), 3);    // the whole part
  EXPECT_EQ(f.Int(ini::kOdzMinute), 0);  // never below the first entry
  EXPECT_EQ(f.Int(ini::kOdzStart), 0);   // missing
  EXPECT_FALSE(f.Flag(ini::kNewsSeiseki));
  EXPECT_TRUE(f.Flag(ini::kNewsFukuHide));
  // 0.0000001 reads as zero, so the default amount is used.
  EXPECT_EQ(f.AmountText(ini::kMoney), "100");  // an amount that reads as 0 is the default
  EXPECT_EQ(f.Number(ini::kMainWindow.top), -120.5);
  EXPECT_EQ(f.Text(ini::kServiceKey), "HARBROOK-DEMO");  // missing: the default
  // Text falls back to the default, while Has still reports the key as absent.
  EXPECT_FALSE(f.Has(ini::kServiceKey));
}

TEST(IniKeys, EveryKeyIsNamedOnce) {
  std::set<std::pair<std::string_view, std::string_view>> seen;
  // set::insert returns false for a section and name pair already seen, which fails the check.
  auto add = [&](const IniKey& k) { EXPECT_TRUE(seen.insert({k.section, k.name}).second) << k.name; };
  for (const auto& k : ini::kDirs) add(k);
  for (const auto& k : ini::kBankNames) add(k);
  for (const auto& k : ini::kMatrixViews) add(k);
  for (const IniKey* k :
       {&ini::kStart,        &ini::kStartTime, &ini::kNetBankCheck, &ini::kNetSpeed,       &ini::kOdzTime,
        &ini::kOdzHour,      &ini::kOdzMinute, &ini::kOdzStart,     &ini::kNewsSeiseki,    &ini::kNewsFukuHide,
        &ini::kOdzSave,      &ini::kMoney,     &ini::kBetFile,      &ini::kBetStart,       &ini::kBetOdds,
        &ini::kUraTan2,      &ini::kUraTan3,   &ini::kPrnColor,     &ini::kPrnOrientation, &ini::kPrnZoom,
        &ini::kPrnPaperSize, &ini::kFeedDir,   &ini::kServiceKey})
    add(*k);
  add(ini::kNewsListHeight);
  for (const ini::WindowKeys* w : {&ini::kMainWindow, &ini::kOwnersWindow, &ini::kNewsWindow, &ini::kOddsWindow}) {
    add(w->top);
    add(w->left);
    // Only windows that keep their size have width and height keys.
    if (w->keepsSize) {
      add(w->width);
      add(w->height);
    }
  }
  // Three sets of five credential keys.
  for (int set = 0; set < 3; ++set)
    for (int key = 0; key < 5; ++key) add(ini::CredentialKey(set, key));
}

TEST(WindowPlace, OneRuleForEveryWindow) {
  test::TempDir dir;
  SettingsFile f = FileOf(dir, "[Preview Window]\r\nNewsTop=-50\r\n");
  WindowPlace news = LoadWindowPlace(f, ini::kNewsWindow);
  // Either top or left alone is enough to count as saved.
  EXPECT_TRUE(news.saved);   // one of the two is enough
  EXPECT_EQ(news.top, -50);  // kept: the window brings it back onto a screen
  EXPECT_EQ(news.left, 0);
  EXPECT_FALSE(news.HasSize());
  EXPECT_FALSE(LoadWindowPlace(f, ini::kOwnersWindow).saved);

  // Whole twips; the main window keeps only its position.
  StoreWindowPlace(f, ini::kMainWindow, {true, 1499.6, 3000.2, 9000, 7000});
  // Stored values become whole twips: 1499.6 is written as 1500, 3000.2 as 3000 and 10860.4 as
  // 10860.
  StoreWindowPlace(f, ini::kOwnersWindow, {true, 10, 20, 10860.4, 8000});
  ASSERT_TRUE(f.Save());
  EXPECT_EQ(Ini_Read(dir / "Harbrook.ini", "Preview Window", "MainTop"), "1500");
  EXPECT_EQ(Ini_Read(dir / "Harbrook.ini", "Preview Window", "MainLeft"), "3000");
  // The main window writes no width key at all.
  EXPECT_FALSE(IniDocument::Load(dir / "Harbrook.ini").Get("Preview Window", "MainWidth"));
  const WindowPlace owners = LoadWindowPlace(SettingsFile::Load(dir / "Harbrook.ini"), ini::kOwnersWindow);
  EXPECT_EQ(owners.width, 10860);
  EXPECT_EQ(owners.height, 8000);
}

TEST(OddsTime, TheIndexesAndTheTimeTheyAskFor) {
  EXPECT_EQ(RequestedOddsTime({}, "20230826", "15:40"), "");
  EXPECT_EQ(RequestedOddsTime(OddsTimeAt(10, 35), "20230826", "15:40"), "202308261035");
  // Thirty minutes before 15:40 is 15:10, written after the date digits.
  EXPECT_EQ(RequestedOddsTime(OddsTimeBefore(30), "20230826", "15:40"), "202308261510");
  // Ninety minutes before 00:30 is held at 00:00 of the same date instead of moving to the day
  // before.
  EXPECT_EQ(RequestedOddsTime(OddsTimeBefore(90), "20230826", "00:30"), "202308260000");
  // A start time that does not read as a time gives an empty request.
  EXPECT_EQ(RequestedOddsTime(OddsTimeBefore(5), "20230826", "xx:40"), "");
  EXPECT_EQ(OdzHourList().front(), "07");
  EXPECT_EQ(OdzHourList().back(), "16");
  EXPECT_EQ(OdzMinuteList().back(), "55");
  EXPECT_EQ(OdzStartList().back(), "90 分前");

  test::TempDir dir;
  SettingsFile f = FileOf(dir, "");
  // The fields round-trip through the file; OdzHour is not checked here.
  StoreOddsTime(f, {2, 3, 4, 18});
  const OddsTimeChoice back = LoadOddsTime(f);
  EXPECT_EQ(back.OdzTime, 2);
  EXPECT_EQ(back.OdzMinute, 4);
  EXPECT_EQ(back.OdzStart, 18);
}

}  // namespace
}  // namespace harbrook
