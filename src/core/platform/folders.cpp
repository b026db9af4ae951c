/*
 * Folder-path helpers: adding the trailing separator, spotting paths only Windows can use, and
 * making each missing level of a path in turn after its root.
 */
#include "platform/folders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/os.h"

namespace harbrook {

std::string WithTrailingSep(std::string folder) {
  // An empty text becomes just the separator; either slash counts as already ending it.
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder.push_back(kSep);
  return folder;
}

bool IsWindowsOnlyPath(const std::string& path) {
  if (os::kWindows) return false;
  // A letter and a colon at the start, or any backslash, marks a Windows path.
  const bool drive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  return drive || path.find('\\') != std::string::npos;
}

FolderFault FolderFaultOf(const std::string& folder) {
  if (std::any_of(folder.begin(), folder.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
    return FolderFault::ControlCharacter;
  return IsWindowsOnlyPath(folder) ? FolderFault::WindowsPath : FolderFault::None;
}

bool MakeFolder(const std::string& input) {
  std::string path = input;
  while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
  if (path.empty()) return true;
  // The separator at the end makes the loop below also create the last level.
  path = WithTrailingSep(path);

  // The root is never created: "/", "X:\" or "\\server\share\".
  size_t start = 0;
  if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
      (path[2] == '\\' || path[2] == '/')) {
    start = 3;
  } else if (path.rfind("\\\\", 0) == 0) {
    size_t server = path.find('\\', 2);
    size_t share = server == std::string::npos ? std::string::npos : path.find('\\', server + 1);
    if (share == std::string::npos) return true;
    std::transform(path.begin(), path.begin() + static_cast<long>(share), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    start = share + 1;
  } else if (path[0] == '/') {
    start = 1;
  }

  // Each prefix ending at a separator is made when missing, parents before children; the error
  // codes keep failures from throwing.
  for (size_t i = start; i < path.size(); ++i) {
    if (path[i] != '/' && path[i] != '\\') continue;
    std::error_code ec;
    const std::filesystem::path level = os::PathOf(path.substr(0, i));
    if (!std::filesystem::is_directory(level, ec)) std::filesystem::create_directory(level, ec);
  }
  return true;
}

}  // namespace harbrook
