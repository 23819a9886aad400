/*
 * Keeps a path as two parallel arrays, float points and type bytes, with a flag that tells whether
 * the next piece starts a new figure. Shapes are worked out in doubles as lines and cubic Beziers,
 * then appended through BeginPiece or BeginShape; CloseLast marks the end of a closed figure.
 * Transforming and flattening rewrite the arrays directly. Stroking, outlining and hit tests go
 * through ToPainterPath to Qt, and a result that replaces the path returns through
 * AssignFromPainterPath. Where a matrix is given, it is applied before any flattening or stroking.
 */
#include "platform/gdiplus_path.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/internal/gdiplus_matrix_impl.h"
#include "platform/internal/gdiplus_path_impl.h"
#include "platform/internal/gdiplus_pen_impl.h"

namespace drelk {
namespace {

constexpr double kPi = 3.14159265358979323846;

GpPointF ToGp(const QPointF& p) { return {static_cast<float>(p.x()), static_cast<float>(p.y())}; }
QPointF ToQt(const GpPointF& p) { return {p.x, p.y}; }

bool ValidFillMode(int fill_mode) { return fill_mode == 0 || fill_mode == 1; }

// The closing and marker flags share the byte with the kind, so comparing the raw byte would miss,
// for example, a line point that also closes its figure.
std::uint8_t Kind(std::uint8_t type) { return type & kPathPointTypeMask; }

// Both arrays must grow together, since the loops in this code read them with one index.
void Push(GpPath& path, const QPointF& p, std::uint8_t type) {
  path.points.push_back(ToGp(p));
  path.types.push_back(type);
}

// The first point of an added piece: it starts a figure, or continues the
// open one with a connecting line (none when it is already there).
void BeginPiece(GpPath& path, const QPointF& first) {
  // On an open path ending at (10, 0), a piece from (10, 0) adds nothing here, while one from (20,
  // 0) first adds a line to that point. An empty path has no point to connect to, so it starts a
  // figure whatever the flag says.
  if (path.startNewFigure || path.points.empty()) {
    Push(path, first, kPathPointStart);
  } else {
    const GpPointF last = path.points.back();
    // The stored point is already a float, so the new one is rounded the same way before
    // comparing. Otherwise 0.1 would differ from its own stored copy and add a line of no length.
    if (last.x != static_cast<float>(first.x()) || last.y != static_cast<float>(first.y())) {
      Push(path, first, kPathPointLine);
    }
  }
  path.startNewFigure = false;
}

void CloseLast(GpPath& path) {
  // The flag is or-ed in, which keeps the point's kind and marker. With no points there is nothing
  // to mark, and only the new-figure flag is set.
  if (!path.types.empty()) path.types.back() |= kPathPointCloseSubpath;
  path.startNewFigure = true;
}

// A closed shape is a figure of its own.
void BeginShape(GpPath& path, const QPointF& first) {
  // Setting the flag first keeps BeginPiece from drawing a line from a figure still open; that
  // figure stays unclosed.
  path.startNewFigure = true;
  BeginPiece(path, first);
}

// The parameter of the ellipse point that lies in direction `angle` from the
// centre, unwrapped next to the angle itself.
double EllipseParameter(double a, double b, double angle) {
  // On an ellipse the parameter is not the angle seen from the centre: with a = 2, b = 1 and 45
  // degrees it is about 63.4 degrees, which gives the point (0.894, 0.894). As atan2 answers
  // within half a turn of 0, the loops bring the result back beside the angle: for 270 degrees it
  // yields -90, which becomes 270.
  double t = std::atan2(a * std::sin(angle), b * std::cos(angle));
  while (t < angle - kPi) t += 2 * kPi;
  while (t > angle + kPi) t -= 2 * kPi;
  return t;
}

// Start point and Bezier points (3 a segment, each segment at most a quarter
// turn) of an elliptical arc.
std::vector<QPointF> ArcPoints(double x, double y, double width, double height, double start_degrees,
                               double sweep_degrees) {
  const double a = width / 2;
  const double b = height / 2;
  const QPointF centre(x + a, y + b);
  // More than a full turn would only run over the same ellipse again, so a sweep of 400 counts as
  // 360.
  sweep_degrees = std::clamp(sweep_degrees, -360.0, 360.0);
  const double start = start_degrees * kPi / 180;
  const double t0 = EllipseParameter(a, b, start);
  double t1 = 0;
  // The end of a full turn lies at the same place as its start, so the turn is added to the
  // parameter directly, with its sign.
  if (std::fabs(sweep_degrees) >= 360) {
    t1 = t0 + (sweep_degrees > 0 ? 2 * kPi : -2 * kPi);
  } else {
    t1 = EllipseParameter(a, b, start + sweep_degrees * kPi / 180);
    // Keep the turn's direction and size when unwrapping moved it.
    while (sweep_degrees > 0 && t1 < t0) t1 += 2 * kPi;
    while (sweep_degrees < 0 && t1 > t0) t1 -= 2 * kPi;
  }
  // The small subtraction keeps rounding from turning a full turn's 4 quarters into 5 segments. A
  // 100 degree sweep of a circle gives 1.11 and so 2 segments; a sweep of 0 still gives one, with
  // all its points on the start.
  const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(t1 - t0) / (kPi / 2) - 1e-9)));
  const double step = (t1 - t0) / segments;
  // The handle length, as a factor of the tangent, that makes a cubic follow an arc of this step;
  // for a quarter turn it is about 0.5523. A negative step makes it negative, so the handles point
  // the right way for a backward sweep as well.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  auto at = [&](double t) { return QPointF(centre.x() + a * std::cos(t), centre.y() + b * std::sin(t)); };
  auto tangent = [&](double t) { return QPointF(-a * std::sin(t), b * std::cos(t)); };
  // The result holds 1 + 3 * segments points, 13 for a full ellipse. Callers pass the first to
  // BeginPiece or BeginShape, or push it as a line, and the rest to PushBeziers.
  std::vector<QPointF> out{at(t0)};
  for (int i = 0; i < segments; ++i) {
    const double s = t0 + step * i;
    const double e = s + step;
    out.push_back(at(s) + k * tangent(s));
    out.push_back(at(e) - k * tangent(e));
    out.push_back(at(e));
  }
  return out;
}

// Callers pass 1 for `from`, as the start point has been dealt with. The points from there on must
// come in whole threes, because readers of the path take Bezier points three at a time.
void PushBeziers(GpPath& path, const std::vector<QPointF>& points, std::size_t from) {
  for (std::size_t i = from; i < points.size(); ++i) Push(path, points[i], kPathPointBezier);
}

// Bezier control points of a cardinal spline through `points` (3 a segment,
// after the start point) for segments offset .. offset + segments - 1.
std::vector<QPointF> CurvePoints(const std::vector<QPointF>& p, int offset, int segments, double tension,
                                 bool closed) {
  const int n = static_cast<int>(p.size());
  // Supplies the neighbours a spline needs beyond its ends. A closed curve wraps round, so index
  // -1 of 4 points is point 3; an open one repeats its end point.
  auto at = [&](int i) {
    if (closed) return p[((i % n) + n) % n];
    return p[std::clamp(i, 0, n - 1)];
  };
  const double f = tension / 3;
  std::vector<QPointF> out{at(offset)};
  for (int i = offset; i < offset + segments; ++i) {
    // Each control point lies along the line between the neighbours of its end. For (0,0), (10,0),
    // (20,10) and tension 0.5, f is 1/6 and the first segment gets (1.67, 0) and (6.67, -1.67).
    // Tension 0 puts the control points on the ends, which draws straight lines.
    out.push_back(at(i) + f * (at(i + 1) - at(i - 1)));
    out.push_back(at(i + 1) - f * (at(i + 2) - at(i)));
    out.push_back(at(i + 1));
  }
  return out;
}

template <typename Point>
std::vector<QPointF> ToQtPoints(const Point* points, int count) {
  // Widening both point types to QPointF lets the integer and float entry points share one
  // implementation.
  std::vector<QPointF> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.emplace_back(points[i].x, points[i].y);
  return out;
}

// Appends line ends that approximate the cubic p0..p3, without p0 itself: the caller already has
// that point from the segment before.
void Subdivide(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double flatness,
               int depth, std::vector<QPointF>& out) {
  const QPointF chord = p3 - p0;
  const double length = std::hypot(chord.x(), chord.y());
  auto distance = [&](const QPointF& p) {
    // A curve that returns to its start has no chord to measure from, and dividing by its length
    // would fail, so the distance to the start point is taken.
    if (length == 0) return std::hypot(p.x() - p0.x(), p.y() - p0.y());
    return std::fabs((p.x() - p0.x()) * chord.y() - (p.y() - p0.y()) * chord.x()) / length;
  };
  // Stops when both control points lie within `flatness` of the chord. The depth limit bounds the
  // recursion, to at most 65536 lines for one curve.
  if (depth >= 16 || std::max(distance(p1), distance(p2)) <= flatness) {
    out.push_back(p3);
    return;
  }
  // Halves the curve by repeated midpoints, with m the curve's own point in the middle: (0,0),
  // (0,10), (10,10), (10,0) gives m = (5, 7.5). The first half must be handled first, so that the
  // points come out in path order.
  const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
  const QPointF d = (a + b) / 2, e = (b + c) / 2, m = (d + e) / 2;
  Subdivide(p0, a, d, m, flatness, depth + 1, out);
  Subdivide(m, e, c, p3, flatness, depth + 1, out);
}

// Replaces every Bezier segment by lines; flags stay on the segment's end.
void FlattenInPlace(GpPath& path, double flatness) {
  // The results go to new arrays because each segment starts from the source point before it, and
  // one Bezier can become many lines.
  std::vector<GpPointF> points;
  std::vector<std::uint8_t> types;
  const std::size_t n = path.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t type = path.types[i];
    // A segment needs a point before it and all three of its own. A Bezier point without them
    // falls to the other branch and becomes a line point with its flags kept.
    if (Kind(type) == kPathPointBezier && i > 0 && i + 2 < n) {
      std::vector<QPointF> line;
      Subdivide(ToQt(path.points[i - 1]), ToQt(path.points[i]), ToQt(path.points[i + 1]),
                ToQt(path.points[i + 2]), flatness, 0, line);
      // Only the third point's flags are carried over, and only the last line gets them; on an
      // earlier line a closing flag would end the figure in mid-curve.
      const std::uint8_t flags = path.types[i + 2] & ~kPathPointTypeMask;
      for (std::size_t k = 0; k < line.size(); ++k) {
        points.push_back(ToGp(line[k]));
        types.push_back(kPathPointLine | (k + 1 == line.size() ? flags : 0));
      }
      i += 2;
    } else {
      points.push_back(path.points[i]);
      types.push_back(Kind(type) == kPathPointBezier ? (type & ~kPathPointTypeMask) | kPathPointLine : type);
    }
  }
  path.points = std::move(points);
  path.types = std::move(types);
}

void TransformInPlace(GpPath& path, const QTransform& transform) {
  if (transform.isIdentity()) return;
  // An affine map carries a Bezier along with its control points, so the types can stay as they
  // are.
  for (GpPointF& p : path.points) p = ToGp(transform.map(ToQt(p)));
}

// What the pen paints along the path.
QPainterPath StrokeOf(const GpPen& pen, const QPainterPath& path, double flatness) {
  // The stroker takes its settings from the pen, so the width has to be set afterwards for the
  // minimum to win.
  QPainterPathStroker stroker(QtPenOf(pen, 1.0));
  // A pen thinner than one unit still paints one.
  stroker.setWidth(std::max<double>(pen.width, 1.0));
  stroker.setCurveThreshold(flatness);
  return stroker.createStroke(path);
}

// The slot must not be null here: the creating functions check it and clear it before they call.
GpStatus NewPath(GpPath&& source, GpPath** path) {
  *path = new (std::nothrow) GpPath(std::move(source));
  return *path ? kGpOk : kGpOutOfMemory;
}

template <typename Point>
GpStatus CreateFromPoints(const Point* points, const std::uint8_t* types, int count, int fill_mode,
                          GpPath** path) {
  if (!path) return kGpInvalidParameter;
  *path = nullptr;
  // Refusing a count of 0 also makes the look at the last type below valid.
  if (!points || !types || count <= 0 || !ValidFillMode(fill_mode)) return kGpInvalidParameter;
  GpPath made;
  made.fillMode = fill_mode;
  for (int i = 0; i < count; ++i) {
    made.points.push_back({static_cast<float>(points[i].x), static_cast<float>(points[i].y)});
    made.types.push_back(types[i]);
  }
  // If the last point does not close its figure, the figure stays open and the next added piece is
  // connected to it.
  made.startNewFigure = (made.types.back() & kPathPointCloseSubpath) != 0;
  return NewPath(std::move(made), path);
}

GpStatus AddLinesOf(GpPath* path, const std::vector<QPointF>& points) {
  // Needs at least one point, which callers ensure by refusing a count of 0. A single point adds
  // no line of its own, only the start or the connecting line.
  BeginPiece(*path, points.front());
  for (std::size_t i = 1; i < points.size(); ++i) Push(*path, points[i], kPathPointLine);
  return kGpOk;
}

GpStatus AddBeziersOf(GpPath* path, const std::vector<QPointF>& points) {
  const int count = static_cast<int>(points.size());
  // One start point and three for each segment: 4, 7 or 10 points pass, 5 or 6 do not. The check
  // comes before the first push, so a refused call adds nothing.
  if (count < 4 || (count - 1) % 3 != 0) return kGpInvalidParameter;
  BeginPiece(*path, points.front());
  PushBeziers(*path, points, 1);
  return kGpOk;
}

GpStatus AddCurveOf(GpPath* path, const std::vector<QPointF>& points, int offset, int segments, float tension) {
  const int count = static_cast<int>(points.size());
  // There is one segment fewer than points: with 4 points, offset 1 and 2 segments draw from point
  // 1 to point 3, and 3 segments are refused. Points outside the chosen range still shape the
  // curve, as CurvePoints sees the whole list.
  if (count < 2 || offset < 0 || segments < 1 || offset + segments > count - 1) return kGpInvalidParameter;
  const std::vector<QPointF> curve = CurvePoints(points, offset, segments, tension, false);
  BeginPiece(*path, curve.front());
  PushBeziers(*path, curve, 1);
  return kGpOk;
}

GpStatus AddClosedCurveOf(GpPath* path, const std::vector<QPointF>& points, float tension) {
  const int count = static_cast<int>(points.size());
  if (count < 3) return kGpInvalidParameter;
  // A closed curve has as many segments as points, the last running from the final point back to
  // the first.
  const std::vector<QPointF> curve = CurvePoints(points, 0, count, tension, true);
  BeginShape(*path, curve.front());
  // The last segment ends on the start point: the closing flag stands for it.
  PushBeziers(*path, curve, 1);
  CloseLast(*path);
  return kGpOk;
}

GpStatus AddPolygonOf(GpPath* path, const std::vector<QPointF>& points) {
  if (points.size() < 3) return kGpInvalidParameter;
  BeginShape(*path, points.front());
  // The first point is not repeated at the end; the closing flag stands for the last edge.
  for (std::size_t i = 1; i < points.size(); ++i) Push(*path, points[i], kPathPointLine);
  CloseLast(*path);
  return kGpOk;
}

void AddRectangleOf(GpPath& path, double x, double y, double width, double height) {
  // A rectangle without area is skipped, and its caller still answers Ok. An open figure then
  // stays open. Negative sides are not skipped and run left or up from (x, y).
  if (width == 0 || height == 0) return;
  BeginShape(path, {x, y});
  Push(path, {x + width, y}, kPathPointLine);
  Push(path, {x + width, y + height}, kPathPointLine);
  Push(path, {x, y + height}, kPathPointLine);
  CloseLast(path);
}

}  // namespace

QPainterPath ToPainterPath(const GpPath& path) {
  QPainterPath out;
  out.setFillRule(path.fillMode == 1 ? Qt::WindingFill : Qt::OddEvenFill);
  const std::size_t n = path.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t type = path.types[i];
    const QPointF p = ToQt(path.points[i]);
    if (Kind(type) == kPathPointStart) {
      out.moveTo(p);
    } else if (Kind(type) == kPathPointBezier && i + 2 < n) {
      out.cubicTo(p, ToQt(path.points[i + 1]), ToQt(path.points[i + 2]));
      // Consumes the two points just used and takes the type of the third, since a segment's
      // closing flag sits on its end point.
      i += 2;
      type = path.types[i];
    } else {
      // Also takes a Bezier point that lacks its two followers, as a plain line.
      out.lineTo(p);
    }
    if (type & kPathPointCloseSubpath) out.closeSubpath();
  }
  return out;
}

void AssignFromPainterPath(GpPath& path, const QPainterPath& painter_path) {
  // The fill mode is not touched here; the callers set it after the conversion.
  path.points.clear();
  path.types.clear();
  std::size_t figure_start = 0;
  // A figure that comes back to its start point is closed: the closing flag
  // stands for its last line.
  auto finish_figure = [&]() {
    const std::size_t count = path.points.size() - figure_start;
    // Fewer than three points cannot come back to their start round an area, so such a figure
    // stays open.
    if (count < 3) return;
    const GpPointF first = path.points[figure_start];
    const GpPointF last = path.points.back();
    // Both points went through the same rounding in Push, so an exact comparison is enough.
    if (first.x != last.x || first.y != last.y) return;
    // A square arrives as a start and four lines, 5 points, and is kept as 4 with the closing
    // flag. After a Bezier the last point has to stay, because it is the end of its group of
    // three.
    if (Kind(path.types.back()) == kPathPointLine) {
      path.points.pop_back();
      path.types.pop_back();
    }
    path.types.back() |= kPathPointCloseSubpath;
  };
  const int n = painter_path.elementCount();
  for (int i = 0; i < n; ++i) {
    const QPainterPath::Element e = painter_path.elementAt(i);
    if (e.isMoveTo()) {
      // The previous figure must be finished before figure_start moves on to the new one.
      if (!path.points.empty()) finish_figure();
      figure_start = path.points.size();
      Push(path, e, kPathPointStart);
    } else if (e.isCurveTo() && i + 2 < n) {
      // Qt stores a cubic as one curve element followed by two data elements, so the three are
      // taken together.
      Push(path, e, kPathPointBezier);
      Push(path, painter_path.elementAt(i + 1), kPathPointBezier);
      Push(path, painter_path.elementAt(i + 2), kPathPointBezier);
      i += 2;
    } else {
      Push(path, e, kPathPointLine);
    }
  }
  // No move follows the last figure, so it is finished here.
  if (!path.points.empty()) finish_figure();
  path.startNewFigure = true;
}

GpStatus GpCreatePath(int fill_mode, GpPath** path) {
  if (!path) return kGpInvalidParameter;
  *path = nullptr;
  if (!ValidFillMode(fill_mode)) return kGpInvalidParameter;
  GpPath made;
  made.fillMode = fill_mode;
  return NewPath(std::move(made), path);
}

GpStatus GpCreatePathFromPoints(const GpPointF* points, const std::uint8_t* types, int count, int fill_mode,
                                GpPath** path) {
  return CreateFromPoints(points, types, count, fill_mode, path);
}

GpStatus GpCreatePathFromPointsI(const GpPoint* points, const std::uint8_t* types, int count, int fill_mode,
                                 GpPath** path) {
  return CreateFromPoints(points, types, count, fill_mode, path);
}

GpStatus GpClonePath(const GpPath* path, GpPath** clone) {
  if (!clone) return kGpInvalidParameter;
  *clone = nullptr;
  if (!path) return kGpInvalidParameter;
  // The copy owns its own arrays, so later changes to either path do not reach the other.
  return NewPath(GpPath(*path), clone);
}

GpStatus GpDeletePath(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  delete path;
  return kGpOk;
}

GpStatus GpResetPath(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  *path = GpPath();
  return kGpOk;
}

GpStatus GpGetPathFillMode(const GpPath* path, int* fill_mode) {
  if (!path || !fill_mode) return kGpInvalidParameter;
  *fill_mode = path->fillMode;
  return kGpOk;
}

GpStatus GpSetPathFillMode(GpPath* path, int fill_mode) {
  if (!path || !ValidFillMode(fill_mode)) return kGpInvalidParameter;
  path->fillMode = fill_mode;
  return kGpOk;
}

GpStatus GpGetPathPointCount(const GpPath* path, int* count) {
  if (!path || !count) return kGpInvalidParameter;
  *count = static_cast<int>(path->points.size());
  return kGpOk;
}

GpStatus GpGetPathData(const GpPath* path, GpPathData* data) {
  if (!path || !data || !data->points || !data->types) return kGpInvalidParameter;
  const int count = static_cast<int>(path->points.size());
  // The count is the room in both arrays on entry and the number written on return. When the room
  // is too small nothing is written and the count stays as the caller set it.
  if (data->count < count) return kGpInsufficientBuffer;
  std::copy(path->points.begin(), path->points.end(), data->points);
  std::copy(path->types.begin(), path->types.end(), data->types);
  data->count = count;
  return kGpOk;
}

GpStatus GpGetPathTypes(const GpPath* path, std::uint8_t* types, int count) {
  if (!path || !types || count <= 0) return kGpInvalidParameter;
  // Room to spare is accepted; entries past the path's own points are left alone.
  if (count < static_cast<int>(path->types.size())) return kGpInsufficientBuffer;
  std::copy(path->types.begin(), path->types.end(), types);
  return kGpOk;
}

GpStatus GpGetPathPoints(const GpPath* path, GpPointF* points, int count) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  if (count < static_cast<int>(path->points.size())) return kGpInsufficientBuffer;
  std::copy(path->points.begin(), path->points.end(), points);
  return kGpOk;
}

GpStatus GpStartPathFigure(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  // The figure before is left open, without a closing line, unlike in GpClosePathFigure.
  path->startNewFigure = true;
  return kGpOk;
}

GpStatus GpClosePathFigure(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  CloseLast(*path);
  return kGpOk;
}

GpStatus GpClosePathFigures(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  const std::size_t n = path->types.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A figure ends where the next point is a start, or at the end of the path. For start, line,
    // line, start, line the flags go on points 2 and 4, counted from 0.
    if (i + 1 == n || Kind(path->types[i + 1]) == kPathPointStart) path->types[i] |= kPathPointCloseSubpath;
  }
  path->startNewFigure = true;
  return kGpOk;
}

GpStatus GpSetPathMarker(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  // The marker joins the last point's other flags. An empty path has nowhere to put it, and the
  // call still succeeds.
  if (!path->types.empty()) path->types.back() |= kPathPointMarker;
  return kGpOk;
}

GpStatus GpClearPathMarkers(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  for (std::uint8_t& type : path->types) type &= ~kPathPointMarker;
  return kGpOk;
}

GpStatus GpReversePath(GpPath* path) {
  if (!path) return kGpInvalidParameter;
  const std::size_t n = path->points.size();
  std::vector<GpPointF> points;
  std::vector<std::uint8_t> types;
  std::size_t end = n;
  // Figures come in reverse order, each walked backwards: the segment that
  // now ends at a point is the one that used to start there.
  while (end > 0) {
    std::size_t begin = end - 1;
    while (begin > 0 && Kind(path->types[begin]) != kPathPointStart) --begin;
    // Read from the old last point, because the closing flag has to move to what becomes the
    // figure's last point.
    const bool closed = (path->types[end - 1] & kPathPointCloseSubpath) != 0;
    for (std::size_t k = end; k-- > begin;) {
      const std::uint8_t markers = path->types[k] & kPathPointMarker;
      std::uint8_t type = kPathPointStart;
      // A type describes the segment arriving at its point, so walking backwards takes it from the
      // point after. Start A, line B, Bezier C D E becomes start E, Bezier D C B, line A. Markers
      // stay with their own points.
      if (k + 1 != end) type = Kind(path->types[k + 1]);
      points.push_back(path->points[k]);
      types.push_back(type | markers);
    }
    if (closed) types.back() |= kPathPointCloseSubpath;
    end = begin;
  }
  path->points = std::move(points);
  path->types = std::move(types);
  return kGpOk;
}

GpStatus GpGetPathLastPoint(const GpPath* path, GpPointF* point) {
  if (!path || !point || path->points.empty()) return kGpInvalidParameter;
  *point = path->points.back();
  return kGpOk;
}

GpStatus GpAddPathLine(GpPath* path, float x1, float y1, float x2, float y2) {
  if (!path) return kGpInvalidParameter;
  return AddLinesOf(path, {QPointF(x1, y1), QPointF(x2, y2)});
}

GpStatus GpAddPathLines(GpPath* path, const GpPointF* points, int count) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddLinesOf(path, ToQtPoints(points, count));
}

GpStatus GpAddPathLinesI(GpPath* path, const GpPoint* points, int count) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddLinesOf(path, ToQtPoints(points, count));
}

GpStatus GpAddPathArc(GpPath* path, float x, float y, float width, float height, float start_angle,
                      float sweep_angle) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!path || !(width > 0) || !(height > 0)) return kGpInvalidParameter;
  const std::vector<QPointF> arc = ArcPoints(x, y, width, height, start_angle, sweep_angle);
  // An arc is an open piece: on an open figure it is connected by a line, and it leaves the figure
  // open for the next piece.
  BeginPiece(*path, arc.front());
  PushBeziers(*path, arc, 1);
  return kGpOk;
}

GpStatus GpAddPathBezier(GpPath* path, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4) {
  if (!path) return kGpInvalidParameter;
  return AddBeziersOf(path, {QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3), QPointF(x4, y4)});
}

GpStatus GpAddPathBeziers(GpPath* path, const GpPointF* points, int count) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddBeziersOf(path, ToQtPoints(points, count));
}

GpStatus GpAddPathBeziersI(GpPath* path, const GpPoint* points, int count) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddBeziersOf(path, ToQtPoints(points, count));
}

GpStatus GpAddPathCurve(GpPath* path, const GpPointF* points, int count, int offset, int segments,
                        float tension) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddCurveOf(path, ToQtPoints(points, count), offset, segments, tension);
}

GpStatus GpAddPathCurveI(GpPath* path, const GpPoint* points, int count, int offset, int segments,
                         float tension) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddCurveOf(path, ToQtPoints(points, count), offset, segments, tension);
}

GpStatus GpAddPathClosedCurve(GpPath* path, const GpPointF* points, int count, float tension) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddClosedCurveOf(path, ToQtPoints(points, count), tension);
}

GpStatus GpAddPathClosedCurveI(GpPath* path, const GpPoint* points, int count, float tension) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddClosedCurveOf(path, ToQtPoints(points, count), tension);
}

GpStatus GpAddPathRectangle(GpPath* path, float x, float y, float width, float height) {
  if (!path) return kGpInvalidParameter;
  AddRectangleOf(*path, x, y, width, height);
  return kGpOk;
}

GpStatus GpAddPathRectangles(GpPath* path, const GpRectF* rects, int count) {
  if (!path || !rects || count <= 0) return kGpInvalidParameter;
  for (int i = 0; i < count; ++i) AddRectangleOf(*path, rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  return kGpOk;
}

GpStatus GpAddPathRectanglesI(GpPath* path, const GpRect* rects, int count) {
  if (!path || !rects || count <= 0) return kGpInvalidParameter;
  for (int i = 0; i < count; ++i) AddRectangleOf(*path, rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  return kGpOk;
}

GpStatus GpAddPathEllipse(GpPath* path, float x, float y, float width, float height) {
  if (!path) return kGpInvalidParameter;
  // The outline starts at the rightmost point, (20, 5) for the box (0, 0, 20, 10), and runs
  // through four quarter segments.
  const std::vector<QPointF> ellipse = ArcPoints(x, y, width, height, 0, 360);
  BeginShape(*path, ellipse.front());
  PushBeziers(*path, ellipse, 1);
  CloseLast(*path);
  return kGpOk;
}

GpStatus GpAddPathPie(GpPath* path, float x, float y, float width, float height, float start_angle,
                      float sweep_angle) {
  if (!path || !(width > 0) || !(height > 0)) return kGpInvalidParameter;
  const std::vector<QPointF> arc = ArcPoints(x, y, width, height, start_angle, sweep_angle);
  // The figure starts at the centre and goes by a line to the arc's start; the closing flag
  // supplies the second straight side back to the centre.
  BeginShape(*path, QPointF(x + width / 2.0, y + height / 2.0));
  Push(*path, arc.front(), kPathPointLine);
  PushBeziers(*path, arc, 1);
  CloseLast(*path);
  return kGpOk;
}

GpStatus GpAddPathPolygon(GpPath* path, const GpPointF* points, int count) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddPolygonOf(path, ToQtPoints(points, count));
}

GpStatus GpAddPathPolygonI(GpPath* path, const GpPoint* points, int count) {
  if (!path || !points || count <= 0) return kGpInvalidParameter;
  return AddPolygonOf(path, ToQtPoints(points, count));
}

GpStatus GpAddPathPath(GpPath* path, const GpPath* other, bool connect) {
  if (!path || !other) return kGpInvalidParameter;
  if (other->points.empty()) return kGpOk;
  const GpPath added = *other;  // the path may be added to itself
  std::size_t from = 0;
  // Joining needs an open figure with a point to connect from; otherwise the other path is
  // appended with its own start.
  const bool joinable = connect && !path->startNewFigure && !path->points.empty();
  if (joinable) {
    std::size_t first_end = 1;
    while (first_end < added.types.size() && Kind(added.types[first_end]) != kPathPointStart) ++first_end;
    // Only an open first figure is joined, since a closed one would close back to the start of the
    // figure it was joined to. When joining, BeginPiece handles the first point and the copy goes
    // on from the second: (10,0), (10,10) added to a path ending at (10,0) brings in only (10,10).
    if ((added.types[first_end - 1] & kPathPointCloseSubpath) == 0) {
      BeginPiece(*path, ToQt(added.points[0]));
      from = 1;
    }
  }
  for (std::size_t i = from; i < added.points.size(); ++i) {
    path->points.push_back(added.points[i]);
    path->types.push_back(added.types[i]);
  }
  // Whether the next piece connects now depends on how the added path ended, not on the state
  // before the call.
  path->startNewFigure = added.startNewFigure || (added.types.back() & kPathPointCloseSubpath) != 0;
  return kGpOk;
}

GpStatus GpTransformPath(GpPath* path, const GpMatrix* matrix) {
  if (!path) return kGpInvalidParameter;
  TransformInPlace(*path, MatrixTransformOrIdentity(matrix));
  return kGpOk;
}

GpStatus GpFlattenPath(GpPath* path, const GpMatrix* matrix, float flatness) {
  if (!path || !(flatness > 0)) return kGpInvalidParameter;
  // Transforming first makes `flatness` count in the final units; flattening first and then
  // scaling by 10 would turn an error of 0.25 into 2.5.
  TransformInPlace(*path, MatrixTransformOrIdentity(matrix));
  FlattenInPlace(*path, flatness);
  return kGpOk;
}

GpStatus GpWidenPath(GpPath* path, const GpPen* pen, const GpMatrix* matrix, float flatness) {
  if (!path || !pen || !(flatness > 0)) return kGpInvalidParameter;
  TransformInPlace(*path, MatrixTransformOrIdentity(matrix));
  if (path->points.empty()) return kGpOk;
  // The union of what the pen paints: one clean outline, no inner loops.
  const QPainterPath outline = StrokeOf(*pen, ToPainterPath(*path), flatness).simplified();
  AssignFromPainterPath(*path, outline);
  // The outline from Qt can still hold curves, so it is flattened to leave only lines.
  FlattenInPlace(*path, flatness);
  // The simplified outline is meant for the alternate rule, whatever mode the path had before.
  path->fillMode = 0;
  return kGpOk;
}

GpStatus GpWindingModeOutline(GpPath* path, const GpMatrix* matrix, float flatness) {
  if (!path || !(flatness > 0)) return kGpInvalidParameter;
  TransformInPlace(*path, MatrixTransformOrIdentity(matrix));
  FlattenInPlace(*path, flatness);
  if (path->points.empty()) return kGpOk;
  QPainterPath area = ToPainterPath(*path);
  // Replaces the path's own mode: of two nested squares drawn in the same direction, the inner one
  // is a hole under the alternate rule but part of the area here.
  area.setFillRule(Qt::WindingFill);
  AssignFromPainterPath(*path, area.simplified());
  path->fillMode = 0;
  return kGpOk;
}

GpStatus GpWarpPath(GpPath* path, const GpMatrix* matrix, const GpPointF* dest_points, int count, float src_x,
                    float src_y, float src_width, float src_height, int warp_mode, float flatness) {
  if (!path || !dest_points || (count != 3 && count != 4) || src_width == 0 || src_height == 0 ||
      (warp_mode != 0 && warp_mode != 1) || !(flatness > 0)) {
    return kGpInvalidParameter;
  }
  const QPointF upper_left = ToQt(dest_points[0]);
  const QPointF upper_right = ToQt(dest_points[1]);
  const QPointF lower_left = ToQt(dest_points[2]);
  // Three points leave the fourth corner to complete a parallelogram: (0,0), (10,0), (0,10) gives
  // (10,10).
  const QPointF lower_right = count == 4 ? ToQt(dest_points[3]) : upper_right + lower_left - upper_left;
  QTransform perspective;
  if (warp_mode == 0) {
    const QRectF src(src_x, src_y, src_width, src_height);
    // Both quads list their corners round the outline, so lower right comes before lower left,
    // unlike in dest_points. Different orders would twist the mapping.
    const QPolygonF from({src.topLeft(), src.topRight(), src.bottomRight(), src.bottomLeft()});
    const QPolygonF to({upper_left, upper_right, lower_right, lower_left});
    // Solved before the path is touched, so a mapping that does not exist leaves the path
    // unchanged.
    if (!QTransform::quadToQuad(from, to, perspective)) return kGpInvalidParameter;
  }
  TransformInPlace(*path, MatrixTransformOrIdentity(matrix));
  // Neither warp in general keeps a curve by moving its control points, so the curves become lines
  // first. The flatness therefore applies to the path before the warp.
  FlattenInPlace(*path, flatness);
  for (GpPointF& p : path->points) {
    if (warp_mode == 0) {
      p = ToGp(perspective.map(ToQt(p)));
    } else {
      // Position within the source rectangle as fractions, which weight the four corners. In a 100
      // by 100 source at the origin, (50, 25) gives u = 0.5 and v = 0.25, so weights of 0.375 for
      // each upper corner and 0.125 for each lower one. Points outside the rectangle are
      // extrapolated.
      const double u = (p.x - src_x) / src_width;
      const double v = (p.y - src_y) / src_height;
      p = ToGp((1 - u) * (1 - v) * upper_left + u * (1 - v) * upper_right + (1 - u) * v * lower_left +
               u * v * lower_right);
    }
  }
  return kGpOk;
}

GpStatus GpGetPathWorldBounds(const GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen) {
  if (!path || !bounds) return kGpInvalidParameter;
  *bounds = GpRectF{};
  if (path->points.empty()) return kGpOk;
  // Works on a copy, because the caller's path must not move.
  GpPath placed = *path;
  TransformInPlace(placed, MatrixTransformOrIdentity(matrix));
  double left = placed.points[0].x, right = left, top = placed.points[0].y, bottom = top;
  // Control points count as well, so the box can be larger than the curve: (0,0), (0,10), (10,10),
  // (10,0) gives height 10 although the curve reaches only 7.5.
  for (const GpPointF& p : placed.points) {
    left = std::min<double>(left, p.x);
    right = std::max<double>(right, p.x);
    top = std::min<double>(top, p.y);
    bottom = std::max<double>(bottom, p.y);
  }
  QRectF box(QPointF(left, top), QPointF(right, bottom));
  // The pen strokes the path after the matrix has placed it, so the matrix does not scale the
  // pen's width.
  if (pen) box |= StrokeOf(*pen, ToPainterPath(placed), 0.25).boundingRect();
  *bounds = {static_cast<float>(box.x()), static_cast<float>(box.y()), static_cast<float>(box.width()),
             static_cast<float>(box.height())};
  return kGpOk;
}

// The point is tested in the path's own coordinates, as the graphics argument is not used. The
// fill mode carried over by ToPainterPath decides whether overlaps count as inside.
GpStatus GpIsVisiblePathPoint(const GpPath* path, float x, float y, const GpGraphics*, bool* result) {
  if (!path || !result) return kGpInvalidParameter;
  *result = ToPainterPath(*path).contains(QPointF(x, y));
  return kGpOk;
}

GpStatus GpIsOutlineVisiblePathPoint(const GpPath* path, float x, float y, const GpPen* pen, const GpGraphics*,
                                     bool* result) {
  // Tests the area the pen would paint, with StrokeOf's minimum width: a pen of width 0.1 still
  // hits a point 0.4 away from a line.
  if (!path || !pen || !result) return kGpInvalidParameter;
  *result = StrokeOf(*pen, ToPainterPath(*path), 0.25).contains(QPointF(x, y));
  return kGpOk;
}

}  // namespace drelk
