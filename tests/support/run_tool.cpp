#include "support/run_tool.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace harbrook::test {
namespace {
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

ToolResult RunJvtool(const std::string& home, const std::vector<std::string>& args) {
  TempDir tmp;
  std::string cmd = Quote(JVTOOL_PATH);
  // Appended piece by piece: "literal" + string trips a false -Wrestrict warning in GCC 12.
  if (!home.empty()) cmd.append(" --home ").append(Quote(home));
  for (const auto& a : args) cmd.append(" ").append(Quote(a));
  cmd.append(" >").append(Quote((tmp / "out").string())).append(" 2>").append(Quote((tmp / "err").string()));
  ToolResult r;
  int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadBytes(tmp / "out");
  r.err = ReadBytes(tmp / "err");
  return r;
}

}  // namespace harbrook::test
