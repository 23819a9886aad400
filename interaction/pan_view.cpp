#include "interaction/pan_view.h"

#include <cmath>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdi_region.h"
#include "platform/numeric.h"

namespace drelk {

PixelPoint gPanAnchor;
std::int32_t gPanAnchorSet = 0;

namespace {

constexpr double kTolerance = 1e-7;

int DirectionCode(const PixelPoint& d) {
  if (d.x == 0 && d.y == 0) return 0;
  if (d.y == 0) return d.x < 0 ? 1 : 2;
  if (d.x == 0) return d.y < 0 ? 3 : 4;
  if (d.x < 0) return d.y < 0 ? 5 : 6;
  return d.y < 0 ? 7 : 8;
}

// The pointer's travel on one axis as a whole-step view shift in pixels.
std::int32_t SteppedShift(std::int32_t travelPixels) {
  const double step = gSettings.cursor.step;
  // Without a usable step the view follows the pointer pixel by pixel.
  if (!(step > kTolerance)) return travelPixels;
  const double mils = PixelsToMils(travelPixels) / gViewZoom;
  const double stepped = std::trunc(mils / step) * step;
  return ViewBoardToScreen(stepped, 3);
}

// The strip rectangles (left, top, width, height) a shift uncovers.
struct Strip {
  int x, y, w, h;
};

std::vector<Strip> UncoveredStrips(int code, const PixelPoint& d, int w, int h) {
  const Strip right{w + d.x, 0, -d.x, h};
  const Strip left{0, 0, d.x, h};
  const Strip bottom{0, h + d.y, w, -d.y};
  const Strip top{0, 0, w, d.y};
  switch (code) {
    case 1: return {right};
    case 2: return {left};
    case 3: return {bottom};
    case 4: return {top};
    case 5: return {right, bottom};
    case 6: return {right, top};
    case 7: return {left, bottom};
    case 8: return {left, top};
    default: return {};
  }
}

}  // namespace

void SetPanAnchor(const PixelPoint& pointer) {
  gPanAnchor = pointer;
  gPanAnchorSet = 1;
}

void ClearPanAnchor() {
  gPanAnchorSet = 0;
  gPanAnchor = PixelPoint{};
}

int PanViewToPointer(const PixelPoint& pointer, PixelPoint& shift) {
  if (gPanAnchorSet == 0) return 0;
  const PixelPoint step{SteppedShift(pointer.x - gPanAnchor.x), SteppedShift(pointer.y - gPanAnchor.y)};
  if (DirectionCode(step) == 0) {
    shift = PixelPoint{};
    return 0;
  }
  const Point before = gViewOrigin;
  gViewOrigin.x += step.x;
  gViewOrigin.y += step.y;
  // Only the travel turned into a view move is consumed; the rest counts
  // towards the next step.
  gPanAnchor.x += step.x;
  gPanAnchor.y += step.y;
  ClampViewToBoardSpace();
  // At the edge of board space the clamp may take back part of the step: the
  // redraw follows the shift the view really took.
  shift = PixelPoint{RoundToInt32(gViewOrigin.x - before.x), RoundToInt32(gViewOrigin.y - before.y)};
  return DirectionCode(shift);
}

void ScrollCanvasAndRedrawExposed(int code, const PixelPoint& shift) {
  if (code == 0) return;
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  ClearCanvasById(103);
  ClearCanvasById(104);
  DrawBackground(gSettings.grid.size, gSettings.grid.type);
  gScratchCanvas.BlitFrom(gElementCanvas.GetMemoryDC(), shift.x, shift.y, w, h);

  const std::vector<Strip> strips = UncoveredStrips(code, shift, w, h);
  std::vector<std::unique_ptr<GdiRegion>> regions;
  for (const Strip& strip : strips) {
    regions.push_back(std::make_unique<GdiRegion>());
    regions.back()->CreateRect(strip.x, strip.y, strip.w, strip.h);
  }
  GdiRegion joined;
  GdiRegion* clip = regions.front().get();
  if (regions.size() == 2) {
    joined.CreateRect(0, 0, 0, 0);
    joined.Combine(*regions[0], *regions[1], kRgnOr);
    clip = &joined;
  }
  gScratchCanvas.SetClipRegion(*clip);
  std::vector<Bounds> rects;
  for (const auto& region : regions) rects.push_back(ScreenRectToBoardRect(region->GetBounds()));
  gBoard.RedrawElementsInRects(rects);

  for (const auto& region : regions) region->Delete();
  joined.Delete();
  GdiRegion whole;
  whole.CreateRect(0, 0, w, h);
  gScratchCanvas.SetClipRegion(whole);
  whole.Delete();
  gElementCanvas.BlitFrom(gScratchCanvas.GetMemoryDC(), 0, 0, w, h);
  PresentCanvases();
}

Bounds ScreenRectToBoardRect(const PixelRect& rect) {
  const auto toMils = [](double pixels) { return pixels / gViewPixelsPerInch * 1000.0 / gViewZoom; };
  Bounds b;
  b.min.x = toMils(rect.left - gViewOrigin.x);
  b.min.y = toMils(gViewOrigin.y - rect.bottom);
  b.max.x = toMils(rect.right - gViewOrigin.x);
  b.max.y = toMils(gViewOrigin.y - rect.top);
  b.size = Point{std::fabs(b.max.x - b.min.x), std::fabs(b.max.y - b.min.y)};
  return b;
}

}  // namespace drelk
