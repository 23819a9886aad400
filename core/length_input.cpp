#include "core/length_input.h"

#include <cctype>
#include <string_view>

#include "core/binary_record.h"
#include "core/length_text.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

bool EndsWithLowered(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = text[text.size() - suffix.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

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

// The number of a length or coordinate box in mil; false when the text is
// no number.
bool ReadNumberInput(const std::string& text, double& mil) {
  std::string_view number = TrimBlanks(text);
  if (EndsWithLowered(number, "mil"))
    number.remove_suffix(3);
  else if (EndsWithLowered(number, "mm"))
    number.remove_suffix(2);
  if (!IsWholeDecimalNumber(TrimBlanks(number))) return false;
  mil = ParseLengthText(std::string(TrimBlanks(text)));
  return true;
}

}  // namespace

bool ReadLengthInput(const std::string& text, LengthKind kind, double& mil) {
  double value = 0.0;
  if (!ReadNumberInput(text, value)) return false;
  const double smallest = kind == LengthKind::kCoordinate ? -kLargestLengthInput : 0.0;
  if (!(value >= smallest && value <= kLargestLengthInput)) return false;
  if (kind == LengthKind::kSize && ScaledRecordValue(value) <= 0) return false;
  mil = value;
  return true;
}

void ShowBadNumberMessage() { ShowMessage(kBadNumberMessage, "信息：", kMbOk); }

}  // namespace drelk
