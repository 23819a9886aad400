#pragma once

#include <string>

namespace drelk {

// The largest length or coordinate, in mil, a box takes: board space. The
// board file keeps lengths as int32 ten-thousandths of a mil, so anything much
// larger could not even be stored.
inline constexpr double kLargestLengthInput = 99999.0;
// What a dialog says when a box holds no acceptable length.
inline constexpr const char* kBadNumberMessage = "输入的数值不正确！";

// What a length box holds, and so which lengths it takes:
// - kSize: a size an element or a step needs to be usable at all (a track's
//   width, a pad's size, a grid step). Refused when it is no more than what
//   the board file's ten-thousandths of a mil keep as 0: such a track is a
//   hairline nobody can click, such a grid or cursor step no step at all.
// - kSizeOrNone: a length for which 0 means "none" (a pad's hole, a slot, a
//   threshold, a fillet radius that gives a sharp corner).
// - kCoordinate: a position, which may be negative.
enum class LengthKind { kSize, kSizeOrNone, kCoordinate };

// A length typed into a box: a whole decimal number, optionally followed by
// "mil" or "mm" (any letter case), blanks allowed around it, within board
// space (up to kLargestLengthInput, down to -kLargestLengthInput for a
// coordinate, from 0 otherwise, and for a size only what the board file keeps
// as more than 0, about 0.0001 mil). True and
// the length in mil when the text is such a length of that kind; false for
// anything else (letters, an empty text, "-5mil", "100000mil", "0" as a size).
// Every box of every dialog that takes a length reads it here.
bool ReadLengthInput(const std::string& text, LengthKind kind, double& mil);
// Tells the user with kBadNumberMessage (caption "信息：", OK button).
void ShowBadNumberMessage();

}  // namespace drelk
