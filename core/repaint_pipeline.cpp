#include "core/repaint_pipeline.h"

#include <algorithm>
#include <cstdlib>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_region.h"

namespace drelk {

void RepaintView(int useRegion, const PixelRect& region) {
  ClearCanvasById(103);
  ClearCanvasById(101);
  ClampViewToBoardSpace();
  DrawBackground(gSettings.grid.size, gSettings.grid.type);
  DrawObjectsInRegion(useRegion, region, std::nullopt);
}

void EmptyRegionHook(const PixelRect&, int, int) {}

namespace {

Point ViewScreenToBoardPoint(int x, int y) { return {ViewScreenToBoard(x, 1), ViewScreenToBoard(y, 2)}; }

// GDI and GDI+-style drawing on the element canvas both kept inside the
// rectangle; `whole` lifts the clip again.
void SetElementCanvasClip(const PixelRect& rect, bool whole = false) {
  const int left = std::min(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom);
  const int width = std::abs(rect.right - rect.left);
  const int height = std::abs(rect.bottom - rect.top);
  GdiRegion clip;
  clip.CreateRect(left, top, width, height);
  gElementCanvas.SetClipRegion(clip);
  if (whole) {
    gElementCanvas.ResetClip();
  } else {
    gElementCanvas.SetClipRectI(left, top, width, height);
  }
}

}  // namespace

void DrawObjectsInRegion(int useRegion, const PixelRect& region, const std::optional<Bounds>& bounds) {
  std::vector<int> order;
  BuildLayerDrawOrder(order);
  Bounds drawBounds;
  std::int32_t windowWidth = 0;
  std::int32_t windowHeight = 0;
  GetBoardViewWindowSize(windowWidth, windowHeight);
  const PixelRect window{0, 0, windowWidth, windowHeight};
  if (useRegion == 1) {
    EmptyRegionHook(region, 0, 0);
    gFillBrush.CreateSolid(0);
    gElementCanvas.FillRectangle(gFillBrush, region.left, region.top, std::abs(region.left - region.right),
                                 std::abs(region.top - region.bottom));
    drawBounds = bounds ? *bounds : GetVisibleBoardRect();
  } else {
    // The full repaint has cleared the element canvas already.
    EmptyRegionHook(window, 0, 0);
    drawBounds = GetVisibleBoardRect();
  }
  const bool clipped = useRegion == 1 && !bounds;
  if (clipped) {
    // Only the region was blacked out, so only the elements that reach into it
    // are drawn again, and only inside it: the rest of the canvas already holds
    // the same pixels, and an element drawn whole could cover a later one
    // outside the region. The margin takes in pens that reach a pixel or two
    // past an element's bounds.
    constexpr int kMargin = 4;
    const Point a = ViewScreenToBoardPoint(region.left - kMargin, region.top - kMargin);
    const Point b = ViewScreenToBoardPoint(region.right + kMargin, region.bottom + kMargin);
    Bounds regionBounds;
    regionBounds.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    regionBounds.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    regionBounds.size = {regionBounds.max.x - regionBounds.min.x, regionBounds.max.y - regionBounds.min.y};
    drawBounds = regionBounds;
    SetElementCanvasClip(region);
  }
  for (int layer : order) gBoard.DrawElementsInRegion(drawBounds, layer);
  if (clipped) SetElementCanvasClip(PixelRect{0, 0, gElementCanvas.GetWidth(), gElementCanvas.GetHeight()}, true);
  if (useRegion == 1) EmptyRegionHook(window, 0, 0);
  PresentCanvases();
}

int DrawLayerElements(int layer) {
  if (layer >= 1 && layer <= gLayerCount && IsLayerDrawable(layer)) {
    gBoard.DrawElementsInRegion(GetVisibleBoardRect(), layer);
  }
  return 0;
}

void PresentCanvases() {
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  if (gSettings.transparentDisplay == 0) {
    gComposeCanvas.BlitFrom(gBackgroundCanvas.GetMemoryDC(), 0, 0, w, h);
    gComposeCanvas.TransparentBlitFrom(gElementCanvas.GetMemoryDC(), 0, 0, w, h, 0, 0, w, h, 0);
  } else {
    // Elements laid over the background first, so that blending them in
    // keeps the background where no element is.
    GraphicsCanvas blend;
    blend.CreateForWindow(gComposeCanvas.GetWindow(), w, h);
    blend.BlitFrom(gBackgroundCanvas.GetMemoryDC(), 0, 0, w, h);
    blend.TransparentBlitFrom(gElementCanvas.GetMemoryDC(), 0, 0, w, h, 0, 0, w, h, 0);
    gComposeCanvas.BlitFrom(gBackgroundCanvas.GetMemoryDC(), 0, 0, w, h);
    gComposeCanvas.AlphaBlendFrom(blend.GetMemoryDC(), 0, 0, w, h, gSettings.transparency);
    blend.Release();
  }
  ComposeOutputCanvas(false);
  RefreshCursor();
}

void ComposeOutputCanvas(bool skipPicked) {
  gOutputCanvas.BlitFrom(gComposeCanvas.GetMemoryDC(), 0, 0, gViewClientWidth, gViewClientHeight);
  if (!skipPicked) gBoard.DrawPickedElement();
  if (gSettings.originMarkerShown != 0) DrawOriginMarker();
}

void DrawOriginMarker() {
  gLinePen.Create(kPsSolid, 1, 0xFFFFFF);
  const PixelPoint p = ViewPointToScreen(gDrawingOrigin);
  gOutputCanvas.DrawEllipse(gLinePen, p.x - 18, p.y - 18, 36, 36);
  gOutputCanvas.DrawLine(gLinePen, p.x - 20, p.y - 20, p.x + 20, p.y + 20);
  gOutputCanvas.DrawLine(gLinePen, p.x + 20, p.y - 20, p.x - 20, p.y + 20);
}

}  // namespace drelk
