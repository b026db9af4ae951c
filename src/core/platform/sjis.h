#pragma once
// Shift-JIS (code page 932) <-> UTF-8. Records and stored files are CP932 bytes; text inside the
// program is UTF-8. These two functions are the only place where the encodings meet.
#include <optional>
#include <string>
#include <string_view>

namespace harbrook {

// Decodes CP932 bytes. A byte that does not start a valid character (a lone lead byte, for example
// where a field cut falls through the middle of a double-byte character) decodes to one space, so a
// cut field keeps its width and never throws.
std::string SjisToUtf8(std::string_view sjis);
// The same appended to out: at most 3 bytes of UTF-8 for each byte of sjis.
void AppendSjisAsUtf8(std::string_view sjis, std::string& out);
// The same written at out, which has room for 3 bytes for each byte of sjis: the end of what was
// written.
char* AppendSjisAsUtf8(std::string_view sjis, char* out);

// Decodes CP932 bytes strictly: nothing when any byte does not start a valid character.
std::optional<std::string> SjisToUtf8Strict(std::string_view sjis);

// Encodes UTF-8 text as CP932. A character CP932 cannot represent becomes "?"; invalid UTF-8 bytes
// become "?" too.
std::string Utf8ToSjis(std::string_view utf8);

// Width of UTF-8 text in CP932 bytes, without building the converted string.
int SjisWidth(std::string_view utf8);

// True for a byte that starts a CP932 double-byte character.
constexpr bool IsSjisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The longest start of CP932 bytes that fits in maxBytes without cutting a double-byte character.
std::string_view SjisPrefix(std::string_view sjis, size_t maxBytes);

}  // namespace harbrook
