#include "platform/internal/gdiplus_one_pixel_line.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/internal/gdi_line_walk.h"

namespace drelk {

namespace {

// The pixel a coordinate falls in, as QPainter's own thin lines place it:
// taken on the rasteriser's 1/64-pixel grid first, so that 59.99999 from an
// arc's sums counts as 60; floored, not truncated, so that a shift by whole
// pixels moves every end by as many also left of and above the canvas. The
// walk's range bounds the rest.
int PixelOf(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::floor(std::round(std::clamp(value, -1e8, 1e8) * 64.0) / 64.0));
}

}  // namespace

std::vector<QPoint> OnePixelLinePixels(const QPainterPath& path, const QRect& box) {
  std::vector<QPoint> pixels;
  if (box.isEmpty() || path.isEmpty()) return pixels;
  // Curves are cut into segments near the origin and moved back by whole
  // pixels: where the cuts fall then does not depend on where the figure lies.
  const QPointF start = path.elementAt(0);
  const QPoint origin(PixelOf(start.x()), PixelOf(start.y()));
  const auto pixelOf = [&origin](const QPointF& p) { return QPoint(PixelOf(p.x()), PixelOf(p.y())) + origin; };
  const auto keep = [&pixels](int x, int y, std::int64_t) { pixels.emplace_back(x, y); };
  for (const QPolygonF& polygon : path.translated(-QPointF(origin)).toSubpathPolygons()) {
    if (polygon.isEmpty()) continue;
    QPoint from = pixelOf(polygon[0]);
    for (qsizetype i = 1; i < polygon.size(); ++i) {
      const QPoint to = pixelOf(polygon[i]);
      WalkLine(from.x(), from.y(), to.x(), to.y(), box, keep);
      from = to;
    }
    // The walk leaves out each segment's end pixel: the next segment starts
    // there, and the line's own end is drawn like its start.
    if (box.contains(from)) pixels.push_back(from);
  }
  // A pixel two segments share is drawn once: a translucent line would
  // show it darker.
  std::sort(pixels.begin(), pixels.end(),
            [](const QPoint& a, const QPoint& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  return pixels;
}

}  // namespace drelk
