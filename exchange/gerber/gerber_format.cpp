#include "exchange/gerber/gerber_format.h"

#include <cmath>
#include <string>

#include "platform/number_text.h"

namespace drelk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
  std::string body(digits.substr(first, end - first));
  double value = 0.0;
  if (point) {
    // Some writers put the point in; then the counts do not apply.
    value = ParseLeadingNumber(body);
  } else if (!body.empty()) {
    const int integers = axis == 1 ? yIntegerDigits : xIntegerDigits;
    const int decimals = axis == 1 ? yDecimalDigits : xDecimalDigits;
    // Trailing zeros left out: the digits are the leading ones of
    // integers + decimals, the missing zeros belong at the end.
    if (zeroMode == 'T' && body.size() < static_cast<std::size_t>(integers + decimals))
      body.append(static_cast<std::size_t>(integers + decimals) - body.size(), '0');
    const int scale = zeroMode == 'T' ? static_cast<int>(body.size()) - integers : decimals;
    value = ParseLeadingNumber(body) / std::pow(10.0, scale);
  }
  return LengthToMil(negative ? -value : value);
}

}  // namespace drelk
