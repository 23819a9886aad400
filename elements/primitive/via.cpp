/*
 * Keeps a via's record, layer span and bounds consistent while it is set up, moved, turned,
 * mirrored or cleared. SetUp works only on a via that is not live. Changes to the centre or size
 * are followed by ComputeBounds, and the span passes through NormalizeLayerRange so that later
 * tests can rely on its order.
 */
#include "elements/primitive/via.h"

#include <cmath>
#include <utility>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/settle_primitive.h"
#include "elements/primitive/via_size_keys.h"

namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;
}  // namespace

void Via::Destroy() {
  record = {};
  shown = 0;
  shapeGeometry.Destroy();
  Element::Destroy();
}

std::unique_ptr<Element> Via::Copy() const { return std::make_unique<Via>(*this); }

// With enableLayers set, both end layers are asked to be switched on and the span is kept.
// Otherwise each disabled end falls back separately: a span 3 to 5 with only 3 disabled becomes 1
// to 5.
int Via::SetUp(const Point& centre, const ViaRecord& via, int enableLayers) {
  if (IsLive()) return 0;
  record = via;
  record.centre = centre;
  if (enableLayers) {
    IsLayerEnabled(record.startLayer, enableLayers);
    IsLayerEnabled(record.endLayer, enableLayers);
  } else {
    // Without permission to switch layers on, fall back to the outer copper layers.
    if (!IsLayerEnabled(record.startLayer, 0)) record.startLayer = 1;
    if (!IsLayerEnabled(record.endLayer, 0)) record.endLayer = 16;
  }
  SettlePrimitive(*this, kLayerCount, ElementKind::kVia);
  // Needed after the fallback too: start 16 with a disabled end layer gives 16 to 16, which
  // becomes 1 to 16.
  NormalizeLayerRange();
  return 1;
}

void Via::Clear() {
  SetIdentity(0, 0, "");
  record = ViaRecord{};
  SetBounds(Bounds{});
  // Not through SetNetById: without a kind and layer it would refuse and the
  // net would survive into the next set-up.
  netId = 0;
  netName.clear();
  SetFlags(0);
  MarkCleared();
}

// The square around the outer diameter; the hole plays no part. Centre (100, 50) with diameter 40
// gives (80, 30) to (120, 70).
Bounds Via::ComputeBounds() const {
  const double r = record.diameter / 2.0;
  Bounds box;
  box.min = {record.centre.x - r, record.centre.y - r};
  box.max = {record.centre.x + r, record.centre.y + r};
  box.size = {std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y)};
  return box;
}

Bounds Via::LengthsToScreen(double a, double b) const {
  Bounds box;
  box.size.x = ViewBoardToScreen(b, 3);
  box.size.y = ViewBoardToScreen(a, 3);
  return box;
}

// Afterwards start lies below end, as IsThroughVia and ExcludedBySingleLayer expect: 16 to 3
// becomes 3 to 16, and 5 to 5 becomes 1 to 16.
void Via::NormalizeLayerRange() {
  if (record.startLayer == record.endLayer) {
    record.startLayer = 1;
    record.endLayer = 16;
  } else if (record.endLayer < record.startLayer) {
    std::swap(record.startLayer, record.endLayer);
  }
}

Point Via::GetPoint(int) const { return record.centre; }

Point Via::TakeReferencePoint() {
  gSettings.cursor.position = record.centre;
  return record.centre;
}

void Via::MoveAndApplyKey(const Point& offset, int key) {
  record.centre.x += offset.x;
  record.centre.y += offset.y;
  // A dragged via is sized as the via tool sizes new ones.
  ApplyViaSizeKey(record, key, gSettings.elementDefaults.adjustStep);
  // Comes after the size key, which may have changed the diameter.
  SetBounds(ComputeBounds());
}

void Via::Rotate(double angle, const Point& centre, int) {
  if (std::fabs(angle) <= kTolerance || std::fabs(angle - 360.0) <= kTolerance) return;
  record.centre = shapeGeometry.RotatePoints(record.centre, angle, centre);
  SetBounds(ComputeBounds());
}

// Only the centre is mirrored; the layer span stays as it is.
void Via::Mirror(const Point& axis, int) {
  record.centre = shapeGeometry.MirrorPointX(record.centre, axis);
  SetBounds(ComputeBounds());
}

// Both end layers count as inside: a span 1 to 4 is kept on layer 4 and excluded on layer 5.
bool Via::ExcludedBySingleLayer() const {
  if (!gSettings.display.singleLayer) return false;
  const int current = CurrentLayer();
  return current < record.startLayer || current > record.endLayer;
}

}  // namespace drelk
