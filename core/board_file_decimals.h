#pragma once

namespace drelk {

// Whether rounding a value the board file keeps (an int32 of ten-thousandths
// either way) to `decimals` decimals carries it past the most the file keeps,
// so that a text of it (an exchange file's field) would read back refused.
bool RoundedPastTheBoardFile(double value, int decimals);

}  // namespace drelk
