#include "config/app_context.h"

#include <unistd.h>

#include <climits>

#include "harbrook_version.h"

namespace harbrook {

const char* const AppTitle = "Harbrook";
const char* const AppVersion = HARBROOK_VERSION;

std::string JvSid() { return std::string("SA000000/SD000000/Harbrook/Ver.") + AppVersion; }

AppContext AppContext::Open(const std::filesystem::path& home, const Clock& clock) {
  std::error_code ec;
  AppContext c(std::filesystem::absolute(home, ec), clock);
  if (ec) c.home = home;
  c.iniPath = c.home / "Harbrook.ini";
  c.settings = Settings_Load(c.iniPath, c.home);
  return c;
}

std::filesystem::path ExecutableFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::filesystem::current_path();
  buf[n] = '\0';
  return std::filesystem::path(buf).parent_path();
}

}  // namespace harbrook
