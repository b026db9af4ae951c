#include "config/credentials.h"

#include "platform/ini.h"

namespace harbrook {

const char* const kCredentialSets[3] = {"Private", "Private JNB", "Private eBANK"};
const char* const kCredentialKeys[5] = {"INET-ID", "PAT-ID", "PAT-NUMBER", "P-ARS", "A-PAT"};

std::string CredentialName(int set, int key) { return std::string(kCredentialSets[set]) + "/" + kCredentialKeys[key]; }

std::array<std::string, 5>& CredentialSet(Settings& s, int set) {
  return set == 0 ? s.Private : set == 1 ? s.PrivateJNB : s.PrivateEBANK;
}

void LoadCredentials(CredentialStore& store, Settings& settings) {
  if (!store.Available()) return;
  for (int set = 0; set < 3; ++set)
    for (int key = 0; key < 5; ++key)
      if (auto v = store.Read(CredentialName(set, key))) CredentialSet(settings, set)[static_cast<size_t>(key)] = *v;
}

int MoveOldCredentials(const std::filesystem::path& iniPath, const Settings& settings, CredentialStore& store) {
  IniDocument doc = IniDocument::Load(iniPath);
  bool any = false;
  for (int set = 0; set < 3; ++set)
    for (int key = 0; key < 5; ++key)
      if (doc.Get(kCredentialSets[set], kCredentialKeys[key])) any = true;
  if (!any || !store.Available()) return 0;

  Settings copy = settings;
  int moved = 0;
  for (int set = 0; set < 3; ++set) {
    for (int key = 0; key < 5; ++key) {
      if (!doc.Get(kCredentialSets[set], kCredentialKeys[key])) continue;
      const std::string& value = CredentialSet(copy, set)[static_cast<size_t>(key)];
      // Erase from the file only what the store has safely taken.
      if (!value.empty() && !store.Write(CredentialName(set, key), value)) continue;
      doc.Remove(kCredentialSets[set], kCredentialKeys[key]);
      if (!value.empty()) ++moved;
    }
  }
  doc.Save(iniPath);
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
      ok = (v.empty() ? store.Remove(name) : store.Write(name, v)) && ok;
    }
  }
  return ok;
}

}  // namespace harbrook
