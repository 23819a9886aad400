#pragma once

#include <cstdint>

namespace drelk {

// A board position in mil, y upwards.
struct Point {
  double x = 0.0;
  double y = 0.0;
};

// A box of an element or an area: lower-left corner, upper-right corner and
// the size (max - min per axis). Accumulating boxes start empty at 999999.0.
struct Bounds {
  Point min;
  Point max;
  Point size;
};

constexpr double kEmptyBoundsValue = 999999.0;

// A screen position in pixels, y downwards.
struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

}  // namespace drelk
