#pragma once

#include "elements/composite/copper_pour.h"
#include "exchange/pcbascii/pcbdoc_records.h"

namespace drelk {

// Sets up an emptied pour from a Polygon or Region record: its outline of
// vertices VX0/VY0, VX1/VY1, ... on its layer, with its net and, where the
// record gives them, its hatch width, spacing and style.
// 1 built; 0 fewer than three distinct vertices; -1 a layer the board has
// not; -2 an outline wider or taller than the board space.
int BuildPcbDocPour(const PcbDocFieldMap& fields, CopperPour& pour);

}  // namespace drelk
