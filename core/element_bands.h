#pragma once

#include <vector>

#include "core/point.h"

namespace drelk {

// The elements of the layers in `order` (bottom first) that meet `visible`,
// drawn on the element canvas with the same pixels a walk of the layers on
// one thread gives: the canvas is cut into bands of rows, each drawn by its
// own thread through a canvas of its own over the same pixels, clipped to
// its band, with the elements that reach into it in the same order.
void DrawElementsInBands(const Bounds& visible, const std::vector<int>& order);

// Bands are drawn unless switched off here; off, everything is drawn on the
// calling thread (to compare the two).
void SetElementBandsEnabled(bool enabled);

}  // namespace drelk
