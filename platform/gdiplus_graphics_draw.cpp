/*
 * Strokes and fills shapes on a graphics by turning each one into a QPainterPath and passing it to
 * one of two shared steps, one for pens and one for brushes. The public functions are thin: the
 * integer variants convert or share a template with the float ones, and the templates check arrays
 * and counts before reading a point. The shared steps then check the graphics and the pen or
 * brush, and open a painter for that one call. Solid lines one pixel wide take a path of their own
 * so that they do not change under a pan. Clearing works on the surface directly and uses neither
 * step.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdiplus_graphics.h"
#include "platform/internal/gdiplus_font_impl.h"
#include "platform/internal/gdiplus_graphics_impl.h"
#include "platform/internal/gdiplus_one_pixel_line.h"
#include "platform/internal/gdiplus_path_impl.h"
#include "platform/internal/gdiplus_pen_impl.h"
#include "platform/internal/gdiplus_region_impl.h"

namespace drelk {

namespace {

// The count must already be checked: a negative one would turn into a huge size in the reserve
// call. Integer points go straight to Qt's doubles, so they lose no precision here.
template <typename P>
std::vector<QPointF> ToQt(const P* points, std::int32_t count) {
  std::vector<QPointF> result;
  result.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) result.emplace_back(points[i].x, points[i].y);
  return result;
}

// The pen's width in world units: world-unit pens scale with the transform,
// the others are sized in page terms.
QPen PenFor(const GpGraphics& g, const GpPen& pen) {
  // A throwaway font with the pen's width as its size borrows the font code's unit conversion, so
  // pens and fonts agree on what a unit measures.
  GpFont probe{QString(), QString(), pen.width, 0, pen.unit};
  // World widths pass unchanged. Others go to pixels and then to page units: 6 pixels with 2
  // pixels to the page unit give a width of 3.
  double pixels = pen.unit == 0 ? pen.width : FontEmPixels(probe, g.dpiX) / PixelsPerPageUnit(g);
  GpPen sized = pen;
  sized.width = static_cast<float>(pixels);
  QPen result = QtPenOf(sized, 1.0);
  // A cosmetic pen ignores the transform, so a pen without width still draws a thin line at any
  // zoom.
  if (sized.width <= 0) result.setCosmetic(true);
  return result;
}

// Whether the pen draws a solid line one device pixel wide. QPainter steps
// such a line from where it enters the canvas or the clip, so the pixels of
// a figure reaching past the edges change when a pan moves it by whole
// pixels; those lines are walked here from their own ends instead.
bool IsOnePixelSolidLine(QPainter& painter, const QPen& pen) {
  // The pixel walk knows one flat colour and no gaps, so blended edges and dashed pens have to
  // stay with the stroker.
  if (painter.testRenderHint(QPainter::Antialiasing) || pen.style() != Qt::SolidLine) return false;
  // The transform does not act on a cosmetic pen, so its width is already in pixels.
  if (pen.isCosmetic()) return pen.widthF() <= 1.0;
  const QTransform& t = painter.transform();
  // The lengths of the mapped unit x and y vectors, the larger one counting. Under a stretch of 3
  // by 1 the scale is 3, so a pen that would be wide in one direction is not taken for a thin
  // line.
  const double scale =
      std::sqrt(std::max(t.m11() * t.m11() + t.m12() * t.m12(), t.m21() * t.m21() + t.m22() * t.m22()));
  // Widths below one pixel count too: 0.4 at scale 2 is 0.8 and qualifies, while 0.6 at scale 2 is
  // 1.2 and does not.
  return pen.widthF() * scale <= 1.0;
}

// Changes the painter's transform and pen without putting them back, so it must be the last thing
// drawn with that painter.
void DrawOnePixelLine(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  // The path has to be mapped before the reset below, which drops the transform it needs.
  const QPainterPath onDevice = painter.transform().map(path);
  // The clip was set in device pixels and stays where it is.
  painter.resetTransform();
  // Bounds the walk to the surface, so a line reaching far outside does not produce pixels nobody
  // sees.
  QRect box(0, 0, painter.device()->width(), painter.device()->height());
  // Read after the reset, the clip's bounds are in device pixels like the box. They only cut down
  // the work; a clip that is not a rectangle is still applied by the painter when the points are
  // drawn.
  if (painter.hasClipping()) box &= painter.clipBoundingRect().toAlignedRect();
  // Kept per thread so that drawing many lines reuses the storage instead of allocating each time.
  static thread_local std::vector<QPoint> pixels;
  OnePixelLinePixels(onDevice, box, pixels);
  if (pixels.empty()) return;
  // A cosmetic pen of width 1 makes each point exactly one device pixel.
  QPen dot(colour, 1.0);
  dot.setCosmetic(true);
  painter.setPen(dot);
  painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}

// The common end of the pen calls. Callers build the path before the null tests here, which works
// because building it never touches the graphics or the pen.
GpStatus Stroke(GpGraphics* g, const GpPen* pen, const QPainterPath& path) {
  if (g == nullptr || pen == nullptr) return kGpInvalidParameter;
  // The painter lives for this call only, so changes made to it while drawing do not reach the
  // next call.
  GraphicsPainter painter(*g);
  if (!painter.active()) return kGpGenericError;
  const QPen qtPen = PenFor(*g, *pen);
  // The test needs the live painter, because it depends on its antialiasing hint and transform as
  // well as on the pen.
  if (IsOnePixelSolidLine(*painter, qtPen)) {
    DrawOnePixelLine(*painter, path, qtPen.color());
  } else {
    painter->strokePath(path, qtPen);
  }
  return kGpOk;
}

// The brush counterpart of Stroke, with the same answers on failure. The fill rule travels inside
// the path, so callers must set it beforehand.
GpStatus Fill(GpGraphics* g, const GpBrush* brush, const QPainterPath& path) {
  if (g == nullptr || brush == nullptr) return kGpInvalidParameter;
  GraphicsPainter painter(*g);
  if (!painter.active()) return kGpGenericError;
  // The brush contributes one flat colour, its alpha included.
  painter->fillPath(path, ColorOfArgb(brush->argb));
  return kGpOk;
}

// The parameter angle on an ellipse of the given radii for an angle seen from
// its centre: the shapes' angles are the visible ones.
double ParametricAngle(double degrees, double rx, double ry) {
  double a = degrees * M_PI / 180.0;
  // On an ellipse the point at parameter t is (rx cos t, ry sin t), so the seen angle has to be
  // stretched by rx / ry. With rx 2 and ry 1, 45 degrees becomes atan2(2, 1), about 63.4; on a
  // circle nothing changes.
  double t = std::atan2(std::sin(a) * rx, std::cos(a) * ry) * 180.0 / M_PI;
  // Keep whole turns so that sweeps keep their length.
  double turns = std::floor((degrees + 180.0) / 360.0);
  // The angle brought into the range from -180 up to 180, for comparison with atan2. For 405
  // degrees, turns is 1 and base is 45.
  double base = degrees - turns * 360.0;
  // At the seam atan2 may land on the other side: 180 degrees has turns 1 and base -180, but atan2
  // gives 180. Taking 360 off makes t -180, and adding the turn back returns 180.
  if (t - base > 180.0) t -= 360.0;
  if (base - t > 180.0) t += 360.0;
  return t + turns * 360.0;
}

// Arc on the ellipse in the rectangle, from `start` clockwise (on screen)
// through `sweep` degrees.
void AddArc(QPainterPath& path, const QRectF& rect, double start, double sweep, bool move_first) {
  // A full turn is handled apart, and longer sweeps are cut to it, so 400 degrees draws the same
  // closed ellipse as 360.
  if (std::abs(sweep) >= 360.0) {
    if (move_first) path.arcMoveTo(rect, -start);
    path.arcTo(rect, -start, sweep > 0 ? -360.0 : 360.0);
    return;
  }
  // Both radii should be above zero, which the public arc and pie functions make sure of.
  double rx = rect.width() / 2, ry = rect.height() / 2;
  double t0 = ParametricAngle(start, rx, ry);
  double t1 = ParametricAngle(start + sweep, rx, ry);
  // Without this move, arcTo draws a straight line from the current point to the start of the arc,
  // which is how a pie gets its first edge.
  if (move_first) path.arcMoveTo(rect, -t0);
  // Qt counts angles counter-clockwise, hence the minus signs. The sweep is the difference of the
  // converted ends, not the converted sweep: with radii 2 and 1, start 0 and sweep 45 run through
  // about 63.4.
  path.arcTo(rect, -t0, -(t1 - t0));
}

QPainterPath ArcPath(float x, float y, float w, float h, float start, float sweep) {
  QPainterPath path;
  AddArc(path, QRectF(x, y, w, h), start, sweep, true);
  return path;
}

QPainterPath PiePath(float x, float y, float w, float h, float start, float sweep) {
  QRectF rect(x, y, w, h);
  // Starting at the centre lets the arc add one straight edge, and closing the subpath adds the
  // other.
  QPainterPath path(rect.center());
  AddArc(path, rect, start, sweep, false);
  path.closeSubpath();
  return path;
}

// Closing joins the last point to the first with a proper corner, where a separate line back would
// leave two loose ends. No points give an empty path.
QPainterPath Polyline(const std::vector<QPointF>& points, bool closed) {
  QPainterPath path;
  if (points.empty()) return path;
  path.moveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  if (closed) path.closeSubpath();
  return path;
}

// Reads p[0] without a test, so the list must not be empty.
QPainterPath Beziers(const std::vector<QPointF>& p) {
  QPainterPath path(p[0]);
  // Takes three points per curve after the first: 7 points give the steps i = 1 and i = 4. An
  // incomplete group at the end would be left out.
  for (std::size_t i = 1; i + 2 < p.size(); i += 3) path.cubicTo(p[i], p[i + 1], p[i + 2]);
  return path;
}

// A cardinal spline through the points as Bezier segments: each control
// point lies a third of the tension along the neighbours' chord.
QPainterPath Cardinal(const std::vector<QPointF>& p, std::size_t first, std::size_t segments, double tension,
                      bool closed) {
  std::size_t n = p.size();
  // Neighbour lookup that accepts indexes just outside the list, since the first and last segments
  // ask for points before and after it.
  auto at = [&](std::ptrdiff_t i) {
    // A closed curve wraps round: with 4 points, index -1 gives point 3 and index 4 gives point 0.
    // Adding n before the second remainder takes care of negative indexes.
    if (closed) return p[static_cast<std::size_t>((i % static_cast<std::ptrdiff_t>(n) + n) % n)];
    // An open curve repeats its end points instead, so the bend at an end depends only on the one
    // real neighbour.
    if (i < 0) return p[0];
    if (i >= static_cast<std::ptrdiff_t>(n)) return p[n - 1];
    return p[static_cast<std::size_t>(i)];
  };
  double k = tension / 3.0;
  QPainterPath path(p[first]);
  for (std::size_t s = 0; s < segments; ++s) {
    auto i = static_cast<std::ptrdiff_t>(first + s);
    // With points (0,0), (6,6), (12,0) and tension 0.5, k is 1/6. The first segment gets c1 =
    // (0,0) + (6,6)/6 = (1,1) and c2 = (6,6) - (12,0)/6 = (4,6). The chord at a shared point is
    // the same on both sides, so the segments meet smoothly.
    QPointF c1 = at(i) + k * (at(i + 1) - at(i - 1));
    QPointF c2 = at(i + 1) - k * (at(i + 2) - at(i));
    path.cubicTo(c1, c2, at(i + 1));
  }
  // The last segment already came back to the first point; closing makes the pen join there
  // instead of drawing two line ends.
  if (closed) path.closeSubpath();
  return path;
}

template <typename P>
GpStatus DrawCurveOf(GpGraphics* g, const GpPen* pen, const P* points, std::int32_t count, std::int32_t offset,
                     std::int32_t segments, float tension) {
  // Segment s ends at point offset + s + 1, so the last point used is offset + segments, which
  // must be a valid index. With 5 points, offset 1 and 3 segments end at point 4; a fourth segment
  // is refused.
  if (points == nullptr || count < 2 || offset < 0 || segments < 1 || offset + segments >= count) {
    return kGpInvalidParameter;
  }
  return Stroke(g, pen,
                Cardinal(ToQt(points, count), static_cast<std::size_t>(offset), static_cast<std::size_t>(segments),
                         tension, false));
}

template <typename P>
GpStatus DrawClosedCurveOf(GpGraphics* g, const GpPen* pen, const P* points, std::int32_t count, float tension) {
  if (points == nullptr || count < 3) return kGpInvalidParameter;
  // As many segments as points: the extra one compared with an open curve leads from the last
  // point back to the first.
  return Stroke(g, pen, Cardinal(ToQt(points, count), 0, static_cast<std::size_t>(count), tension, true));
}

template <typename P>
GpStatus FillClosedCurveOf(GpGraphics* g, const GpBrush* brush, const P* points, std::int32_t count, float tension,
                           std::int32_t fill_mode) {
  if (points == nullptr || count < 3 || fill_mode < 0 || fill_mode > 1) return kGpInvalidParameter;
  QPainterPath path = Cardinal(ToQt(points, count), 0, static_cast<std::size_t>(count), tension, true);
  // Must be set before Fill, since a new QPainterPath starts with the odd-even rule.
  path.setFillRule(fill_mode == 1 ? Qt::WindingFill : Qt::OddEvenFill);
  return Fill(g, brush, path);
}

// Serves open lines and polygon outlines alike, which is why two points are enough even when
// closed.
template <typename P>
GpStatus DrawLinesOf(GpGraphics* g, const GpPen* pen, const P* points, std::int32_t count, bool closed) {
  if (points == nullptr || count < 2) return kGpInvalidParameter;
  return Stroke(g, pen, Polyline(ToQt(points, count), closed));
}

template <typename P>
GpStatus DrawBeziersOf(GpGraphics* g, const GpPen* pen, const P* points, std::int32_t count) {
  // One starting point plus three per curve; this also guarantees the non-empty list that Beziers
  // relies on.
  if (points == nullptr || count < 4 || (count - 1) % 3 != 0) return kGpInvalidParameter;
  return Stroke(g, pen, Beziers(ToQt(points, count)));
}

// All rectangles share one path, so the whole array needs only one painter and one stroke.
template <typename R>
GpStatus DrawRectanglesOf(GpGraphics* g, const GpPen* pen, const R* rects, std::int32_t count) {
  if (rects == nullptr || count <= 0) return kGpInvalidParameter;
  QPainterPath path;
  for (std::int32_t i = 0; i < count; ++i) path.addRect(QRectF(rects[i].x, rects[i].y, rects[i].width, rects[i].height));
  return Stroke(g, pen, path);
}

template <typename R>
GpStatus FillRectanglesOf(GpGraphics* g, const GpBrush* brush, const R* rects, std::int32_t count) {
  if (rects == nullptr || count <= 0) return kGpInvalidParameter;
  QPainterPath path;
  // With the default odd-even rule, the area shared by two rectangles would come out empty;
  // winding keeps it filled.
  path.setFillRule(Qt::WindingFill);
  for (std::int32_t i = 0; i < count; ++i) path.addRect(QRectF(rects[i].x, rects[i].y, rects[i].width, rects[i].height));
  return Fill(g, brush, path);
}

template <typename P>
GpStatus FillPolygonOf(GpGraphics* g, const GpBrush* brush, const P* points, std::int32_t count,
                       std::int32_t fill_mode) {
  // The mode is tested before drawing because the choice below would silently treat a value such
  // as 2 as alternate.
  if (points == nullptr || count < 3 || fill_mode < 0 || fill_mode > 1) return kGpInvalidParameter;
  QPainterPath path = Polyline(ToQt(points, count), true);
  path.setFillRule(fill_mode == 1 ? Qt::WindingFill : Qt::OddEvenFill);
  return Fill(g, brush, path);
}

QPainterPath RectPath(float x, float y, float w, float h) {
  QPainterPath path;
  path.addRect(QRectF(x, y, w, h));
  return path;
}

QPainterPath EllipsePath(float x, float y, float w, float h) {
  QPainterPath path;
  path.addEllipse(QRectF(x, y, w, h));
  return path;
}

// Makes the integer variants' narrowing explicit. Floats hold whole numbers exactly only up to
// 16777216, so 16777217 becomes 16777216.
float F(std::int32_t v) { return static_cast<float>(v); }

}  // namespace

GpStatus GpDrawLine(GpGraphics* g, const GpPen* pen, float x1, float y1, float x2, float y2) {
  QPainterPath path(QPointF(x1, y1));
  path.lineTo(x2, y2);
  return Stroke(g, pen, path);
}

GpStatus GpDrawLineI(GpGraphics* g, const GpPen* pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2) {
  return GpDrawLine(g, pen, F(x1), F(y1), F(x2), F(y2));
}

GpStatus GpDrawLines(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count) {
  return DrawLinesOf(g, pen, points, count, false);
}

// Arrays of integers go through the template instead of being converted to float arrays, so they
// need no temporary copy in GpPointF form.
GpStatus GpDrawLinesI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count) {
  return DrawLinesOf(g, pen, points, count, false);
}

GpStatus GpDrawArc(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height, float start,
                   float sweep) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(width > 0) || !(height > 0)) return kGpInvalidParameter;
  return Stroke(g, pen, ArcPath(x, y, width, height, start, sweep));
}

GpStatus GpDrawArcI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, float start, float sweep) {
  return GpDrawArc(g, pen, F(x), F(y), F(width), F(height), start, sweep);
}

GpStatus GpDrawBezier(GpGraphics* g, const GpPen* pen, float x1, float y1, float x2, float y2, float x3, float y3,
                      float x4, float y4) {
  QPainterPath path(QPointF(x1, y1));
  path.cubicTo(x2, y2, x3, y3, x4, y4);
  return Stroke(g, pen, path);
}

GpStatus GpDrawBezierI(GpGraphics* g, const GpPen* pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2, std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  return GpDrawBezier(g, pen, F(x1), F(y1), F(x2), F(y2), F(x3), F(y3), F(x4), F(y4));
}

GpStatus GpDrawBeziers(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count) {
  return DrawBeziersOf(g, pen, points, count);
}

GpStatus GpDrawBeziersI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count) {
  return DrawBeziersOf(g, pen, points, count);
}

GpStatus GpDrawRectangle(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height) {
  // No size test here, so a rectangle of any width and height reaches the path.
  return Stroke(g, pen, RectPath(x, y, width, height));
}

GpStatus GpDrawRectangleI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
  return GpDrawRectangle(g, pen, F(x), F(y), F(width), F(height));
}

GpStatus GpDrawRectangles(GpGraphics* g, const GpPen* pen, const GpRectF* rects, std::int32_t count) {
  return DrawRectanglesOf(g, pen, rects, count);
}

GpStatus GpDrawRectanglesI(GpGraphics* g, const GpPen* pen, const GpRect* rects, std::int32_t count) {
  return DrawRectanglesOf(g, pen, rects, count);
}

GpStatus GpDrawEllipse(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height) {
  return Stroke(g, pen, EllipsePath(x, y, width, height));
}

GpStatus GpDrawEllipseI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height) {
  return GpDrawEllipse(g, pen, F(x), F(y), F(width), F(height));
}

GpStatus GpDrawPie(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height, float start,
                   float sweep) {
  // Zero radii would leave the angle conversion without a meaningful direction, so such boxes stop
  // here.
  if (!(width > 0) || !(height > 0)) return kGpInvalidParameter;
  return Stroke(g, pen, PiePath(x, y, width, height, start, sweep));
}

GpStatus GpDrawPieI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, float start, float sweep) {
  return GpDrawPie(g, pen, F(x), F(y), F(width), F(height), start, sweep);
}

GpStatus GpDrawPolygon(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count) {
  return DrawLinesOf(g, pen, points, count, true);
}

GpStatus GpDrawPolygonI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count) {
  return DrawLinesOf(g, pen, points, count, true);
}

GpStatus GpDrawPath(GpGraphics* g, const GpPen* pen, const GpPath* path) {
  if (path == nullptr) return kGpInvalidParameter;
  return Stroke(g, pen, ToPainterPath(*path));
}

GpStatus GpDrawCurve(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count) {
  // A curve through count points has count - 1 segments. A count of 0 or 1 gives a useless segment
  // number, but the template rejects the count first.
  return DrawCurveOf(g, pen, points, count, 0, count - 1, 0.5f);
}

GpStatus GpDrawCurveI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count) {
  return DrawCurveOf(g, pen, points, count, 0, count - 1, 0.5f);
}

GpStatus GpDrawCurve2(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count, float tension) {
  return DrawCurveOf(g, pen, points, count, 0, count - 1, tension);
}

GpStatus GpDrawCurve2I(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count, float tension) {
  return DrawCurveOf(g, pen, points, count, 0, count - 1, tension);
}

GpStatus GpDrawCurve3(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count,
                      std::int32_t offset, std::int32_t segments, float tension) {
  // Offset and segments are passed on unchecked; the template tests them against the count.
  return DrawCurveOf(g, pen, points, count, offset, segments, tension);
}

GpStatus GpDrawCurve3I(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count,
                       std::int32_t offset, std::int32_t segments, float tension) {
  return DrawCurveOf(g, pen, points, count, offset, segments, tension);
}

GpStatus GpDrawClosedCurve(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count) {
  return DrawClosedCurveOf(g, pen, points, count, 0.5f);
}

GpStatus GpDrawClosedCurveI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count) {
  return DrawClosedCurveOf(g, pen, points, count, 0.5f);
}

GpStatus GpDrawClosedCurve2(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count,
                            float tension) {
  return DrawClosedCurveOf(g, pen, points, count, tension);
}

GpStatus GpDrawClosedCurve2I(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count,
                             float tension) {
  return DrawClosedCurveOf(g, pen, points, count, tension);
}

GpStatus GpGraphicsClear(GpGraphics* g, std::uint32_t argb) {
  if (g == nullptr) return kGpInvalidParameter;
  GraphicsPainter painter(*g);
  if (!painter.active()) return kGpGenericError;
  // Clearing replaces the pixels (within the clip); an opaque surface keeps
  // the colour as its premultiplied, opaque form.
  QImage* surface = static_cast<QImage*>(painter->device());
  // Taken from the bare ARGB value, since clearing uses no brush.
  QColor colour = ColorOfArgb(argb);
  // A surface without alpha cannot store the transparency, so it goes into the colour: 0x80FF0000,
  // half-transparent red, is stored as opaque (128, 0, 0).
  if (!surface->hasAlphaChannel()) {
    QRgb premultiplied = qPremultiply(argb);
    colour = QColor(qRed(premultiplied), qGreen(premultiplied), qBlue(premultiplied));
  }
  // The rectangle filled below is in surface pixels, so a remaining scale or shift would miss part
  // of the surface.
  painter->resetTransform();
  // Source mode writes the colour and its alpha over the old pixels; the default mode would blend
  // a translucent colour with them.
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  painter->fillRect(surface->rect(), colour);
  return kGpOk;
}

GpStatus GpFillRectangle(GpGraphics* g, const GpBrush* brush, float x, float y, float width, float height) {
  return Fill(g, brush, RectPath(x, y, width, height));
}

GpStatus GpFillRectangleI(GpGraphics* g, const GpBrush* brush, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
  return GpFillRectangle(g, brush, F(x), F(y), F(width), F(height));
}

GpStatus GpFillRectangles(GpGraphics* g, const GpBrush* brush, const GpRectF* rects, std::int32_t count) {
  return FillRectanglesOf(g, brush, rects, count);
}

GpStatus GpFillRectanglesI(GpGraphics* g, const GpBrush* brush, const GpRect* rects, std::int32_t count) {
  return FillRectanglesOf(g, brush, rects, count);
}

GpStatus GpFillPolygon(GpGraphics* g, const GpBrush* brush, const GpPointF* points, std::int32_t count,
                       std::int32_t fill_mode) {
  return FillPolygonOf(g, brush, points, count, fill_mode);
}

GpStatus GpFillPolygonI(GpGraphics* g, const GpBrush* brush, const GpPoint* points, std::int32_t count,
                        std::int32_t fill_mode) {
  return FillPolygonOf(g, brush, points, count, fill_mode);
}

GpStatus GpFillEllipse(GpGraphics* g, const GpBrush* brush, float x, float y, float width, float height) {
  return Fill(g, brush, EllipsePath(x, y, width, height));
}

GpStatus GpFillEllipseI(GpGraphics* g, const GpBrush* brush, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height) {
  return GpFillEllipse(g, brush, F(x), F(y), F(width), F(height));
}

GpStatus GpFillPie(GpGraphics* g, const GpBrush* brush, float x, float y, float width, float height, float start,
                   float sweep) {
  // Same size rule as the outlined pie, so that both calls accept and refuse the same boxes.
  if (!(width > 0) || !(height > 0)) return kGpInvalidParameter;
  return Fill(g, brush, PiePath(x, y, width, height, start, sweep));
}

GpStatus GpFillPieI(GpGraphics* g, const GpBrush* brush, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, float start, float sweep) {
  return GpFillPie(g, brush, F(x), F(y), F(width), F(height), start, sweep);
}

GpStatus GpFillPath(GpGraphics* g, const GpBrush* brush, const GpPath* path) {
  if (path == nullptr) return kGpInvalidParameter;
  // The fill rule is whatever the converted path carries; nothing is set on it here.
  return Fill(g, brush, ToPainterPath(*path));
}

GpStatus GpFillClosedCurve(GpGraphics* g, const GpBrush* brush, const GpPointF* points, std::int32_t count) {
  // The final 0 selects the alternate rule, so loops where the curve crosses itself can stay
  // empty.
  return FillClosedCurveOf(g, brush, points, count, 0.5f, 0);
}

GpStatus GpFillClosedCurveI(GpGraphics* g, const GpBrush* brush, const GpPoint* points, std::int32_t count) {
  return FillClosedCurveOf(g, brush, points, count, 0.5f, 0);
}

GpStatus GpFillClosedCurve2(GpGraphics* g, const GpBrush* brush, const GpPointF* points, std::int32_t count,
                            float tension, std::int32_t fill_mode) {
  return FillClosedCurveOf(g, brush, points, count, tension, fill_mode);
}

GpStatus GpFillClosedCurve2I(GpGraphics* g, const GpBrush* brush, const GpPoint* points, std::int32_t count,
                             float tension, std::int32_t fill_mode) {
  return FillClosedCurveOf(g, brush, points, count, tension, fill_mode);
}

GpStatus GpFillRegion(GpGraphics* g, const GpBrush* brush, const GpRegion* region) {
  // Tested before the conversion, which dereferences the region; the graphics and brush are tested
  // later in Fill.
  if (region == nullptr) return kGpInvalidParameter;
  return Fill(g, brush, RegionPainterPath(*region));
}

}  // namespace drelk
