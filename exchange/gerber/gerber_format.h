#pragma once
// The coordinate format of a Gerber file (%FS) and its unit (%MO, G70/G71):
// how the digits of an X, Y, I or J word become mil.

#include <string_view>

namespace drelk {

struct GerberFormat {
  char zeroMode = 'L';  // 'L' leading zeros omitted, 'T' trailing zeros omitted
  bool incremental = false;
  int xIntegerDigits = 0;
  int xDecimalDigits = 0;
  int yIntegerDigits = 0;
  int yDecimalDigits = 0;
  bool inch = false;  // no unit statement: millimetres

  // Reads the statement behind "%FS" ("LAX24Y24"); false when it names no
  // digit counts.
  bool ReadStatement(std::string_view statement);
  // The digits behind the letter (sign, digits, or a number with a point) to
  // mil; axis 0 takes the X counts, 1 the Y counts.
  double ToMil(std::string_view digits, int axis) const;
  // A length written as a decimal number in the file's unit, to mil.
  double LengthToMil(double value) const { return inch ? value * 1000.0 : value / 0.0254; }
};

}  // namespace drelk
