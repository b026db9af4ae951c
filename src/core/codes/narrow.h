#pragma once
// Full-width text to half-width where a half-width form exists: full-width ASCII and the ideographic
// space to ASCII, katakana to half-width katakana (voiced sounds as the kana and a separate sound
// mark), and the Japanese punctuation that has half-width forms. Everything else is kept, so
// hiragana, kanji and half-width text pass unchanged.
#include <string>
#include <string_view>

namespace harbrook {

std::string NarrowText(std::string_view utf8);

// The other way: ASCII (the space too) to full-width, half-width katakana to katakana (a kana
// followed by its sound mark becomes the voiced kana, as typing it half-width means) and the
// half-width punctuation to its full-width form. Everything else is kept.
std::string WidenText(std::string_view utf8);

}  // namespace harbrook
