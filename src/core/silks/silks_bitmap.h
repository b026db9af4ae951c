#pragma once
// Silks pictures as files: what JV-Link's JVFukuFile delivers, drawn here from the description.
#include <filesystem>
#include <string>

namespace harbrook {

// The silks of a UTF-8 description drawn as a 50 × 50, 24-bit BMP file's bytes. A description that
// cannot be read still gives a picture (its body colour, or the "no image" picture).
std::string SilksBitmap(const std::string& descriptionUtf8);

// Draws the silks of a UTF-8 description and writes them to bmp as a 50 × 50, 24-bit BMP, replacing
// any file there. A description that cannot be read still gives a picture (its body colour, or the
// "no image" picture). False only when the file cannot be written.
bool DrawSilksBitmap(const std::string& descriptionUtf8, const std::filesystem::path& bmp);

}  // namespace harbrook
