#include "platform/internal/gdiplus_one_pixel_line.h"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>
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
  // A whole number of 64ths floored to whole pixels is a shift.
  const auto sixtyFourths = static_cast<std::int64_t>(std::round(std::clamp(value, -1e8, 1e8) * 64.0));
  return static_cast<int>(sixtyFourths >> 6);
}

// Above this many pixels in the box around a line's pixels, the marks would
// take more memory than sorting costs time.
constexpr std::int64_t kMostMarkedPixels = std::int64_t{1} << 23;

// Drops every pixel met before, keeping the first of each in walking order:
// the pixels are marked in a bitmap of their box, and only the marks made
// are cleared again, so a line costs what its own pixels cost. A line
// spread over a box too large for the bitmap is sorted instead.
void DropRepeatedPixels(std::vector<QPoint>& pixels) {
  if (pixels.size() < 2) return;
  int left = pixels[0].x(), right = left, top = pixels[0].y(), bottom = top;
  for (const QPoint& p : pixels) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  const std::int64_t width = std::int64_t{right} - left + 1;
  const std::int64_t area = width * (std::int64_t{bottom} - top + 1);
  if (area > kMostMarkedPixels) {
    std::sort(pixels.begin(), pixels.end(),
              [](const QPoint& a, const QPoint& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return;
  }
  static thread_local std::vector<std::uint64_t> marks;
  const auto words = static_cast<std::size_t>((area + 63) / 64);
  if (marks.size() < words) marks.resize(words, 0);
  const auto bitOf = [&](const QPoint& p) {
    return static_cast<std::uint64_t>((std::int64_t{p.y()} - top) * width + (p.x() - left));
  };
  std::size_t kept = 0;
  for (const QPoint& p : pixels) {
    const std::uint64_t bit = bitOf(p);
    std::uint64_t& word = marks[bit >> 6];
    const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
    if ((word & mask) != 0) continue;
    word |= mask;
    pixels[kept++] = p;
  }
  pixels.resize(kept);
  for (const QPoint& p : pixels) marks[bitOf(p) >> 6] = 0;
}

}  // namespace

void OnePixelLinePixels(const QPainterPath& path, const QRect& box, std::vector<QPoint>& pixels) {
  pixels.clear();
  if (box.isEmpty() || path.isEmpty()) return;
  // The curves keep within their control points, and a point more than a
  // pixel beyond an edge of the box falls in a pixel beyond it.
  // Compared edge by edge: a straight line along an axis has a box of no
  // width, which QRectF never counts as meeting another.
  const QRectF reach = path.controlPointRect();
  const bool finite = std::isfinite(reach.left()) && std::isfinite(reach.top()) &&
                      std::isfinite(reach.right()) && std::isfinite(reach.bottom());
  if (finite && (reach.right() < box.left() - 2.0 || reach.left() > box.right() + 2.0 ||
                 reach.bottom() < box.top() - 2.0 || reach.top() > box.bottom() + 2.0)) {
    return;
  }
  // Curves are cut into segments near the origin and moved back by whole
  // pixels: where the cuts fall then does not depend on where the figure lies.
  const QPointF start = path.elementAt(0);
  const QPoint origin(PixelOf(start.x()), PixelOf(start.y()));
  const auto pixelOf = [&origin](const QPointF& p) { return QPoint(PixelOf(p.x()), PixelOf(p.y())) + origin; };
  const auto keep = [&pixels](int x, int y, std::int64_t) { pixels.emplace_back(x, y); };
  // The move is made as the curves are cut, not on a copy of the path.
  const QTransform toOrigin = QTransform::fromTranslate(-origin.x(), -origin.y());
  for (const QPolygonF& polygon : path.toSubpathPolygons(toOrigin)) {
    if (polygon.isEmpty()) continue;
    QPoint from = pixelOf(polygon[0]);
    for (qsizetype i = 1; i < polygon.size(); ++i) {
      const QPoint to = pixelOf(polygon[i]);
      // A walk keeps within the box of its ends: a segment wholly on the far
      // side of an edge of the box (most of a large arc, or of a band) has
      // no pixel to give.
      const bool beyond = (from.x() < box.left() && to.x() < box.left()) ||
                          (from.x() > box.right() && to.x() > box.right()) ||
                          (from.y() < box.top() && to.y() < box.top()) ||
                          (from.y() > box.bottom() && to.y() > box.bottom());
      if (!beyond) WalkLine(from.x(), from.y(), to.x(), to.y(), box, keep);
      from = to;
    }
    // The walk leaves out each segment's end pixel: the next segment starts
    // there, and the line's own end is drawn like its start.
    if (box.contains(from)) pixels.push_back(from);
  }
  // A pixel two segments share is drawn once: a translucent line would
  // show it darker.
  DropRepeatedPixels(pixels);
}

}  // namespace drelk
