/*
 * Finds, sets and replaces the net ids carried by the board's elements. Nets sit in two places,
 * which nearly every operation here handles in turn: the children of components, changed through
 * the component's own methods, and the elements in the layer lists, changed directly. A copper
 * pour also owns outline and hatch tracks with net ids of their own, so the helpers carry a pour's
 * change on to them. The two operations that assign the net table's current net set the modified
 * flag here; setting by reference, refreshing and merging do not.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"

namespace drelk {

namespace {


Component* ComponentWithId(std::vector<std::unique_ptr<Component>>& components, std::int32_t id) {
  for (auto& component : components) {
    if (component && component->GetId() == id) return component.get();
  }
  return nullptr;
}

// The kind first: the net commands run over every element of the board.
CopperPour* AsPour(Element& element) {
  if (element.ref.kind != ElementKind::kCopperPour) return nullptr;
  return dynamic_cast<CopperPour*>(&element);
}

// The element takes the net, and the tracks it owns (a pour's outline and
// hatch) with it: the file keeps their nets on their own records.
bool TakeNetWhole(Element& element, std::int32_t netId) {
  const bool taken = element.SetNetById(netId);
  // This runs even when SetNetById returned false; the result speaks for the element alone, not
  // for its tracks.
  if (CopperPour* pour = AsPour(element)) pour->ApplyNetToParts();
  return taken;
}

// Each track a pour owns that is on the net; other elements own none.
template <typename Action>
void ForOwnedTracksOnNet(Element& element, std::int32_t netId, Action action) {
  CopperPour* pour = AsPour(element);
  if (!pour) return;
  for (TrackList* tracks : {&pour->outline, &pour->hatch}) {
    for (auto& track : *tracks) {
      // The track's own net decides, not the pour's: a track on the net is reached even if its
      // pour is on another.
      if (track->GetNetId() == netId) action(*track);
    }
  }
}

}  // namespace

// On each pass the components are asked before the layer's elements. A hit on a layer element
// yields only the id: netName is still empty there, because a part with a name would already have
// ended the search.
std::int32_t BoardDocument::GetNetAtPoint(const Point& point, double tolerance, std::string& netName,
                                          ElementRef& reference) {
  netName.clear();
  reference = ElementRef{};
  const int current = CurrentLayer();
  if (current < 1 || current > kLastCopperLayer) return 0;
  for (const int layer : {current, kMultiLayer}) {
    for (auto& component : components) {
      std::int32_t netId = 0;
      component->HitTestParts(point, 1, tolerance, netId, netName, reference);
      // A name alone ends the search, so a return of 0 can come with a filled netName.
      if (!netName.empty() || netId > 0) return netId;
    }
    for (auto& element : layers[static_cast<std::size_t>(layer - 1)].elements) {
      // Elements without a net are passed over, so one lying on top does not hide a connected
      // element at the same point.
      if (!element->IsLive() || element->GetNetId() <= 0) continue;
      if (element->HitTest(point, tolerance)) return element->GetNetId();
    }
  }
  return 0;
}

void BoardDocument::SetNetByRef(const ElementRef& reference, std::int32_t netId) {
  if (reference.componentId != 0) {
    for (auto& component : components) {
      if (component->GetId() == reference.componentId) component->SetChildNet(reference.id, netId);
    }
    return;
  }
  // Id 0 is never handed out: it names no element (only placeholders carry it).
  if (reference.id == 0) return;
  // The reference's layer is not consulted; the id is looked for on every layer.
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      if (element->GetId() == reference.id) TakeNetWhole(*element, netId);
    }
  }
}

void BoardDocument::AssignCurrentNetToSelection() {
  const std::int32_t current = gNetTable.GetCurrentId();
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      if (element->IsLive() && element->IsSelected() != 0) TakeNetWhole(*element, current);
    }
  }
  RepaintView(0, {});
  modified = 1;
}

void BoardDocument::RefreshNetNames(std::int32_t netId) {
  for (auto& component : components) component->RefreshChildNet(netId);
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      // Setting the id it already has is deliberate: the element keeps its net's name beside the
      // id, and this renews it.
      if (element->GetNetId() == netId) element->SetNetById(netId);
      ForOwnedTracksOnNet(*element, netId, [netId](Track& track) { track.SetNetById(netId); });
    }
  }
}

// Merging net 7 into net 3 turns a pour on 7 and its tracks on 7 to 3, while a track of that pour
// on 5 stays on 5. Elements that are not live are changed too, so one restored later does not
// return with the old id.
void BoardDocument::MergeNet(std::int32_t oldNetId, std::int32_t newNetId) {
  for (auto& component : components) component->ReplaceChildNet(oldNetId, newNetId);
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      if (element->GetNetId() == oldNetId) element->SetNetById(newNetId);
      ForOwnedTracksOnNet(*element, oldNetId, [newNetId](Track& track) { track.SetNetById(newNetId); });
    }
  }
}

// Mode 1 selects and mode 2 deselects; with another mode the layer elements are only listed.
// Labels are appended, so the caller's earlier entries stay.
void BoardDocument::SelectNetMembers(std::int32_t netId, std::vector<std::string>& labels, int componentsOnly,
                                     int mode) {
  for (auto& component : components) {
    if (component->IsLive()) component->SelectNetChildren(netId, labels, mode);
  }
  if (componentsOnly == 1) return;
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      if (!element->IsLive() || element->GetNetId() != netId) continue;
      if (mode == 1) element->SetSelected(1, 1);
      if (mode == 2) element->SetSelected(0, 1);
      if (element->GetKind() == ElementKind::kPad) labels.push_back("独立焊盘-" + element->GetName());
    }
  }
}

void BoardDocument::AssignCurrentNetAtPoint(const Point& point) {
  const ElementRef reference = PickElementAt(point, "", 0, 1, 0);
  if (reference.kind == ElementKind::kComponent) {
    Component* component = ComponentWithId(components, reference.componentId);
    // Child ids count from 1: with 8 children, ids 1 to 8 map to indexes 0 to 7, and 0 or 9 is
    // turned away.
    if (!component || reference.id < 1 || reference.id > component->GetChildCount()) return;
    const Element& child = *component->children[static_cast<std::size_t>(reference.id - 1)];
    const std::int32_t oldNet = child.GetNetId();
    // The name must be copied before the change, since child is a reference and shows the new
    // state afterwards.
    const std::string oldName = child.netName;
    component->SetChildToCurrentNet(reference.id);
    // A changed net must not be lost at close without a question.
    if (child.GetNetId() != oldNet || child.netName != oldName || child.GetNetId() != 0) modified = 1;
    return;
  }
  // Keeps the index below, layer minus 1, inside the layer array.
  if (reference.layer < 1 || reference.layer > kLayerCount) return;
  for (auto& element : layers[static_cast<std::size_t>(reference.layer - 1)].elements) {
    if (element->GetId() != reference.id) continue;
    const std::int32_t oldNet = element->GetNetId();
    const bool assigned = TakeNetWhole(*element, gNetTable.GetCurrentId());
    if (assigned) {
      DrawArgs args;
      args.outline = gSettings.display.padOutline;
      element->Draw(kDrawTargetElement, args);
      PresentCanvases();
    }
    if (assigned || element->GetNetId() != oldNet) modified = 1;
    return;
  }
}

}  // namespace drelk
