#pragma once
// Voting-account credentials live in the operating system's credential store, never in the
// settings file. Old settings files held them in a reversible substitution; those values are moved
// into the store once and erased from the file.
#include <filesystem>
#include <optional>
#include <string>

#include "config/settings.h"

namespace harbrook {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // False when the system offers no store; nothing is then stored anywhere.
  virtual bool Available() = 0;
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  virtual bool Write(const std::string& name, const std::string& value) = 0;
  virtual bool Remove(const std::string& name) = 0;
};

// The name of a credential in the store: its old settings file section and key, "Private JNB/PAT-ID".
std::string CredentialName(int set, int key);
std::array<std::string, 5>& CredentialSet(Settings& s, int set);

// Fills the three sets of settings from the store (values the file had stay when the store has none).
void LoadCredentials(CredentialStore& store, Settings& settings);

// Moves every value found in the settings file's credential sections into the store and erases it
// from the file. Nothing moves (and the file keeps them) while no store is available. Returns the
// number of values moved.
int MoveOldCredentials(const std::filesystem::path& iniPath, const Settings& settings, CredentialStore& store);

// Writes the three sets to the store (an empty value removes the entry). False without a store.
bool SaveCredentials(CredentialStore& store, const Settings& settings);

}  // namespace harbrook
