/*
 * Runs the built jvtool with an argument vector, capturing standard output and standard error
 * through files in a throwaway folder.
 */
#include "support/run_tool.h"

#include "platform/child_process.h"
#include "support/temp_dir.h"

namespace harbrook::test {

ToolResult RunJvtool(const std::string& home, const std::vector<std::string>& args) {
  TempDir tmp;
  std::vector<std::string> argv{JVTOOL_PATH};
  // An empty home adds no --home pair.
  if (!home.empty()) argv.insert(argv.end(), {"--home", home});
  argv.insert(argv.end(), args.begin(), args.end());
  ToolResult r;
  std::string error;
  r.exitCode = os::RunToFiles(argv, (tmp / "out").string(), (tmp / "err").string(), error);
  r.out = ReadBytes(tmp / "out");
  r.err = ReadBytes(tmp / "err");
  // On a negative exit code, the launcher's error text is appended after whatever was captured
  // from standard error.
  if (r.exitCode < 0) r.err += error;
  return r;
}

}  // namespace harbrook::test
