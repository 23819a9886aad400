/*
 * Moves, turns, mirrors and resizes a track, and tells on which side of it a point lies. Changes
 * to the end points finish with RefreshBounds, which keeps the stored bounds in step with them.
 * OffsetToSide goes through MoveAndApplyKey, while the space key goes through Rotate. The cursor
 * position in gSettings is shared state: it is the centre for the space key, and
 * TakeReferencePoint overwrites it.
 */
#include <cmath>

#include "core/edit_keys.h"
#include "core/key_sizes.h"
#include "core/settings_record.h"
#include "elements/primitive/other_side_layer.h"
#include "elements/primitive/track.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

}  // namespace

// The offset comes before the key, so the space key turns the track from its moved position.
void Track::MoveAndApplyKey(const Point& offset, int key) {
  start.x += offset.x;
  start.y += offset.y;
  end.x += offset.x;
  end.y += offset.y;
  const ElementDefaults& defaults = gSettings.elementDefaults;
  switch (key) {
    case kKeySpace:
      Rotate(defaults.rotationAngle, gSettings.cursor.position);
      break;
    case kKeyA:
      width = ThinnedSize(width, defaults.adjustStep);
      break;
    case kKeyD:
      width += defaults.adjustStep;
      break;
    case kKeyOtherSide:
      SetLayer(OtherSideLayer(GetLayer()));
      break;
    default:
      break;
  }
  RefreshBounds();
}

// Only side 0 refuses; any value other than 0 and 1 moves the track the way 2 does.
int Track::OffsetToSide(double distance, int side) {
  if (side == 0) return 0;
  double angle = GetAngle();
  if (side == 1) {
    angle += 90.0;
    // Wraps into one turn: 300 + 90 = 390 becomes 30, and below, 30 - 90 = -60 becomes 300.
    if (angle - 360.0 > kTol) angle -= 360.0;
  } else {
    angle -= 90.0;
    if (angle < -kTol) angle += 360.0;
  }
  // Turning a point that lies distance away from the start gives the shifted start; the difference
  // moves both ends, so length and angle stay.
  const Point q = shapeGeometry.RotatePoints(Point{start.x + distance, start.y}, angle, start);
  MoveAndApplyKey(Point{q.x - start.x, q.y - start.y}, 0);
  return 1;
}

// Compares the direction from start to point with the track's own. 4 is straight ahead, even past
// the end, 3 straight behind, 1 and 2 the two sides. With a track at 350 and the point at 10, d is
// -340, wrapped to 20, which gives 1.
int Track::SideOfPoint(const Point& point) {
  // The start itself lies on the segment; it has no direction from there.
  if (std::fabs(point.x - start.x) <= kTol && std::fabs(point.y - start.y) <= kTol) return 4;
  const double a = GetAngle();
  const double b = shapeGeometry.RadToDeg(shapeGeometry.VectorAngle(start.x, start.y, point.x, point.y));
  double d = b - a;
  if (d < -kTol) d += 360.0;
  if (std::fabs(d) <= kTol || std::fabs(d - 360.0) <= kTol) return 4;
  if (std::fabs(d - 180.0) <= kTol) return 3;
  if (d > kTol && d - 180.0 < -kTol) return 1;
  if (d - 180.0 > kTol && d - 360.0 < -kTol) return 2;
  return 0;
}

void Track::Rotate(double angle, const Point& centre, int) {
  if (std::fabs(angle) <= kTol || std::fabs(angle - 360.0) <= kTol) return;
  start = shapeGeometry.RotatePoints(start, angle, centre);
  end = shapeGeometry.RotatePoints(end, angle, centre);
  RefreshBounds();
}

void Track::Mirror(const Point& axis, int) {
  start = shapeGeometry.MirrorPointX(start, axis);
  end = shapeGeometry.MirrorPointX(end, axis);
  RefreshBounds();
}

Point Track::TakeReferencePoint() {
  Point& cursor = gSettings.cursor.position;
  const double d1 = std::sqrt(std::pow(cursor.x - start.x, 2.0) + std::pow(cursor.y - start.y, 2.0));
  const double d2 = std::sqrt(std::pow(cursor.x - end.x, 2.0) + std::pow(cursor.y - end.y, 2.0));
  // On equal distances the start wins.
  cursor = d1 - d2 > kTol ? end : start;
  return cursor;
}

}  // namespace drelk
