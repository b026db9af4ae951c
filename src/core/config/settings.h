#pragma once
// The settings file Harbrook.ini and the Settings record loaded from it at start-up.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace harbrook {

// The sixteen sections of a new settings file, in order.
extern const std::array<const char*, 16> kIniSections;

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

  int16_t PatNumber = 0, NetBank = 0, NetBankAuto = 0, NetBankCheck = 0, NetSpeed = 0;
  std::array<int16_t, 3> BankName{};
  int NetWait = 1500;  // milliseconds for NetSpeed

  std::string Money = "100", MoneySum = "10000", MoneyMin = "0", MoneyMax = "0", MoneyStop = "0";
  int16_t MoneyPay = 0, MinCheck = 0, MaxCheck = 0, NewOdds = 0, BabaStop = 0, OdzGetHour = 0, OdzGetMinute = 0;
  std::string OdzGetTime;

  int16_t OdzSave = 0, OdzDownLoad = 0;
  int16_t BetTime = 0, BetFile = 0, BetStart = 0, BetOdds = 0, UraTan2 = 0, UraTan3 = 0;
  std::array<int16_t, 4> BetList{};
  std::array<int16_t, 2> BetTohyo{};

  std::array<int16_t, 6> ViewIndex{};  // Wak, Uma, Wide, UmaTan, SanFuk, SanTan
  std::array<int16_t, 9> OddsSiki{};   // 1..8 used
  std::array<double, 9> OddsMin{}, OddsMax{};
  int16_t OdzTime = 0, OdzHour = 0, OdzMinute = 0, OdzStart = 0;
  int16_t Start = 0, StartTime = 0;
  int16_t PrnColor = 0, PrnOrientation = 0, PrnZoom = 0, PrnPaperSize = 0;

  // Run-time values no file holds.
  bool FukuHide = false;
  std::string PrintTitle;

  // Keys whose integer value did not fit 16 bits and was clamped ("Option/Start").
  std::vector<std::string> clamped;
  // What the user must be told about the settings file: a folder in its place, a folder setting
  // that could not be used. Empty when all is well.
  std::vector<std::string> problems;
};

// Writes the initial file: the sixteen headers, each followed by an empty line except the last.
void Settings_CreateFile(const std::filesystem::path& iniPath);

// Creates the file when missing, then loads every key with its default, clamp and normalisation.
Settings Settings_Load(const std::filesystem::path& iniPath, const std::filesystem::path& programDir);

// Normalises a folder setting: trailing separator added; empty (or a lone separator) gives empty.
std::string NormaliseFolder(std::string value);
// A folder setting as the program uses it: normalised, and a relative one taken below the program
// folder (never the current folder).
std::string ResolveFolder(const std::string& value, const std::filesystem::path& programDir);

// The default folder name of Dir index i below the program folder: RACE, MASTER, ODDS, BET, LOG.
std::string DefaultFolder(const std::filesystem::path& programDir, int index);

// Line speed index to its wait in milliseconds: 300, 500, 1000, 1500; other values 1500.
int NetSpeedWait(int speed);

}  // namespace harbrook
