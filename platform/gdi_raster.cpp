/*
 * Turns drawing calls into pixels on a DC's surface. Most shapes are built as an outline path in
 * pixel indices and, if closed, a fill path in geometric coordinates, and go to DrawFigure. It
 * records the outline while a path is open, paints straight onto the surface in copy mode where it
 * can, and otherwise goes through masks. One-pixel lines from LineTo skip the paths, while
 * gradients, inversion and single pixels write to the surface themselves. Drawing is cut to the
 * DC's clip and reported through MarkChanged. BeginPath, EndPath and then FillPath or StrokePath
 * must follow in that order.
 */
#include <QPainter>
#include <QPainterPathStroker>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_line_walk.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/gdi_wide_pen.h"

namespace drelk {

// Figures -----------------------------------------------------------------

namespace {

// The box of a figure on the surface, whatever the DC's clip.
QRect ReachOf(const QPainterPath& path, int margin, const QImage& surface) {
  // The control points' box is cheap to find and contains the curves, though it may be larger than
  // they are.
  const QRectF bounds = path.controlPointRect();
  // Infinite or NaN coordinates cannot be converted to int, so such a figure gets an empty box.
  if (!std::isfinite(bounds.x()) || !std::isfinite(bounds.y()) || !std::isfinite(bounds.width()) ||
      !std::isfinite(bounds.height())) {
    return QRect();
  }
  // Clamped by hand: a line's box has no width or no height, which
  // QRectF::intersected would turn into nothing.
  auto clamp = [](double v) { return static_cast<int>(std::clamp(v, -1e7, 1e7)); };
  QRect box(QPoint(clamp(std::floor(bounds.left())), clamp(std::floor(bounds.top()))),
            QPoint(clamp(std::ceil(bounds.right())), clamp(std::ceil(bounds.bottom()))));
  // The extra pixels allow for rounding on top of the pen's margin. A line from (10,5) to (20,5)
  // with margin 0 gets the box from (9,4) to (22,7), both corners included.
  box.adjust(-margin - 1, -margin - 1, margin + 2, margin + 2);
  return box.intersected(surface.rect());
}

// The box of a figure, cut to what the DC may draw on: a figure reaching far
// off the canvas or outside the clip is rasterised only where it shows.
QRect BoxOf(const QPainterPath& path, int margin, GdiDc& dc, const QImage& surface) {
  // Only the clip's bounding rectangle is used here. PaintPath cuts to the clip's exact shape
  // later.
  const QRect reach = ReachOf(path, margin, surface);
  return dc.clip ? reach.intersected(dc.clip->boundingRect()) : reach;
}

// Fills a path (geometric coordinates) in one colour straight onto the
// surface, inside the DC's clip; `box` bounds what it may touch, `reach` what
// the figure would touch unclipped.
void PaintPath(GdiDc& dc, QImage& surface, const QPainterPath& path, Qt::FillRule rule, ColorRef colour,
               const QRect& box, const QRect& reach) {
  if (box.isEmpty() || path.isEmpty()) return;
  // The box alone may cover holes of a clip made of several rectangles, so the true clip is cut in
  // as well.
  QRegion clip(box);
  if (dc.clip) clip &= *dc.clip;
  if (clip.isEmpty()) return;
  // Qt's scan converter cuts an edge at the right side of its clip with a
  // rounding of its own: where the edge passes within a hair of a pixel
  // centre in the clip's last column, that pixel comes out otherwise than
  // when the figure is drawn whole, and a strip drawn again after a pan shows
  // a pixel a repaint does not. A figure the clip cuts short on the right
  // goes through a mask, rasterised one column past the box. (Not through a
  // column of the surface put back after: other threads draw there.)
  if (clip.boundingRect().right() < reach.right()) {
    // A figure reaching to column 120 under a clip ending at 99 comes here. One that merely runs
    // off the surface does not, because its reach was already cut to the surface.
    GdiMask mask(box);
    mask.FillPath(path, rule);
    ApplyPenMask(dc, mask, colour);
    return;
  }
  // A copy, as the rule is a property of the path and the caller's path is const.
  QPainterPath filled = path;
  filled.setFillRule(rule);
  QPainter painter(&surface);
  // No antialiasing, so a pixel is either the full colour or untouched, and Source mode replaces
  // what was there without blending.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setClipRegion(clip);
  painter.fillPath(filled, QColor::fromRgb(RgbOfColorRef(colour)));
  // The painter lets go of the surface before the change is announced.
  painter.end();
  MarkChanged(dc, box);
}

// One-pixel lines along each subpath (pixel index coordinates), straight
// onto the surface in copy mode; open subpaths leave out their last pixel.
void StrokeThinOnSurface(GdiDc& dc, QImage& surface, const QPainterPath& outline, const GdiPenObject& pen) {
  // WalkLine gets one rectangle to stay inside. If the clip is a single rectangle, that is the
  // whole test; only a clip of several parts sets `shape` and pays for a lookup per pixel.
  QRect box = surface.rect();
  const QRegion* shape = nullptr;
  if (dc.clip) {
    box &= dc.clip->boundingRect();
    if (dc.clip->rectCount() > 1) shape = &*dc.clip;
  }
  if (box.isEmpty()) return;
  const QRgb colour = RgbOfColorRef(pen.colour);
  uchar* bits = surface.bits();
  const qsizetype stride = surface.bytesPerLine();
  // The extents start inside out, so left <= right holds at the end only if a pixel was written,
  // and otherwise nothing is reported.
  int left = std::numeric_limits<int>::max(), top = left, right = std::numeric_limits<int>::min(), bottom = right;
  // Runs on through corners and from one subpath to the next, so dashes do not restart. If the
  // first segment returns 10, pixel n of the second asks DashOn about 10 + n.
  std::int64_t phase = 0;
  for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
    for (int i = 1; i < polygon.size(); ++i) {
      const std::int64_t start = phase;
      phase += WalkLine(ToPixel(polygon[i - 1].x()), ToPixel(polygon[i - 1].y()), ToPixel(polygon[i].x()),
                        ToPixel(polygon[i].y()), box, [&](int px, int py, std::int64_t n) {
                          if (!DashOn(pen.style, start + n) || (shape != nullptr && !shape->contains(QPoint(px, py)))) {
                            return;
                          }
                          reinterpret_cast<QRgb*>(bits + py * stride)[px] = colour;
                          left = std::min(left, px);
                          right = std::max(right, px);
                          top = std::min(top, py);
                          bottom = std::max(bottom, py);
                        });
    }
  }
  if (left <= right) MarkChanged(dc, QRect(QPoint(left, top), QPoint(right, bottom)));
}

// Draws one figure with the DC's pen (outline, pixel index coordinates) and
// brush (fill, geometric coordinates), or records it while a path is open.
bool DrawFigure(DcHandle handle, const QPainterPath& outline, const QPainterPath* fill,
                Qt::FillRule rule = Qt::OddEvenFill, const QRect* fillBox = nullptr) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  // While a path is open nothing is painted and no surface is needed. The fill is not kept:
  // FillPath works it out later from the recorded outline.
  if (dc->pathOpen) {
    dc->outlinePath.addPath(outline);
    return true;
  }
  QImage* surface = SurfaceOf(*dc);
  if (surface == nullptr) return false;
  const GdiPenObject& pen = PenOfDc(*dc);
  const GdiBrushObject& brush = BrushOfDc(*dc);
  const bool stroke = pen.style != kPsNull;
  // A pen width of 0 draws one pixel wide, like 1.
  const int width = std::max(1, pen.width);
  const bool filled = (fillBox != nullptr || fill != nullptr) && brush.style != kBsNull;
  if (dc->rop2 == kR2CopyPen && (!filled || brush.style == kBsSolid)) {
    // In copy mode a pixel may be written twice with the same result: the
    // fill goes first, the outline over it, both straight onto the surface.
    if (filled && fillBox != nullptr) {
      // An exact pixel rectangle needs no scan conversion, so fillBox wins over the fill path
      // where both are given.
      ApplyBrushRect(*dc, *fillBox, brush, nullptr, true);
    } else if (filled) {
      PaintPath(*dc, *surface, *fill, rule, brush.colour, BoxOf(*fill, 0, *dc, *surface),
                ReachOf(*fill, 0, *surface));
    }
    if (stroke && width <= 1) {
      StrokeThinOnSurface(*dc, *surface, outline, pen);
    } else if (stroke) {
      // The margin is the full pen width, more than the half that lies on either side of the
      // outline, which leaves room at the corners.
      const QRect box = BoxOf(outline, width, *dc, *surface);
      if (!box.isEmpty()) {
        // Winding fill keeps places where the wide line crosses itself solid; odd-even would leave
        // holes there.
        PaintPath(*dc, *surface, WidePenArea(outline, width), Qt::WindingFill, pen.colour, box,
                  ReachOf(outline, width, *surface));
      }
    }
    return true;
  }
  // In other raster modes a second write changes the result: exclusive-or applied twice restores
  // the old pixel. So the outline is gathered in a mask first and handed to the fill, and it is
  // put on the surface last.
  GdiMask penMask(stroke ? BoxOf(outline, width, *dc, *surface) : QRect());
  if (stroke) {
    if (width <= 1) {
      penMask.StrokeThin(outline, pen.style);
    } else {
      penMask.StrokeWide(outline, width);
    }
  }
  if (fillBox != nullptr && brush.style != kBsNull) {
    ApplyBrushRect(*dc, *fillBox, brush, stroke ? &penMask : nullptr, true);
  } else if (fill != nullptr && brush.style != kBsNull) {
    GdiMask fillMask(BoxOf(*fill, 0, *dc, *surface));
    fillMask.FillPath(*fill, rule);
    ApplyBrushMask(*dc, fillMask, brush, stroke ? &penMask : nullptr, true);
  }
  if (stroke) ApplyPenMask(*dc, penMask, pen.colour);
  return true;
}

// Right and bottom are one past the last pixel, so right - left is the width in pixels.
struct Box {
  int left, top, right, bottom;
};

// Corners may come in either order: (10,20) and (5,8) give left 5, top 8, right 10, bottom 20.
Box Normalised(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The rectangle through the outer pixel centres and the one the fill covers.
QRectF IndexRect(const Box& b) { return QRectF(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1); }
// With left 10 and right 20 the outline rectangle runs from index 10 to 19, width 9, and this one
// from edge 10 to edge 20, width 10. Both describe the same ten columns.
QRectF FillRect(const Box& b) { return QRectF(b.left, b.top, b.right - b.left, b.bottom - b.top); }

// Qt's arc angles are parametric; GDI's radial points give true directions.
double ParametricAngle(const QRectF& rect, double polarDegrees) {
  // The direction is stretched by the half axes. For a rectangle of 200 x 100, a true 45 degrees
  // becomes atan2(100, 50), about 63.4 degrees, and the ellipse's point at that parameter does lie
  // on the diagonal.
  const double theta = polarDegrees * M_PI / 180.0;
  // The index rectangle of a figure one pixel wide has width 0. The tiny minimum keeps both
  // arguments of atan2 from vanishing together.
  const double a = std::max(rect.width() / 2.0, 1e-9);
  const double b = std::max(rect.height() / 2.0, 1e-9);
  return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / M_PI;
}

struct ArcAngles {
  double start;  // polar degrees, counter-clockwise on screen
  double end;
};

// The points give directions from the centre; their distance does not matter. The y difference is
// negated because y grows downwards: in a box from 0 to 100, the point (50,0) gives 90 degrees,
// straight up.
ArcAngles RadialAngles(const Box& b, int x1, int y1, int x2, int y2) {
  const double cx = (b.left + b.right) / 2.0;
  const double cy = (b.top + b.bottom) / 2.0;
  ArcAngles angles;
  angles.start = std::atan2(-(y1 - cy), x1 - cx) * 180.0 / M_PI;
  angles.end = std::atan2(-(y2 - cy), x2 - cx) * 180.0 / M_PI;
  return angles;
}

void AddArc(QPainterPath& path, const QRectF& rect, const ArcAngles& angles, bool moveFirst) {
  const double start = ParametricAngle(rect, angles.start);
  // The sweep is brought above 0 and up to 360, which Qt draws counter-clockwise. From 90 to 0 the
  // difference of -90 becomes 270; equal angles give the full ellipse.
  double sweep = ParametricAngle(rect, angles.end) - start;
  while (sweep <= 1e-9) sweep += 360.0;
  while (sweep > 360.0) sweep -= 360.0;
  // Without this move, arcTo draws a line from the current point to the start of the arc. A pie
  // wants that line, from its centre; an arc or chord does not.
  if (moveFirst) path.arcMoveTo(rect, start);
  path.arcTo(rect, start, sweep);
}

enum class ArcKind { kArc, kChord, kPie };

bool ArcFigure(DcHandle dc, ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  const Box b = Normalised(left, top, right, bottom);
  // A box without width or height draws nothing, yet counts as success if the DC exists. The other
  // box figures do the same.
  if (b.right - b.left < 1 || b.bottom - b.top < 1) return LookupGdi<GdiDc>(dc) != nullptr;
  // Taken once from the box and used for both rectangles, so outline and fill are cut along the
  // same directions.
  const ArcAngles angles = RadialAngles(b, x1, y1, x2, y2);
  auto build = [&](const QRectF& rect) {
    QPainterPath path;
    if (kind == ArcKind::kPie) {
      path.moveTo(rect.center());
      AddArc(path, rect, angles, false);
      path.closeSubpath();
    } else {
      AddArc(path, rect, angles, true);
      if (kind == ArcKind::kChord) path.closeSubpath();
    }
    return path;
  };
  const QPainterPath outline = build(IndexRect(b));
  // An arc encloses nothing, so no fill path is built and the brush plays no part.
  if (kind == ArcKind::kArc) return DrawFigure(dc, outline, nullptr);
  const QPainterPath fill = build(FillRect(b));
  return DrawFigure(dc, outline, &fill);
}

// Reads the first point unconditionally, so count must be at least 1. Both callers require 2.
QPainterPath PointsPath(const PixelPoint* points, std::int32_t count, bool close) {
  QPainterPath path;
  path.moveTo(points[0].x, points[0].y);
  for (std::int32_t i = 1; i < count; ++i) path.lineTo(points[i].x, points[i].y);
  if (close) path.closeSubpath();
  return path;
}

// A one-pixel line walks no pixel twice, so it goes straight onto the
// surface in any raster mode, without a mask; false when the line needs the
// figure path (a wide pen, an open path, no surface).
bool ThinLineTo(GdiDc& dc, const GdiPenObject& pen, std::int32_t x, std::int32_t y) {
  // An open path comes first: its lines must be recorded by DrawFigure, not painted here.
  if (dc.pathOpen || pen.width > 1) return false;
  QImage* surface = SurfaceOf(dc);
  if (surface == nullptr) return false;
  // Success without a pixel, so that LineTo still moves the current position.
  if (pen.style == kPsNull) return true;
  // The same clamped end points as a line through the figure path.
  const int x0 = ToPixel(dc.current.x());
  const int y0 = ToPixel(dc.current.y());
  const int x1 = ToPixel(x);
  const int y1 = ToPixel(y);
  const QRgb colour = RgbOfColorRef(pen.colour);
  const int rop2 = dc.rop2;
  const int style = pen.style;
  uchar* bits = surface->bits();
  const qsizetype stride = surface->bytesPerLine();
  // Worked out by hand: QRect's operators are calls into Qt, and this runs
  // for every one-pixel line of a repaint.
  int left = 0, top = 0, right = surface->width() - 1, bottom = surface->height() - 1;
  const QRegion* shape = nullptr;
  if (dc.clip) {
    const QRect clip = dc.clip->boundingRect();
    left = std::max(left, clip.left());
    top = std::max(top, clip.top());
    right = std::min(right, clip.right());
    bottom = std::min(bottom, clip.bottom());
    if (dc.clip->rectCount() > 1) shape = &*dc.clip;
  }
  // Fully clipped lines count as drawn too; false would send the caller through the figure path
  // for nothing.
  if (right < left || bottom < top) return true;
  const QRect box(QPoint(left, top), QPoint(right, bottom));
  auto pixel = [bits, stride](int px, int py) { return reinterpret_cast<QRgb*>(bits + py * stride) + px; };
  if (style == kPsSolid && shape == nullptr && rop2 == kR2CopyPen) {
    // The common case, a solid line in copy mode: nothing to decide per pixel.
    WalkLine(x0, y0, x1, y1, box, [&](int px, int py, std::int64_t) { *pixel(px, py) = colour; });
  } else {
    // Dashes begin at 0 for each line, unlike the running phase along a path's segments. The old
    // pixel is read here because the raster mode may mix it in.
    WalkLine(x0, y0, x1, y1, box, [&](int px, int py, std::int64_t n) {
      if (!DashOn(style, n) || (shape != nullptr && !shape->contains(QPoint(px, py)))) return;
      QRgb* at = pixel(px, py);
      *at = MixRop2(rop2, colour, *at);
    });
  }
  // The line's box is enough for a window to know what to show again.
  const QRect drawn(QPoint(std::max(std::min(x0, x1), left), std::max(std::min(y0, y1), top)),
                    QPoint(std::min(std::max(x0, x1), right), std::min(std::max(y0, y1), bottom)));
  if (drawn.left() <= drawn.right() && drawn.top() <= drawn.bottom()) MarkChanged(dc, drawn);
  return true;
}

}  // namespace

// Paints nothing and records nothing in an open path; it sets where the next LineTo begins. The
// old position is stored before it is overwritten.
bool MoveToEx(DcHandle handle, std::int32_t x, std::int32_t y, PixelPoint* previous) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  if (previous != nullptr) *previous = PixelPoint{dc->current.x(), dc->current.y()};
  dc->current = QPoint(x, y);
  return true;
}

// The current position moves only when the line succeeded, so a failed call can be repeated from
// the same start.
bool LineTo(DcHandle handle, std::int32_t x, std::int32_t y) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  if (ThinLineTo(*dc, PenOfDc(*dc), x, y)) {
    dc->current = QPoint(x, y);
    return true;
  }
  QPainterPath path;
  path.moveTo(dc->current);
  path.lineTo(x, y);
  const bool drawn = DrawFigure(handle, path, nullptr);
  if (drawn) dc->current = QPoint(x, y);
  return drawn;
}

// Draws with a given pen without selecting it. ThinLineTo starts at the DC's current position, so
// that is borrowed for the first point, put back if the line is refused, and left at the second
// point on success. A wide pen or an open path is refused.
bool ThinLineWithPen(DcHandle handle, PenHandle penHandle, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2) {
  auto* dc = LookupGdi<GdiDc>(handle);
  const auto* pen = LookupGdi<GdiPenObject>(penHandle);
  if (dc == nullptr || pen == nullptr) return false;
  const QPoint from = dc->current;
  dc->current = QPoint(x1, y1);
  if (!ThinLineTo(*dc, *pen, x2, y2)) {
    dc->current = from;
    return false;
  }
  dc->current = QPoint(x2, y2);
  return true;
}

bool Rectangle(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const Box b = Normalised(left, top, right, bottom);
  if (b.right == b.left || b.bottom == b.top) return LookupGdi<GdiDc>(dc) != nullptr;
  QPainterPath outline;
  outline.addRect(IndexRect(b));
  QPainterPath fill;
  fill.addRect(FillRect(b));
  // The same area as the fill path, in whole pixels, which lets DrawFigure fill it without
  // rasterising the path.
  const QRect fillBox(b.left, b.top, b.right - b.left, b.bottom - b.top);
  return DrawFigure(dc, outline, &fill, Qt::OddEvenFill, &fillBox);
}

bool Ellipse(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const Box b = Normalised(left, top, right, bottom);
  if (b.right == b.left || b.bottom == b.top) return LookupGdi<GdiDc>(dc) != nullptr;
  QPainterPath outline;
  outline.addEllipse(IndexRect(b));
  QPainterPath fill;
  fill.addEllipse(FillRect(b));
  return DrawFigure(dc, outline, &fill);
}

bool RoundRect(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::int32_t cornerWidth, std::int32_t cornerHeight) {
  const Box b = Normalised(left, top, right, bottom);
  if (b.right == b.left || b.bottom == b.top) return LookupGdi<GdiDc>(dc) != nullptr;
  // The corner sizes are full widths and heights of the corner ellipse, while Qt wants radii: 20
  // becomes 10. Their sign is ignored.
  const double rx = std::abs(cornerWidth) / 2.0;
  const double ry = std::abs(cornerHeight) / 2.0;
  QPainterPath outline;
  outline.addRoundedRect(IndexRect(b), rx, ry);
  QPainterPath fill;
  fill.addRoundedRect(FillRect(b), rx, ry);
  return DrawFigure(dc, outline, &fill);
}

// The two points set directions from the centre, and the arc runs counter-clockwise from the first
// to the second.
bool ArcOutline(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return ArcFigure(dc, ArcKind::kArc, left, top, right, bottom, x1, y1, x2, y2);
}

bool Chord(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x1,
           std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return ArcFigure(dc, ArcKind::kChord, left, top, right, bottom, x1, y1, x2, y2);
}

bool Pie(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x1,
         std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return ArcFigure(dc, ArcKind::kPie, left, top, right, bottom, x1, y1, x2, y2);
}

// The path closes itself, so the first point need not be repeated. With the odd-even rule, areas
// enclosed twice stay empty, such as the middle of a five-pointed star drawn in one stroke.
bool Polygon(DcHandle dc, const PixelPoint* points, std::int32_t count) {
  if (points == nullptr || count < 2) return false;
  const QPainterPath outline = PointsPath(points, count, true);
  QPainterPath fill = outline;
  return DrawFigure(dc, outline, &fill, Qt::OddEvenFill);
}

bool Polyline(DcHandle dc, const PixelPoint* points, std::int32_t count) {
  if (points == nullptr || count < 2) return false;
  return DrawFigure(dc, PointsPath(points, count, false), nullptr);
}

bool PolyBezier(DcHandle dc, const PixelPoint* points, std::int32_t count) {
  // One start point and three for each curve: 1, 4, 7 and so on. With 7 points, the second curve
  // starts where the first ended, at point 3, and uses 4 to 6. A single point passes but adds no
  // curve.
  if (points == nullptr || count < 1 || (count - 1) % 3 != 0) return false;
  QPainterPath path;
  path.moveTo(points[0].x, points[0].y);
  for (std::int32_t i = 1; i + 2 < count; i += 3) {
    path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
  }
  return DrawFigure(dc, path, nullptr);
}

bool FillRect(DcHandle handle, const PixelRect& rect, BrushHandle brushHandle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  auto* brush = LookupGdi<GdiBrushObject>(brushHandle);
  if (dc == nullptr || brush == nullptr) return false;
  QImage* surface = SurfaceOf(*dc);
  if (surface == nullptr) return false;
  // PixelRect ends one past its last pixel, whereas a QRect built from two points includes both:
  // left 2 and right 5 cover columns 2 to 4.
  const QRect box = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  ApplyBrushRect(*dc, box, *brush, nullptr, false);
  return true;
}

bool InvertRect(DcHandle handle, const PixelRect& rect) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  QImage* surface = SurfaceOf(*dc);
  if (surface == nullptr) return false;
  const QRect box = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  const QRegion region = DrawableRegion(*dc, *surface) & QRegion(box);
  for (const QRect& part : region) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(surface->scanLine(y));
      // Flips the three colour channels and keeps the top byte: 0xFF102030 becomes 0xFFEFDFCF. A
      // region's rectangles do not overlap, so a pixel is flipped once per call, and a second call
      // restores it.
      for (int x = part.left(); x <= part.right(); ++x) line[x] ^= 0x00FFFFFFu;
    }
  }
  MarkChanged(*dc, region.boundingRect());
  return true;
}

ColorRef GetPixel(DcHandle handle, std::int32_t x, std::int32_t y) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return kClrInvalid;
  QImage* surface = SurfaceOf(*dc);
  // Positions outside the surface or the clip have no colour to report. The test also keeps the
  // scan line access below in range.
  if (surface == nullptr || !DrawableRegion(*dc, *surface).contains(QPoint(x, y))) return kClrInvalid;
  return ColorRefOfRgb(reinterpret_cast<const QRgb*>(surface->constScanLine(y))[x]);
}

// Writes the colour directly, whatever raster mode the DC has. A clipped position returns false.
bool SetPixelV(DcHandle handle, std::int32_t x, std::int32_t y, ColorRef colour) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  QImage* surface = SurfaceOf(*dc);
  if (surface == nullptr || !DrawableRegion(*dc, *surface).contains(QPoint(x, y))) return false;
  reinterpret_cast<QRgb*>(surface->scanLine(y))[x] = RgbOfColorRef(colour);
  MarkChanged(*dc, QRect(x, y, 1, 1));
  return true;
}

bool GradientFill(DcHandle handle, const TriVertex* vertices, std::uint32_t vertexCount, const std::uint32_t* mesh,
                  std::uint32_t meshCount, std::uint32_t mode) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || vertices == nullptr || mesh == nullptr || mode > kGradientFillTriangle) return false;
  QImage* surface = SurfaceOf(*dc);
  if (surface == nullptr) return false;
  const QRegion drawable = DrawableRegion(*dc, *surface);
  // Vertex colours have 16 bits per channel, of which the upper eight are used: 0xFF00 becomes 255
  // and 0x8000 becomes 128.
  auto channel = [](std::uint16_t value) { return static_cast<double>(value >> 8); };
  const std::uint32_t per = mode == kGradientFillTriangle ? 3 : 2;
  for (std::uint32_t m = 0; m < meshCount; ++m) {
    std::uint32_t index[3] = {0, 0, 0};
    for (std::uint32_t k = 0; k < per; ++k) {
      index[k] = mesh[m * per + k];
      // A bad index ends the call at once. Mesh elements before it stay painted and have been
      // reported.
      if (index[k] >= vertexCount) return false;
    }
    if (mode != kGradientFillTriangle) {
      const TriVertex& a = vertices[index[0]];
      const TriVertex& b = vertices[index[1]];
      const QRect box = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                              QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
      const QRegion region = drawable & QRegion(box);
      for (const QRect& part : region) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(surface->scanLine(y));
          for (int x = part.left(); x <= part.right(); ++x) {
            const double span = mode == kGradientFillRectH ? std::max(1, std::abs(b.x - a.x))
                                                           : std::max(1, std::abs(b.y - a.y));
            // Distances are absolute, so vertex a may be either corner and its colour stays on its
            // own side. From red 0 at x = 0 to 0xFF00 at x = 100, column 50 gets 127 and the last
            // column, 99, gets 252.
            const double at = mode == kGradientFillRectH ? std::abs(x - a.x) : std::abs(y - a.y);
            const double t = std::clamp(at / span, 0.0, 1.0);
            auto mix = [&](std::uint16_t p, std::uint16_t q) {
              return static_cast<int>(channel(p) + (channel(q) - channel(p)) * t);
            };
            line[x] = qRgb(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
          }
        }
      }
      MarkChanged(*dc, region.boundingRect());
    } else {
      const TriVertex& a = vertices[index[0]];
      const TriVertex& b = vertices[index[1]];
      const TriVertex& c = vertices[index[2]];
      // Twice the signed area. The weights below carry the same sign, so dividing by it makes them
      // positive inside for either order of the corners. Corners on one line give 0 and must be
      // skipped before the division.
      const double area = static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y);
      if (area == 0) continue;
      const QRect box = QRect(QPoint(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})),
                              QPoint(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})));
      const QRegion region = drawable & QRegion(box);
      for (const QRect& part : region) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(surface->scanLine(y));
          for (int x = part.left(); x <= part.right(); ++x) {
            // Weights are taken at the pixel's centre. For corners (0,0), (10,0) and (0,10) the
            // area value is 100, and pixel (2,3), centre (2.5,3.5), gets 0.4, 0.25 and 0.35.
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
            const double wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
            const double wc = 1.0 - wa - wb;
            // Zero passes, so a centre exactly on an edge belongs to the triangle. Where two
            // triangles share that edge, the later one sets the pixel.
            if (wa < 0 || wb < 0 || wc < 0) continue;
            auto mix = [&](std::uint16_t p, std::uint16_t q, std::uint16_t r) {
              return std::clamp(static_cast<int>(channel(p) * wa + channel(q) * wb + channel(r) * wc), 0, 255);
            };
            line[x] = qRgb(mix(a.red, b.red, c.red), mix(a.green, b.green, c.green), mix(a.blue, b.blue, c.blue));
          }
        }
      }
      MarkChanged(*dc, region.boundingRect());
    }
  }
  return true;
}

// Paths -------------------------------------------------------------------

bool BeginPath(DcHandle handle) {
  // Starts afresh: an earlier path, open or finished, is dropped.
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  dc->pathOpen = true;
  dc->pathReady = false;
  dc->outlinePath = QPainterPath();
  return true;
}

bool EndPath(DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  // From here on figures are painted again, and the recorded outline waits for FillPath or
  // StrokePath, which use it up.
  if (dc == nullptr || !dc->pathOpen) return false;
  dc->pathOpen = false;
  dc->pathReady = true;
  return true;
}

bool FillPath(DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || !dc->pathReady) return false;
  QImage* surface = SurfaceOf(*dc);
  // A DC without a surface fails before the path is taken, so the path stays ready.
  if (surface == nullptr) return false;
  const QPainterPath outline = dc->outlinePath;
  dc->pathReady = false;
  dc->outlinePath = QPainterPath();
  GdiMask mask(BoxOf(outline, 1, *dc, *surface));
  // The outline is in pixel indices, and pixel 10 has its centre at 10.5, hence the half-pixel
  // shift. The thin stroke then adds the pixels along the edge. Both go into one mask, so the
  // brush meets a pixel once even in modes where a second write would show.
  mask.FillPath(outline.translated(0.5, 0.5), Qt::OddEvenFill);
  mask.StrokeThin(outline, kPsSolid);
  ApplyBrushMask(*dc, mask, BrushOfDc(*dc), nullptr, true);
  return true;
}

bool StrokePath(DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || !dc->pathReady) return false;
  const QPainterPath outline = dc->outlinePath;
  // The path is used up before drawing, so it is gone even if DrawFigure fails. A ready path also
  // means none is open, so DrawFigure paints the outline and does not record it again.
  dc->pathReady = false;
  dc->outlinePath = QPainterPath();
  return DrawFigure(handle, outline, nullptr);
}

}  // namespace drelk
