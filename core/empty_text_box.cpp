/*
 * Matches an element only if it is a text and both corners of its ungrown box are within 1e-7 of
 * the origin.
 */
#include "core/empty_text_box.h"

#include <cmath>

#include "core/element_kind.h"

namespace drelk {

bool IsEmptyTextBox(const Element& element) {
  const auto zero = [](const Point& p) { return std::fabs(p.x) <= 1e-7 && std::fabs(p.y) <= 1e-7; };
  const Bounds box = element.GetBoundsGrown(0.0);
  return element.GetKind() == ElementKind::kText && zero(box.min) && zero(box.max);
}

}  // namespace drelk
