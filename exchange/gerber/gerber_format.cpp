#include "exchange/gerber/gerber_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/number_text.h"

namespace drelk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to this many digits a whole number is exact in a double, read digit by
// digit as the C library would read it.
constexpr std::size_t kExactDigits = 15;

// The digits (nothing else) as a whole number with `zeros` zeros behind.
double DigitsTimesPowerOfTen(std::string_view digits, std::size_t zeros) {
  if (digits.size() + zeros <= kExactDigits) {
    std::uint64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::size_t k = 0; k < zeros; ++k) whole *= 10;
    return static_cast<double>(whole);
  }
  std::string text(digits);
  text.append(zeros, '0');
  return ParseLeadingNumber(text);
}

double PowerOfTen(int exponent) {
  // Every power up to 10^22 is exact in a double.
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (exponent >= 0 && exponent <= 22) return kExact[exponent];
  return std::pow(10.0, exponent);
}

}  // namespace

bool GerberFormat::ReadStatement(std::string_view statement) {
  bool sawX = false;
  bool sawY = false;
  // Letters before the digit counts: zero omission, absolute or incremental,
  // and the sequence-number and code widths of older writers.
  for (std::size_t i = 0; i < statement.size(); ++i) {
    const char c = statement[i];
    const auto count = [&](std::size_t at) { return at < statement.size() && IsDigit(statement[at]) ? statement[at] - '0' : -1; };
    if (c == 'L' || c == 'D') {
      zeroMode = 'L';
    } else if (c == 'T') {
      zeroMode = 'T';
    } else if (c == 'A') {
      incremental = false;
    } else if (c == 'I') {
      incremental = true;
    } else if ((c == 'X' || c == 'Y') && count(i + 1) >= 0 && count(i + 2) >= 0) {
      (c == 'X' ? xIntegerDigits : yIntegerDigits) = count(i + 1);
      (c == 'X' ? xDecimalDigits : yDecimalDigits) = count(i + 2);
      (c == 'X' ? sawX : sawY) = true;
      i += 2;
    }
  }
  if (sawX && !sawY) {
    yIntegerDigits = xIntegerDigits;
    yDecimalDigits = xDecimalDigits;
  } else if (sawY && !sawX) {
    xIntegerDigits = yIntegerDigits;
    xDecimalDigits = yDecimalDigits;
  }
  return sawX || sawY;
}

double GerberFormat::ToMil(std::string_view digits, int axis) const {
  std::size_t end = 0;
  bool negative = false;
  if (end < digits.size() && (digits[end] == '-' || digits[end] == '+')) negative = digits[end++] == '-';
  const std::size_t first = end;
  bool point = false;
  while (end < digits.size() && (IsDigit(digits[end]) || (digits[end] == '.' && !point))) {
    if (digits[end] == '.') point = true;
    ++end;
  }
  const std::string_view body = digits.substr(first, end - first);
  double value = 0.0;
  if (point) {
    // Some writers put the point in; then the counts do not apply.
    value = ParseLeadingNumber(body);
  } else if (!body.empty()) {
    const int integers = axis == 1 ? yIntegerDigits : xIntegerDigits;
    const int decimals = axis == 1 ? yDecimalDigits : xDecimalDigits;
    // Trailing zeros left out: the digits are the leading ones of
    // integers + decimals, the missing zeros belong at the end.
    const std::size_t wanted = static_cast<std::size_t>(std::max(integers + decimals, 0));
    const std::size_t length = zeroMode == 'T' ? std::max(body.size(), wanted) : body.size();
    const int scale = zeroMode == 'T' ? static_cast<int>(length) - integers : decimals;
    value = DigitsTimesPowerOfTen(body, length - body.size()) / PowerOfTen(scale);
  }
  return LengthToMil(negative ? -value : value);
}

}  // namespace drelk
