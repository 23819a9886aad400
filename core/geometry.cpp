/*
 * Computes distances, angles, feet and crossings for points and for lines given as a*x + b*y + c =
 * 0, without keeping state. VectorAngle and PerpendicularFoot handle axis-parallel input in
 * branches of their own, ahead of any division. LineIntersection asks GeometryEx about parallel
 * lines, and GeometryEx builds its segment tests on the methods here, so a changed formula reaches
 * both.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>

#include "core/geometry_ex.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;

bool NearZero(double v) { return std::fabs(v) <= kTol; }

}  // namespace

void Geometry::Destroy() {}

std::unique_ptr<Geometry> Geometry::Copy() const { return std::make_unique<Geometry>(); }

double Geometry::Difference(double a, double b) const { return b - a; }

double Geometry::DegToRad(double degrees) const {
  const double product = degrees * kGeometryPi;
  return product / 180.0;
}

double Geometry::RadToDeg(double radians) const {
  const double product = radians * 180.0;
  return product / kGeometryPi;
}

double Geometry::Slope(double x1, double y1, double x2, double y2) const {
  return (y2 - y1) / (x2 - x1);
}

// Slope divides only in branches where dx is beyond the tolerance, and the arctangent, which
// covers just -pi/2 to pi/2, is then moved into its quadrant. From (0,0) to (-1,1), dx = 1 and dy
// = -1 give -pi/4 + pi = 3pi/4.
double Geometry::VectorAngle(double x1, double y1, double x2, double y2) const {
  // Differences are first point minus second point, so "right" is dx < 0.
  const double dx = x1 - x2;
  const double dy = y1 - y2;
  if (NearZero(dx) && NearZero(dy)) return 0.0;
  if (dx < -kTol && NearZero(dy)) return 0.0;
  if (dx < -kTol && dy < -kTol) return std::atan(Slope(x1, y1, x2, y2));
  if (NearZero(dx) && dy < -kTol) return kGeometryHalfPi;
  if (dx > kTol && dy < -kTol) return std::atan(Slope(x1, y1, x2, y2)) + kGeometryPi;
  if (dx > kTol && NearZero(dy)) return kGeometryPi;
  if (dx > kTol && dy > kTol) return std::atan(Slope(x1, y1, x2, y2)) + kGeometryPi;
  if (NearZero(dx) && dy > kTol) return kGeometryThreeHalfPi;
  if (dx < -kTol && dy > kTol) return std::atan(Slope(x1, y1, x2, y2)) + kGeometryTwoPi;
  return 0.0;  // only reached with NaN input
}

Point Geometry::NearestPoint(const Point& p, const std::vector<Point>& list) const {
  if (list.empty()) return Point{};
  std::vector<double> distances;
  distances.reserve(list.size());
  for (const Point& item : list) distances.push_back(PointDistance(p, item));
  std::vector<double> sorted = distances;
  std::sort(sorted.begin(), sorted.end());
  const double smallest = sorted.front();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The 1e-7 margin keeps rounding from letting a later point beat an earlier one at the same
    // distance.
    if (distances[i] - smallest <= kTol) return list[i];
  }
  return Point{};  // only with NaN distances
}

int Geometry::LineIntersection(const LineCoefficients& a, const LineCoefficients& b,
                               Point* out) const {
  if ((NearZero(a.a) && NearZero(a.b)) || (NearZero(b.a) && NearZero(b.b))) return 0;
  {
    GeometryEx ex;
    // Passing 1 makes coincident lines count as parallel, so they end here too, with out
    // untouched.
    if (ex.LinesParallel(a, b, 1)) return 0;
  }
  const double det = a.a * b.b - b.a * a.b;
  if (std::fabs(det) > kTol) {
    if (out != nullptr) {
      // Cramer's rule: the lines x = 2, as (1, 0, -2), and y = 3, as (0, 1, -3), give det = 1 and
      // the crossing (2, 3).
      out->x = (b.c * a.b - a.c * b.b) / det;
      out->y = (a.c * b.a - b.c * a.a) / det;
    }
    return 1;
  }
  return 0;
}

// The arctangent of cross over dot folds the angle into -pi/2 to pi/2: opposite vectors give 0,
// and perpendicular ones give +pi/2 whichever way they turn.
double Geometry::AngleBetween(const Point& u, const Point& v) const {
  if ((NearZero(u.x) && NearZero(u.y)) || (NearZero(v.x) && NearZero(v.y))) return 0.0;
  const double dot = u.x * v.x + u.y * v.y;
  const double cross = u.x * v.y - u.y * v.x;
  if (std::fabs(dot) > kTol) return std::atan(cross / dot);
  if (std::fabs(cross) > kTol) return kGeometryHalfPi;
  return 0.0;
}

Point Geometry::PerpendicularFoot(const Point& p, const Point& q, const Point& r) const {
  // Also taken when q and r coincide, which keeps the divisor below from being zero.
  if (NearZero(r.y - q.y)) return Point{p.x, q.y};
  if (NearZero(r.x - q.x)) return Point{q.x, p.y};
  // Projected along q->r rather than through the slope: on a line a hair
  // off vertical the slope runs to 1e10 and would multiply the rounding of x
  // into a foot slid visibly along the line.
  const double dx = r.x - q.x;
  const double dy = r.y - q.y;
  // t is not clamped to 0..1, so the foot may lie beyond either end. For q (0,0), r (2,2) and p
  // (2,0), t = 4/8 and the foot is (1,1).
  const double t = ((p.x - q.x) * dx + (p.y - q.y) * dy) / (dx * dx + dy * dy);
  return Point{q.x + t * dx, q.y + t * dy};
}

double Geometry::PointDistance(const Point& p, const Point& q) const {
  return std::fabs(std::sqrt(std::pow(p.x - q.x, 2.0) + std::pow(p.y - q.y, 2.0)));
}

Point Geometry::RotatePoints(const Point& point, double angleDegrees, const Point& centre) const {
  // Row vector [x, y, 1] times the affine matrix, kept in that form so the
  // rounding matches stored coordinates; no shortcut for angle 0.
  const double t = (angleDegrees * kGeometryPi) / 180.0;
  const double c = std::cos(t);
  const double s = std::sin(t);
  // The last matrix row joins the shifts to the centre and back. Turning (2,1) by 90 degrees about
  // (1,1) gives m20 = 2, m21 = 0 and, up to rounding, (1,2).
  const double m20 = centre.x * (1.0 - c) + centre.y * s;
  const double m21 = -centre.x * s + centre.y * (1.0 - c);
  const double x = point.x * c + point.y * -s + m20;
  const double y = point.x * s + point.y * c + m21;
  return Point{x, y};
}

Point Geometry::MirrorPointX(const Point& p, const Point& axis) const {
  const double d = std::fabs(p.x - axis.x);
  if (d <= kTol) return p;
  const double x = (p.x - axis.x > kTol) ? axis.x - d : axis.x + d;
  return Point{x, p.y};
}

// Seen from p, codes 1 to 4 are the quadrant q lies in, counter-clockwise from the upper right,
// and 5 to 8 mean right, up, left and down. Folding turns 5 to 8 into 1 to 4; coinciding points
// give 0.
int Geometry::DirectionCode(const Point& p, const Point& q, int fold) const {
  const double dx = p.x - q.x;
  const double dy = p.y - q.y;
  int code = 0;
  if (dx < -kTol && NearZero(dy)) code = 5;
  else if (dx < -kTol && dy < -kTol) code = 1;
  else if (NearZero(dx) && dy < -kTol) code = 6;
  else if (dx > kTol && dy < -kTol) code = 2;
  else if (dx > kTol && NearZero(dy)) code = 7;
  else if (dx > kTol && dy > kTol) code = 3;
  else if (NearZero(dx) && dy > kTol) code = 8;
  else if (dx < -kTol && dy > kTol) code = 4;
  // Folding merges each axis direction into the diagonal before it.
  if (fold != 0 && code > 4) code -= 4;
  return code;
}

Point Geometry::VectorAdd(const Point& p, const Point& q) const {
  return Point{p.x + q.x, p.y + q.y};
}

Point Geometry::VectorSub(const Point& p, const Point& q) const {
  return Point{p.x - q.x, p.y - q.y};
}

double Geometry::CrossProduct(const Point& p, const Point& q) const {
  return p.x * q.y - q.x * p.y;
}

}  // namespace drelk
