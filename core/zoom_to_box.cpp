#include "core/zoom_to_box.h"

#include <cmath>

#include "core/view_transform.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

bool IsZero(double value) { return std::fabs(value) <= kTolerance; }

}  // namespace

Point ScaleViewOriginAboutPoint(const Point& origin, float factor, const PixelPoint& anchor) {
  const double f = factor;
  return Point{f * origin.x + (1.0 - f) * anchor.x, f * origin.y + (1.0 - f) * anchor.y};
}

void ZoomToBox(const Bounds& box, int mode) {
  const Point b = box.size;
  const bool empty = b.x == kEmptyBoundsValue && b.y == kEmptyBoundsValue;
  // A flat box has no finite fitting zoom; keep the view rather than
  // producing an infinite or zero zoom.
  if (!empty && (IsZero(b.x) || IsZero(b.y) || !std::isfinite(b.x) || !std::isfinite(b.y))) return;

  gViewZoom = 1.0;
  gViewOrigin = Point{0.0, 0.0};
  const Bounds visible = GetVisibleBoardRect();
  const Point v = visible.size;

  Point c{box.max.x - b.x / 2.0, box.max.y - b.y / 2.0};
  const Point w{visible.max.x - v.x / 2.0, visible.max.y - v.y / 2.0};
  if (empty) c = gDrawingOrigin;

  double z = 1.0;
  const bool squareBox = IsZero(b.x - b.y);
  const bool squareWindow = IsZero(v.x - v.y);
  if (mode == 2) {
    if (squareBox && !squareWindow)
      z = v.x - v.y > kTolerance ? b.y / v.y : b.x / v.x;
    else
      z = b.x - b.y < -kTolerance ? b.y / v.y : b.x / v.x;
  } else {
    if (squareBox && !squareWindow) {
      z = v.x - v.y > kTolerance ? v.y / b.y : v.x / b.x;
    } else {
      const double zx = v.x / b.x;
      const double zy = v.y / b.y;
      z = zy - zx < -kTolerance ? zy : zx;
    }
  }
  // Without a measurable window there is nothing to fit into either.
  if (empty || !std::isfinite(z) || IsZero(z)) z = 1.0;

  // The box's centre goes exactly onto the window's centre at the new zoom:
  // moving the origin by whole pixels at zoom 1 first would leave the centre
  // up to a pixel off, a pixel that the zoom then multiplies.
  const double scale = gViewPixelsPerInch / 1000.0 * z;
  const Point centre{gViewPixelsPerInch * w.x / 1000.0, -gViewPixelsPerInch * w.y / 1000.0};
  gViewZoom = z;
  gViewOrigin = Point{centre.x - c.x * scale, centre.y + c.y * scale};
  gZoomAnchor = PixelPoint{ViewBoardToScreen(c.x, 1), ViewBoardToScreen(c.y, 2)};
}

}  // namespace drelk
