#pragma once
#include <string>

namespace harbrook {

// Creates every missing level of a folder path. Accepts "/" roots here and drive letters ("D:\")
// or network roots ("\\server\share\") in Windows paths. Errors are ignored; the result is always
// true, and a folder that could not be made shows up later as a write error.
bool MakeFolder(const std::string& path);

// True when path can name a place only on Windows (a drive "C:\JRA-VAN\", a "\" separator, as a
// settings file copied from Windows holds): elsewhere it would make folders with such names below
// the current one. Always false in the Windows build.
bool IsWindowsOnlyPath(const std::string& path);

// Why a folder setting cannot name a folder here: a control character in it, or a place only
// Windows has. The settings file and the settings dialog refuse such a folder alike.
enum class FolderFault { None, ControlCharacter, WindowsPath };
FolderFault FolderFaultOf(const std::string& folder);

// The native folder separator, which every folder setting ends with.
inline constexpr char kSep = '/';

// Appends the separator when the text does not already end with one.
std::string WithTrailingSep(std::string folder);

}  // namespace harbrook
