#pragma once

#include <cstdint>

#include "core/point.h"

namespace drelk {

// The line a*x + b*y + c = 0.
struct LineCoefficients {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};

// A straight element as the segment and clearance tests see it.
struct LineSegment {
  LineCoefficients coefficients;  // the line through start and end
  Point start;
  Point end;
  double width = 0.0;  // mil
  std::int32_t layer = 0;
};

}  // namespace drelk
