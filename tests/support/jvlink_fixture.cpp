/*
 * Splits a stored file into the lines the JV-Link tests compare, cutting at each CR LF.
 */
#include "support/jvlink_fixture.h"

#include "platform/atomic_file.h"

namespace harbrook::test {

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  auto bytes = ReadFileBytes(path);
  if (!bytes) return lines;
  // For example, "a\r\nb\r\n" gives {"a","b"}: a final CR LF adds no empty line, and a last line
  // without one is still kept.
  size_t start = 0;
  while (start < bytes->size()) {
    size_t end = bytes->find("\r\n", start);
    if (end == std::string::npos) end = bytes->size();
    lines.push_back(bytes->substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace harbrook::test
