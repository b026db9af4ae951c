#pragma once
// What the reader fuzz targets share: a temporary store with a race and an odds folder for one
// race day, writing the input as a stored file, and reading every property of a reader class with
// the check that every text is UTF-8.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "platform/utf8.h"
#include "readers/properties.h"

namespace harbrook::fuzz {

namespace fs = std::filesystem;

// Memory-backed when the machine has it: the inputs are rewritten for every run, and a disk file
// system would spend the time flushing them.
inline fs::path Scratch() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

struct Store {
  fs::path root;
  Settings settings;
  explicit Store(const std::string& dateFolder) {  // "2023/20230805"
    std::string tmpl = (Scratch() / "harbrook-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    root = tmpl;
    settings.DenDir() = (root / "den").string() + "/";
    settings.OdzDir() = (root / "odz").string() + "/";
    fs::create_directories(root / "den" / dateFolder);
    fs::create_directories(root / "odz" / dateFolder);
  }
  ~Store() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void Write(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
};

// Aborts (a finding for the fuzzer) when a property printed text that is not UTF-8.
inline void CheckUtf8(const std::string& printed) {
  if (!IsValidUtf8(printed)) {
    std::fputs("a property gave text that is not UTF-8\n", stderr);
    std::abort();
  }
}

// Reads every property of a reader class from options.file, checking each text as it comes.
inline void ReadClass(const char* name, const Settings& settings, const PropertyOptions& options) {
  FindReaderClass(name)->read(settings, options,
                              [](const std::string&, const std::string& text, bool) { CheckUtf8(text); });
}

}  // namespace harbrook::fuzz
