/*
 * Finds the objects an element touches on copper, computes where a track crosses one of them, and
 * decides which snap point or layer a pick may take. CollectTouchingElements hands out copies; the
 * reference in such a copy leads CrossingsWithTrackByRef back to the object on the board.
 */
#include <array>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr int kKeepOutLayer = 28;

}  // namespace

int BoardDocument::CollectTouchingElements(Element& element, double clearance, ElementList& out) {
  const int layer = element.GetLayer();
  if (layer < 1 || layer > kLastCopperLayer) return 0;
  // Only the given element's box is grown by the clearance. The cheap rectangle test then rules
  // out distant candidates before the exact CheckShortWith.
  const Bounds box = element.GetBoundsGrown(clearance);
  int found = 0;
  for (const int searched : std::array<int, 3>{layer, kMultiLayer, kKeepOutLayer}) {
    for (auto& candidate : layers[static_cast<std::size_t>(searched - 1)].elements) {
      if (!candidate || !candidate->IsLive()) continue;
      if (!geometry.CentredRectsOverlap(candidate->bounds, box)) continue;
      if (candidate->CheckShortWith(element, clearance) != 1) continue;
      out.push_back(candidate->Copy());
      found = 1;
    }
    // Then the component children of the same layer, so each is listed once.
    // Their copies carry their position as id; the component's id is added
    // so that the crossings query finds the right component again.
    for (auto& component : components) {
      if (!component || !component->IsLive()) continue;
      // Marks where this component's copies begin. If out already holds 3 entries and the
      // component adds 2, only entries 3 and 4 receive its id.
      const std::size_t first = out.size();
      if (component->CollectTouchingChildren(element, searched, clearance, out)) found = 1;
      for (std::size_t i = first; i < out.size(); ++i) out[i]->ref.componentId = component->GetId();
    }
  }
  return found;
}

int BoardDocument::CrossingsWithTrackByRef(Element& track, const ElementRef& reference, PadCrossings& out,
                                           double margin) {
  if (reference.layer < 1 || reference.layer > kLastCopperLayer) return 0;
  // A nonzero componentId means the reference's id is a position among that component's children,
  // not an element id, so the free elements must not be searched with it.
  if (reference.componentId != 0) {
    for (auto& component : components) {
      if (component && component->GetId() == reference.componentId) {
        return component->ChildCrossingsWithTrack(track, reference, out, margin);
      }
    }
    return 0;
  }
  for (auto& candidate : layers[static_cast<std::size_t>(reference.layer - 1)].elements) {
    if (candidate && candidate->GetId() == reference.id) return candidate->CrossingsWithTrack(track, out, margin);
  }
  return 0;
}

// Any hot point beats every line point, even a nearer one. With both lists empty it returns 0 and
// leaves out and hotFlag untouched.
int PickNearestPoint(const Point& point, const std::vector<SnapHit>& hot, const std::vector<SnapHit>& line,
                     SnapHit& out, int* hotFlag) {
  const std::vector<SnapHit>* list = nullptr;
  int flag = 0;
  if (!hot.empty()) {
    list = &hot;
    flag = 1;
  } else if (!line.empty()) {
    list = &line;
  } else {
    return 0;
  }
  Geometry geometry;
  std::size_t chosen = 0;
  std::int64_t best = TruncateToInt64(geometry.PointDistance(point, (*list)[0].position));
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::int64_t d = TruncateToInt64(geometry.PointDistance(point, (*list)[i].position));
    // Distances are compared as whole numbers and a tie goes to the later entry: 5.2 followed by
    // 5.9 both count as 5, so the second is chosen.
    if (d <= best) {
      best = d;
      chosen = i;
    }
  }
  out = (*list)[chosen];
  if (hotFlag) *hotFlag = flag;
  return 1;
}

int IsLayerPickable(int layer) {
  if (gSettings.display.singleLayer != 0) {
    std::vector<int> order;
    BuildLayerDrawOrder(order);
    if (layer == CurrentLayer()) return 1;
    // In single-layer mode the multi-layer is pickable beside the current layer only when the draw
    // order holds exactly two layers.
    return order.size() == 2 && layer == kMultiLayer ? 1 : 0;
  }
  return IsLayerDrawable(layer);
}

}  // namespace drelk
