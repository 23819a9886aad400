#pragma once

#include <cstdint>
#include <string>

#include "core/layer_table.h"

namespace drelk {

// How every set-up and record reader of a primitive ends: the element takes
// its layer and kind, becomes live and measures its bounds. Vias span layers
// and switch theirs on themselves.
template <class Primitive>
void SettlePrimitive(Primitive& element, std::int32_t layer, const std::string& kind) {
  element.SetIdentity(0, layer, kind);
  element.SetFlags(1);
  element.SetBounds(element.ComputeBounds());
  // Directly: the repaint rectangle UnmarkCleared would work out is not
  // wanted here, and a pour sets up many thousands of tracks.
  element.cleared = 0;
}

// The same for a primitive on one layer, which is switched on.
template <class Primitive>
void SettlePrimitiveOnLayer(Primitive& element, std::int32_t layer, const std::string& kind) {
  IsLayerEnabled(layer, 1);
  SettlePrimitive(element, layer, kind);
}

}  // namespace drelk
