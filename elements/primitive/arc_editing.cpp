/*
 * Edits a placed arc: moving it with an optional key action, growing or shrinking its radius,
 * turning and mirroring it. Centre, radius and angles carry the shape, and each edit that changes
 * them ends by recomputing the end points and then the bounds. Mirroring reads the stored end
 * point and sweep, so both must be current beforehand.
 */
#include <cmath>

#include "core/arc_sweep.h"
#include "core/key_sizes.h"
#include "core/settings_record.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/other_side_layer.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;

// Two angles that meet (or lie a full turn apart) leave the whole circle.
void FoldCoincidentAngles(double& start, double& end) {
  // A full circle turned by 90 becomes 90 and 450, which wraps to 90; without this reset it would
  // look empty.
  const double d = std::fabs(end - start);
  if (d <= kTol || std::fabs(d - 360.0) <= kTol) {
    start = 0.0;
    end = 360.0;
  }
}

}  // namespace

void Arc::MoveAndApplyKey(const Point& offset, int key) {
  centre = shapeGeometry.VectorAdd(centre, offset);
  startPoint = shapeGeometry.VectorAdd(startPoint, offset);
  endPoint = shapeGeometry.VectorAdd(endPoint, offset);
  midPoint = shapeGeometry.VectorAdd(midPoint, offset);
  const Point cursor = gSettings.cursor.position;
  switch (key) {
    case 'L':
      SetLayer(OtherSideLayer(GetLayer()));
      break;
    case ' ':
      Rotate(gSettings.elementDefaults.rotationAngle, cursor);
      break;
    case 'A':
      width = ThinnedSize(width, gSettings.elementDefaults.adjustStep);
      break;
    case 'D':
      width += gSettings.elementDefaults.adjustStep;
      break;
    case 'Y':
      // Half a turn and a mirror across the vertical: a mirror across the horizontal.
      Rotate(180.0, cursor);
      Mirror(cursor);
      break;
    case 'X':
      Mirror(cursor);
      break;
    default:
      break;
  }
  // A plain move and the width keys have not refreshed the bounds yet.
  SetBounds(ComputeBounds());
}

int Arc::OffsetToSide(double distance, int side) {
  if (side != 1 && side != 2) return 0;
  if (side == 1) {
    const double old = radius;
    radius -= distance;
    // Shrinking radius 10 by 10 leaves nothing, so the old radius returns and 0 reports the
    // refusal.
    if (radius <= kTol) {
      radius = old;
      return 0;
    }
  } else {
    radius += distance;
  }
  ComputeEndPoints();
  SetBounds(ComputeBounds());
  return 1;
}

// Returns 2 outside the circle, 1 inside and 0 on it, the side numbers OffsetToSide takes; the
// angles play no part.
int Arc::SideOfPoint(const Point& point) {
  const double d = shapeGeometry.PointDistance(point, centre) - radius;
  if (d > kTol) return 2;
  if (d < -kTol) return 1;
  return 0;
}

void Arc::Rotate(double angle, const Point& pivot, int) {
  if (std::fabs(angle) <= kTol || std::fabs(angle - 360.0) <= kTol) return;
  centre = shapeGeometry.RotatePoints(centre, angle, pivot);
  midPoint = shapeGeometry.RotatePoints(midPoint, angle, pivot);
  auto turn = [angle](double& a) {
    a += angle;
    // 350 turned by 20 gives 370, stored as 10.
    if (a - 360.0 > kTol) {
      a -= 360.0;
    } else if (a < -kTol) {
      a += 360.0;
    }
    // An angle written turns off still lands within 0..360 as its twin's does.
    if (a - 360.0 > kTol || a < -kTol) a = FoldDegrees(a);
  };
  turn(startAngle);
  turn(endAngle);
  FoldCoincidentAngles(startAngle, endAngle);
  ComputeEndPoints();
  SetBounds(ComputeBounds());
}

void Arc::Mirror(const Point& axis, int) {
  centre = shapeGeometry.MirrorPointX(centre, axis);
  endPoint = shapeGeometry.MirrorPointX(endPoint, axis);
  // Mirroring reverses the direction of travel: the old end starts the new arc.
  startAngle =
      shapeGeometry.VectorAngle(centre.x, centre.y, endPoint.x, endPoint.y) * 180.0 / kGeometryPi;
  // An arc from 0 to 90 keeps its end direction at 90 when mirrored, so it now runs from 90 to
  // 180.
  endAngle = startAngle + sweep;
  if (endAngle > 360.0 + kTol) endAngle -= 360.0;
  FoldCoincidentAngles(startAngle, endAngle);
  ComputeEndPoints();
  SetBounds(ComputeBounds());
}

}  // namespace drelk
