#pragma once
// Reads the commands of one Gerber file in order, with the plotter's modal
// state (current point, aperture, interpolation and quadrant mode, region,
// polarity, step and repeat), into plain records. Nothing here touches the
// board.

#include <cstddef>
#include <string_view>

#include "exchange/gerber/gerber_format.h"
#include "exchange/gerber/gerber_records.h"

namespace drelk {

// Reads the bytes into records. The records hold at most `maxObjects`
// objects and contour corners together; what lies beyond is counted as cut
// short. `format`, when given, gets the format and unit the file ended with.
void ParseGerber(std::string_view bytes, GerberFileRecords& out, std::size_t maxObjects,
                 GerberFormat* format = nullptr);

}  // namespace drelk
