#include <array>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr int kMultiLayer = 34;
constexpr int kKeepOutLayer = 28;

}  // namespace

int BoardDocument::CollectTouchingElements(Element& element, double clearance, ElementList& out) {
  const int layer = element.GetLayer();
  if (layer < 1 || layer > kLastCopperLayer) return 0;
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
    // Component children answer whatever their layer; the copy names its
    // component and its position so that the crossings query finds it again.
    for (auto& component : components) {
      if (!component || !component->IsLive()) continue;
      std::int32_t position = 0;
      for (auto& child : component->children) {
        ++position;
        if (!child || !geometry.CentredRectsOverlap(child->bounds, box)) continue;
        if (child->CheckShortWith(element, clearance) != 1) continue;
        std::unique_ptr<Element> copy = child->Copy();
        copy->ref.id = position;
        copy->ref.componentId = component->GetId();
        out.push_back(std::move(copy));
        found = 1;
      }
    }
  }
  return found;
}

int BoardDocument::CrossingsWithTrackByRef(Element& track, const ElementRef& reference, PadCrossings& out,
                                           double margin) {
  if (reference.layer < 1 || reference.layer > kLastCopperLayer) return 0;
  if (reference.componentId != 0) {
    for (auto& component : components) {
      if (!component || component->GetId() != reference.componentId) continue;
      const auto index = static_cast<std::size_t>(reference.id);
      if (reference.id < 1 || index > component->children.size()) return 0;
      Element* child = component->children[index - 1].get();
      return child ? child->CrossingsWithTrack(track, out, margin) : 0;
    }
    return 0;
  }
  for (auto& candidate : layers[static_cast<std::size_t>(reference.layer - 1)].elements) {
    if (candidate && candidate->GetId() == reference.id) return candidate->CrossingsWithTrack(track, out, margin);
  }
  return 0;
}

int PickNearestPoint(const Point& point, const std::vector<SnapResult>& hot, const std::vector<SnapResult>& line,
                     SnapResult& out, int* hotFlag) {
  const std::vector<SnapResult>* list = nullptr;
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
    return order.size() == 2 && layer == kMultiLayer ? 1 : 0;
  }
  return IsLayerDrawable(layer);
}

}  // namespace drelk
