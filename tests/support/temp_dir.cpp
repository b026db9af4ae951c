/*
 * Gives each test its own new folder below the system temp directory, removed with everything in
 * it on destruction, plus binary file helpers.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>

namespace harbrook::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // create_directory returns false for a name already present, so random names are drawn until a
  // new folder is made.
  for (;;) {
    path_ = base / ("harbrook-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Missing parent folders are made first, so deep paths can be written into an empty folder.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable path reads as an empty string, the same as an empty file.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace harbrook::test
