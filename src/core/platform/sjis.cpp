#include "platform/sjis.h"

#include <atomic>
#include <cstdint>

#include "platform/os.h"
#include "platform/utf8.h"

namespace harbrook {

namespace {

// The UTF-8 of every CP932 character met so far, so that the converter runs once per character
// code rather than once per character read. Indexed by lead byte << 8 | trail byte, a single byte
// by itself << 8 (no lead byte stands alone, so the two never meet). An entry: 0 not looked up yet,
// kInvalid no character, else the byte count (1 to 3) in the top byte and the bytes below it.
// Entries are written once with the same value by any thread: relaxed atomics are enough.
constexpr std::uint32_t kInvalid = 0xFF000000u;
std::atomic<std::uint32_t> g_decoded[0x10000];

// The entry at index of the n bytes at p, looked up the first time.
std::uint32_t LookUp(const char* p, size_t n, unsigned index) {
  std::string utf8;
  std::uint32_t e = kInvalid;
  // CP932 maps into the Basic Multilingual Plane: at most 3 bytes of UTF-8 a character.
  if (os::DecodeCp932Char(p, n, utf8) && !utf8.empty() && utf8.size() <= 3) {
    e = static_cast<std::uint32_t>(utf8.size()) << 24;
    for (size_t i = 0; i < utf8.size(); ++i)
      e |= static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i])) << (16 - 8 * i);
  }
  g_decoded[index].store(e, std::memory_order_relaxed);
  return e;
}

// The entry of the n bytes at p (n = 1 or 2).
inline std::uint32_t EntryOf(const char* p, size_t n) {
  const unsigned index = static_cast<unsigned char>(p[0]) << 8 | (n == 2 ? static_cast<unsigned char>(p[1]) : 0u);
  const std::uint32_t e = g_decoded[index].load(std::memory_order_relaxed);
  return e != 0 ? e : LookUp(p, n, index);
}

// Writes sjis decoded at w, at most 3 bytes for each byte; the end of what was written. Strict:
// nullptr at the first byte that starts no character, else such a byte becomes one space.
char* DecodeInto(std::string_view sjis, char* w, bool strict) {
  const char* p = sjis.data();
  const char* const end = p + sjis.size();
  while (p < end) {
    const unsigned char b = static_cast<unsigned char>(*p);
    if (b < 0x80) {
      *w++ = static_cast<char>(b);
      ++p;
      continue;
    }
    const size_t n = IsSjisLeadByte(b) ? 2 : 1;
    const std::uint32_t e = p + n <= end ? EntryOf(p, n) : kInvalid;
    if (e != kInvalid) {
      // All three bytes are written whatever the length: w stays within 3 bytes for each byte read,
      // so the bytes past the character are room the next one overwrites.
      w[0] = static_cast<char>(e >> 16);
      w[1] = static_cast<char>(e >> 8);
      w[2] = static_cast<char>(e);
      w += e >> 24;
      p += n;
      continue;
    }
    if (strict) return nullptr;
    *w++ = ' ';
    ++p;
  }
  return w;
}

// Appends sjis decoded; strict: false (out unchanged) at the first byte that starts no character.
bool Decode(std::string_view sjis, std::string& out, bool strict) {
  const size_t start = out.size();
  out.resize(start + 3 * sjis.size());
  char* const w = DecodeInto(sjis, out.data() + start, strict);
  out.resize(w ? static_cast<size_t>(w - out.data()) : start);
  return w != nullptr;
}

// Decoded into a buffer kept by the thread first, so that the result takes no more room than it
// needs; a buffer grown large for a long text is given back.
template <typename Result>
Result Decoded(std::string_view sjis, bool strict) {
  thread_local std::string buffer;
  buffer.clear();
  Result out;
  if (Decode(sjis, buffer, strict)) out = buffer;
  if (buffer.capacity() > (1u << 16)) std::string().swap(buffer);
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) { return Decoded<std::string>(sjis, false); }

void AppendSjisAsUtf8(std::string_view sjis, std::string& out) { Decode(sjis, out, false); }

char* AppendSjisAsUtf8(std::string_view sjis, char* out) { return DecodeInto(sjis, out, false); }

std::optional<std::string> SjisToUtf8Strict(std::string_view sjis) {
  return Decoded<std::optional<std::string>>(sjis, true);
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
