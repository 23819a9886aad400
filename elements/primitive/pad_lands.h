#pragma once
// Which land a pad shows on which layer: asked by every reader, writer, tool
// and drawing, so that what goes out is what was drawn.

#include <algorithm>
#include <limits>
#include <vector>

#include "core/element_kind.h"
#include "elements/primitive/pad_record.h"

namespace drelk {

// A pad on MultiLayer whose layers are set apart (分层设置) shows its top land
// on the top layer, its bottom land on the bottom layer and its mid land on
// MultiLayer. Any other pad shows its mid land wherever it has copper; the
// side entries of one on MultiLayer are kept for when it is set apart again.
inline bool PadSetApartByLayer(const PadRecord& pad) { return pad.multiLayer != 0 && pad.layer == kMultiLayer; }

// The land the pad shows on a layer; nullptr on a layer a pad set apart has
// no land of its own on.
inline const PadLayerShape* PadLandOnLayer(const PadRecord& pad, int layer) {
  if (!PadSetApartByLayer(pad) || layer == kMultiLayer) return &pad.mid;
  if (layer == 1) return &pad.top;
  if (layer == kLastCopperLayer) return &pad.bottom;
  return nullptr;
}

// The layers whose lands make up the whole pad: MultiLayer (the mid land)
// for a pad not set apart, the top, bottom and MultiLayer for one set apart.
inline std::vector<int> PadLandLayers(const PadRecord& pad) {
  if (!PadSetApartByLayer(pad)) return {kMultiLayer};
  return {1, kLastCopperLayer, kMultiLayer};
}

// Every land the pad shows, the mid land first.
inline std::vector<const PadLayerShape*> PadLandsShown(const PadRecord& pad) {
  if (!PadSetApartByLayer(pad)) return {&pad.mid};
  return {&pad.mid, &pad.top, &pad.bottom};
}

// Keeps a pad's hole inside every land it shows (lands without copper, 0 by
// 0, aside): the hole as wide as the narrowest land across, a slot or square
// hole as long as the lowest land along (a round hole both). True when it cut
// the hole: a file gave a hole beyond its land.
inline bool FitPadHoleToLands(PadRecord& pad) {
  constexpr double kTolerance = 1e-7;
  if (pad.holeSize <= kTolerance) return false;
  double across = std::numeric_limits<double>::infinity();
  double along = across;
  for (const PadLayerShape* land : PadLandsShown(pad)) {
    if (land->xSize <= kTolerance && land->ySize <= kTolerance) continue;
    across = std::min(across, land->xSize);
    along = std::min(along, land->ySize);
  }
  bool cut = false;
  if (pad.holeShape == kPadHoleRound) {
    const double widest = std::min(across, along);
    if (pad.holeSize - widest > kTolerance) {
      pad.holeSize = pad.slotLength = widest;
      cut = true;
    }
    return cut;
  }
  if (pad.holeSize - across > kTolerance) {
    pad.holeSize = across;
    cut = true;
  }
  if (pad.slotLength - along > kTolerance) {
    pad.slotLength = along;
    cut = true;
  }
  return cut;
}

}  // namespace drelk
