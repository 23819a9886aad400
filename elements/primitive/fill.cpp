#include "elements/primitive/fill.h"

#include <cmath>

#include "core/element_kind.h"
#include "core/settings_record.h"
#include "elements/primitive/settle_primitive.h"

namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;
}  // namespace

void Fill::Destroy() {
  centre = {};
  rect = {};
  rotation = 0.0;
  Element::Destroy();
}

std::unique_ptr<Element> Fill::Copy() const { return std::make_unique<Fill>(*this); }

void Fill::Clear() {
  SetIdentity(0, 0, "");
  centre = Point{};
  rect = Bounds{};
  rotation = 0.0;
  SetBounds(Bounds{});
  // Not through SetNetById: without a kind and layer it would refuse and the
  // net would survive into the next set-up.
  netId = 0;
  netName.clear();
  SetFlags(0);
  MarkCleared();
  // Not live any more, so the forced reset has to be done by hand.
  selected = 0;
}

int Fill::SetUp(const Point& a, const Point& b, double angle, int layer) {
  if (IsLive()) return 0;
  rect.min.x = a.x - b.x >= -kTolerance ? b.x : a.x;
  rect.max.x = a.x - b.x >= -kTolerance ? a.x : b.x;
  rect.min.y = a.y - b.y >= -kTolerance ? b.y : a.y;
  rect.max.y = a.y - b.y >= -kTolerance ? a.y : b.y;
  rotation = angle;
  rect.size = {std::fabs(rect.max.x - rect.min.x), std::fabs(rect.max.y - rect.min.y)};
  if (rect.size.x <= kTolerance && rect.size.y <= kTolerance) return 0;
  centre = {rect.min.x + rect.size.x / 2.0, rect.min.y + rect.size.y / 2.0};
  SettlePrimitiveOnLayer(*this, layer, ElementKind::kFill);
  return 1;
}

void Fill::GetCorners(std::vector<Point>& corners) const {
  const Point unturned[4] = {
      {rect.min.x, rect.max.y}, {rect.min.x, rect.min.y}, {rect.max.x, rect.min.y}, {rect.max.x, rect.max.y}};
  corners.clear();
  for (const Point& corner : unturned) corners.push_back(geometry.RotatePoints(corner, rotation, centre));
}

Bounds Fill::ComputeBounds() const {
  std::vector<Point> corners;
  GetCorners(corners);
  // Start from the first corner, not from a fixed far value: fills may lie at
  // negative coordinates (component children relative to their origin).
  Bounds box;
  box.min = corners.front();
  box.max = corners.front();
  for (const Point& c : corners) {
    if (c.x - box.min.x < -kTolerance) box.min.x = c.x;
    if (c.y - box.min.y < -kTolerance) box.min.y = c.y;
    if (c.x - box.max.x > kTolerance) box.max.x = c.x;
    if (c.y - box.max.y > kTolerance) box.max.y = c.y;
  }
  box.size = {std::fabs(box.min.x - box.max.x), std::fabs(box.min.y - box.max.y)};
  return box;
}

Point Fill::GetPoint(int index) const {
  if (index == 1) return rect.min;
  if (index == 2) return rect.max;
  return centre;
}

Point Fill::TakeReferencePoint() {
  std::vector<Point> corners;
  GetCorners(corners);
  return geometry.NearestPoint(gSettings.cursor.position, corners);
}

}  // namespace drelk
