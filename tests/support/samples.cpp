/*
 * Locates and reads the JV-Data sample files, with an environment variable able to point at
 * another folder.
 */
#include "support/samples.h"

#include <cstdlib>
#include <fstream>

namespace harbrook::test {

std::filesystem::path SamplesDir() {
  // An unset or empty JVDATA_SAMPLES falls back to the folder beside the source tree.
  if (const char* env = std::getenv("JVDATA_SAMPLES"); env && *env) return env;
  return std::filesystem::path(HARBROOK_SOURCE_DIR) / ".." / "shared" / "jvdata-samples";
}

std::optional<std::string> Sample(const std::string& name) {
  std::ifstream in(SamplesDir() / name, std::ios::binary);
  // A file that cannot be opened yields nothing, which HARBROOK_SAMPLE_OR_SKIP turns into a
  // skipped test.
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace harbrook::test
