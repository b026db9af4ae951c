#pragma once
// Fixed-width text by CP932 byte positions. Records are cut straight from their raw CP932 bytes;
// display text is UTF-8 and is measured in the bytes it takes in CP932.
#include <cstdint>
#include <string>
#include <string_view>

namespace harbrook {

// Raw bytes of a record field at a 1-based byte position; fewer (or none) past the end.
inline std::string_view RawField(std::string_view record, int pos, int width) {
  if (pos < 1 || width <= 0 || static_cast<size_t>(pos - 1) >= record.size()) return {};
  return record.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(width));
}

// The field decoded to UTF-8 (a half double-byte character at either end decodes to a space).
std::string Field(std::string_view record, int pos, int width);

// Field() with surrounding ASCII and full-width blanks removed.
std::string TrimmedField(std::string_view record, int pos, int width);

// Removes surrounding ASCII spaces, tabs and full-width spaces (U+3000).
std::string TrimBlanks(std::string_view text);
// The same as a part of text.
std::string_view TrimmedBlanks(std::string_view text);

// True when the raw field is empty or only spaces.
bool BlankField(std::string_view record, int pos, int width);

// Text cut by CP932 bytes: start is 1-based, fewer bytes at the end of the text.
std::string ByteMid(std::string_view text, int start, int length);
int16_t ByteLen(std::string_view text);

std::string FixLeft(std::string_view value, int width);
std::string FixRight(std::string_view value, int width);
std::string FixNumber(std::string_view value, int width);

// A count stored zero-padded as a user reads it: "000002" gives "2", "000000" gives "0". Blank
// gives ""; a text that is not all digits comes back trimmed, as it is.
std::string CountText(std::string_view stored);

// The three horse numbers smallest first, two digits each; equal numbers keep their order.
std::string TrioKey(int16_t a, int16_t b, int16_t c);

// Two-digit zero-padded form of a small number ("05").
std::string TwoDigits(int n);

}  // namespace harbrook
