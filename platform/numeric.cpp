/*
 * Turns doubles into whole numbers: each function rounds in its own way, then Clamp limits the
 * result to the integer range. For -2.5, truncating gives -2, rounding -3, flooring -3 and
 * rounding half up -2.
 */
#include "platform/numeric.h"

#include <cmath>
#include <limits>

namespace drelk {
namespace {

template <typename Int>
Int Clamp(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
  // The largest value is not exact as a double; compare against 2^(bits-1).
  constexpr double beyond = -lowest;
  if (value <= lowest) return std::numeric_limits<Int>::min();
  // Must come before the cast, which is undefined for values that do not fit.
  if (value >= beyond) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

}  // namespace

std::int32_t TruncateToInt32(double value) { return Clamp<std::int32_t>(value); }
std::int64_t TruncateToInt64(double value) { return Clamp<std::int64_t>(value); }
std::int32_t RoundToInt32(double value) { return Clamp<std::int32_t>(std::round(value)); }
std::int32_t FloorToInt32(double value) { return Clamp<std::int32_t>(std::floor(value)); }
std::int32_t RoundHalfUpToInt32(double value) { return Clamp<std::int32_t>(std::floor(value + 0.5)); }

}  // namespace drelk
