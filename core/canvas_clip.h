#pragma once

#include "core/point.h"
#include "graphics/graphics_canvas.h"

namespace drelk {

// GDI and GDI+-style drawing on a canvas both kept inside the rectangle;
// `whole` lifts the clip again.
void SetCanvasClip(GraphicsCanvas& canvas, const PixelRect& rect, bool whole = false);
// The canvas drawn on whole again.
void LiftCanvasClip(GraphicsCanvas& canvas);

}  // namespace drelk
