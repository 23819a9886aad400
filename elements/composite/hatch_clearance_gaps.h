#pragma once

#include <vector>

#include "core/element.h"
#include "elements/composite/scan_line_stretch.h"

namespace drelk {

// Appends to gaps the stretches of the scan line across = c (the x of a
// vertical line, the y of a horizontal one) where the centre line of a hatch
// track on `layer` would come nearer element's copper than reach (half the
// hatch's width and the clearance). Tracks, arcs, vias, pads, fills and
// texts give their stretches; each stretch holds at least what the
// element's own contact test at that clearance would find.
void AddClearanceGaps(const Element& element, int layer, double c, bool vertical, double reach,
                      std::vector<ScanGap>& gaps);

}  // namespace drelk
