#pragma once

#include <string>

namespace drelk {

// A length or an angle as a text of `decimals` decimals (a dialog box, an
// exchange file) that reads back as a value the board file keeps (an int32
// of ten-thousandths either way): rounded as usual, but a value the file
// keeps that rounding would carry past its most is cut toward zero instead.
std::string FormatKeptDecimals(double value, int decimals);
// Whether rounding to `decimals` decimals carries a value the board file
// keeps past the most it keeps.
bool RoundedPastTheBoardFile(double value, int decimals);

}  // namespace drelk
