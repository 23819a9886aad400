/*
 * Turns length texts into mil and back, and counts up numbered names. Reading trims the text and
 * lets its own suffix pick the unit before falling back on a default; writing converts from mil
 * first and rounds afterwards. The default unit is taken from gSettings at each call, so a changed
 * setting affects the next text.
 */
#include "core/length_text.h"

#include <cmath>
#include <string_view>

#include "core/settings_record.h"
#include "core/view_transform.h"
#include "platform/number_text.h"

namespace drelk {

namespace {

constexpr double kMmPerMil = 0.0254;

std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

// The suffix must be given in lower case, since only the text is folded.
bool EndsWithLowered(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && LowerAscii(text.substr(text.size() - suffix.size())) == suffix;
}

// Millimetres to mil, kept to the 13 digits a length text can show.
double MillimetresToMil(double mm) { return ParseLeadingNumber(FormatDouble13(mm / kMmPerMil)); }

double RoundToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // The small addend lifts halves that binary storage left just short: 1.005 at two decimals
  // scales to slightly under 100.5 and still gives 1.01. Working on the magnitude rounds halves
  // away from zero, so -2.5 becomes -3.
  const double magnitude = std::fabs(value) * scale + 1e-12;
  double whole = std::floor(magnitude);
  if (magnitude - whole >= 0.5) whole += 1.0;
  return (value < 0 ? -whole : whole) / scale;
}

}  // namespace

double ParseLengthText(const std::string& text) { return ParseLengthTextIn(text, gSettings.unit); }

double ParseLengthTextIn(const std::string& text, const std::string& bareUnit) {
  const std::string trimmed = TrimLengthBlanks(text);
  const std::string_view view(trimmed);
  if (EndsWithLowered(view, "mil")) return ParseLeadingNumber(view.substr(0, view.size() - 3));
  if (EndsWithLowered(view, "mm")) return MillimetresToMil(ParseLeadingNumber(view.substr(0, view.size() - 2)));
  // Any bare unit other than mm reads as mil.
  if (LowerAscii(bareUnit) == "mm") return MillimetresToMil(ParseLeadingNumber(view));
  return ParseLeadingNumber(view);
}

std::string TrimLengthBlanks(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool EndsInLengthUnit(const std::string& text) { return EndsWithLowered(text, "mil") || EndsWithLowered(text, "mm"); }

std::string FormatLengthText(double value, int decimals, bool otherUnit) {
  std::string unit = gSettings.unit;
  if (otherUnit) unit = gSettings.unit == "mm" ? "mil" : "mm";
  double number = value;
  if (unit == "mm") {
    number = value * kMmPerMil;
  } else {
    unit = "mil";
  }
  return FormatDouble13(RoundToDecimals(number, decimals)) + unit;
}

Point OffsetFromDrawingOrigin(const Point& point) {
  return Point{point.x - gDrawingOrigin.x, point.y - gDrawingOrigin.y};
}

std::string NextSequentialName(const std::string& text, int form, int step) {
  const std::size_t length = text.size();
  // Length in bytes of the number at the end of the text; 0 when there is none.
  std::size_t numberLength = length;
  // Grows the tail leftwards while it reads as a positive number. A tail starting with 0 is passed
  // over too, so R10 gets past "0" to "10" and stops at "R10" with a length of 2.
  for (std::size_t i = 1; i <= length; ++i) {
    const std::string_view tail = std::string_view(text).substr(length - i);
    if (ParseLeadingNumber(tail) > 1e-7) continue;
    if (i == 1) {
      if (tail[0] == '0') continue;
      numberLength = 0;
      break;
    }
    if (tail[0] == '0') continue;
    numberLength = i - 1;
    break;
  }
  if (step == 0) step = 1;

  // An empty text skips this branch and counts from 0, giving the step itself, or nothing for form
  // 1.
  if (numberLength == 0 && length > 0) {
    if (form == 1) return text;
    if (form == 2) return std::to_string(step);
    return text + std::to_string(step);
  }
  const std::string numberText = text.substr(length - numberLength);
  // Parsing drops leading zeros, 009 giving 9 + 1 = 10, so they have to be put back through the
  // prefix.
  const double next = ParseLeadingNumber(numberText) + step;
  // A single digit gives the next number whatever the form.
  if (length == 1) return FormatDouble13(next);

  std::string prefix = text.substr(0, length - numberLength);
  // Leading zeros of the number stay with the prefix: C009 -> C0 + 10.
  std::size_t zeros = 0;
  while (zeros < numberText.size() && numberText[zeros] == '0') ++zeros;
  prefix += numberText.substr(0, zeros);
  if (form == 1) return prefix;
  if (form == 2) return FormatDouble13(next);
  return prefix + FormatDouble13(next);
}

}  // namespace drelk
