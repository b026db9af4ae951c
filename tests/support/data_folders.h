#pragma once
// The race, master and odds folders of a test store below a fresh temporary folder, for readers
// that open paths below them.
#include <filesystem>
#include <string>

#include "config/settings.h"
#include "support/temp_dir.h"

namespace harbrook::test {

struct DataFolders {
  TempDir dir;
  Settings settings;
  DataFolders() {
    settings.DenDir() = (dir / "den").string() + "/";
    settings.UmaDir() = (dir / "uma").string() + "/";
    settings.OdzDir() = (dir / "odz").string() + "/";
  }
  std::filesystem::path DenPath(const std::string& below) const { return settings.DenDir() + below; }
  std::filesystem::path OdzPath(const std::string& below) const { return settings.OdzDir() + below; }
  void WriteDen(const std::string& below, const std::string& bytes) const { WriteBytes(DenPath(below), bytes); }
  void WriteOdz(const std::string& below, const std::string& bytes) const { WriteBytes(OdzPath(below), bytes); }
};

}  // namespace harbrook::test
