#pragma once

#include <string>

namespace drelk {

// The largest length or coordinate, in mil, a box takes: board space. The
// board file keeps lengths as int32 ten-thousandths of a mil, so anything much
// larger could not even be stored.
inline constexpr double kLargestLengthInput = 99999.0;
// What a dialog says when a box holds no acceptable length.
inline constexpr const char* kBadNumberMessage = "输入的数值不正确！";

// A length typed into a box: a whole decimal number, optionally followed by
// "mil" or "mm" (any letter case), blanks allowed around it. True and the
// length in mil when the text is such a number from 0 to kLargestLengthInput;
// false for anything else (letters, an empty text, "-5mil", "100000mil").
bool ReadLengthInput(const std::string& text, double& mil);
// The same for a coordinate, which may be negative: from -kLargestLengthInput
// to kLargestLengthInput.
bool ReadCoordinateInput(const std::string& text, double& mil);
// Tells the user with kBadNumberMessage (caption "信息：", OK button).
void ShowBadNumberMessage();

}  // namespace drelk
