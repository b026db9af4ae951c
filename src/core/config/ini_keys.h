#pragma once
// Every key of Harbrook.ini in one table: its section, its name, how its text is read, the value a
// missing key stands for and the range a value is held to. Windows and core modules read and write
// the settings file only through these entries (SettingsFile below), so a key's name, default and
// clamp are written once. The names are those of the settings files in use and never change.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini.h"

namespace harbrook {

enum class IniKind {
  Text,    // the text as written; the fallback when the key is missing
  Folder,  // a data folder (settings.h turns it into the folder used)
  Int16,   // a whole number, halves to even, held to the 16-bit range
  Index,   // a list index: the whole part, held to 0..last
  Flag,    // on when the whole part is not 0
  Twips,   // a window measure in twips, any number
  Amount,  // an amount of yen; 0 (or a missing key) stands for the fallback
};

struct IniKey {
  std::string_view section, name;
  IniKind kind;
  std::string_view fallback = {};  // Text, Amount: the value a missing key (Amount: also 0) stands for
  int last = 0;                    // Index: the largest index
};

namespace ini {

// [Dir Directory]: race, master, realtime, bet and log data.
inline constexpr std::array<IniKey, 5> kDirs = {{{"Dir Directory", "DenDir", IniKind::Folder},
                                                 {"Dir Directory", "UmaDir", IniKind::Folder},
                                                 {"Dir Directory", "OdzDir", IniKind::Folder},
                                                 {"Dir Directory", "BetDir", IniKind::Folder},
                                                 {"Dir Directory", "LogDir", IniKind::Folder}}};

// [Option]: the settings dialog's options, the start-time board and the odds-time choice.
inline constexpr IniKey kStart{"Option", "Start", IniKind::Int16};          // 1: the board opens at start-up
inline constexpr IniKey kStartTime{"Option", "StartTime", IniKind::Int16};  // warning lead, 5 minutes a step
inline constexpr IniKey kNetBankCheck{"Option", "NetBankCheck", IniKind::Int16};
inline constexpr IniKey kNetSpeed{"Option", "NetSpeed", IniKind::Int16};
inline constexpr std::array<IniKey, 3> kBankNames = {{{"Option", "BankName0", IniKind::Int16},
                                                      {"Option", "BankName1", IniKind::Int16},
                                                      {"Option", "BankName2", IniKind::Int16}}};
// The odds reading time (config/odds_time.h says what the indexes mean).
inline constexpr IniKey kOdzTime{"Option", "OdzTime", IniKind::Index, {}, 2};
inline constexpr IniKey kOdzHour{"Option", "OdzHour", IniKind::Index, {}, 9};
inline constexpr IniKey kOdzMinute{"Option", "OdzMinute", IniKind::Index, {}, 11};
inline constexpr IniKey kOdzStart{"Option", "OdzStart", IniKind::Index, {}, 18};
// The newspaper window's eight-run view and "勝負服を非表示".
inline constexpr IniKey kNewsSeiseki{"Option", "NewsSeiseki", IniKind::Flag};
inline constexpr IniKey kNewsFukuHide{"Option", "NewsFukuHide", IniKind::Flag};

// [Odds DownLoad]: 1 keeps only the latest snapshot of an odds series ("速報オッズ最新のみ保存").
inline constexpr IniKey kOdzSave{"Odds DownLoad", "OdzSave", IniKind::Int16};

// [Bet Money], [Bet Option]: the amount of every bet-list row and the dialog's bet options.
inline constexpr IniKey kMoney{"Bet Money", "Money", IniKind::Amount, "100"};
inline constexpr IniKey kBetFile{"Bet Option", "BetFile", IniKind::Int16};
inline constexpr IniKey kBetStart{"Bet Option", "BetStart", IniKind::Int16};
inline constexpr IniKey kBetOdds{"Bet Option", "BetOdds", IniKind::Int16};
inline constexpr IniKey kUraTan2{"Bet Option", "UraTan2", IniKind::Int16};
inline constexpr IniKey kUraTan3{"Bet Option", "UraTan3", IniKind::Int16};

// [Odds Viewer]: the view of each matrix: bracket quinella (0-1), quinella, quinella place,
// exacta, trio, trifecta (0-6).
inline constexpr std::array<IniKey, 6> kMatrixViews = {{{"Odds Viewer", "Wak", IniKind::Index, {}, 1},
                                                        {"Odds Viewer", "Uma", IniKind::Index, {}, 6},
                                                        {"Odds Viewer", "Wide", IniKind::Index, {}, 6},
                                                        {"Odds Viewer", "UmaTan", IniKind::Index, {}, 6},
                                                        {"Odds Viewer", "SanFuk", IniKind::Index, {}, 6},
                                                        {"Odds Viewer", "SanTan", IniKind::Index, {}, 6}}};

// The odds chart's mark of a sharp drop: odds that fell by at least this many percent within 30
// minutes (1 to 99; anything else: 33, a third).
inline constexpr IniKey kSharpDrop{"Odds Viewer", "SharpDrop", IniKind::Text, "33"};

// [Printer]: the print preview's menus (printing/print_choices.h).
inline constexpr IniKey kPrnColor{"Printer", "PrnColor", IniKind::Int16};
inline constexpr IniKey kPrnOrientation{"Printer", "PrnOrientation", IniKind::Int16};
inline constexpr IniKey kPrnZoom{"Printer", "PrnZoom", IniKind::Int16};
inline constexpr IniKey kPrnPaperSize{"Printer", "PrnPaperSize", IniKind::Int16};

// [Preview Window]: where each window was closed (config/window_place.h).
struct WindowKeys {
  IniKey top, left, width, height;
  bool keepsSize;  // the main window keeps only its position
};
inline constexpr WindowKeys kMainWindow{
    {"Preview Window", "MainTop", IniKind::Twips}, {"Preview Window", "MainLeft", IniKind::Twips}, {}, {}, false};
inline constexpr WindowKeys kOwnersWindow{{"Preview Window", "FukuTop", IniKind::Twips},
                                          {"Preview Window", "FukuLeft", IniKind::Twips},
                                          {"Preview Window", "FukuWidth", IniKind::Twips},
                                          {"Preview Window", "FukuHeight", IniKind::Twips},
                                          true};
inline constexpr WindowKeys kNewsWindow{{"Preview Window", "NewsTop", IniKind::Twips},
                                        {"Preview Window", "NewsLeft", IniKind::Twips},
                                        {"Preview Window", "NewsWidth", IniKind::Twips},
                                        {"Preview Window", "NewsHeight", IniKind::Twips},
                                        true};
// The newspaper window's border between its lists and the page: the lists' height.
inline constexpr IniKey kNewsListHeight{"Preview Window", "NewsListHeight", IniKind::Twips};
inline constexpr WindowKeys kOddsWindow{{"Preview Window", "OddsTop", IniKind::Twips},
                                        {"Preview Window", "OddsLeft", IniKind::Twips},
                                        {"Preview Window", "OddsWidth", IniKind::Twips},
                                        {"Preview Window", "OddsHeight", IniKind::Twips},
                                        true};

// [Private], [Private JNB], [Private eBANK]: the voting-account credentials old settings files
// held (in a reversible substitution); read once to move them into the system's credential store
// (config/credentials.h), then erased.
inline constexpr std::array<std::string_view, 3> kCredentialSets = {"Private", "Private JNB", "Private eBANK"};
inline constexpr std::array<std::string_view, 5> kCredentialNames = {"INET-ID", "PAT-ID", "PAT-NUMBER", "P-ARS",
                                                                     "A-PAT"};
constexpr IniKey CredentialKey(int set, int key) {
  return {kCredentialSets[static_cast<size_t>(set)], kCredentialNames[static_cast<size_t>(key)], IniKind::Text};
}

// [JV-Link Service]: the local JV-Link service's feed folder (relative: below the program folder)
// and the service key. Only a key written with an empty value means "no key".
inline constexpr IniKey kFeedDir{"JV-Link Service", "FeedDir", IniKind::Text, "feed"};
inline constexpr IniKey kServiceKey{"JV-Link Service", "ServiceKey", IniKind::Text, "HARBROOK-DEMO"};
// Which JV-Link the program uses: Mode "local" (the service above), "control" (JV-Link's COM control,
// Windows) or "bridge" (the control hosted by jvlink-bridge.exe, under Wine on Linux); the control's
// ProgID (empty: JV-Link's own, jvlink/jvlink.h); the bridge's command line (empty: jvlink-bridge.exe in the program
// folder); the seconds a bridge call may take and the records the bridge reads ahead (empty or not a positive number:
// the defaults of jvlink/jvlink_choice.cpp).
inline constexpr IniKey kJVLinkMode{"JV-Link Service", "Mode", IniKind::Text, "local"};
inline constexpr IniKey kProgId{"JV-Link Service", "ProgID", IniKind::Text};
inline constexpr IniKey kBridgeCommand{"JV-Link Service", "BridgeCommand", IniKind::Text};
inline constexpr IniKey kCallTimeout{"JV-Link Service", "CallTimeout", IniKind::Text};
inline constexpr IniKey kReadAhead{"JV-Link Service", "ReadAhead", IniKind::Text};

// [Database]: the analysis database's SQLite file (relative: below the program folder).
inline constexpr IniKey kDatabaseFile{"Database", "File", IniKind::Text, "Harbrook.sqlite"};

// [Autopilot]: Start 1 switches the autopilot on at start-up (the main window's "自動取得"); the
// rest are minutes (StallSeconds: seconds) and hours as autopilot/autopilot_plan.h uses them. A missing, empty or
// non-positive value stands for the fallback.
inline constexpr IniKey kAutopilotStart{"Autopilot", "Start", IniKind::Flag};
inline constexpr IniKey kAutopilotDayStart{"Autopilot", "DayStart", IniKind::Text, "9"};
inline constexpr IniKey kAutopilotEveHour{"Autopilot", "EveHour", IniKind::Text, "17"};
inline constexpr IniKey kAutopilotOddsInterval{"Autopilot", "OddsInterval", IniKind::Text, "5"};
inline constexpr IniKey kAutopilotLastOddsInterval{"Autopilot", "LastOddsInterval", IniKind::Text, "1"};
inline constexpr IniKey kAutopilotLastOddsWindow{"Autopilot", "LastOddsWindow", IniKind::Text, "15"};
inline constexpr IniKey kAutopilotWeightsLead{"Autopilot", "WeightsLead", IniKind::Text, "70"};
inline constexpr IniKey kAutopilotWeightsRetry{"Autopilot", "WeightsRetry", IniKind::Text, "5"};
inline constexpr IniKey kAutopilotPayoutsDelay{"Autopilot", "PayoutsDelay", IniKind::Text, "5"};
inline constexpr IniKey kAutopilotPayoutsRetry{"Autopilot", "PayoutsRetry", IniKind::Text, "5"};
inline constexpr IniKey kAutopilotPayoutsGiveUp{"Autopilot", "PayoutsGiveUp", IniKind::Text, "60"};
inline constexpr IniKey kAutopilotNoticeInterval{"Autopilot", "NoticeInterval", IniKind::Text, "10"};
inline constexpr IniKey kAutopilotRetry{"Autopilot", "RetryMinutes", IniKind::Text, "2"};
inline constexpr IniKey kAutopilotStallSeconds{"Autopilot", "StallSeconds", IniKind::Text, "120"};

}  // namespace ini

// The sixteen sections of a new settings file, in order.
extern const std::array<const char*, 16> kIniSections;

// The settings file as the table reads it: one load, any number of reads and writes, one save.
class SettingsFile {
 public:
  static SettingsFile Load(const std::filesystem::path& iniPath);

  bool Has(const IniKey& key) const;
  // Text, Folder: the value; the fallback when the key is missing.
  std::string Text(const IniKey& key) const;
  // Int16, Index, Flag: the value read and held to the key's range (Flag: 0 or 1). *clamped tells
  // whether an Int16 had to be held to the 16-bit range.
  int16_t Int(const IniKey& key, bool* clamped = nullptr) const;
  bool Flag(const IniKey& key) const { return Int(key) != 0; }
  // Twips, Amount: the number (Amount: its fallback when 0).
  double Number(const IniKey& key) const;
  // Amount: the number as text ("100", "0.5").
  std::string AmountText(const IniKey& key) const;

  void SetText(const IniKey& key, std::string_view value);
  void SetInt(const IniKey& key, int value);
  void SetNumber(const IniKey& key, double value);
  void Remove(const IniKey& key);
  // Writes the file (atomically); false when it could not be written.
  bool Save() const;

 private:
  std::filesystem::path path_;
  IniDocument doc_;
};

}  // namespace harbrook
