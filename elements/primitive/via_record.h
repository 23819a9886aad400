#pragma once

#include <cstdint>

#include "core/point.h"

namespace drelk {

// A via's geometry and layer span, shared with the default via of the settings.
struct ViaRecord {
  double diameter = 0.0;  // mil, land
  double holeSize = 0.0;  // mil, drill
  std::int32_t startLayer = 0;  // first copper layer, 1..16
  std::int32_t endLayer = 0;    // last copper layer, 1..16
  Point centre;
};

}  // namespace drelk
