/*
 * Answers hit, overlap and crossing questions for segments, boxes and arcs with 1 or 0.
 * WideSegmentsTouch passes segment ends to PointOnWideSegment, which asks PointNearSegment about
 * the body and NearestSegmentEnd about the round ends. Box and segment-body tests count touching
 * as a hit, within 1e-7, while NearestSegmentEnd and the ring test of PointNearArc demand a strict
 * distance.
 */
#include "core/geometry_ex.h"

#include <cmath>

#include "core/arc_sweep.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;

// The smallest point-to-segment tolerance; a zero tolerance would make a
// point on the segment line miss through rounding.
constexpr double kMinSegmentTolerance = 0.00001;

// Parallel-track limits in degrees.
constexpr double kParallelLimit = 0.001;
constexpr double kAntiParallelLow = 179.999;
constexpr double kAntiParallelHigh = 180.001;

bool NearZero(double v) { return std::fabs(v) <= kTol; }

// Lower and upper value of a pair, chosen with the tolerance.
void OrderedPair(double first, double second, double* low, double* high) {
  // Values within 1e-7 of each other keep their order, so low may exceed high by that much;
  // callers compare with a tolerance of their own.
  if (first - second > kTol) {
    *low = second;
    *high = first;
  } else {
    *low = first;
    *high = second;
  }
}

}  // namespace

std::unique_ptr<Geometry> GeometryEx::Copy() const { return std::make_unique<GeometryEx>(); }

int GeometryEx::NearestSegmentEnd(const Point& a, const Point& b, const Point& p, float tolerance,
                                  Point* out) const {
  const double da = std::pow(p.x - a.x, 2.0) + std::pow(p.y - a.y, 2.0);
  const double db = std::pow(p.x - b.x, 2.0) + std::pow(p.y - b.y, 2.0);
  const Point* nearer = &a;
  double nearest = da;
  if (da - db > kTol) {
    nearer = &b;
    nearest = db;
  }
  const double tol = static_cast<double>(tolerance);
  // Compared as squares. With a tolerance of 5, a point exactly 5 away gives 25 - 25 = 0, which is
  // a miss, and out stays unwritten.
  if (nearest - tol * tol < -kTol) {
    if (out != nullptr) *out = *nearer;
    return 1;
  }
  return 0;
}

int GeometryEx::PointOnWideSegment(const Point& a, const Point& b, const Point& p, double width,
                                   Point* out) const {
  const double h = width / 2.0;
  // A miss here has already put the foot on the unbounded line into out; a hit on an end then
  // overwrites it with that end.
  if (PointNearSegment(p, a, b, h, out)) return 1;
  // The round ends of the drawn segment.
  if (NearestSegmentEnd(a, b, p, static_cast<float>(h), out)) return 1;
  return 0;
}

int GeometryEx::PointNearSegment(const Point& p, const Point& a, const Point& b, double tolerance,
                                 Point* out) const {
  if (tolerance <= kTol) tolerance = kMinSegmentTolerance;
  const Point foot = PerpendicularFoot(p, a, b);
  if (out != nullptr) *out = foot;
  double low = 0.0;
  double high = 0.0;
  OrderedPair(a.x, b.x, &low, &high);
  // The foot lies on the unbounded line, so it is between the ends when it is within their x and y
  // ranges. Both are needed: on a vertical segment the x range tells nothing.
  if (foot.x < low - kTol || foot.x > high + kTol) return 0;
  OrderedPair(a.y, b.y, &low, &high);
  if (foot.y < low - kTol || foot.y > high + kTol) return 0;
  return PointDistance(foot, p) - tolerance <= kTol ? 1 : 0;
}

int GeometryEx::CentredRectsOverlap(const Bounds& a, const Bounds& b) const {
  const double cax = a.min.x + a.size.x / 2.0;
  const double cay = a.min.y + a.size.y / 2.0;
  const double cbx = b.min.x + b.size.x / 2.0;
  const double cby = b.min.y + b.size.y / 2.0;
  // Boxes that just touch count: 0..10 and 10..20 have centres 10 apart and half sizes adding up
  // to 10.
  const bool xOverlap = std::fabs(cbx - cax) - (a.size.x / 2.0 + b.size.x / 2.0) <= kTol;
  const bool yOverlap = std::fabs(cby - cay) - (a.size.y / 2.0 + b.size.y / 2.0) <= kTol;
  return xOverlap && yOverlap ? 1 : 0;
}

int GeometryEx::BoxInsideBox(const Bounds& box, const Bounds& outer) const {
  if (box.size.x - outer.size.x > kTol || box.size.y - outer.size.y > kTol) return 0;
  if (box.min.x - outer.min.x >= -kTol && box.max.x - outer.max.x <= kTol &&
      box.min.y - outer.min.y >= -kTol && box.max.y - outer.max.y <= kTol) {
    return 1;
  }
  return 0;
}

int GeometryEx::BoxInsideOrOverlaps(const Bounds& a, const Bounds& b) const {
  if (BoxInsideBox(a, b)) return 1;
  return CentredRectsOverlap(a, b);
}

int GeometryEx::PointNearArc(double startAngle, double endAngle, const Point& startPoint,
                             const Point& endPoint, double radius, const Point& centre,
                             const Point& p, double width) const {
  Geometry plain;
  const double d = plain.PointDistance(p, centre);
  // With a radius of 100 and a width of 10, only distances between 95 and 105 go on; a width of 0
  // leaves no ring and never hits.
  const double h = width / 2.0;
  // The point must lie strictly inside the ring of the drawn arc.
  if (!(d - (radius + h) < -kTol && d - (radius - h) > kTol)) return 0;
  // Angles in any turn, an end of 0 running to the full turn, and equal
  // angles, which a record may carry for a whole circle.
  const ArcSweep sweep(startAngle, endAngle);
  if (sweep.whole) return 1;
  const double a = plain.VectorAngle(centre.x, centre.y, p.x, p.y);
  if (sweep.HoldsDegrees((a * 180.0) / kGeometryPi)) return 1;
  // Round end caps.
  if (plain.PointDistance(p, startPoint) - h <= kTol) return 1;
  // The cap around an end point on the radius lies within the ring, so the ring test above cuts
  // nothing off it.
  if (plain.PointDistance(p, endPoint) - h <= kTol) return 1;
  return 0;
}

int GeometryEx::LinesParallel(const LineCoefficients& a, const LineCoefficients& b,
                              int coincidentCounts) const {
  if ((NearZero(a.a) && NearZero(a.b)) || (NearZero(b.a) && NearZero(b.b))) return 0;
  // The same determinant LineIntersection divides by; it is near zero when the normals (a, b)
  // point along one line.
  if (std::fabs(a.a * b.b - b.a * a.b) < kTol) {
    if (std::fabs(a.a * b.c - b.a * a.c) < kTol) return coincidentCounts != 0 ? 1 : 0;
    return 1;
  }
  return 0;
}

int GeometryEx::SegmentTouchesBox(const LineSegment& segment, const Bounds& box) const {
  // A segment wholly inside the box may miss both diagonals, so its ends are tested first.
  if (PointInBox(segment.start, box) || PointInBox(segment.end, box)) return 1;
  // A segment passing through the box crosses one of its diagonals.
  const Point upperLeft{box.min.x, box.max.y};
  const Point lowerRight{box.max.x, box.min.y};
  if (SegmentsIntersect(segment.start, segment.end, upperLeft, lowerRight)) return 1;
  // Both diagonals are needed: a segment cutting across the lower left corner may cross only this
  // one.
  return SegmentsIntersect(segment.start, segment.end, box.min, box.max);
}

int GeometryEx::TrackAnglesParallel(double angleA, double angleB) const {
  const double d = std::fabs(angleA - angleB);
  if (d - kParallelLimit <= kTol) return 1;
  // Tracks running in opposite directions count too: 10 and 190 degrees differ by 180.
  if (d - kAntiParallelHigh <= kTol && d - kAntiParallelLow >= -kTol) return 1;
  return 0;
}

int GeometryEx::PointInBox(const Point& p, const Bounds& box) const {
  return box.min.x - kTol <= p.x && p.x <= box.max.x + kTol && box.min.y - kTol <= p.y &&
                 p.y <= box.max.y + kTol
             ? 1
             : 0;
}

int GeometryEx::SegmentsIntersect(const Point& a1, const Point& a2, const Point& b1,
                                  const Point& b2) const {
  // Segments whose boxes lie apart cannot meet. The straddle test below alone
  // would report collinear segments as crossing however far apart they are.
  double aLowX = 0.0, aHighX = 0.0, aLowY = 0.0, aHighY = 0.0;
  double bLowX = 0.0, bHighX = 0.0, bLowY = 0.0, bHighY = 0.0;
  OrderedPair(a1.x, a2.x, &aLowX, &aHighX);
  OrderedPair(a1.y, a2.y, &aLowY, &aHighY);
  OrderedPair(b1.x, b2.x, &bLowX, &bHighX);
  OrderedPair(b1.y, b2.y, &bLowY, &bHighY);
  if (bLowX - aHighX > kTol || aLowX - bHighX > kTol || bLowY - aHighY > kTol ||
      aLowY - bHighY > kTol) {
    return 0;
  }

  // The operands are swapped between paired products, so ends on opposite sides give equal signs
  // and a product of at least 0; an end lying on the other line gives 0 and counts as touching.
  // For (0,0)-(2,2) and (0,2)-(2,0), c1 = c2 = 4 and c3 = c4 = -4, so both products are 16.
  const double c1 = CrossProduct(VectorSub(a1, b1), VectorSub(b2, b1));
  const double c2 = CrossProduct(VectorSub(b2, b1), VectorSub(a2, b1));
  const double c3 = CrossProduct(VectorSub(b1, a1), VectorSub(a2, a1));
  const double c4 = CrossProduct(VectorSub(a2, a1), VectorSub(b2, a1));
  const bool aStraddlesB = c1 * c2 >= -kTol;
  const bool bStraddlesA = c3 * c4 >= -kTol;
  return aStraddlesB && bStraddlesA ? 1 : 0;
}

int GeometryEx::Reserved(double, double, double, double, double) const { return 0; }

int GeometryEx::WideSegmentsTouch(const LineSegment& a, const LineSegment& b,
                                  double clearance) const {
  if (a.layer != b.layer) return 0;
  // PointOnWideSegment halves this: half of each width plus half the clearance.
  const double w = a.width + b.width + clearance;
  // When two segments do not cross, the shortest way between them starts at an end of one, so all
  // four ends are tested.
  if (PointOnWideSegment(a.start, a.end, b.start, w)) return 1;
  if (PointOnWideSegment(a.start, a.end, b.end, w)) return 1;
  if (PointOnWideSegment(b.start, b.end, a.start, w)) return 1;
  if (PointOnWideSegment(b.start, b.end, a.end, w)) return 1;
  // Two segments may cross in the middle with all four ends far away, which the tests above miss.
  return SegmentsIntersect(a.start, a.end, b.start, b.end);
}

}  // namespace drelk
