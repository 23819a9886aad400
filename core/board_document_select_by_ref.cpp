/*
 * Moves the selection by one cursor step and selects, toggles or copies objects named by an
 * ElementRef or lying in a rectangle. Free elements live in the layer lists and components in a
 * list of their own, so a reference of kind kComponent is looked up by componentId and any other
 * through FindElementByRef. A lookup that finds nothing yields false, a blank element or an empty
 * string.
 */
#include <optional>
#include <string>

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "platform/modal_questions.h"

namespace drelk {

void BoardDocument::MoveSelectionByKey(int direction) {
  const double step = gSettings.cursor.step;
  Point offset;
  switch (direction) {
    case 0: offset = {0.0, step}; break;  // board y grows upwards
    case 1: offset = {0.0, -step}; break;
    case 2: offset = {-step, 0.0}; break;
    case 3: offset = {step, 0.0}; break;
    default: break;
  }
  // The whole selection is tested before anything moves, so a refusal leaves every element where
  // it was and the group never splits.
  if (!SelectionStaysInBoardFile(offset, 0.0, 0, 0)) {
    ShowMessage(std::string("移动后的图元将") + kBeyondBoardFileText + "，没有移动。", "提示",
                kMbOk | kMbIconInformation);
    return;
  }
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      if (element->IsLive() && element->IsSelected() != 0) element->MoveAndApplyKey(offset, 0);
    }
  }
  for (auto& component : components) {
    if (component->IsLive() && component->IsSelected() != 0) {
      component->MovePart(offset, 0, kPartWholeComponent);
    }
  }
  modified = 1;
}

bool BoardDocument::ToggleClearedByRef(const ElementRef& reference) {
  Element* element = FindElementByRef(reference);
  if (element == nullptr) return false;
  if (element->IsCleared() != 0) {
    element->UnmarkCleared();
  } else {
    element->MarkCleared();
  }
  return true;
}

// Mode 0 deselects and 1 selects. For a component any other mode flips the present state; for a
// free element it is passed on as SetSelected(0, 0).
bool BoardDocument::SelectByRef(const ElementRef& reference, int mode, int redraw) {
  Element* found = nullptr;
  if (reference.kind == ElementKind::kComponent) {
    // A deleted component still sits in the list but is no longer selectable.
    Component* component = FindComponentById(reference.componentId);
    if (component != nullptr && component->IsLive()) {
      // With mode 2, a selected component gets 0 and an unselected one gets 1.
      const int value = mode == 0 ? 0 : mode == 1 ? 1 : (component->IsSelected() != 0 ? 0 : 1);
      component->SetPartsSelected(value);
      found = component;
    }
  } else {
    found = FindElementByRef(reference);
    if (found != nullptr) {
      if (mode == 0 || mode == 1) {
        found->SetSelected(mode, 1);
      } else {
        found->SetSelected(0, 0);
      }
    }
  }
  if (found == nullptr) return false;
  // Only the found object's own repaint rectangle is redrawn, not the view.
  if (redraw != 0) DrawObjectsInRegion(1, found->GetRepaintRect(), std::nullopt);
  return true;
}

void BoardDocument::SelectInRect(const Point& min, const Point& max, int outside, int deselect) {
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    if (!IsLayerPickable(layer)) continue;
    for (auto& element : layers[layer - 1].elements) element->SelectInRect(min, max, outside, deselect);
  }
  for (auto& component : components) {
    if (!IsLayerPickable(component->GetLayer()) || !component->IsLive()) continue;
    const bool inside = component->IsInsideRect(min, max);
    // With outside 0 this acts on components inside the rectangle, with outside 1 on those not
    // inside. The others keep their selection as it was.
    if (inside != (outside != 0)) component->SetPartsSelected(deselect != 0 ? 0 : 1);
  }
}

std::unique_ptr<Element> BoardDocument::CopyElementByRef(const ElementRef& reference) const {
  if (reference.kind == ElementKind::kComponent) {
    // Whatever part the reference names, the whole component is copied.
    if (const Component* component = FindComponentById(reference.componentId)) return component->Copy();
  } else if (const Element* element = FindElementByRef(reference)) {
    return element->Copy();
  }
  // A failed lookup gives a blank Element, so this path never hands the caller null.
  return std::make_unique<Element>();
}

std::string BoardDocument::ComponentBytesByRef(const ElementRef& reference) const {
  if (reference.kind != ElementKind::kComponent) return {};
  const Component* component = FindComponentById(reference.componentId);
  return component != nullptr ? component->ToBytes() : std::string();
}

}  // namespace drelk
