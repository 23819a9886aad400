#pragma once
// The keys that size and shape a pad, alike for the pad tools' default pad
// and a pad being dragged. They keep the via's rule: the hole never grows past
// a land, and a key that thins never makes anything larger.

#include <algorithm>
#include <limits>
#include <string>

#include "core/key_codes.h"
#include "core/key_sizes.h"
#include "elements/primitive/pad_lands.h"
#include "elements/primitive/pad_record.h"

namespace drelk {

// How wide the hole may grow (its size, across the pad's x): to the narrowest
// land the pad shows across x, and a round hole, as long as it is wide, also
// to the lowest along y; a slot or square hole longer than a land, not at
// all. An entry without copper (0 by 0) has nothing a hole could cut; a pad
// with no copper at all leaves its hole unbounded.
inline double WidestHoleInLands(const PadRecord& pad) {
  double widest = std::numeric_limits<double>::infinity();
  for (const PadLayerShape* land : PadLandsShown(pad)) {
    if (land->xSize <= kKeySizeTolerance && land->ySize <= kKeySizeTolerance) continue;
    widest = std::min(widest, land->xSize);
    if (pad.holeShape == kPadHoleRound) widest = std::min(widest, land->ySize);
    // A slot or square hole already longer than a land (typed so while it
    // had no size) has no room to grow into: widening would show it there.
    else if (pad.slotLength - land->ySize > kKeySizeTolerance) widest = std::min(widest, pad.holeSize);
  }
  return widest;
}

// The arrows and 'D', 'A' widen and thin the mid land (a thinned side stops
// at the hole: its size across x, its length along y, as the hole turns with
// the pad); 'W' and 'S' widen and thin the hole, 'E' takes it away; 'R' makes
// the land as high as it is wide; '1' to '3' choose the mid shape. False for
// any other key (nothing changes).
inline bool ApplyPadSizeKey(PadRecord& pad, int key, double step) {
  PadLayerShape& mid = pad.mid;
  const double hole = pad.holeSize;
  const double holeLength = PadHoleLength(pad);
  switch (key) {
    case '1':
    case '2':
    case '3':
      mid.shape = std::string(1, static_cast<char>(key));
      return true;
    case kKeyRight:
      mid.xSize += step;
      return true;
    case kKeyLeft:
      mid.xSize = ThinnedToHole(mid.xSize, step, hole);
      return true;
    case kKeyUp:
      mid.ySize += step;
      return true;
    case kKeyDown:
      mid.ySize = ThinnedToHole(mid.ySize, step, holeLength);
      return true;
    case kKeyD:
      mid.ySize += step;
      mid.xSize += step;
      return true;
    case kKeyA:
      mid.ySize = ThinnedToHole(mid.ySize, step, holeLength);
      mid.xSize = ThinnedToHole(mid.xSize, step, hole);
      return true;
    case kKeyW:
      pad.holeSize = WidenedToLand(hole, step, WidestHoleInLands(pad));
      return true;
    case kKeyS:
      pad.holeSize = ThinnedSizeOrNone(hole, step);
      return true;
    case 'E':
      pad.holeSize = 0.0;
      return true;
    case 'R':
      // As high as wide, but no lower than the hole is long (unless it was).
      mid.ySize = holeLength - mid.xSize > kKeySizeTolerance ? std::max(mid.xSize, std::min(mid.ySize, holeLength))
                                                             : mid.xSize;
      return true;
    default:
      return false;
  }
}

}  // namespace drelk
