/*
 * Limits drawing on a canvas for GDI and GDI+ alike; the two keep separate clips, so both are set
 * each time. Rectangles may have their corners in either order and are first turned into a left
 * top corner and a size that is not negative.
 */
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
  // Only the GDI+ clip is lifted here; the GDI region has already taken rect, so a caller lifting
  // both passes the full canvas size, as LiftCanvasClip does.
  if (whole) {
    canvas.ResetClip();
  } else {
    canvas.SetClipRectI(left, top, width, height);
  }
}

void LiftCanvasClip(GraphicsCanvas& canvas) {
  SetCanvasClip(canvas, PixelRect{0, 0, canvas.GetWidth(), canvas.GetHeight()}, true);
}

void SetCanvasClipToRects(GraphicsCanvas& canvas, const std::vector<PixelRect>& rects) {
  GdiRegion clip;
  clip.CreateRect(0, 0, 0, 0);
  bool first = true;
  for (const PixelRect& r : rects) {
    const int left = std::min(r.left, r.right);
    const int top = std::min(r.top, r.bottom);
    const int width = std::abs(r.right - r.left);
    const int height = std::abs(r.bottom - r.top);
    if (width == 0 || height == 0) continue;
    GdiRegion part;
    part.CreateRect(left, top, width, height);
    clip.Combine(clip, part, kRgnOr);
    part.Delete();
    // The GDI+ clip grows by the rectangle too: the first one replaces.
    canvas.SetClipRectI(left, top, width, height, first ? 0 : 2);
    first = false;
  }
  // Without this the GDI+ clip would keep its former area, while the GDI region is already empty.
  if (first) canvas.SetClipRectI(0, 0, 0, 0);
  canvas.SetClipRegion(clip);
  clip.Delete();
}

}  // namespace drelk
