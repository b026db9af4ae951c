/*
 * Parses the leading number of field texts and formats numbers for display. ParseNumber is the
 * single parse, and ParseInt16 and ParseInt round or truncate its result and then clamp it, so
 * every caller shares its rule that text without digits gives 0.
 */
#include "codes/number.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace harbrook {

double ParseNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  // Only one sign is taken; a sign with no digits after it still gives 0 through the any check.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  double value = 0;
  bool any = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    value = value * 10 + (s[i++] - '0');
    any = true;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      value += (s[i++] - '0') * scale;
      scale /= 10;
      any = true;
    }
  }
  // A lone "-" or ".", or digits so many that the value grows to infinity, give 0.
  if (!any || !std::isfinite(value)) return 0;
  return negative ? -value : value;
}

int16_t ParseInt16(std::string_view text, bool* clamped) {
  // With the default rounding mode, nearbyint rounds halves to even: "2.5" gives 2 and "3.5" gives
  // 4.
  double v = std::nearbyint(ParseNumber(text));
  // For "40000", over is true, *clamped is set and 32767 comes back.
  bool over = v > INT16_MAX || v < INT16_MIN;
  if (clamped) *clamped = over;
  if (v > INT16_MAX) return INT16_MAX;
  if (v < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(v);
}

int ParseInt(std::string_view text) {
  // The fraction is dropped toward zero: "-3.9" gives -3.
  double v = std::trunc(ParseNumber(text));
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

std::string NumberText(double value) {
  // Whole numbers are by far the most common (horse numbers, odds digits): the same text as "%.7g"
  // gives them, without the cost of formatting a double.
  if (value >= 0 && value < 1e7 && !std::signbit(value) && value == std::floor(value))
    return std::to_string(static_cast<long>(value));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", value);
  std::string s = buf;
  // %.7g uses an exponent for large or very small values; those print with one decimal instead, so
  // 12345678 gives "12345678.0".
  if (s.find('e') != std::string::npos) {
    std::snprintf(buf, sizeof buf, "%.1f", value);
    s = buf;
  }
  return s;
}

std::string DecimalText(double value, int places) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", places, value);
  std::string s = buf;
  // Only the leading zero goes: "0.50" becomes ".50" and "-0.30" becomes "-.30".
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  return s;
}

std::string GroupDigits(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits left: for "1250", i = 1
    // leaves 3, giving "1,250".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return (n < 0 ? "-" : "") + out;
}

}  // namespace harbrook
