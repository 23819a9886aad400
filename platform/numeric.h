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

// Rounding downwards, with the same defined results. A figure placed from a
// pixel position this way keeps its place when a pan moves it by whole pixels,
// on and off the screen alike (truncation is not shift-invariant below 0).
std::int32_t FloorToInt32(double value);

// Rounding halves upwards, with the same defined results: shift-invariant as
// flooring is, for a figure placed from the nearest pixel.
std::int32_t RoundHalfUpToInt32(double value);

}  // namespace drelk
