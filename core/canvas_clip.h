#pragma once

#include <vector>

#include "core/point.h"
#include "graphics/graphics_canvas.h"

namespace drelk {

// GDI and GDI+-style drawing on a canvas both kept inside the rectangle;
// `whole` lifts the clip again.
void SetCanvasClip(GraphicsCanvas& canvas, const PixelRect& rect, bool whole = false);
// The canvas drawn on whole again.
void LiftCanvasClip(GraphicsCanvas& canvas);
// GDI and GDI+-style drawing kept inside the rectangles, which must not
// overlap; empty ones are passed over, and with none left nothing is drawn.
void SetCanvasClipToRects(GraphicsCanvas& canvas, const std::vector<PixelRect>& rects);

}  // namespace drelk
