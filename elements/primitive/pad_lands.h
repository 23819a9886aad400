#pragma once
// Which land a pad shows on which layer: asked by every reader, writer, tool
// and drawing, so that what goes out is what was drawn.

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

}  // namespace drelk
