#pragma once

#include "core/point.h"

namespace drelk {

// Shows the track dialog ("线段") for the values and takes back only what the
// user edited: each length or coordinate whose text changed (typed coordinates
// are relative to the drawing origin) and a different net. Layer and selection
// flag come back from the dialog whenever it is confirmed. 1 when a length, a
// coordinate or the net was taken; 0 otherwise (also when cancelled, which
// changes nothing).
int EditTrackProperties(Point& start, Point& end, int& layer, double& width, int& selected, int& net);

}  // namespace drelk
