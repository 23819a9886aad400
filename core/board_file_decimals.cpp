/*
 * Tells whether rounding alone takes a value out of the record's range.
 */
#include "core/board_file_decimals.h"

#include <cmath>

#include "core/binary_record.h"

namespace drelk {

// For example, 214748.3647 at 3 decimals becomes 214748.365, past the limit. A value already out
// of range gives false.
bool RoundedPastTheBoardFile(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return RecordKeepsValue(value) && !RecordKeepsValue(std::round(value * scale) / scale);
}

}  // namespace drelk
