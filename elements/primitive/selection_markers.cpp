/*
 * Paints selection marks straight onto gOutputCanvas. Segments and polygons arrive in screen
 * pixels, while the handle and the cross take board points and convert them with
 * ViewPointToScreen. The shared pen and brushes are set to the mark's colour before use and not
 * put back afterwards.
 */
#include "elements/primitive/selection_markers.h"

#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/view_transform.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_solid_brush.h"

namespace drelk {

namespace {
constexpr int kDrawModeXor = 7;
constexpr int kDrawModeCopy = 13;
constexpr int kRoundCap = 2;
constexpr int kHandleSize = 10;
constexpr int kCrossArm = 20;
}  // namespace

void DrawSelectedSegment(const PixelPoint& p1, const PixelPoint& p2, int width, std::uint32_t argb) {
  if (p1.x == p2.x && p1.y == p2.y) return;
  GdiplusSolidBrush brush;
  brush.Create(argb);
  GdiplusPen pen;
  pen.CreateFromBrush(brush, static_cast<float>(width));
  pen.SetStartCap(kRoundCap);
  pen.SetEndCap(kRoundCap);
  gOutputCanvas.GdiplusDrawLine(pen, static_cast<float>(p1.x), static_cast<float>(p1.y), static_cast<float>(p2.x),
                                static_cast<float>(p2.y));
  // Drawn after the band, which would otherwise be painted over it.
  DrawRoundSegmentOutline(p1, p2, width, 0xFFFFFFFFu, kDrawTargetOutput, 0);
  // White alone vanishes over a light scan (gold copper, paper): a black rim
  // just outside it keeps the pick in sight on any picture.
  DrawRoundSegmentOutline(p1, p2, width + 2, 0xFF000000u, kDrawTargetOutput, 0);
}

void DrawHandleMarker(const Point& point, std::uint32_t colour) {
  gOutputCanvas.SetDrawMode(kDrawModeXor);
  gFillBrush.CreateSolid(colour);
  const PixelPoint p = ViewPointToScreen(point);
  // The half size is taken off after the conversion to pixels, so the square stays 10 pixels wide
  // at any zoom: a centre at 100 starts it at 95.
  gOutputCanvas.FillRectangle(gFillBrush, p.x - kHandleSize / 2, p.y - kHandleSize / 2, kHandleSize, kHandleSize);
  // The draw mode belongs to the shared canvas; left on XOR, it would also combine later drawing
  // with the picture.
  gOutputCanvas.SetDrawMode(kDrawModeCopy);
}

void DrawOriginCross(const Point& point, std::uint32_t colour) {
  gLinePen.Create(0, 1, colour);
  const PixelPoint p = ViewPointToScreen(point);
  gOutputCanvas.DrawLine(gLinePen, p.x, p.y - kCrossArm, p.x, p.y + kCrossArm);
  gOutputCanvas.DrawLine(gLinePen, p.x + kCrossArm, p.y, p.x - kCrossArm, p.y);
}

void FillPolygonOnBoardCanvas(const std::vector<PixelPoint>& points, std::uint32_t argb) {
  gGdiplusBrush.SetColor(argb);
  gOutputCanvas.GdiplusFillPolygon(gGdiplusBrush, points, 0);
}

}  // namespace drelk
