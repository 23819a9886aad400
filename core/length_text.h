#pragma once

#include <string>

#include "core/point.h"

// Lengths as the user sees and types them, and numbered names.
namespace drelk {

// A length with or without "mil"/"mm" (any letter case) to mil, blanks at
// either end ignored; a text without a suffix is in the unit of the settings.
// No number reads 0.
double ParseLengthText(const std::string& text);
// The same with a text without a suffix in `bareUnit` ("mil" or "mm").
double ParseLengthTextIn(const std::string& text, const std::string& bareUnit);
// The text without the blanks at either end.
std::string TrimLengthBlanks(const std::string& text);
// Whether the text ends in "mil" or "mm", in any letter case.
bool EndsInLengthUnit(const std::string& text);
// Mil to a text in the unit of the settings (or the other unit) with at most
// `decimals` decimals and the unit appended: "12.5mil", "0.3175mm".
std::string FormatLengthText(double value, int decimals = 4, bool otherUnit = false);
// The point relative to the user's drawing origin.
Point OffsetFromDrawingOrigin(const Point& point);
// The next name of a numbered series: R1 -> R2, C009 -> C0010, A -> A1.
// form 1 gives the prefix only, form 2 the next number only; a step of 0 counts as 1.
std::string NextSequentialName(const std::string& text, int form = 0, int step = 1);

}  // namespace drelk
