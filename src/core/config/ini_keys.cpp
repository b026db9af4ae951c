/*
 * Reads and writes Harbrook.ini through the key table in ini_keys.h. SettingsFile::Load parses the
 * file once into an IniDocument. The getters then turn a key's text into a value according to its
 * IniKind, using the key's fallback and its last index. The setters change only the in-memory
 * document, so nothing reaches the disk until Save writes it to the path given to Load.
 */
#include "config/ini_keys.h"

#include <algorithm>

#include "codes/number.h"

namespace harbrook {

// CreateSettingsFile writes these headers in this order to start a new file.
const std::array<const char*, 16> kIniSections = {"Harbrook",      "Dir Directory", "Private",     "Private JNB",
                                                  "Private eBANK", "Pat Option",    "Odds Viewer", "Bet Option",
                                                  "Bet Money",     "Bet OddsSiki",  "Bet OddsMin", "Bet OddsMax",
                                                  "Odds DownLoad", "Option",        "Printer",     "Preview Window"};

SettingsFile SettingsFile::Load(const std::filesystem::path& iniPath) {
  SettingsFile f;
  f.path_ = iniPath;
  f.doc_ = IniDocument::Load(iniPath);
  return f;
}

bool SettingsFile::Has(const IniKey& key) const { return doc_.Get(key.section, key.name).has_value(); }

std::string SettingsFile::Text(const IniKey& key) const {
  return doc_.Get(key.section, key.name).value_or(std::string(key.fallback));
}

int16_t SettingsFile::Int(const IniKey& key, bool* clamped) const {
  const std::string text = doc_.Get(key.section, key.name).value_or("");
  switch (key.kind) {
    case IniKind::Index:
      // The number is clamped as a double and then cast, so a fraction is cut off. For example,
      // "12.7" for OdzMinute (last 11) gives 11, and "3.9" gives 3.
      return static_cast<int16_t>(std::clamp<double>(ParseNumber(text), 0, key.last));
    case IniKind::Flag:
      // Any whole part other than 0 reads as 1, so "5" and "-1" both turn the flag on.
      return ParseInt(text) != 0 ? 1 : 0;
    default:
      // Only this branch reports through clamped; an Index or Flag key leaves *clamped untouched.
      return ParseInt16(text, clamped);
  }
}

double SettingsFile::Number(const IniKey& key) const {
  // Amount goes through AmountText so that a written 0 also stands for the fallback.
  if (key.kind == IniKind::Amount) return ParseNumber(AmountText(key));
  return ParseNumber(doc_.Get(key.section, key.name).value_or(""));
}

std::string SettingsFile::AmountText(const IniKey& key) const {
  // The stored text is rewritten through NumberText, and any text whose value is 0 gives the
  // fallback, so for kMoney "0" yields "100".
  const std::string text = NumberText(ParseNumber(doc_.Get(key.section, key.name).value_or("")));
  return ParseNumber(text) == 0 ? std::string(key.fallback) : text;
}

void SettingsFile::SetText(const IniKey& key, std::string_view value) { doc_.Set(key.section, key.name, value); }
void SettingsFile::SetInt(const IniKey& key, int value) { doc_.Set(key.section, key.name, std::to_string(value)); }
void SettingsFile::SetNumber(const IniKey& key, double value) { doc_.Set(key.section, key.name, NumberText(value)); }
void SettingsFile::Remove(const IniKey& key) { doc_.Remove(key.section, key.name); }
// The result is the document's own save result; the setters above have no effect on disk without
// this call.
bool SettingsFile::Save() const { return doc_.Save(path_); }

}  // namespace harbrook
