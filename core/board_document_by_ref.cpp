/*
 * Resolves element references to objects on the board, then hides, restores, deselects, edits or
 * moves them. Clearing, restoring, deselecting and editing look up a reference of component kind
 * by its componentId; other references go by layer and id. A lookup that finds nothing gives 0 and
 * leaves the board unchanged. The lookups also return cleared objects, which is how a hidden one
 * can be found again and restored by the same reference.
 */
#include <memory>
#include <optional>

#include "core/board_document.h"
#include "core/component_table_seam.h"
#include "core/repaint_pipeline.h"

namespace drelk {

namespace {

// Layers count from 1 while the layers array counts from 0, so this must hold before any
// layers[layer - 1] access.
bool IsBoardLayer(int layer) { return layer >= 1 && layer <= kLayerCount; }

bool IsComponentRef(const ElementRef& reference) { return reference.kind == ElementKind::kComponent; }

void RepaintRect(const PixelRect& rect) { DrawObjectsInRegion(1, rect, std::nullopt); }

}  // namespace

// Returns a borrowed pointer that the layer's list still owns; it dangles once that entry is
// erased. Callers that need a live element must test IsLive themselves.
Element* BoardDocument::FindElementByRef(const ElementRef& reference) const {
  if (!IsBoardLayer(reference.layer)) return nullptr;
  for (const auto& element : layers[reference.layer - 1].elements) {
    if (element->GetId() == reference.id) return element.get();
  }
  return nullptr;
}

Component* BoardDocument::FindComponentById(std::int32_t id) const {
  for (const auto& component : components) {
    if (component->GetId() == id) return component.get();
  }
  return nullptr;
}

int BoardDocument::ClearOrDeleteByRef(const ElementRef& reference, int mode) {
  if (reference.id == 0) return 0;
  if (IsComponentRef(reference)) {
    // Parts of a component are only hidden, whatever the mode.
    Component* component = FindComponentById(reference.componentId);
    if (component == nullptr) return 0;
    // The designator and comment are parts with marks of their own, so hiding the whole component
    // marks and repaints all three.
    if (reference.id == kPartWholeComponent) {
      RepaintRect(component->MarkPartCleared(kPartDesignator));
      RepaintRect(component->MarkPartCleared(kPartComment));
      RepaintRect(component->MarkPartCleared(kPartWholeComponent));
    } else {
      RepaintRect(component->MarkPartCleared(reference.id));
    }
    modified = 1;
    return 1;
  }
  Element* element = FindElementByRef(reference);
  if (element == nullptr) return 0;
  // Mode 1 keeps the element in its list, merely marked, so UnclearByRef can bring it back. Mode 2
  // destroys it, leaving nothing to restore, and repaints nothing here. Any other mode returns
  // before modified is set.
  if (mode == 1) {
    RepaintRect(element->MarkCleared());
  } else if (mode == 2) {
    ElementList& list = layers[reference.layer - 1].elements;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == element) {
        list.erase(it);
        break;
      }
    }
  } else {
    return 0;
  }
  modified = 1;
  return 1;
}

int BoardDocument::UnclearByRef(const ElementRef& reference) {
  // The callers repaint; the rectangles are not needed here.
  if (reference.id == 0) return 0;
  if (IsComponentRef(reference)) {
    Component* component = FindComponentById(reference.componentId);
    if (component == nullptr) return 0;
    component->UnmarkPartCleared(reference.id);
    // Hiding it marked the board; a save since then wrote the board without it.
    modified = 1;
    return 1;
  }
  Element* element = FindElementByRef(reference);
  if (element == nullptr) return 0;
  // Must be read before the mark is removed. Restoring an element that was not hidden leaves
  // modified as it was.
  if (element->IsCleared() != 0) modified = 1;
  element->UnmarkCleared();
  return 1;
}

int BoardDocument::DeselectByRef(const ElementRef& reference) {
  if (!IsBoardLayer(reference.layer)) return 0;
  if (IsComponentRef(reference)) {
    Component* component = FindComponentById(reference.componentId);
    if (component == nullptr) return 0;
    // The reference may name one part, but the selection is dropped for the component's parts
    // together.
    component->SetPartsSelected(0);
    return 1;
  }
  Element* element = FindElementByRef(reference);
  if (element == nullptr) return 0;
  element->SetSelected(0, 1);
  // Its rectangle drawn again in the order of the layers: the element drawn
  // alone would lie over whatever covers it.
  DrawObjectsInRegion(1, element->GetRepaintRect(), std::nullopt);
  return 1;
}

int BoardDocument::EditComponentPartByRef(const ElementRef& reference) {
  if (!IsComponentRef(reference)) return 0;
  if (Component* component = FindComponentById(reference.componentId)) {
    // The serialized bytes before and after are compared, so an edit that changes nothing does not
    // mark the board as modified.
    const std::string before = component->ToBytes();
    component->EditPartProperties(reference);
    if (component->ToBytes() != before) modified = 1;
    // Its designator may have changed: the component table shows it anew.
    RefreshComponentTable();
  }
  return 0;
}

int BoardDocument::DrawXorPreviewByRef(const ElementRef& reference) {
  Element* element = FindElementByRef(reference);
  if (element == nullptr) return 0;
  element->DrawXorPreview();
  RepaintRect(element->GetRepaintRect());
  return 1;
}

// Expects the element to carry its new layer already while still sitting in the old layer's list.
// With reference.layer 1 and newLayer 2, an element in layers[0] whose GetLayer() gives 2 goes to
// the end of layers[1]. Only ownership moves, so pointers to the element stay good.
int BoardDocument::MoveElementToLayer(int newLayer, const ElementRef& reference) {
  if (!IsBoardLayer(newLayer) || !IsBoardLayer(reference.layer) || newLayer == reference.layer) return 0;
  ElementList& former = layers[reference.layer - 1].elements;
  for (auto it = former.begin(); it != former.end(); ++it) {
    if ((*it)->GetId() != reference.id || (*it)->GetLayer() != newLayer) continue;
    layers[newLayer - 1].elements.push_back(std::move(*it));
    former.erase(it);
    return 1;
  }
  return 0;
}

void BoardDocument::ForgetPickOfDeletedElement() {
  if (pickedValid != 1 || !pickedElement) return;
  // This reference points into pickedElement, so it must not be used after the reset below
  // replaces that object.
  const ElementRef& picked = pickedElement->ref;
  if (picked.kind.empty()) return;
  bool live = false;
  if (IsComponentRef(picked)) {
    const Component* component = FindComponentById(picked.componentId);
    live = component != nullptr && component->IsLive();
  } else {
    const Element* element = FindElementByRef(picked);
    live = element != nullptr && element->IsLive();
  }
  if (live) return;
  pickedValid = 0;
  pickedElement = std::make_unique<Element>();
  pickedMarksRect = PixelRect{};
}

}  // namespace drelk
