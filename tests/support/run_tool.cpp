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
  if (!home.empty()) cmd += " --home " + Quote(home);
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " >" + Quote((tmp / "out").string()) + " 2>" + Quote((tmp / "err").string());
  ToolResult r;
  int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadBytes(tmp / "out");
  r.err = ReadBytes(tmp / "err");
  return r;
}

}  // namespace harbrook::test
