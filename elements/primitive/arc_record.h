#pragma once

#include <cstdint>

#include "core/point.h"

namespace drelk {

// A flat copy of an arc for the clearance tests. Angles are degrees 0..360,
// counter-clockwise from start to end.
struct ArcRecord {
  std::int32_t layer = 0;
  double width = 0.0;  // mil
  Point centre;
  double startAngle = 0.0;
  double endAngle = 0.0;
  double radius = 0.0;
  double sweep = 0.0;
  Point startPoint;
  Point endPoint;
};

}  // namespace drelk
