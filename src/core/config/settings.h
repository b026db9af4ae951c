#pragma once
// The settings file Harbrook.ini and the Settings record loaded from it at start-up. Every key the
// program reads is listed once in config/ini_keys.h, with its section, default and range.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ini_keys.h"
#include "config/odds_time.h"

namespace harbrook {

struct Settings {
  // Folders, each ending in the separator: race, master, realtime, bet and log data.
  std::array<std::string, 5> Dir;
  std::string& DenDir() { return Dir[0]; }
  std::string& UmaDir() { return Dir[1]; }
  std::string& OdzDir() { return Dir[2]; }
  std::string& BetDir() { return Dir[3]; }
  std::string& LogDir() { return Dir[4]; }
  const std::string& DenDir() const { return Dir[0]; }
  const std::string& UmaDir() const { return Dir[1]; }
  const std::string& OdzDir() const { return Dir[2]; }
  const std::string& BetDir() const { return Dir[3]; }
  const std::string& LogDir() const { return Dir[4]; }

  // Voting-account credentials (INET-ID, PAT-ID, PAT-NUMBER, P-ARS, A-PAT) of the three sets.
  std::array<std::string, 5> Private, PrivateJNB, PrivateEBANK;

  // The settings dialog's options, kept for the dialog to show and write back.
  int16_t NetBankCheck = 0, NetSpeed = 0;
  std::array<int16_t, 3> BankName{};
  int16_t BetFile = 0, BetStart = 0, BetOdds = 0, UraTan2 = 0, UraTan3 = 0;

  std::string Money = "100";  // the amount of every bet-list row
  int16_t OdzSave = 0;        // 1: an odds series keeps only its latest snapshot
  OddsTimeChoice oddsTime;    // the odds reading time the odds viewer starts with
  int16_t Start = 0;          // 1: the start-time board opens at start-up
  int16_t StartTime = 0;      // the board warns StartTime × 5 minutes before a start
  int16_t PrnColor = 0, PrnOrientation = 0, PrnZoom = 0, PrnPaperSize = 0;

  // Run-time values no file holds.
  bool FukuHide = false;
  std::string PrintTitle;

  // What the user must be told about the settings file: a folder in its place, a folder setting
  // that could not be used. Empty when all is well.
  std::vector<std::string> problems;
};

// Writes the initial file: the sixteen headers, each followed by an empty line except the last.
void CreateSettingsFile(const std::filesystem::path& iniPath);

// Creates the file when missing, then loads every key with its default, clamp and normalisation.
Settings LoadSettings(const std::filesystem::path& iniPath, const std::filesystem::path& programDir);

// Normalises a folder setting: trailing separator added; empty (or a lone separator) gives empty.
std::string NormaliseFolder(std::string value);
// A folder setting as the program uses it: normalised, and a relative one taken below the program
// folder (never the current folder).
std::string ResolveFolder(const std::string& value, const std::filesystem::path& programDir);

// The largest stake of a bet-list row: the bet file's amount field holds eight digits.
inline constexpr long long kMaxStake = 99'999'900;
// Why text is not a stake (a positive multiple of 100 yen up to kMaxStake, plain digits); empty when
// it is one.
std::string StakeProblem(const std::string& text);

// The default folder name of Dir index i below the program folder: RACE, MASTER, ODDS, BET, LOG.
std::string DefaultFolder(const std::filesystem::path& programDir, int index);

}  // namespace harbrook
