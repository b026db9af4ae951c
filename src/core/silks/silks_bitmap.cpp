/*
 * Chains parsing, drawing and BMP encoding of a silks description, then writes the bytes through
 * WriteFileAtomic and returns whether that write succeeded.
 */
#include "silks/silks_bitmap.h"

#include "platform/atomic_file.h"
#include "silks/silks_design.h"
#include "silks/silks_picture.h"

namespace harbrook {

std::string SilksBitmap(const std::string& descriptionUtf8) {
  return EncodeBmp(DrawSilks(ParseSilks(descriptionUtf8)));
}

bool DrawSilksBitmap(const std::string& descriptionUtf8, const std::filesystem::path& bmp) {
  return WriteFileAtomic(bmp, SilksBitmap(descriptionUtf8));
}

}  // namespace harbrook
