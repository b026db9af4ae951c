#include "codes/narrow.h"

#include <array>
#include <cstdint>

namespace harbrook {

namespace {

// Half-width forms of the katakana U+30A1 (ァ) to U+30F6 (ヶ), in code point order; an entry equal to
// the full-width character means there is no half-width form.
constexpr std::array<const char*, 0x30F6 - 0x30A1 + 1> kKatakana = {
    "ｧ",  "ｱ",  "ｨ",  "ｲ",  "ｩ",  "ｳ",  "ｪ",  "ｴ",  "ｫ",  "ｵ",         // ァ..オ
    "ｶ",  "ｶﾞ", "ｷ",  "ｷﾞ", "ｸ",  "ｸﾞ", "ｹ",  "ｹﾞ", "ｺ",  "ｺﾞ",        // カ..ゴ
    "ｻ",  "ｻﾞ", "ｼ",  "ｼﾞ", "ｽ",  "ｽﾞ", "ｾ",  "ｾﾞ", "ｿ",  "ｿﾞ",        // サ..ゾ
    "ﾀ",  "ﾀﾞ", "ﾁ",  "ﾁﾞ", "ｯ",  "ﾂ",  "ﾂﾞ", "ﾃ",  "ﾃﾞ", "ﾄ",  "ﾄﾞ",  // タ..ド
    "ﾅ",  "ﾆ",  "ﾇ",  "ﾈ",  "ﾉ",                                       // ナ..ノ
    "ﾊ",  "ﾊﾞ", "ﾊﾟ", "ﾋ",  "ﾋﾞ", "ﾋﾟ", "ﾌ",  "ﾌﾞ", "ﾌﾟ",              // ハ..プ
    "ﾍ",  "ﾍﾞ", "ﾍﾟ", "ﾎ",  "ﾎﾞ", "ﾎﾟ",                                // ヘ..ポ
    "ﾏ",  "ﾐ",  "ﾑ",  "ﾒ",  "ﾓ",                                       // マ..モ
    "ｬ",  "ﾔ",  "ｭ",  "ﾕ",  "ｮ",  "ﾖ",                                 // ャ..ヨ
    "ﾗ",  "ﾘ",  "ﾙ",  "ﾚ",  "ﾛ",                                       // ラ..ロ
    "ヮ", "ﾜ",  "ヰ", "ヱ", "ｦ",  "ﾝ",  "ｳﾞ", "ヵ", "ヶ",              // ヮ..ヶ
};

// Other characters with half-width forms.
struct Pair {
  char32_t full;
  const char* half;
};
constexpr Pair kOthers[] = {
    {0x3000, " "}, {0x3001, "､"}, {0x3002, "｡"}, {0x300C, "｢"}, {0x300D, "｣"},
    {0x309B, "ﾞ"}, {0x309C, "ﾟ"}, {0x30FB, "･"}, {0x30FC, "ｰ"},
};

// Decodes one UTF-8 character at s[i]; its length in *len (1 for a byte that starts none).
char32_t Decode(std::string_view s, size_t i, size_t* len) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    *len = 1;
    return 0xFFFD;
  }
  char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      *len = 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  *len = n;
  return cp;
}

}  // namespace

std::string NarrowText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    const char32_t cp = Decode(s, i, &len);
    const char* half = nullptr;
    if (cp >= 0xFF01 && cp <= 0xFF5E) {
      out += static_cast<char>(cp - 0xFF01 + 0x21);
      i += len;
      continue;
    }
    if (cp >= 0x30A1 && cp <= 0x30F6) {
      half = kKatakana[cp - 0x30A1];
    } else {
      for (const Pair& p : kOthers)
        if (p.full == cp) half = p.half;
    }
    if (half)
      out += half;
    else
      out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace harbrook
