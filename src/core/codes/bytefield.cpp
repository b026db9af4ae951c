/*
 * Cuts, trims and pads fixed-width text measured in CP932 bytes. Raw record fields are cut first
 * and then decoded to UTF-8. Display text is converted to CP932 to measure or cut it, then
 * converted back. Number and count texts lose their leading zeros before padding.
 */
#include "codes/bytefield.h"

#include <algorithm>
#include <cstdio>

#include "codes/number.h"
#include "platform/sjis.h"

namespace harbrook {

std::string Field(std::string_view record, int pos, int width) { return SjisToUtf8(RawField(record, pos, width)); }

std::string TrimBlanks(std::string_view s) { return std::string(TrimmedBlanks(s)); }

std::string_view TrimmedBlanks(std::string_view s) {
  // The UTF-8 bytes of U+3000.
  static const std::string_view kIdeoSpace = "\xE3\x80\x80";
  // Each pass retries both checks, so mixed runs of spaces, tabs and full-width spaces are all
  // removed.
  for (;;) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
      s.remove_prefix(1);
    else if (s.substr(0, 3) == kIdeoSpace)
      s.remove_prefix(3);
    else
      break;
  }
  for (;;) {
    if (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
      s.remove_suffix(1);
    else if (s.size() >= 3 && s.substr(s.size() - 3) == kIdeoSpace)
      s.remove_suffix(3);
    else
      break;
  }
  return s;
}

std::string TrimmedField(std::string_view record, int pos, int width) { return TrimBlanks(Field(record, pos, width)); }

bool BlankField(std::string_view record, int pos, int width) {
  std::string_view f = RawField(record, pos, width);
  // An empty or past-the-end field counts as blank; a tab or full-width space does not.
  return std::all_of(f.begin(), f.end(), [](char c) { return c == ' '; });
}

std::string ByteMid(std::string_view text, int start, int length) {
  return SjisToUtf8(RawField(Utf8ToSjis(text), start, length));
}

int16_t ByteLen(std::string_view text) {
  int n = SjisWidth(text);
  // Capped so the CP932 length fits an int16_t.
  return static_cast<int16_t>(std::min(n, 32767));
}

namespace {
// Only ASCII spaces, unlike TrimBlanks.
std::string TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}
}  // namespace

std::string FixLeft(std::string_view value, int width) {
  std::string t = TrimSpaces(value);
  int len = SjisWidth(t);
  // Too long keeps the first width bytes. Otherwise ASCII spaces, one byte each, pad to width:
  // "ab" in 4 gives "ab  ".
  if (len > width) return ByteMid(t, 1, width);
  return t + std::string(static_cast<size_t>(width - len), ' ');
}

std::string FixRight(std::string_view value, int width) {
  std::string t = TrimSpaces(value);
  int len = SjisWidth(t);
  if (len > width) return ByteMid(t, 1, width);
  return std::string(static_cast<size_t>(width - len), ' ') + t;
}

std::string CountText(std::string_view stored) {
  const std::string t = TrimBlanks(stored);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return t;
  // find_first_not_of gives npos for all zeros, and the min with size − 1 then keeps the last "0".
  return t.substr(std::min(t.find_first_not_of('0'), t.size() - 1));
}

std::string FixNumber(std::string_view value, int width) {
  // The fast path turns "0042" into "42"; anything else goes through ParseNumber and NumberText.
  std::string t;
  // Record fields are mostly plain digits: their number is the digits without leading zeros, as the
  // general parse and format below give, at a fraction of the cost.
  if (!value.empty() && value.size() <= 7 &&
      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    t.assign(value.substr(std::min(value.find_first_not_of('0'), value.size() - 1)));
  else
    t = NumberText(ParseNumber(value));
  int len = static_cast<int>(t.size());
  // Too long keeps the leftmost characters, so "12345" in 3 gives "123"; a negative width gives
  // "".
  if (len > width) return t.substr(0, static_cast<size_t>(std::max(width, 0)));
  return std::string(static_cast<size_t>(width - len), ' ') + t;
}

std::string TwoDigits(int n) {
  if (n >= 0 && n <= 99) return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  char buf[16];
  // Outside 0 to 99 the printf form is used: 100 gives "100" and −5 gives "-5".
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string TrioKey(int16_t a, int16_t b, int16_t c) {
  int16_t v[3] = {a, b, c};
  // Smallest first; a stable pass keeps equal numbers in the order given.
  std::stable_sort(std::begin(v), std::end(v));
  // (7, 2, 12) gives "020712".
  return TwoDigits(v[0]) + TwoDigits(v[1]) + TwoDigits(v[2]);
}

}  // namespace harbrook
