#include "config/settings.h"

#include <algorithm>
#include <cctype>

#include "codes/number.h"
#include "config/private_code.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/ini.h"

namespace harbrook {

const std::array<const char*, 16> kIniSections = {
    "Harbrook",      "Dir Directory", "Private",       "Private JNB", "Private eBANK", "Pat Option",
    "Odds Viewer",   "Bet Option",    "Bet Money",     "Bet OddsSiki", "Bet OddsMin",  "Bet OddsMax",
    "Odds DownLoad", "Option",        "Printer",       "Preview Window"};

namespace {

const char* kDirKeys[5] = {"DenDir", "UmaDir", "OdzDir", "BetDir", "LogDir"};
const char* kDirNames[5] = {"RACE", "MASTER", "ODDS", "BET", "LOG"};
const char* kPrivateKeys[5] = {"INET-ID", "PAT-ID", "PAT-NUMBER", "P-ARS", "A-PAT"};

class Loader {
 public:
  Loader(const IniDocument& doc, Settings& s) : doc_(doc), s_(s) {}

  std::string Text(const char* section, const std::string& key) const { return doc_.Get(section, key).value_or(""); }

  int16_t Int(const char* section, const std::string& key) {
    bool clamped = false;
    int16_t v = ParseInt16(Text(section, key), &clamped);
    if (clamped) s_.clamped.push_back(std::string(section) + "/" + key);
    return v;
  }

  std::string NumberTextOf(const char* section, const std::string& key) const {
    return NumberText(ParseNumber(Text(section, key)));
  }

  double Number(const char* section, const std::string& key) const { return ParseNumber(Text(section, key)); }

 private:
  const IniDocument& doc_;
  Settings& s_;
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::string NormaliseFolder(std::string value) {
  value = WithTrailingSep(value);
  if (value == "/" || value == "\\") return {};
  return value;
}

std::string ResolveFolder(const std::string& value, const std::filesystem::path& programDir) {
  std::string v = NormaliseFolder(value);
  if (v.empty() || v[0] == '/' || v[0] == '\\' || (v.size() >= 2 && v[1] == ':')) return v;
  return WithTrailingSep(programDir.string()) + v;
}

std::string DefaultFolder(const std::filesystem::path& programDir, int index) {
  return WithTrailingSep(programDir.string()) + "JRA-VAN" + kSep + kDirNames[index] + kSep;
}

int NetSpeedWait(int speed) {
  switch (speed) {
    case 0: return 300;
    case 1: return 500;
    case 2: return 1000;
    default: return 1500;
  }
}

void Settings_CreateFile(const std::filesystem::path& iniPath) {
  std::string text;
  for (size_t i = 0; i < kIniSections.size(); ++i) {
    text += std::string("[") + kIniSections[i] + "]\r\n";
    if (i + 1 < kIniSections.size()) text += "\r\n";
  }
  WriteFileAtomic(iniPath, text, nullptr, /*ownerOnly=*/true);
}

Settings Settings_Load(const std::filesystem::path& iniPath, const std::filesystem::path& programDir) {
  Settings s;
  std::error_code ec;
  if (std::filesystem::is_directory(iniPath, ec)) {
    s.problems.push_back("設定ファイルの場所がフォルダになっています。既定の設定で動きます: " + iniPath.string());
  } else if (!std::filesystem::exists(iniPath, ec)) {
    Settings_CreateFile(iniPath);
  }
  IniDocument doc = IniDocument::Load(iniPath);
  Loader l(doc, s);

  for (int i = 0; i < 5; ++i) {
    const std::string raw = l.Text("Dir Directory", kDirKeys[i]);
    const std::string v = ResolveFolder(raw, programDir);
    const bool control = std::any_of(raw.begin(), raw.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    s.Dir[static_cast<size_t>(i)] = v.empty() || control ? DefaultFolder(programDir, i) : v;
    if (control)
      s.problems.push_back(std::string("Harbrook.ini の ") + kDirKeys[i] + " に使えない文字があります。既定のフォルダを使います: " +
                           s.Dir[static_cast<size_t>(i)]);
  }

  std::array<std::string, 5>* sets[3] = {&s.Private, &s.PrivateJNB, &s.PrivateEBANK};
  const char* sections[3] = {"Private", "Private JNB", "Private eBANK"};
  for (int set = 0; set < 3; ++set) {
    for (int k = 0; k < 5; ++k) (*sets[set])[static_cast<size_t>(k)] = Private_Decode(l.Text(sections[set], kPrivateKeys[k]));
    (*sets[set])[0] = Lower((*sets[set])[0]);
  }

  s.Start = l.Int("Option", "Start");
  s.StartTime = l.Int("Option", "StartTime");
  s.PatNumber = l.Int("Option", "PatNumber");
  s.NetBank = l.Int("Option", "NetBank");
  s.NetBankAuto = l.Int("Option", "NetBankAuto");
  s.NetBankCheck = l.Int("Option", "NetBankCheck");
  s.NetSpeed = l.Int("Option", "NetSpeed");
  s.NetWait = NetSpeedWait(s.NetSpeed);
  for (int i = 0; i < 3; ++i) s.BankName[static_cast<size_t>(i)] = l.Int("Option", "BankName" + std::to_string(i));

  s.OdzDownLoad = l.Int("Odds DownLoad", "OdzDownLoad");
  s.OdzSave = l.Int("Odds DownLoad", "OdzSave");

  s.Money = l.NumberTextOf("Bet Money", "Money");
  if (ParseNumber(s.Money) == 0) s.Money = "100";
  s.MoneySum = l.NumberTextOf("Bet Money", "MoneySum");
  if (ParseNumber(s.MoneySum) == 0) s.MoneySum = "10000";
  s.MoneyMin = l.NumberTextOf("Bet Money", "MoneyMin");
  s.MoneyMax = l.NumberTextOf("Bet Money", "MoneyMax");
  s.MoneyStop = l.NumberTextOf("Bet Money", "MoneyStop");
  s.MoneyPay = l.Int("Bet Money", "MoneyPay");
  s.MinCheck = l.Int("Bet Money", "MinCheck");
  s.MaxCheck = l.Int("Bet Money", "MaxCheck");
  s.NewOdds = l.Int("Bet Money", "NewOdds");
  s.BabaStop = l.Int("Bet Money", "BabaStop");
  s.OdzGetHour = l.Int("Bet Money", "OdzGetHour");
  s.OdzGetMinute = l.Int("Bet Money", "OdzGetMinute");
  s.OdzGetTime = l.Text("Bet Money", "OdzGetTime");

  s.BetFile = l.Int("Bet Option", "BetFile");
  s.BetOdds = l.Int("Bet Option", "BetOdds");
  s.BetTime = l.Int("Bet Option", "BetTime");
  s.UraTan2 = l.Int("Bet Option", "UraTan2");
  s.UraTan3 = l.Int("Bet Option", "UraTan3");
  s.BetStart = l.Int("Bet Option", "BetStart");
  for (int i = 0; i < 4; ++i) s.BetList[static_cast<size_t>(i)] = l.Int("Bet Option", "BetList" + std::to_string(i));
  for (int i = 0; i < 2; ++i) s.BetTohyo[static_cast<size_t>(i)] = l.Int("Bet Option", "BetTohyo" + std::to_string(i));

  for (int i = 1; i <= 8; ++i) {
    auto n = std::to_string(i);
    auto idx = static_cast<size_t>(i);
    s.OddsSiki[idx] = l.Int("Bet OddsSiki", "OddsSiki" + n);
    double mn = l.Number("Bet OddsMin", "OddsMin" + n);
    s.OddsMin[idx] = mn < 1 ? 1 : (mn > 999999.9 ? 999999.9 : mn);
    double mx = l.Number("Bet OddsMax", "OddsMax" + n);
    s.OddsMax[idx] = (mx < 1 || mx > 999999.9) ? 999999.9 : mx;
  }
  return s;
}

}  // namespace harbrook
