#include "core/view_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/numeric.h"

namespace drelk {

Point gViewOrigin;
double gViewPixelsPerInch = 0.0;
double gViewZoom = 0.0;
PixelPoint gZoomAnchor;
Point gDrawingOrigin;
WindowHandle gDrawingWindowHandle = 0;
Bounds gFittedContentBox;

namespace {

constexpr double kTolerance = 1e-7;

// Halves upwards; the nudge keeps values such as 2.4999999999999 produced by
// the scaling on the side the user meant. Upwards, not away from zero: a pan
// moves the view by whole pixels, and every point must move with it by as
// many, also across the left or top edge (56.5 -> 57 and, 70 pixels on,
// -13.5 -> -13; away from zero it would be -14, a pixel off what the pan
// moved on the screen).
std::int32_t RoundHalfUp(double value) {
  const double lifted = value + 0.5 + 1e-12;
  // Every end point of every element drawn comes through here: the usual
  // on-screen value is rounded with integers, the rest (far off, NaN) below.
  if (std::fabs(lifted) < 2147483647.0) {
    std::int32_t whole = static_cast<std::int32_t>(lifted);
    return lifted < whole ? whole - 1 : whole;
  }
  return FloorToInt32(lifted);
}

double ScreenX(double v) { return gViewPixelsPerInch * v / 1000.0 * gViewZoom + gViewOrigin.x; }
double ScreenY(double v) { return gViewOrigin.y - gViewPixelsPerInch * v / 1000.0 * gViewZoom; }

}  // namespace

std::int32_t ViewBoardToScreen(double v, int axis) {
  switch (axis) {
    case 1:
      return TruncateToInt32(ScreenX(v));
    case 2:
      return TruncateToInt32(ScreenY(v));
    case 3:
      return TruncateToInt32(v / 1000.0 * gViewPixelsPerInch * gViewZoom);
    default:
      return 0;
  }
}

double ViewScreenToBoard(std::int32_t p, int axis) {
  switch (axis) {
    case 1:
      return (p - gViewOrigin.x) / gViewPixelsPerInch * 1000.0 / gViewZoom;
    case 2:
      return (gViewOrigin.y - p) / gViewPixelsPerInch * 1000.0 / gViewZoom;
    default:
      return 0.0;
  }
}

PixelPoint ViewPointToScreen(const Point& point) {
  return PixelPoint{RoundHalfUp(ScreenX(point.x)), RoundHalfUp(ScreenY(point.y))};
}

PixelPoint ViewPointToScreenFloor(const Point& point) {
  return PixelPoint{TruncateToInt32(std::floor(ScreenX(point.x))), TruncateToInt32(std::floor(ScreenY(point.y)))};
}

Bounds BoardBoundsOfScreenRect(const PixelRect& rect, int margin) {
  const double x1 = ViewScreenToBoard(rect.left - margin, 1);
  const double x2 = ViewScreenToBoard(rect.right + margin, 1);
  const double y1 = ViewScreenToBoard(rect.top - margin, 2);
  const double y2 = ViewScreenToBoard(rect.bottom + margin, 2);
  Bounds bounds;
  bounds.min = {std::min(x1, x2), std::min(y1, y2)};
  bounds.max = {std::max(x1, x2), std::max(y1, y2)};
  bounds.size = {bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y};
  return bounds;
}

PixelPoint GetViewOriginPixels() {
  return PixelPoint{TruncateToInt32(gViewOrigin.x), TruncateToInt32(gViewOrigin.y)};
}

double GetViewPixelsPerInch() { return gViewPixelsPerInch; }
double GetViewZoom() { return gViewZoom; }
Point GetDrawingOrigin() { return gDrawingOrigin; }

void SetViewState(const Point& origin, bool setOrigin, const Point& drawingOrigin, bool setDrawingOrigin,
                  double ppi, bool setPpi, double zoom, bool setZoom, const PixelPoint& anchor,
                  bool setAnchor) {
  if (setOrigin) gViewOrigin = origin;
  if (setDrawingOrigin) gDrawingOrigin = drawingOrigin;
  if (setPpi) {
    if (!(ppi > kTolerance)) return;
    gViewPixelsPerInch = ppi;
  }
  if (setZoom) {
    if (!(std::fabs(zoom) > kTolerance)) return;
    gViewZoom = zoom;
  }
  if (setAnchor) gZoomAnchor = anchor;
}

void InitViewDefaults() {
  gViewPixelsPerInch = 1200.0;
  gViewZoom = 0.1;
  gDrawingOrigin = Point{50000.0, 50000.0};
  gFittedContentBox = Bounds{};
}

Bounds GetVisibleBoardRect() {
  std::int32_t width = 0;
  std::int32_t height = 0;
  GetBoardViewClientSize(width, height);
  Bounds box;
  box.min = Point{ViewScreenToBoard(0, 1), ViewScreenToBoard(height, 2)};
  box.max = Point{ViewScreenToBoard(width, 1), ViewScreenToBoard(0, 2)};
  box.size = Point{std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y)};
  return box;
}

bool GetBoardViewClientSize(std::int32_t& width, std::int32_t& height) {
  WindowBox box;
  if (!GetClientBox(gDrawingWindowHandle, box)) return false;
  width = box.right;
  height = box.bottom;
  return true;
}

bool GetBoardViewWindowSize(std::int32_t& width, std::int32_t& height) {
  WindowBox box;
  if (!GetWindowBox(gDrawingWindowHandle, box)) return false;
  width = box.right - box.left;
  height = box.bottom - box.top;
  return true;
}

bool ClampViewToBoardSpace() {
  std::int32_t width = 0;
  std::int32_t height = 0;
  GetBoardViewWindowSize(width, height);
  // Content fitted into the view may lie beyond the board space (imported
  // boards, Gerber plots): the space held in view grows to take it in, or
  // the clamp would push it out of sight again.
  const Point min{std::min(0.0, gFittedContentBox.min.x), std::min(0.0, gFittedContentBox.min.y)};
  const Point max{std::max(kBoardSpaceExtent, gFittedContentBox.max.x),
                  std::max(kBoardSpaceExtent, gFittedContentBox.max.y)};
  const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
  const std::int32_t right = ViewBoardToScreen(max.x, 1);
  const std::int32_t top = ViewBoardToScreen(max.y, 2);
  const std::int32_t lengthX = ViewBoardToScreen(max.x - min.x, 3);
  const std::int32_t lengthY = ViewBoardToScreen(max.y - min.y, 3);
  const double left = gViewOrigin.x + min.x * scale;
  const double bottom = gViewOrigin.y - min.y * scale;
  const bool leftCovered = left < -kTolerance;
  const bool bottomCovered = bottom - height > kTolerance;
  const bool rightCovered = right > width;
  const bool topCovered = top < 0;
  if (leftCovered && bottomCovered && rightCovered && topCovered) return false;
  if (!(leftCovered && rightCovered)) {
    if (!(lengthX > width && right <= width)) gViewOrigin.x = 0.0 - min.x * scale;
  }
  if (!(bottomCovered && topCovered)) {
    if (!(lengthY > height && top >= 0)) gViewOrigin.y = height + min.y * scale;
  }
  return true;
}

}  // namespace drelk
