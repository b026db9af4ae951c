/*
 * Measures, checks, counts and cuts UTF-8 text by characters; each function steps with
 * Utf8CharLength, so a malformed byte counts as one character.
 */
#include "platform/utf8.h"

namespace harbrook {

int Utf8CharLength(std::string_view text, size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  // Lead bytes C2–DF, E0–EF and F0–F4 open sequences of 2, 3 and 4 bytes; a sequence cut short by
  // the end of the text or by a byte that is not a continuation byte falls back to 1.
  const size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
  if (n == 1 || i + n > text.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return static_cast<int>(n);
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const int n = Utf8CharLength(text, i);
    if (n == 1 && static_cast<unsigned char>(text[i]) >= 0x80) return false;
    i += static_cast<size_t>(n);
  }
  return true;
}

int CharCount(std::string_view utf8) {
  int count = 0;
  for (size_t i = 0; i < utf8.size(); i += static_cast<size_t>(Utf8CharLength(utf8, i))) ++count;
  return count;
}

std::string FirstChars(std::string_view utf8, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < utf8.size(); ++k) i += static_cast<size_t>(Utf8CharLength(utf8, i));
  return std::string(utf8.substr(0, i));
}

}  // namespace harbrook
