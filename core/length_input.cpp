#include "core/length_input.h"

#include <cctype>
#include <string_view>

#include "core/length_text.h"
#include "core/settings_record.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

// Sign, digits with at most one point (at least one digit), an optional
// exponent: the whole text and nothing else.
bool IsWholeDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// The number of a length or coordinate box in mil, a bare number in
// `bareUnit`; false when the text is no number. The value is read by the
// same routine every box stores with, so what is checked is what is kept.
bool ReadNumberInput(const std::string& text, const std::string& bareUnit, double& mil) {
  std::string number = TrimLengthBlanks(text);
  if (EndsInLengthUnit(number)) {
    const bool isMil = std::tolower(static_cast<unsigned char>(number[number.size() - 2])) == 'i';
    number.resize(number.size() - (isMil ? 3 : 2));
  }
  if (!IsWholeDecimalNumber(TrimLengthBlanks(number))) return false;
  mil = ParseLengthTextIn(text, bareUnit);
  return true;
}

bool ReadLengthOfKind(const std::string& text, const std::string& bareUnit, LengthKind kind, double& mil) {
  double value = 0.0;
  if (!ReadNumberInput(text, bareUnit, value)) return false;
  const double smallest = kind == LengthKind::kCoordinate ? -kLargestLengthInput : 0.0;
  if (!(value >= smallest && value <= kLargestLengthInput)) return false;
  // Rounding of a millimetre text may leave 0.1 mil a hair short of itself.
  const bool usableSize = value >= kSmallestSizeInput - 1e-9;
  if (kind == LengthKind::kSize && !usableSize) return false;
  if (kind == LengthKind::kSizeOrNone && value != 0.0 && !usableSize) return false;
  mil = value;
  return true;
}

}  // namespace

bool ReadLengthInput(const std::string& text, LengthKind kind, double& mil) {
  return ReadLengthOfKind(text, gSettings.unit, kind, mil);
}

bool ReadStoredLength(const std::string& text, LengthKind kind, double& mil) {
  // A stored hole or threshold finer than any box takes is practically none:
  // its default (a 4 mil threshold, a 30 mil hole) would be far further off.
  double value = 0.0;
  if (kind == LengthKind::kSizeOrNone && ReadLengthOfKind(text, "mil", LengthKind::kCoordinate, value) &&
      value >= 0.0 && value < kSmallestSizeInput - 1e-9) {
    mil = 0.0;
    return true;
  }
  return ReadLengthOfKind(text, "mil", kind, mil);
}

void ShowBadNumberMessage() { ShowMessage(kBadNumberMessage, "信息：", kMbOk); }

}  // namespace drelk
