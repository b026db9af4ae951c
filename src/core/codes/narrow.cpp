#include "codes/narrow.h"

#include <array>
#include <cstdint>
#include <map>

#include "platform/utf8.h"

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
  const size_t n = static_cast<size_t>(Utf8CharLength(s, i));
  *len = n;
  if (n == 1) return b < 0x80 ? b : 0xFFFD;
  char32_t cp = n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Half-width forms (one character, or a kana and its sound mark) to their full-width characters:
// the tables above read backwards.
const std::map<std::string, char32_t, std::less<>>& FullForms() {
  static const auto forms = [] {
    std::map<std::string, char32_t, std::less<>> m;
    for (char32_t cp = 0x30A1; cp <= 0x30F6; ++cp) {
      std::string full;
      AppendUtf8(full, cp);
      const char* half = kKatakana[cp - 0x30A1];
      if (full != half) m.emplace(half, cp);
    }
    for (const Pair& p : kOthers) m.emplace(p.half, p.full);
    return m;
  }();
  return forms;
}

}  // namespace

std::string WidenText(std::string_view s) {
  const auto& forms = FullForms();
  std::string out;
  out.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    const char32_t cp = Decode(s, i, &len);
    if (cp >= 0x21 && cp <= 0x7E) {
      AppendUtf8(out, cp - 0x21 + 0xFF01);
      i += len;
      continue;
    }
    if (cp == 0x20) {
      AppendUtf8(out, 0x3000);
      i += len;
      continue;
    }
    if (cp >= 0xFF61 && cp <= 0xFF9F) {
      // A kana with its sound mark first, then the character alone.
      if (i + len < s.size()) {
        size_t next = 1;
        const char32_t mark = Decode(s, i + len, &next);
        if (mark == 0xFF9E || mark == 0xFF9F)
          if (auto it = forms.find(s.substr(i, len + next)); it != forms.end()) {
            AppendUtf8(out, it->second);
            i += len + next;
            continue;
          }
      }
      if (auto it = forms.find(s.substr(i, len)); it != forms.end()) {
        AppendUtf8(out, it->second);
        i += len;
        continue;
      }
    }
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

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
