#pragma once
// The program-wide values fixed at start-up and the loaded settings.
#include <filesystem>
#include <string>

#include "config/settings.h"
#include "platform/clock.h"

namespace harbrook {

extern const char* const AppTitle;    // "Harbrook"
extern const char* const AppVersion;  // "5.1.0"
std::string JvSid();                  // the software ID given to every JVInit

struct AppContext {
  AppContext(std::filesystem::path programFolder, const Clock& clockIn)
      : home(std::move(programFolder)), clock(clockIn) {}

  std::filesystem::path home;     // the program folder
  std::filesystem::path iniPath;  // home / Harbrook.ini
  Settings settings;
  const Clock& clock;

  // Sets home and iniPath and loads the settings (creating the file when it is missing).
  static AppContext Open(const std::filesystem::path& home, const Clock& clock);

  std::filesystem::path JvinfoPath() const { return home / "Jvinfo.txt"; }
};

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

}  // namespace harbrook
