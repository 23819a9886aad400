#include "elements/primitive/arc.h"

#include <cmath>

#include "core/arc_sweep.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/primitive/settle_primitive.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;

// Degrees of the direction from c to p, folded into 0..360 the way stored
// angles are kept (a value of 360 becomes 0).
double DirectionDegrees(const Geometry& g, const Point& c, const Point& p) {
  double a = g.VectorAngle(c.x, c.y, p.x, p.y) * 180.0 / kGeometryPi;
  if (a - 360.0 >= -kTol) {
    a -= 360.0;
  } else if (a < -kTol) {
    a += 360.0;
  }
  return a;
}

}  // namespace

void Arc::Destroy() {
  width = 0.0;
  centre = {};
  startAngle = 0.0;
  startPoint = {};
  endAngle = 0.0;
  endPoint = {};
  midPoint = {};
  radius = 0.0;
  sweep = 0.0;
  shapeGeometry.Destroy();
  Element::Destroy();
}

std::unique_ptr<Element> Arc::Copy() const { return std::unique_ptr<Element>(new Arc(*this)); }

int Arc::SetUp(const Point& c, double w, int layer, double r, double s, double e) {
  if (std::fabs(r) <= kTol) return 0;
  if (IsLive() || IsLayerEnabled(layer, 1) == 0) return 0;
  centre = c;
  radius = r;
  startAngle = s;
  endAngle = e;
  if (std::fabs(s - e) <= kTol) {
    startAngle = 0.0;
    endAngle = 360.0;
  }
  ComputeEndPoints();
  width = w;
  ComputeSweep();
  SettlePrimitive(*this, layer, ElementKind::kArc);
  return 1;
}

int Arc::SetUpFromPoints(const Point& c, double w, int layer, const Point& start,
                         const Point& end) {
  if (IsLive() || IsLayerEnabled(layer, 1) == 0) return 0;
  centre = c;
  radius = shapeGeometry.PointDistance(c, start);
  startAngle = DirectionDegrees(shapeGeometry, c, start);
  endAngle = DirectionDegrees(shapeGeometry, c, end);
  if (std::fabs(startAngle - endAngle) <= kTol) {
    startAngle = 0.0;
    endAngle = 360.0;
  }
  startPoint = start;
  endPoint = end;
  width = w;
  ComputeSweep();
  SettlePrimitive(*this, layer, ElementKind::kArc);
  return 1;
}

void Arc::Clear() {
  centre = Point{};
  width = 0.0;
  startAngle = 0.0;
  endAngle = 0.0;
  radius = 0.0;
  sweep = 0.0;
  startPoint = centre;
  endPoint = centre;
  SetIdentity(0, 0, "");
  SetBounds(Bounds{});
  // A net is refused off the copper layers, so it is dropped directly.
  netId = 0;
  netName.clear();
  SetFlags(0);
  MarkCleared();
  // Selection only changes on a live element, which this one no longer is.
  selected = 0;
}

void Arc::ComputeEndPoints() {
  const Point p{centre.x + radius, centre.y};
  // An angle turns off (1e9, 1e300) is turned by the direction it names:
  // its radians lose their last turns, and its points would leave the sweep.
  auto direction = [](double a) { return std::fabs(a) > 360.0 ? FoldDegrees(a) : a; };
  endPoint = shapeGeometry.RotatePoints(p, direction(endAngle), centre);
  startPoint = shapeGeometry.RotatePoints(p, direction(startAngle), centre);
}

// Files write angles in any turn (0..-360, 673.92..217.7); each is read as
// the direction it names, so an arc covers what its twin within 0..360 does,
// and two angles naming one direction are the whole circle.
void Arc::ComputeSweep() { sweep = ArcSweep(startAngle, endAngle).span; }

void Arc::ComputeMidPoint() {
  if (std::fabs(endAngle) <= kTol) endAngle = 360.0;
  // Halfway along the sweep, whatever turns the angles are written in.
  const double h = sweep / 2.0;
  midPoint = shapeGeometry.RotatePoints(startPoint, h, centre);
}

Bounds Arc::ComputeBounds() {
  const double half = width / 2.0;
  const double outer = radius + half;
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;
  if (std::fabs(sweep - 360.0) <= kTol) {
    left = centre.x - outer;
    right = centre.x + outer;
    top = centre.y + outer;
    bottom = centre.y - outer;
  } else {
    // Quadrant codes 1..4 counter-clockwise from +x; a point on an axis belongs
    // to the quadrant that starts there.
    const int k1 = shapeGeometry.DirectionCode(centre, startPoint, 1);
    const int k2 = shapeGeometry.DirectionCode(centre, endPoint, 1);
    const bool wide = sweep - 180.0 >= -kTol;
    auto pair = [&](int a, int b) { return k1 == a && k2 == b; };
    auto in = [](int k, int a, int b) { return k == a || k == b; };
    bool leftCircle = false;
    bool rightCircle = false;
    bool topCircle = false;
    bool bottomCircle = false;
    if (!wide) {
      leftCircle = pair(2, 3) || pair(2, 4) || pair(1, 3);
      rightCircle = pair(4, 2) || pair(4, 1) || pair(3, 1);
      topCircle = pair(1, 2) || pair(1, 3) || pair(4, 2);
      bottomCircle = pair(3, 4) || pair(3, 1) || pair(2, 4);
    } else {
      leftCircle = !(in(k1, 3, 4) && in(k2, 1, 2));
      rightCircle = !(in(k1, 1, 2) && in(k2, 3, 4));
      topCircle = !(in(k1, 2, 3) && in(k2, 4, 1));
      bottomCircle = !(in(k1, 4, 1) && in(k2, 2, 3));
    }
    left = leftCircle ? centre.x - outer : std::fmin(startPoint.x, endPoint.x) - half;
    right = rightCircle ? centre.x + outer : std::fmax(startPoint.x, endPoint.x) + half;
    top = topCircle ? centre.y + outer : std::fmax(startPoint.y, endPoint.y) + half;
    bottom = bottomCircle ? centre.y - outer : std::fmin(startPoint.y, endPoint.y) - half;
  }
  ComputeMidPoint();
  Bounds box;
  box.min = Point{left, bottom};
  box.max = Point{right, top};
  box.size = Point{std::fabs(right - left), std::fabs(top - bottom)};
  return box;
}

Point Arc::GetPoint(int index) const {
  switch (index) {
    case 1:
      return startPoint;
    case 2:
      return endPoint;
    case 3:
      return midPoint;
    default:
      return centre;
  }
}

Point Arc::TakeReferencePoint() {
  const Point cursor = gSettings.cursor.position;
  const double d1 = shapeGeometry.PointDistance(cursor, startPoint);
  const double d2 = shapeGeometry.PointDistance(cursor, endPoint);
  const Point chosen = (d1 - d2 >= -kTol) ? endPoint : startPoint;
  gSettings.cursor.position = chosen;
  return chosen;
}

ArcRecord Arc::GetArcRecord() const {
  ArcRecord record;
  record.layer = GetLayer();
  record.width = width;
  record.centre = centre;
  record.startAngle = startAngle;
  record.endAngle = endAngle;
  record.radius = radius;
  record.sweep = sweep;
  record.startPoint = startPoint;
  record.endPoint = endPoint;
  return record;
}

}  // namespace drelk
