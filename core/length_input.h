#pragma once

#include <string>

namespace drelk {

// The largest length or coordinate, in mil, a box takes: board space. The
// board file keeps lengths as int32 ten-thousandths of a mil, so anything much
// larger could not even be stored.
inline constexpr double kLargestLengthInput = 99999.0;
// The smallest size or step a box takes, in mil (0.00254 mm): anything finer
// is a track no click picks, a text nobody sees, a step that snaps nowhere.
inline constexpr double kSmallestSizeInput = 0.1;
// What a dialog says when a box holds no acceptable length.
inline constexpr const char* kBadNumberMessage = "输入的数值不正确！";

// What a length box holds, and so which lengths it takes:
// - kSize: a size an element or a step needs to be usable at all (a track's
//   width, a pad's size, a grid step): at least kSmallestSizeInput.
// - kSizeOrNone: a length for which 0 means "none" (a pad's hole, a slot, a
//   threshold, a fillet radius that gives a sharp corner): 0, or at least
//   kSmallestSizeInput.
// - kCoordinate: a position, which may be negative.
enum class LengthKind { kSize, kSizeOrNone, kCoordinate };

// A length typed into a box: a whole decimal number, optionally followed by
// "mil" or "mm" (any letter case), blanks allowed around it, within board
// space (up to kLargestLengthInput, down to -kLargestLengthInput for a
// coordinate, from 0 otherwise, and sizes as above). A text without a unit is
// in the unit of the settings. True and the length in mil when the text is
// such a length of that kind; false for anything else (letters, an empty
// text, "-5mil", "100000mil", "0" or "0.05mil" as a size).
// Every box of every dialog that takes a length reads it here, and what it
// gives is what ParseLengthText gives for the same text.
bool ReadLengthInput(const std::string& text, LengthKind kind, double& mil);
// The same for a length stored in a file, where a text without a unit is in
// mil, and a size-or-none below kSmallestSizeInput (not below 0) reads as none.
bool ReadStoredLength(const std::string& text, LengthKind kind, double& mil);
// Tells the user with kBadNumberMessage (caption "信息：", OK button).
void ShowBadNumberMessage();

}  // namespace drelk
