#pragma once

#include <string>

#include "core/point.h"

namespace drelk {

// The hot point found by snapping, with the label shown beside the cursor.
struct SnapHit {
  Point position;
  std::string label;  // UTF-8
  double width = 0.0;  // mil
};

}  // namespace drelk
