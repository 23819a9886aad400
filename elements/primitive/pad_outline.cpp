// The boxes a pad covers: per layer entry and for the whole pad.
#include <cmath>
#include <vector>

#include "core/element_kind.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_lands.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

bool Near(double value, double target) { return std::fabs(value - target) <= kTol; }

bool LandIsSquare(const PadLayerShape& land) { return std::fabs(land.xSize - land.ySize) <= kTol; }

Bounds WithSize(Bounds box) {
  box.size = Point{std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y)};
  return box;
}

// The box of a list of points, started from the first point so that shapes in
// any quadrant (negative coordinates included) get their true extent.
Bounds BoxOfPoints(const std::vector<Point>& points) {
  Bounds box;
  box.min = points.front();
  box.max = points.front();
  for (const Point& p : points) {
    if (p.x < box.min.x - kTol) box.min.x = p.x;
    if (p.y < box.min.y - kTol) box.min.y = p.y;
    if (p.x > box.max.x + kTol) box.max.x = p.x;
    if (p.y > box.max.y + kTol) box.max.y = p.y;
  }
  return WithSize(box);
}

}  // namespace

std::vector<Point> PadShapeCorners(const Point& centre, double w, double h, bool octagon) {
  const double px = centre.x;
  const double py = centre.y;
  if (octagon) {
    const double c = w - h > kTol ? h / 4.0 : w / 4.0;
    return {{px - w / 2.0 + c, py + h / 2.0}, {px - w / 2.0, py + h / 2.0 - c},
            {px - w / 2.0, py - h / 2.0 + c}, {px - w / 2.0 + c, py - h / 2.0},
            {px + w / 2.0 - c, py - h / 2.0}, {px + w / 2.0, py - h / 2.0 + c},
            {px + w / 2.0, py + h / 2.0 - c}, {px + w / 2.0 - c, py + h / 2.0}};
  }
  return {{px - w / 2.0, py + h / 2.0}, {px - w / 2.0, py - h / 2.0},
          {px + w / 2.0, py - h / 2.0}, {px + w / 2.0, py + h / 2.0}};
}

PadLayerShape Pad::EntryOfLayer(int layer) const {
  const PadLayerShape* land = PadLandOnLayer(record, layer);
  return land != nullptr ? *land : PadLayerShape{};
}

// A quarter turn is dropped only where nothing of the pad shows it: every
// land square and the hole round. A slot, a square hole (drawn as long as its
// slot length) or an oblong top or bottom land keeps its turn. The side lands
// count on every MultiLayer pad: one not set apart may still hold them from
// when it was, and shows them turned as they were once it is set apart again.
int Pad::NormalizeRotation() {
  if (std::fabs(std::fmod(record.rotation, 90.0)) > kTol) return 0;
  if (!LandIsSquare(record.mid)) return 0;
  if (record.layer == kMultiLayer && (!LandIsSquare(record.top) || !LandIsSquare(record.bottom))) return 0;
  if (record.holeShape != kPadHoleRound) return 0;
  record.rotation = 0.0;
  return 1;
}

Bounds Pad::GetOutline(int layer) {
  NormalizeRotation();
  const PadLayerShape entry = EntryOfLayer(layer);
  const double w = entry.xSize;
  const double h = entry.ySize;
  const double px = position.x;
  const double py = position.y;
  const double r = record.rotation;

  Bounds box;
  if (Near(r, 0.0) || Near(r, 180.0) || Near(r, 360.0)) {
    box.min = Point{px - w / 2.0, py - h / 2.0};
    box.max = Point{px + w / 2.0, py + h / 2.0};
    return WithSize(box);
  }
  if (Near(r, 90.0) || Near(r, 270.0)) {
    box.min = Point{px - h / 2.0, py - w / 2.0};
    box.max = Point{px + h / 2.0, py + w / 2.0};
    return WithSize(box);
  }

  if (entry.shape == "1") {
    Point a;
    Point b;
    double radius;
    if (w - h > kTol) {
      a = Point{px - w / 2.0 + h / 2.0, py};
      b = Point{px + w / 2.0 - h / 2.0, py};
      radius = h / 2.0;
    } else {
      a = Point{px, py - h / 2.0 + w / 2.0};
      b = Point{px, py + h / 2.0 - w / 2.0};
      radius = w / 2.0;
    }
    a = shapeGeometry.RotatePoints(a, r, position);
    b = shapeGeometry.RotatePoints(b, r, position);
    const double loX = b.x < a.x - kTol ? b.x : a.x;
    const double loY = b.y < a.y - kTol ? b.y : a.y;
    const double hiX = b.x > a.x + kTol ? b.x : a.x;
    const double hiY = b.y > a.y + kTol ? b.y : a.y;
    box.min = Point{loX - radius, loY - radius};
    box.max = Point{hiX + radius, hiY + radius};
    return WithSize(box);
  }

  // Every code but the octagon without a drawing of its own (the rounded
  // rectangle "4", unknown codes) covers its full box, as the rectangle does.
  std::vector<Point> points = PadShapeCorners(position, w, h, entry.shape == "3");
  for (Point& p : points) p = shapeGeometry.RotatePoints(p, r, position);
  return BoxOfPoints(points);
}

Bounds Pad::ComputeBounds() {
  NormalizeRotation();
  const std::vector<int> layers = PadLandLayers(record);
  Bounds box = GetOutline(layers.front());
  for (std::size_t i = 1; i < layers.size(); ++i) {
    const Bounds other = GetOutline(layers[i]);
    if (other.min.x < box.min.x - kTol) box.min.x = other.min.x;
    if (other.min.y < box.min.y - kTol) box.min.y = other.min.y;
    if (other.max.x > box.max.x + kTol) box.max.x = other.max.x;
    if (other.max.y > box.max.y + kTol) box.max.y = other.max.y;
  }
  return WithSize(box);
}

int Pad::ContainsPointInBox(const Point& point, double width, double height, double margin) const {
  Point q = point;
  if (std::fabs(record.rotation) > kTol) q = shapeGeometry.RotatePoints(point, -record.rotation, position);
  const double px = position.x;
  const double py = position.y;
  return q.x - (px - width / 2.0 - margin) > kTol && q.x - (px + width / 2.0 + margin) < -kTol &&
                 q.y - (py - height / 2.0 - margin) > kTol && q.y - (py + height / 2.0 + margin) < -kTol
             ? 1
             : 0;
}

}  // namespace drelk
