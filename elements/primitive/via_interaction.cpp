/*
 * Queries on one via run their guards first and answer 0 when it cannot take part; the record's
 * centre, diameter and layer span then decide. Selecting, picking and snapping need a via that is
 * shown and not hidden by the settings. The short test compares nets and layers instead, and ends
 * by redrawing the via with its result as the highlight.
 */
#include <cmath>

#include "core/element_kind.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "elements/primitive/via.h"

// Area selection, picking, snapping and the short test of a via. All of them
// go by what the last drawing showed (the shown flag).
namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;
constexpr const char* kViaSnapLabel = "过孔";
}  // namespace

int Via::SelectInRect(const Point& a, const Point& b, int outside, int deselect) {
  if (gSettings.display.viaHidden || !shown || !IsLive()) return 0;
  if (ExcludedBySingleLayer()) return 0;
  return SelectByCorners(*this, a, b, outside, deselect);
}

int Via::HitTest(const Point& point, double tolerance) {
  if (!shown || gSettings.display.viaHidden || IsCleared() || ExcludedBySingleLayer()) return 0;
  const double reach = record.diameter / 2.0 + tolerance;
  // The edge itself counts: a land of 40 with tolerance 2 reaches 22 from the centre.
  return shapeGeometry.PointDistance(point, record.centre) - reach <= kTolerance ? 1 : 0;
}

int Via::SnapPoint(const Point& point, double distance, SnapHit& out, int*, int skipSelected) {
  if (skipSelected && IsSelected()) return 0;
  if (ExcludedBySingleLayer() || !shown) return 0;
  if (gSettings.snap.enabled != 1 || gSettings.display.viaHidden || IsCleared()) return 0;
  const double dx = point.x - record.centre.x;
  const double dy = point.y - record.centre.y;
  // Squares are compared, so no root is needed. The limit itself misses: with distance 10, an
  // offset of (6, 8) gives 0 and no snap.
  if (dx * dx + dy * dy - distance * distance >= -kTolerance) return 0;
  out.position = record.centre;
  out.label = kViaSnapLabel;
  return 1;
}

int Via::CheckShortWith(Element& other, double clearance) {
  if (IsCleared() || other.GetNetId() == GetNetId()) return 0;
  const int otherLayer = other.GetLayer();
  // An element on kLayerCount skips the span test and is compared whatever layers the via joins.
  if (otherLayer != kLayerCount && (otherLayer < record.startLayer || otherLayer > record.endLayer)) {
    return 0;
  }
  int result = 0;
  if (other.GetKind() == ElementKind::kTrack) {
    result = shapeGeometry.WideSegmentTouchesCircle(other.GetSegment(), record, clearance);
  }
  DrawArgs args;
  args.highlight = result;
  Draw(kDrawTargetOutput, args);
  return result;
}

}  // namespace drelk
