#include "platform/sjis.h"

#include "platform/os.h"
#include "platform/utf8.h"

namespace harbrook {

std::string SjisToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  size_t i = 0;
  while (i < sjis.size()) {
    unsigned char b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    size_t n = IsSjisLeadByte(b) ? 2 : 1;
    if (i + n <= sjis.size() && os::DecodeCp932Char(sjis.data() + i, n, out)) {
      i += n;
      continue;
    }
    out.push_back(' ');
    ++i;
  }
  return out;
}

std::optional<std::string> SjisToUtf8Strict(std::string_view sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const size_t n = IsSjisLeadByte(b) ? 2 : 1;
    if (i + n > sjis.size() || !os::DecodeCp932Char(sjis.data() + i, n, out)) return std::nullopt;
    i += n;
  }
  return out;
}

std::string Utf8ToSjis(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int n = Utf8CharLength(utf8, i);
    if (n == 1) {  // a byte that starts no character
      out.push_back('?');
      ++i;
      continue;
    }
    if (!os::EncodeCp932Char(utf8.data() + i, static_cast<size_t>(n), out)) out.push_back('?');
    i += static_cast<size_t>(n);
  }
  return out;
}

int SjisWidth(std::string_view utf8) {
  int width = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    int n = Utf8CharLength(utf8, i);
    if (n == 1) {
      ++width;  // ASCII, or an invalid byte that encodes as "?"
      i += 1;
      continue;
    }
    if (n == 3 && b == 0xEF) {
      // U+FF61..U+FF9F half-width katakana are single bytes in CP932.
      unsigned cp = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      if (cp >= 0xFF61 && cp <= 0xFF9F) {
        ++width;
        i += 3;
        continue;
      }
    }
    std::string enc;
    width += os::EncodeCp932Char(utf8.data() + i, static_cast<size_t>(n), enc) ? static_cast<int>(enc.size()) : 1;
    i += static_cast<size_t>(n);
  }
  return width;
}

std::string_view SjisPrefix(std::string_view sjis, size_t maxBytes) {
  if (sjis.size() <= maxBytes) return sjis;
  size_t i = 0;
  while (i < maxBytes) {
    const size_t n = IsSjisLeadByte(static_cast<unsigned char>(sjis[i])) ? 2 : 1;
    if (i + n > maxBytes) break;
    i += n;
  }
  return sjis.substr(0, i);
}

}  // namespace harbrook
