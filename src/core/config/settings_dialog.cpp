/*
 * Backs the settings dialog. It provides the labels of its bank and line-speed lists, checks a
 * folder typed by the user, and writes the dialog's options back. SaveDialogSettings reloads the
 * file itself and sets only the dialog's keys. Other keys, such as the odds time, window places,
 * Money and printer choices, keep the values currently in the file.
 */
#include "config/settings_dialog.h"

#include "platform/folders.h"
#include "platform/sjis.h"

namespace harbrook {

const char* const kBankNames[16] = {"投票口座",   "ＪＮＢ",         "ｅＢＡＮＫ",      "三井住友モバイル",
                                    "指定銀行",   "みずほ銀行",     "三菱東京UFJ銀行", "三井住友銀行",
                                    "りそな銀行", "埼玉りそな銀行", "近畿大阪銀行",    "東邦銀行",
                                    "第四銀行",   "広島銀行",       "福岡銀行",        "北洋銀行"};
const char* const kLineSpeeds[4] = {"高速", "中速", "低速", "超低速"};

std::string TypedFolder(const std::string& text) {
  // Unlike NormaliseFolder, blanks and tabs around typed text are trimmed before the separator is
  // added.
  size_t a = text.find_first_not_of(" \t"), z = text.find_last_not_of(" \t");
  std::string t = a == std::string::npos ? std::string() : text.substr(a, z - a + 1);
  t = WithTrailingSep(t);
  return (t == "/" || t == "\\") ? std::string() : t;
}

std::string TypedFolderProblem(const std::string& folder) {
  switch (FolderFaultOf(folder)) {
    case FolderFault::ControlCharacter:
      return "フォルダ名に使えない文字があります";
    case FolderFault::WindowsPath:
      return folder + " は Windows のパスです。この環境のフォルダを指定してください";
    case FolderFault::None:
      break;
  }
  // The settings file holds Shift-JIS: a name it cannot hold would come back as another folder.
  if (SjisToUtf8Strict(Utf8ToSjis(folder)) != folder) return "フォルダ名に Shift-JIS で表せない文字があります";
  return {};
}

std::string MissingFolderQuestion(const std::string& folder) {
  return folder + "フォルダが見つかりません\n" + folder + "フォルダを作成しますか";
}

void SaveDialogSettings(const std::filesystem::path& iniPath, const Settings& s) {
  // Loading fresh from iniPath means that changes made to the file since start-up are kept for
  // every key not set below.
  SettingsFile file = SettingsFile::Load(iniPath);
  file.SetInt(ini::kBetFile, s.BetFile);
  file.SetInt(ini::kBetStart, s.BetStart);
  file.SetInt(ini::kBetOdds, s.BetOdds);
  file.SetInt(ini::kUraTan2, s.UraTan2);
  file.SetInt(ini::kUraTan3, s.UraTan3);
  file.SetInt(ini::kNetBankCheck, s.NetBankCheck);
  file.SetInt(ini::kStartTime, s.StartTime);
  file.SetInt(ini::kNetSpeed, s.NetSpeed);
  for (size_t i = 0; i < s.BankName.size(); ++i) file.SetInt(ini::kBankNames[i], s.BankName[i]);
  file.SetInt(ini::kStart, s.Start);
  for (size_t i = 0; i < ini::kDirs.size(); ++i) file.SetText(ini::kDirs[i], s.Dir[i]);
  // The result of Save is not checked here, so a failed write is not reported to the caller.
  file.Save();
}

}  // namespace harbrook
