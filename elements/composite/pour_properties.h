#pragma once

#include <cstdint>

namespace drelk {

// The settings of a copper pour and of new pours.
struct PourProperties {
  double hatchSpacing = 0.0;  // mil
  double trackWidth = 0.0;    // mil
  std::int32_t fillMode = 0;
  std::int32_t removeDeadCopper = 0;
  std::int32_t avoidTracks = 0;
  std::int32_t scatter = 0;
};

}  // namespace drelk
