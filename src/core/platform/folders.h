#pragma once
#include <string>

namespace harbrook {

// Creates every missing level of a folder path. Accepts "/" roots here and drive letters ("D:\")
// or network roots ("\\server\share\") in Windows paths. Errors are ignored; the result is always
// true, and a folder that could not be made shows up later as a write error.
bool MakeFolder(const std::string& path);

// The native folder separator, which every folder setting ends with.
inline constexpr char kSep = '/';

// Appends the separator when the text does not already end with one.
std::string WithTrailingSep(std::string folder);

}  // namespace harbrook
