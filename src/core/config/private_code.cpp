#include "config/private_code.h"

#include <cstdint>

namespace harbrook {
namespace {

// Three ranges and their offsets; the encoded ranges do not overlap, so decoding finds the range
// from the stored character alone.
struct Range {
  char first, last;
  int offset;
};
constexpr Range kRanges[] = {
    {'0', '9', 0x40},   // -> 'p'..'y'
    {'A', 'Z', -0x20},  // -> '!'..':'
    {'a', 'z', -0x26},  // -> ';'..'T'
};

// Full-width ASCII (U+FF01..U+FF5E) to half-width, blanks trimmed.
std::string HalfWidthTrimmed(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b == 0xEF && i + 2 < s.size()) {
      unsigned cp = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      if (cp >= 0xFF01 && cp <= 0xFF5E) {
        out.push_back(static_cast<char>(cp - 0xFF01 + 0x21));
        i += 3;
        continue;
      }
    }
    out.push_back(static_cast<char>(b));
    ++i;
  }
  size_t a = out.find_first_not_of(" \t"), z = out.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : out.substr(a, z - a + 1);
}

}  // namespace

std::string Private_Encode(std::string_view plain) {
  std::string out;
  for (char c : HalfWidthTrimmed(plain)) {
    for (const auto& r : kRanges) {
      if (c >= r.first && c <= r.last) {
        out.push_back(static_cast<char>(c + r.offset));
        break;
      }
    }
  }
  return out;
}

std::string Private_Decode(std::string_view stored) {
  std::string out;
  for (char c : HalfWidthTrimmed(stored)) {
    for (const auto& r : kRanges) {
      int plain = c - r.offset;
      if (plain >= r.first && plain <= r.last) {
        out.push_back(static_cast<char>(plain));
        break;
      }
    }
  }
  return out;
}

}  // namespace harbrook
