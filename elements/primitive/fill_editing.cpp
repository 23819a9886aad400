#include <cmath>

#include "core/edit_keys.h"
#include "core/settings_record.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/other_side_layer.h"

// Moving a fill with an edit key, turning and mirroring it.
namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;

// Back into 0..360 after one turn; an exact 360 may stand for 0.
double FoldAngle(double angle) {
  if (angle - 360.0 > kTolerance) return angle - 360.0;
  if (angle < -kTolerance) return angle + 360.0;
  return angle;
}
}  // namespace

void Fill::MoveAndApplyKey(const Point& offset, int key) {
  centre.x += offset.x;
  centre.y += offset.y;
  rect.min.x += offset.x;
  rect.min.y += offset.y;
  rect.max.x += offset.x;
  rect.max.y += offset.y;
  const Point cursor = gSettings.cursor.position;
  switch (key) {
    case kKeyOtherSide:
      SetLayer(OtherSideLayer(GetLayer()));
      break;
    case kKeySpace:
      Rotate(gSettings.elementDefaults.rotationAngle, cursor);
      break;
    case kKeyY:
      Rotate(180.0, cursor);
      Mirror(cursor);
      break;
    case kKeyX:
      Mirror(cursor);
      break;
    default:
      break;
  }
  SetBounds(ComputeBounds());
}

void Fill::Rotate(double angle, const Point& pivot, int) {
  if (IsLive()) {
    centre = geometry.RotatePoints(centre, angle, pivot);
    rect.min = {centre.x - rect.size.x / 2.0, centre.y - rect.size.y / 2.0};
    rect.max = {centre.x + rect.size.x / 2.0, centre.y + rect.size.y / 2.0};
    rotation = FoldAngle(rotation + angle);
  }
  SetBounds(ComputeBounds());
}

void Fill::Mirror(const Point& axis, int) {
  centre = geometry.MirrorPointX(centre, axis);
  const Point a = geometry.MirrorPointX(rect.min, axis);
  const Point b = geometry.MirrorPointX(rect.max, axis);
  // The mirrored max lies left of the mirrored min; a tie keeps it first.
  rect.min.x = b.x - a.x <= kTolerance ? b.x : a.x;
  rect.max.x = b.x - a.x <= kTolerance ? a.x : b.x;
  rect.min.y = b.y - a.y <= kTolerance ? b.y : a.y;
  rect.max.y = b.y - a.y <= kTolerance ? a.y : b.y;
  rect.size = {std::fabs(rect.max.x - rect.min.x), std::fabs(rect.max.y - rect.min.y)};
  // A mirror image turns the other way: r becomes -r. Keeping r would only be
  // right for multiples of 90 degrees.
  double mirrored = 360.0 - rotation;
  if (mirrored - 360.0 >= -kTolerance) mirrored -= 360.0;
  if (mirrored < -kTolerance) mirrored += 360.0;
  if (std::fabs(mirrored) <= kTolerance) mirrored = 0.0;
  rotation = mirrored;
  SetBounds(ComputeBounds());
}

}  // namespace drelk
