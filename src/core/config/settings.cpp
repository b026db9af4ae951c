/*
 * Builds the Settings record from Harbrook.ini at start-up. LoadSettings checks what sits at the
 * file's path and creates the file when it is missing. It then reads every key through
 * SettingsFile, replacing unusable folders and stakes with defaults. Each replacement and each bad
 * path is added to problems, so a bad value is reported rather than silently used.
 */
#include "config/settings.h"

#include <algorithm>
#include <cctype>

#include "codes/bytefield.h"
#include "config/private_code.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"

namespace harbrook {

namespace {

const char* kDirNames[5] = {"RACE", "MASTER", "ODDS", "BET", "LOG"};

// The byte values are passed to tolower as unsigned, which keeps bytes above 127 out of its
// undefined negative range.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::string NormaliseFolder(std::string value) {
  value = WithTrailingSep(value);
  // A lone separator would otherwise stand for the filesystem root, so it is treated as an empty
  // setting.
  if (value == "/" || value == "\\") return {};
  return value;
}

std::string ResolveFolder(const std::string& value, const std::filesystem::path& programDir) {
  std::string v = NormaliseFolder(value);
  // A leading separator or a drive letter such as "D:" marks an absolute folder. Anything else is
  // joined below programDir, so "data" becomes the program folder followed by "data" and a
  // separator.
  if (v.empty() || v[0] == '/' || v[0] == '\\' || (v.size() >= 2 && v[1] == ':')) return v;
  return WithTrailingSep(programDir.string()) + v;
}

std::string DefaultFolder(const std::filesystem::path& programDir, int index) {
  return WithTrailingSep(programDir.string()) + "JRA-VAN" + kSep + kDirNames[index] + kSep;
}

std::string StakeProblem(const std::string& text) {
  const std::string t = TrimBlanks(text);
  // The nine-digit limit keeps stoll from overflowing. Separators such as in "1,000" fail the
  // digit test.
  const bool digits = !t.empty() && t.size() <= 9 &&
                      std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
  const long long yen = digits ? std::stoll(t) : 0;
  // "150" fails the multiple-of-100 test, "0" fails the positive test, and "100000000" is over
  // kMaxStake.
  if (digits && yen > 0 && yen % 100 == 0 && yen <= kMaxStake) return {};
  return "購入金額は100円単位で99,999,900円までの数字で指定してください: " + t;
}

void CreateSettingsFile(const std::filesystem::path& iniPath) {
  std::string text;
  for (size_t i = 0; i < kIniSections.size(); ++i) {
    text += std::string("[") + kIniSections[i] + "]\r\n";
    if (i + 1 < kIniSections.size()) text += "\r\n";
  }
  // The headers use CRLF line endings, and the file is created readable by its owner only.
  WriteFileAtomic(iniPath, text, nullptr, /*ownerOnly=*/true);
}

Settings LoadSettings(const std::filesystem::path& iniPath, const std::filesystem::path& programDir) {
  Settings s;
  std::error_code ec;
  // For a folder or a non-regular file, only a problem is recorded, and loading continues from
  // that path.
  if (std::filesystem::is_directory(iniPath, ec)) {
    s.problems.push_back("設定ファイルの場所がフォルダになっています。既定の設定で動きます: " + iniPath.string());
  } else if (!std::filesystem::exists(iniPath, ec)) {
    CreateSettingsFile(iniPath);
  } else if (!std::filesystem::is_regular_file(iniPath, ec)) {
    s.problems.push_back("設定ファイルが通常のファイルではありません。既定の設定で動きます: " + iniPath.string());
  }
  const SettingsFile file = SettingsFile::Load(iniPath);

  for (size_t i = 0; i < ini::kDirs.size(); ++i) {
    const std::string raw = file.Text(ini::kDirs[i]);
    const std::string v = ResolveFolder(raw, programDir);
    // The fault is judged on the raw text, before the folder is resolved. An empty setting takes
    // the default folder without any problem being recorded.
    const FolderFault fault = FolderFaultOf(raw);
    const bool control = fault == FolderFault::ControlCharacter;
    const bool windowsPath = !v.empty() && fault == FolderFault::WindowsPath;
    s.Dir[i] = v.empty() || control || windowsPath ? DefaultFolder(programDir, static_cast<int>(i)) : v;
    if (control)
      s.problems.push_back("Harbrook.ini の " + std::string(ini::kDirs[i].name) +
                           " に使えない文字があります。既定のフォルダを使います: " + s.Dir[i]);
    else if (windowsPath)
      s.problems.push_back("Harbrook.ini の " + std::string(ini::kDirs[i].name) + " は Windows のパスです (" + raw +
                           ")。既定のフォルダを使います: " + s.Dir[i]);
  }

  // Credentials of old files, read once to be moved into the credential store (config/credentials.h).
  std::array<std::string, 5>* sets[3] = {&s.Private, &s.PrivateJNB, &s.PrivateEBANK};
  // Each value is decoded from the old substitution, and the first entry of each set (INET-ID) is
  // lower-cased. credentials.h then moves the values into the store.
  for (int set = 0; set < 3; ++set) {
    for (int k = 0; k < 5; ++k)
      (*sets[set])[static_cast<size_t>(k)] = Private_Decode(file.Text(ini::CredentialKey(set, k)));
    (*sets[set])[0] = Lower((*sets[set])[0]);
  }

  s.Start = file.Int(ini::kStart);
  s.StartTime = file.Int(ini::kStartTime);
  s.NetBankCheck = file.Int(ini::kNetBankCheck);
  s.NetSpeed = file.Int(ini::kNetSpeed);
  for (size_t i = 0; i < s.BankName.size(); ++i) s.BankName[i] = file.Int(ini::kBankNames[i]);
  s.oddsTime = LoadOddsTime(file);
  s.OdzSave = file.Int(ini::kOdzSave);
  // A stake that is not one is refused, never cut or rounded into another amount.
  const std::string money = TrimBlanks(file.Text(ini::kMoney));
  s.Money = money.empty() ? std::string(ini::kMoney.fallback) : money;
  if (const std::string problem = StakeProblem(s.Money); !problem.empty()) {
    s.Money = ini::kMoney.fallback;
    s.problems.push_back("Harbrook.ini の Money を使えません。" + problem + "（" + s.Money + "円を使います）");
  }
  s.BetFile = file.Int(ini::kBetFile);
  s.BetOdds = file.Int(ini::kBetOdds);
  s.UraTan2 = file.Int(ini::kUraTan2);
  s.UraTan3 = file.Int(ini::kUraTan3);
  s.BetStart = file.Int(ini::kBetStart);
  s.PrnColor = file.Int(ini::kPrnColor);
  s.PrnOrientation = file.Int(ini::kPrnOrientation);
  s.PrnZoom = file.Int(ini::kPrnZoom);
  s.PrnPaperSize = file.Int(ini::kPrnPaperSize);
  return s;
}

}  // namespace harbrook
