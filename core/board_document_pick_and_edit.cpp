#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_content.h"
#include "elements/composite/pour_hatch_rebuild.h"

namespace drelk {

namespace {

bool IsBoardLayer(int layer) { return layer >= 1 && layer <= kLayerCount; }

bool IsComponentPart(const ElementRef& ref) { return ref.kind == ElementKind::kComponent; }

// The copy kept as the picked element carries the picked reference, so that
// a component part is highlighted and cleared as the part it is.
std::unique_ptr<Element> PickedCopy(const Element& copy, const ElementRef& ref) {
  std::unique_ptr<Element> picked = copy.Copy();
  if (IsComponentPart(ref)) picked->ref = ref;
  return picked;
}

}  // namespace

int BoardDocument::FindSnapPointChecked(int layer, const Point& point, double distance, SnapHit& out,
                                        int& preferred, int skipSelected, int allLayers) {
  if (!IsBoardLayer(layer) || insertLock == 0) return 0;
  // The layer is only checked: snapping works on the current layer.
  return FindSnapPoint(point, distance, 0, 0, out, &preferred, skipSelected, allLayers);
}

int BoardDocument::RedrawAtPoints(const std::vector<Bounds>& rects) {
  return DrawElementsAtPoints(rects);
}

void BoardDocument::ZoomToBoard() {
  ZoomToContent(GetContentBounds());
  RepaintView(0, PixelRect{});
}

int BoardDocument::LoadUnderlayOnCurrentLayer(const std::string& path, int layer) {
  return LoadLayerUnderlay(path, layer == 0 ? CurrentLayer() : layer);
}

int BoardDocument::DrawElementByRef(const ElementRef& ref, int mode, int target) {
  if (mode != 0 && mode != 1) return 0;
  if (!IsComponentPart(ref) && !IsBoardLayer(ref.layer)) return 0;
  if (mode == 0) {
    std::unique_ptr<Element> copy = CopyElementByRef(ref);
    DrawArgs outline;
    outline.outline = 1;
    copy->Draw(target == kDrawTargetElement ? kDrawTargetElement : kDrawTargetOutput, outline);
    return 1;
  }
  if (IsComponentPart(ref))
    DrawComponentByRef(ref);
  else
    CopyElementByRef(ref)->DrawSelection();
  return 1;
}

int BoardDocument::PickAndEditAt(const Point& point, int mode) {
  if (insertLock == 0) return 0;
  // Held open while the pick list or a dialog runs its own message loop, so
  // that no snap and no second pick start meanwhile.
  insertLock = 0;
  pickedElement = std::make_unique<Element>();

  const ElementRef ref = PickElementAt(point, "", 0, 0, mode == 1 ? 1 : 0);
  if (ref.id == 0) {
    ComposeOutputCanvas();
    RefreshCursor();
    insertLock = 1;
    return 0;
  }

  std::unique_ptr<Element> copy = CopyElementByRef(ref);
  if (mode == 0) {
    // The highlight is drawn by the composition, as every repaint draws it:
    // under the origin's mark, and for a component's part as the part's. Any
    // pick is shown and acted on, also one of a component's text after a
    // Delete (its part draws no mark of its own).
    pickedElement = PickedCopy(*copy, ref);
    pickedValid = 1;
    ComposeOutputCanvas();
    RefreshCursor();
  } else if (mode == 1) {
    if (IsComponentPart(ref)) {
      EditComponentPartByRef(ref);
      copy = CopyElementByRef(ref);
    } else {
      const std::int32_t modifiedBefore = modified;
      // A pour's neighbours keep clear of it by its net, width and layer.
      std::vector<CopperPour*> pours = PoursAroundEdited(*this, *copy);
      // Left out of the board while its dialog is up (a pour's hatch made
      // again must not keep clear of its own original), but still drawn: the
      // person edits what they see.
      Element* original = FindElementByRef(ref);
      const PixelRect shownAt = original != nullptr ? original->MarkCleared() : PixelRect{};
      if (copy->EditProperties() == -1) {
        UnclearByRef(ref);
        // The dialog changed nothing: the element is back as it was, and
        // hiding it meanwhile is no change to save.
        modified = modifiedBefore;
      } else {
        if (original != nullptr) modified = 1;
        DrawObjectsInRegion(1, shownAt, std::nullopt);
        // The edited copy replaces the hidden original under a new id.
        AddElement(*copy);
        RebuildPoursAroundEdited(*this, *copy, std::move(pours));
      }
    }
    pickedElement = PickedCopy(*copy, ref);
    DrawObjectsInRegion(1, copy->GetRepaintRect(), std::nullopt);
  } else {
    // The toggled element shows its new state at once.
    SelectByRef(ref, 2, 1);
  }
  if (mode != 0) {
    // The picked element changed: the marks of the one before go, and the
    // new one's show whole, not only inside the rectangle just repainted.
    ComposeOutputCanvas();
    RefreshCursor();
  }
  insertLock = 1;
  return 1;
}

int BoardDocument::ElementRefEquals(const ElementRef& a, const ElementRef& b) const {
  return a.id == b.id && a.layer == b.layer && a.componentId == b.componentId && a.kind == b.kind ? 1 : 0;
}

int BoardDocument::ClearPickedElement() {
  if (!pickedElement || pickedElement->GetId() == 0 || pickedValid != 1) return 0;
  pickedValid = 0;
  const ElementRef deleted = pickedElement->GetIdentity();
  ClearOrDeleteByRef(deleted, 1);
  // A component's text cannot leave its component: deleting it hides it the
  // way the component dialog does, which the board file keeps. Marked
  // cleared only, writing the board would bring it back.
  if (deleted.kind == ElementKind::kComponent) {
    if (Component* component = FindComponentById(deleted.componentId)) component->HideText(deleted.id);
  }
  // Nothing is picked any more: the end of a move or paste, which shows the
  // pick again, must not bring the deleted element's marks back.
  pickedElement = std::make_unique<Element>();
  // The marks may reach past the element's rectangle just repainted.
  const PixelRect marks = pickedMarksRect;
  pickedMarksRect = PixelRect{};
  if (marks.right > marks.left && marks.bottom > marks.top) DrawObjectsInRegion(1, marks, std::nullopt);
  return 0;
}

void BoardDocument::DeleteSelectionAndRepaint() {
  DeleteSelection();
  RepaintView(0, PixelRect{});
}

void BoardDocument::SelectAllAndRepaint() {
  SelectAll();
  RepaintView(0, PixelRect{});
}

void BoardDocument::DeleteByRef(const ElementRef& ref) { ClearOrDeleteByRef(ref, 2); }

void BoardDocument::RestoreByRef(const ElementRef& ref) { UnclearByRef(ref); }

}  // namespace drelk
