#pragma once

#include "core/point.h"

namespace drelk {

// A new view origin for a zoom by factor that keeps the anchor's screen
// point showing the same board point: factor * origin + (1 - factor) * anchor.
Point ScaleViewOriginAboutPoint(const Point& origin, float factor, const PixelPoint& anchor);

// Centres the box in the drawing window and fits it (mode 2: shrinks the
// window's present content into the box). The empty content box centres the
// drawing origin at zoom 1. A box without width or height leaves the view as
// it was. Nothing is repainted; the callers repaint.
void ZoomToBox(const Bounds& box, int mode = 0);

}  // namespace drelk
