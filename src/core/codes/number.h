#pragma once
// The one lenient number parse: the leading number of a text (blanks before it skipped, an
// optional sign, digits, an optional decimal part). Blank or non-numeric text gives 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace harbrook {

double ParseNumber(std::string_view text);

// The leading number rounded to the nearest whole number (halves to even, as the settings file
// expects) and clamped to the 16-bit range. *clamped tells whether it had to be clamped.
int16_t ParseInt16(std::string_view text, bool* clamped = nullptr);

// The leading number as a whole number (fraction dropped), clamped to int range.
int ParseInt(std::string_view text);

// The text form of a number: no trailing ".0", no exponent for ordinary values (100, 0.5, 999999.9).
std::string NumberText(double value);

// The value with places decimals and no zero before the point ("#.00": ".50", "-.30", "1.25").
std::string DecimalText(double value, int places);

// The digits of a whole number with a comma every three places ("35,000", "-1,250", "0").
std::string GroupDigits(long long n);

}  // namespace harbrook
