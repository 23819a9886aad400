#include "core/repaint_pipeline.h"

#include <cstdlib>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"

namespace drelk {

void RepaintView(int useRegion, const PixelRect& region) {
  ClearCanvasById(103);
  ClearCanvasById(101);
  ClampViewToBoardSpace();
  DrawBackground(gSettings.grid.size, gSettings.grid.type);
  DrawObjectsInRegion(useRegion, region, std::nullopt);
}

void EmptyRegionHook(const PixelRect&, int, int) {}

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
  for (int layer : order) gBoard.DrawElementsInRegion(drawBounds, layer);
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
