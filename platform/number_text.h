#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers as texts, independent of the process locale (Qt sets it at start-up,
// so the C library's formatting and parsing may use a decimal comma).
namespace drelk {

// As "%.13g" in the C locale.
std::string FormatDouble13(double value);
// As "%.6g" of the value converted to float.
std::string FormatFloat6(double value);
// Rounded halves away from zero to `decimals` decimals, every decimal written
// ("1.2500"). Negative `decimals` count as 0.
std::string FormatFixed(double value, int decimals);

// The leading decimal number of a text as the standard text-to-double
// conversion reads it (leading blanks, sign, digits, point, exponent); 0 when
// there is none.
double ParseLeadingNumber(std::string_view text);
// The leading decimal integer (leading blanks, sign, digits); 0 when there is
// none; values past the int32 range give the nearest end of the range.
std::int32_t ParseLeadingInteger(std::string_view text);

}  // namespace drelk
