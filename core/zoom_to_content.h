#pragma once

#include "core/point.h"

namespace drelk {

// Fits the view to the board's whole content box (from GetContentBounds)
// with a margin on every side, so that the outermost elements show whole and
// clear of the window's edges, and lets the view keep showing that box where
// it reaches beyond the board space. The empty content box centres the
// drawing origin at zoom 1. Nothing is repainted; the callers repaint.
void ZoomToContent(const Bounds& content);

}  // namespace drelk
