#pragma once
// Characters of UTF-8 text, the program's own text form. The one place that knows how a character
// is laid out in bytes; CP932 bytes have theirs in platform/sjis.h.
#include <cstddef>
#include <string>
#include <string_view>

namespace harbrook {

// Bytes of the character starting at text[i]: 2 to 4 for a well-formed multi-byte sequence, else 1
// (ASCII, or a byte that starts no character: it counts as a character of its own).
int Utf8CharLength(std::string_view text, size_t i);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Number of characters of UTF-8 text.
int CharCount(std::string_view utf8);

// The first n characters of UTF-8 text (all of it when it has fewer).
std::string FirstChars(std::string_view utf8, int n);

}  // namespace harbrook
