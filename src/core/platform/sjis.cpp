#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "platform/utf8.h"

namespace harbrook {
namespace {

// One converter per direction and thread; iconv_open is far too slow to call per field.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert CP932");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one complete character; false when it is invalid or has no mapping.
  bool One(const char* in, size_t inLen, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* src = const_cast<char*>(in);
    char* dst = buf;
    size_t srcLeft = inLen;
    size_t dstLeft = sizeof buf;
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) return false;
    out.append(buf, dst);
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& Decoder() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& Encoder() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

}  // namespace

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
    if (i + n <= sjis.size() && Decoder().One(sjis.data() + i, n, out)) {
      i += n;
      continue;
    }
    out.push_back(' ');
    ++i;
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
    if (!Encoder().One(utf8.data() + i, static_cast<size_t>(n), out)) out.push_back('?');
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
    width += Encoder().One(utf8.data() + i, static_cast<size_t>(n), enc) ? static_cast<int>(enc.size()) : 1;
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
