#pragma once

#include <algorithm>

#include "core/element.h"
#include "core/point.h"

namespace drelk {

// What a rectangle selection does to one shown element: selects it (or with
// deselect clears it) when its bounds lie inside min..max, or with outside
// when they do not. 1 when it acted.
inline int SelectByRect(Element& element, const Point& min, const Point& max, int outside, int deselect) {
  const bool inside = element.IsInsideRect(min, max);
  if (outside ? inside : !inside) return 0;
  element.SetSelected(deselect ? 0 : 1, 1);
  return 1;
}

// The same for a rectangle given by two opposite corners in any order.
inline int SelectByCorners(Element& element, const Point& a, const Point& b, int outside, int deselect) {
  const Point min{std::min(a.x, b.x), std::min(a.y, b.y)};
  const Point max{std::max(a.x, b.x), std::max(a.y, b.y)};
  return SelectByRect(element, min, max, outside, deselect);
}

}  // namespace drelk
