#pragma once
// Whole-file reads and crash-safe whole-file writes. A replaced file is written beside the old one
// under a temporary name and renamed over it, so a killed process leaves the old file or the new
// one, never half of either.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace harbrook {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes bytes to path through a temporary file in the same folder. On failure the old file is
// untouched and the error text (for the user) is returned in *error.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     bool ownerOnly = false);

}  // namespace harbrook
