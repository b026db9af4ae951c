#pragma once
// Runs the built jvtool and captures what it prints.
#include <string>
#include <vector>

namespace harbrook::test {

struct ToolResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// args are passed as they are (an argument vector, no shell).
ToolResult RunJvtool(const std::string& home, const std::vector<std::string>& args);

}  // namespace harbrook::test
