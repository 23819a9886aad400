#include "core/element_drawing_helpers.h"

#include <algorithm>
#include <cmath>

#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/geometry.h"
#include "core/view_transform.h"
#include "graphics/gdi_pen.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr int kDrawModeXor = 7;
constexpr int kDrawModeCopy = 13;

bool SamePixel(const PixelPoint& a, const PixelPoint& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

std::uint32_t ColorToArgb(std::uint32_t colour, int alpha, int useAlpha) {
  const std::uint32_t red = colour & 0xFFu;
  const std::uint32_t green = (colour >> 8) & 0xFFu;
  const std::uint32_t blue = (colour >> 16) & 0xFFu;
  const std::uint32_t top = useAlpha ? static_cast<std::uint32_t>(alpha) & 0xFFu : 0xFFu;
  return (top << 24) | (red << 16) | (green << 8) | blue;
}

std::uint32_t ArgbToColorref(std::uint32_t argb, std::uint8_t* alpha) {
  if (alpha) *alpha = static_cast<std::uint8_t>(argb >> 24);
  const std::uint32_t blue = argb & 0xFFu;
  const std::uint32_t green = (argb >> 8) & 0xFFu;
  const std::uint32_t red = (argb >> 16) & 0xFFu;
  return (blue << 16) | (green << 8) | red;
}

void DrawBoxOutline(const Bounds& box, int width, int onElementCanvas, std::uint32_t colour) {
  if (colour == 0) colour = 0xFFFFFF;
  gLinePen.Create(0, width, colour);
  GraphicsCanvas& canvas = onElementCanvas ? *CanvasOfTarget(kDrawTargetElement) : gOutputCanvas;
  const int left = ViewBoardToScreen(box.min.x, 1);
  const int right = ViewBoardToScreen(box.max.x, 1);
  const int top = ViewBoardToScreen(box.max.y, 2);
  const int bottom = ViewBoardToScreen(box.min.y, 2);
  canvas.DrawLine(gLinePen, left, top, left, bottom);
  canvas.DrawLine(gLinePen, left, bottom, right, bottom);
  canvas.DrawLine(gLinePen, right, bottom, right, top);
  canvas.DrawLine(gLinePen, right, top, left, top);
}

void DrawLineOnTarget(const PixelPoint& p1, const PixelPoint& p2, int width, std::uint32_t argb, int target,
                      int xorMode) {
  if (SamePixel(p1, p2)) return;
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (!canvas) return;
  // The scratch canvas is never drawn in XOR, so its mode is left alone.
  const bool setsMode = target != kDrawTargetScratch;
  if (setsMode && xorMode) canvas->SetDrawMode(kDrawModeXor);
  // Pens of width 0 and 1 draw the same one-pixel line: asking for one of
  // them keeps the pen of a run of hair-thin tracks instead of making a new
  // one whenever a track rounds to the other.
  gLinePen.Create(0, std::max(width, 1), ArgbToColorref(argb));
  canvas->DrawLine(gLinePen, p1.x, p1.y, p2.x, p2.y);
  if (setsMode) canvas->SetDrawMode(kDrawModeCopy);
}

void DrawRoundSegmentOutline(const PixelPoint& p1, const PixelPoint& p2, int width, std::uint32_t argb,
                             int target, int /*xorMode*/) {
  if (SamePixel(p1, p2)) return;
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (!canvas) return;
  gLinePen.Create(0, 1, ArgbToColorref(argb));

  const Geometry geometry;
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  const double t = geometry.VectorAngle(x1, y1, x2, y2);
  const double r = width / 2.0;
  auto offset = [r](double x, double y, double u) { return Point{x + r * std::cos(u), y + r * std::sin(u)}; };
  const Point q0 = offset(x1, y1, t + kGeometryHalfPi);
  const Point q1 = offset(x1, y1, t + kGeometryHalfPi + kGeometryPi);
  const Point q2 = offset(x2, y2, t + kGeometryThreeHalfPi);
  const Point q3 = offset(x2, y2, t + kGeometryThreeHalfPi + kGeometryPi);
  // Floored: the outline keeps its place when a pan moves it off the left or top edge.
  auto T = [](double v) { return FloorToInt32(v); };

  // GDI arcs run counter-clockwise on the screen: each cap goes round the far side of its end.
  canvas->DrawArc(gLinePen, T(x1 - r), T(y1 - r), T(x1 + r), T(y1 + r), T(q1.x), T(q1.y), T(q0.x), T(q0.y));
  canvas->DrawArc(gLinePen, T(x2 - r), T(y2 - r), T(x2 + r), T(y2 + r), T(q3.x), T(q3.y), T(q2.x), T(q2.y));
  canvas->DrawLine(gLinePen, T(q0.x), T(q0.y), T(q3.x), T(q3.y));
  canvas->DrawLine(gLinePen, T(q1.x), T(q1.y), T(q2.x), T(q2.y));
}

void DrawTextOnTarget(int target, int x, int y, const std::string& text, const GdiFontSpec& font) {
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (!canvas) return;
  canvas->DrawTextAt(font, 0, false, text, x, y);
}

}  // namespace drelk
