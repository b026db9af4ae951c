/*
 * Holds the program's title, version and software ID, and opens an AppContext by making the home
 * folder absolute and loading the settings from Harbrook.ini there.
 */
#include "config/app_context.h"

#include "harbrook_version.h"
#include "platform/os.h"

namespace harbrook {

const char* const AppTitle = "Harbrook";
const char* const AppVersion = HARBROOK_VERSION;

std::string JvSid() { return std::string("SA000000/SD000000/Harbrook/Ver.") + AppVersion; }

AppContext AppContext::Open(const std::filesystem::path& home, const Clock& clock) {
  std::error_code ec;
  AppContext c(std::filesystem::absolute(home, ec), clock);
  // If absolute() fails, home is kept as given so the context still opens.
  if (ec) c.home = home;
  c.iniPath = c.home / "Harbrook.ini";
  c.settings = LoadSettings(c.iniPath, c.home);
  return c;
}

std::filesystem::path ExecutableFolder() {
  std::filesystem::path self = os::ExecutablePath();
  // Falls back to the working folder when the executable's path is not known.
  if (self.empty()) return std::filesystem::current_path();
  return self.parent_path();
}

}  // namespace harbrook
