#pragma once

#include <vector>

#include "core/point.h"

namespace drelk {

// Whether p lies inside the closed polygon of the given corners, by the
// even-odd rule; a point on an edge may fall either way.
inline bool PointInPolygon(const std::vector<Point>& corners, const Point& p) {
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point& a = corners[i];
    const Point& b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace drelk
