#pragma once
// Private-profile (INI) files with the Windows semantics the settings rely on: section and key
// names match without regard to case, blanks around keys and values are dropped, a value in
// quotes loses them, and writing one value leaves the rest of the file as it was. A value is read
// whole, however long: a folder cut to a buffer's size would be another folder. The file is CP932 text with CR LF
// lines; values cross this interface as UTF-8. Writes replace the file atomically and create it readable by its owner
// only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook {

class IniDocument {
 public:
  static IniDocument Load(const std::filesystem::path& path);  // a missing file gives an empty document
  static IniDocument Parse(std::string_view cp932);

  // The value (UTF-8), or nothing when the section or key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void Remove(std::string_view section, std::string_view key);
  std::string Serialize() const;  // CP932 bytes
  bool Save(const std::filesystem::path& path) const;

 private:
  std::vector<std::string> lines_;  // raw CP932 lines without their line ends
};

std::string Ini_Read(const std::filesystem::path& ini, std::string_view section, std::string_view key);
void Ini_Write(const std::filesystem::path& ini, std::string_view section, std::string_view key,
               std::string_view value);
void Ini_Delete(const std::filesystem::path& ini, std::string_view section, std::string_view key);

}  // namespace harbrook
