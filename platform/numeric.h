#pragma once

#include <cstdint>

namespace drelk {

// The one conversion of a double to a whole number: truncation toward zero,
// with defined results where the hardware conversion has none. NaN gives 0;
// infinities and values past the int32 range give the nearest end of the range.
std::int32_t TruncateToInt32(double value);
std::int64_t TruncateToInt64(double value);

// Rounding halves away from zero, with the same defined results.
std::int32_t RoundToInt32(double value);

}  // namespace drelk
