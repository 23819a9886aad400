// The pad's answers to picking, snapping, short and hatch tests, and its edits.
#include <algorithm>
#include <cmath>

#include "core/element_kind.h"
#include "core/edit_keys.h"
#include "core/key_codes.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "elements/primitive/other_side_layer.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_size_keys.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

// Rotations are kept in 0..360; an exact 360 may stand for 0.
double FoldRotation(double rotation) {
  if (rotation - 360.0 > kTol) return rotation - 360.0;
  if (rotation < -kTol) return rotation + 360.0;
  return rotation;
}

}  // namespace

int Pad::SelectInRect(const Point& a, const Point& b, int outside, int deselect) {
  if (gSettings.display.padHidden != 0 || !IsLive()) return 0;
  return SelectByCorners(*this, a, b, outside, deselect);
}

int Pad::HitEntry(const PadLayerShape& entry, const Point& point, double tolerance) {
  const double x = entry.xSize;
  const double y = entry.ySize;
  const double px = position.x;
  const double py = position.y;
  if (entry.shape == "1") {
    if (std::fabs(x - y) <= kTol) {
      return shapeGeometry.PointDistance(point, position) - (x / 2.0 + tolerance) <= kTol ? 1 : 0;
    }
    Point a;
    Point b;
    double width;
    if (x - y > kTol) {
      a = Point{px - x / 2.0 + y / 2.0, py};
      b = Point{px + x / 2.0 - y / 2.0, py};
      width = y;
    } else {
      a = Point{px, py - y / 2.0 + x / 2.0};
      b = Point{px, py + y / 2.0 - x / 2.0};
      width = x;
    }
    if (std::fabs(record.rotation) > kTol) {
      a = shapeGeometry.RotatePoints(a, record.rotation, position);
      b = shapeGeometry.RotatePoints(b, record.rotation, position);
    }
    return shapeGeometry.PointOnWideSegment(a, b, point, width + tolerance);
  }
  // Rectangles and octagons (tested as their full box), and the codes that
  // have no outline of their own, which cover their box as well.
  return ContainsPointInBox(point, x, y, tolerance);
}

int Pad::HitTest(const Point& point, double tolerance) {
  if (gSettings.display.padHidden != 0 || IsCleared() != 0) return 0;
  // A multi-layer pad is hit where it is drawn: its layer-34 entry.
  return HitEntry(EntryOfLayer(kMultiLayer), point, tolerance);
}

int Pad::SnapPoint(const Point& point, double distance, SnapHit& out, int*, int skipSelected) {
  if (skipSelected != 0 && IsSelected() != 0) return 0;
  if (gSettings.snap.enabled != 1 || gSettings.display.padHidden != 0 || IsCleared() != 0) return 0;
  const double dx = point.x - position.x;
  const double dy = point.y - position.y;
  if (!(dx * dx + dy * dy - distance * distance < -kTol)) return 0;
  out.position = position;
  out.label = "焊盘";
  return 1;
}

int Pad::CheckShortWith(Element& other, double clearance) {
  if (IsCleared() != 0) return 0;
  if (other.GetNetId() == GetNetId()) return 0;
  int result = 0;
  if (other.GetKind() == ElementKind::kTrack) {
    result = shapeGeometry.PadTouchesWideSegment(other.GetSegment(), record, position, clearance);
  }
  DrawArgs args;
  args.highlight = result;
  Draw(kDrawTargetOutput, args);
  return result;
}

int Pad::CrossingsWithTrack(Element& track, PadCrossings& out, double margin) {
  if (track.GetKind() != ElementKind::kTrack) return 0;
  if (record.mid.shape != "1" || std::fabs(record.mid.xSize - record.mid.ySize) > kTol) return 0;
  const Point foot = shapeGeometry.PerpendicularFoot(position, track.GetPoint(1), track.GetPoint(2));
  out.foot = foot;
  const double d = shapeGeometry.PointDistance(foot, position);
  const double r = record.mid.xSize / 2.0 + margin;
  const double squared = r * r - d * d;
  // A line that passes outside the grown disc does not cross it.
  if (squared < -kTol) return 0;
  const double h = std::sqrt(std::max(squared, 0.0));
  out.left = Point{foot.x - h, foot.y};
  out.right = Point{foot.x + h, foot.y};
  return 1;
}

void Pad::MoveAndApplyKey(const Point& offset, int key) {
  position.x += offset.x;
  position.y += offset.y;
  switch (key) {
    case kKeySpace:
      Rotate(gSettings.elementDefaults.rotationAngle, gSettings.cursor.position);
      break;
    case kKeyOtherSide:
      record.layer = OtherSideLayer(GetLayer());
      SetLayer(record.layer);
      break;
    default:
      ApplyPadSizeKey(record, key, gSettings.elementDefaults.adjustStep);
      break;
  }
  SetBounds(ComputeBounds());
}

void Pad::Rotate(double angle, const Point& centre, int) {
  if (IsLive()) {
    position = shapeGeometry.RotatePoints(position, angle, centre);
    record.rotation = FoldRotation(record.rotation + angle);
  }
  SetBounds(ComputeBounds());
}

void Pad::Mirror(const Point& axis, int) {
  position = shapeGeometry.MirrorPointX(position, axis);
  // The shapes are symmetric about their own axes, so the mirror image is the
  // pad turned the other way.
  double rotation = FoldRotation(360.0 - record.rotation);
  if (std::fabs(rotation - 360.0) <= kTol) rotation = 0.0;
  record.rotation = rotation;
  SetBounds(ComputeBounds());
}

}  // namespace drelk
