#pragma once
// The keys that size a via, alike for the via tool's default via, the track
// tool's (on its arrow keys) and a via being dragged.

#include "core/key_codes.h"
#include "core/key_sizes.h"
#include "elements/primitive/via_record.h"

namespace drelk {

// 'D' and 'A' widen and thin the land, which shrinks to its hole at most;
// 'W' and 'S' widen and thin the hole, which grows to its land at most and
// thins down to none. False for any other key (nothing changes).
inline bool ApplyViaSizeKey(ViaRecord& via, int key, double step) {
  switch (key) {
    case kKeyD:
      via.diameter += step;
      return true;
    case kKeyA:
      via.diameter = ThinnedToHole(via.diameter, step, via.holeSize);
      return true;
    case kKeyW:
      via.holeSize = WidenedToLand(via.holeSize, step, via.diameter);
      return true;
    case kKeyS:
      via.holeSize = ThinnedSizeOrNone(via.holeSize, step);
      return true;
    default:
      return false;
  }
}

}  // namespace drelk
