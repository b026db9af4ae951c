/*
 * Moves the three credential sets of five keys each between Settings and a CredentialStore, naming
 * each entry section/name from the ini key table. LoadCredentials fills settings from the store,
 * SaveCredentials writes or removes each entry, and MoveOldCredentials moves values still held in
 * the ini file into the store.
 */
#include "config/credentials.h"

#include "config/ini_keys.h"

namespace harbrook {

std::string CredentialName(int set, int key) {
  const IniKey k = ini::CredentialKey(set, key);
  return std::string(k.section) + "/" + std::string(k.name);
}

std::array<std::string, 5>& CredentialSet(Settings& s, int set) {
  // Set 0 is Private, 1 is PrivateJNB, and any other number is PrivateEBANK.
  return set == 0 ? s.Private : set == 1 ? s.PrivateJNB : s.PrivateEBANK;
}

void LoadCredentials(CredentialStore& store, Settings& settings) {
  if (!store.Available()) return;
  for (int set = 0; set < 3; ++set)
    for (int key = 0; key < 5; ++key)
      if (auto v = store.Read(CredentialName(set, key))) CredentialSet(settings, set)[static_cast<size_t>(key)] = *v;
}

int MoveOldCredentials(const std::filesystem::path& iniPath, const Settings& settings, CredentialStore& store) {
  SettingsFile file = SettingsFile::Load(iniPath);
  bool any = false;
  for (int set = 0; set < 3; ++set)
    for (int key = 0; key < 5; ++key)
      if (file.Has(ini::CredentialKey(set, key))) any = true;
  // When the file holds no credential keys, or there is no store, nothing is written and 0 is
  // returned.
  if (!any || !store.Available()) return 0;

  Settings copy = settings;
  int moved = 0;
  for (int set = 0; set < 3; ++set) {
    for (int key = 0; key < 5; ++key) {
      if (!file.Has(ini::CredentialKey(set, key))) continue;
      const std::string& value = CredentialSet(copy, set)[static_cast<size_t>(key)];
      // Erase from the file only what the store has safely taken.
      if (!value.empty() && !store.Write(CredentialName(set, key), value)) continue;
      file.Remove(ini::CredentialKey(set, key));
      // Empty values are removed from the file but not counted: two written and one empty gives 2.
      if (!value.empty()) ++moved;
    }
  }
  // The file is saved even when some writes failed; those keys stay in it.
  file.Save();
  return moved;
}

bool SaveCredentials(CredentialStore& store, const Settings& settings) {
  if (!store.Available()) return false;
  Settings copy = settings;
  bool ok = true;
  for (int set = 0; set < 3; ++set) {
    for (int key = 0; key < 5; ++key) {
      const std::string& v = CredentialSet(copy, set)[static_cast<size_t>(key)];
      std::string name = CredentialName(set, key);
      // An empty value removes the store entry. ok comes after the call, so every entry is tried
      // even after a failure.
      ok = (v.empty() ? store.Remove(name) : store.Write(name, v)) && ok;
    }
  }
  return ok;
}

}  // namespace harbrook
