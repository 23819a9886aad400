#include "core/canvas_clip.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/gdi_region.h"

namespace drelk {

void SetCanvasClip(GraphicsCanvas& canvas, const PixelRect& rect, bool whole) {
  const int left = std::min(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom);
  const int width = std::abs(rect.right - rect.left);
  const int height = std::abs(rect.bottom - rect.top);
  GdiRegion clip;
  clip.CreateRect(left, top, width, height);
  canvas.SetClipRegion(clip);
  if (whole) {
    canvas.ResetClip();
  } else {
    canvas.SetClipRectI(left, top, width, height);
  }
}

void LiftCanvasClip(GraphicsCanvas& canvas) {
  SetCanvasClip(canvas, PixelRect{0, 0, canvas.GetWidth(), canvas.GetHeight()}, true);
}

}  // namespace drelk
