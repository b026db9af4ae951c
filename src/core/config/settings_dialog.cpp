#include "config/settings_dialog.h"

#include "platform/folders.h"
#include "platform/ini.h"

namespace harbrook {

const char* const kBankNames[16] = {"投票口座",       "ＪＮＢ",         "ｅＢＡＮＫ",   "三井住友モバイル",
                                    "指定銀行",       "みずほ銀行",     "三菱東京UFJ銀行", "三井住友銀行",
                                    "りそな銀行",     "埼玉りそな銀行", "近畿大阪銀行", "東邦銀行",
                                    "第四銀行",       "広島銀行",       "福岡銀行",     "北洋銀行"};
const char* const kLineSpeeds[4] = {"高速", "中速", "低速", "超低速"};

std::string TypedFolder(const std::string& text) {
  size_t a = text.find_first_not_of(" \t"), z = text.find_last_not_of(" \t");
  std::string t = a == std::string::npos ? std::string() : text.substr(a, z - a + 1);
  t = WithTrailingSep(t);
  return (t == "/" || t == "\\") ? std::string() : t;
}

std::string MissingFolderQuestion(const std::string& folder) {
  return folder + "フォルダが見つかりません\n" + folder + "フォルダを作成しますか";
}

void Settings_SaveDialog(const std::filesystem::path& iniPath, const Settings& s) {
  IniDocument doc = IniDocument::Load(iniPath);
  auto put = [&](const char* section, const std::string& key, int value) { doc.Set(section, key, std::to_string(value)); };
  put("Bet Option", "BetFile", s.BetFile);
  put("Bet Option", "BetStart", s.BetStart);
  put("Bet Option", "BetOdds", s.BetOdds);
  put("Bet Option", "UraTan2", s.UraTan2);
  put("Bet Option", "UraTan3", s.UraTan3);
  put("Option", "NetBankCheck", s.NetBankCheck);
  put("Option", "StartTime", s.StartTime);
  put("Option", "NetSpeed", s.NetSpeed);
  for (int i = 0; i < 3; ++i) put("Option", "BankName" + std::to_string(i), s.BankName[static_cast<size_t>(i)]);
  put("Option", "Start", s.Start);
  const char* keys[5] = {"DenDir", "UmaDir", "OdzDir", "BetDir", "LogDir"};
  for (int i = 0; i < 5; ++i) doc.Set("Dir Directory", keys[i], s.Dir[static_cast<size_t>(i)]);
  doc.Save(iniPath);
}

}  // namespace harbrook
