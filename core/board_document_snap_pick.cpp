/*
 * Finds the snap point nearest a position and the element or component under it. Snapping gathers
 * hits from free elements and components into two lists, then lets PickNearestPoint choose.
 * Picking fills the shared gPickCandidates list, which is cleared at the start of each pick, and
 * asks the user only when more than one object was hit.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/element_position_index.h"
#include "core/layer_table.h"
#include "core/pick_list_seam.h"
#include "elements/composite/component_seams.h"

namespace drelk {

namespace {


// Hits of kind 1 go into hot and all others into line; found tells whether either list has an
// entry.
struct SnapLists {
  std::vector<SnapHit> hot;
  std::vector<SnapHit> line;
  bool found = false;
};

void SnapElement(Element& element, const Point& point, double distance, int skipSelected, SnapLists& lists) {
  if (!element.IsLive()) return;
  SnapHit snap;
  int hitKind = 0;
  if (!element.SnapPoint(point, distance, snap, &hitKind, skipSelected)) return;
  (hitKind == 1 ? lists.hot : lists.line).push_back(snap);
  lists.found = true;
}

bool IsPadOrVia(const Element& element) {
  const std::string kind = element.GetKind();
  return kind == ElementKind::kPad || kind == ElementKind::kVia;
}

}  // namespace

// Returns 0 when nothing is in reach, and otherwise what PickNearestPoint returns.
int BoardDocument::FindSnapPoint(const Point& point, double distance, int layer, int layerGiven, SnapHit& out,
                                 int* hotFlag, int skipSelected, int allLayers) {
  SnapLists lists;
  auto snapComponents = [&](int componentLayer, int componentLayerGiven, int componentAllLayers) {
    for (auto& component : components) {
      SnapHit snap;
      int hot = 0;
      if (!component->SnapToPart(point, distance, componentLayer, componentLayerGiven, snap, hot,
                                 componentAllLayers, skipSelected)) {
        continue;
      }
      (hot == 1 ? lists.hot : lists.line).push_back(snap);
      lists.found = true;
    }
  };
  // Every point an element snaps to lies inside its bounds: only elements
  // whose bounds come within the distance of the point can snap, and the
  // open board's position index names them. Any other board is walked whole.
  const double reach = std::abs(distance) + 1.0;
  // The search square around the point: for point (100, 200) and distance 10, reach is 11, so it
  // runs from (89, 189) to (111, 211) with size 22 by 22.
  const std::vector<Bounds> near{Bounds{{point.x - reach, point.y - reach}, {point.x + reach, point.y + reach},
                                        {2.0 * reach, 2.0 * reach}}};
  // A distance that is infinite or not a number gives no usable square, so the lists are then
  // walked whole.
  const bool indexed = this == &gBoard && std::isfinite(distance);
  const auto forEachNear = [&](int layer, const auto& visit) {
    ElementList& elements = layers[static_cast<std::size_t>(layer - 1)].elements;
    if (!indexed) {
      for (auto& element : elements) visit(*element);
      return;
    }
    // The index yields positions in this layer's list, so it must match the list as it stands now.
    for (std::uint32_t i : BoardElementPositions().Candidates(*this, layer, near)) visit(*elements[i]);
  };
  const auto snap = [&](Element& element) { SnapElement(element, point, distance, skipSelected, lists); };
  if (allLayers != 0) {
    for (int l = 1; l <= kLayerCount; ++l) {
      if (!IsLayerPickable(l)) continue;
      forEachNear(l, snap);
    }
    snapComponents(layer, layerGiven, 1);
  } else {
    const int snapLayer = layerGiven != 0 ? layer : CurrentLayer();
    // A layer outside the board names no elements.
    if (snapLayer < 1 || snapLayer > kLayerCount) return 0;
    forEachNear(snapLayer, snap);
    // Pads and vias on the multi-layer also count when another layer is snapped to. If that layer
    // is the multi-layer itself, a second pass would enter them twice.
    if (snapLayer != kMultiLayer) {
      forEachNear(kMultiLayer, [&](Element& element) {
        if (IsPadOrVia(element)) snap(element);
      });
    }
    // The layer is passed as given, because snapLayer already holds the current layer where the
    // caller named none.
    snapComponents(snapLayer, 1, 0);
  }
  if (!lists.found) return 0;
  return PickNearestPoint(point, lists.hot, lists.line, out, hotFlag);
}

ElementRef BoardDocument::PickElementAt(const Point& point, const std::string& kindFilter, int elementsOnly,
                                        int partMode, int preferElements) {
  ClearPickCandidates();
  int counter = 0;
  for (int l = 1; l <= kLayerCount; ++l) {
    if (!IsLayerPickable(l)) continue;
    for (auto& element : layers[static_cast<std::size_t>(l - 1)].elements) {
      if (!element->IsLive() || !element->HitTest(point)) continue;
      // The filter applies to free elements only; components are kept out through elementsOnly.
      if (!kindFilter.empty() && element->GetKind() != kindFilter) continue;
      AddPickCandidate(element->GetIdentity());
      ++counter;
    }
  }
  // One free element under the point is enough to leave components out of the pick.
  if (preferElements != 0 && counter > 0) elementsOnly = 1;
  if (elementsOnly == 0) {
    for (auto& component : components) {
      std::int32_t netId = 0;
      std::string label;
      ElementRef ignored;
      // A component adds 1 however many of its parts are hit. One element plus one component makes
      // 2 and brings up the list; a component alone makes 1 and is answered directly.
      if (component->HitTestParts(point, partMode, 0.0, netId, label, ignored)) ++counter;
    }
  }
  if (gPickCandidates.empty()) return ElementRef{};
  // One element (or one component, whatever number of parts it offered)
  // needs no question: the first candidate is the answer.
  if (counter > 1) return ChooseFromPickList(gPickCandidates);
  return gPickCandidates.front();
}

}  // namespace drelk
