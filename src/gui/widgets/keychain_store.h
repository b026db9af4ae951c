#pragma once
// The operating system's credential store (Secret Service here, Credential Manager on Windows).
#include "config/credentials.h"

namespace harbrook::gui {

class KeychainStore : public CredentialStore {
 public:
  bool Available() override;
  std::optional<std::string> Read(const std::string& name) override;
  bool Write(const std::string& name, const std::string& value) override;
  bool Remove(const std::string& name) override;

 private:
  int available_ = -1;  // not yet probed
};

// A store that is never there: what the dialog uses where the system has none.
class NoCredentialStore : public CredentialStore {
 public:
  bool Available() override { return false; }
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  bool Write(const std::string&, const std::string&) override { return false; }
  bool Remove(const std::string&) override { return false; }
};

}  // namespace harbrook::gui
