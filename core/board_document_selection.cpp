/*
 * Selects, deletes, previews, checks and transforms the selected elements and components. Preview
 * and check work on deselected or temporary copies and leave the board alone; TransformSelection
 * changes the board itself, in place or by adding copies. All three go through TransformElement
 * and TransformComponent, so what is drawn and tested matches what is then placed.
 * TransformSelection does no range check of its own, so SelectionStaysInBoardFile has to be asked
 * beforehand with the same arguments.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/board_document_transform.h"
#include "core/component_table_seam.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"

namespace drelk {

namespace {

// A deselected working copy of the component, loaded from its own record.
void LoadWorkingCopy(Component& copy, const Component& source) {
  // The copy is reset before loading, so nothing from its earlier state mixes with the record.
  // Deselecting comes last, to override whatever selection the load leaves.
  InitComponent(copy);
  copy.Clear();
  copy.FromBytes(source.ToBytes());
  copy.SetPartsSelected(0);
}

bool IsSelectedLive(const Element& element) { return element.IsLive() && element.IsSelected() != 0; }

}  // namespace

void BoardDocument::SelectAll() {
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) element->SetSelected(1, 1);
  }
  for (auto& component : components) component->SetPartsSelected(1);
}

void BoardDocument::SelectAllOnCurrentLayer() {
  const int current = CurrentLayer();
  // A current layer outside 1 to kLayerCount has no list to index, so nothing is selected.
  if (current < 1 || current > kLayerCount) return;
  for (auto& element : layers[current - 1].elements) element->SetSelected(1, 1);
}

void BoardDocument::ClearSelection() {
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) element->SetSelected(0, 1);
  }
  for (auto& component : components) component->SetPartsSelected(0);
  RepaintView(0, {});
}

void BoardDocument::DeleteSelection() {
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      // Deleted elements are only marked and stay in their list, which is why other loops test
      // IsLive.
      if (element->IsSelected() != 0) element->MarkCleared();
    }
  }
  bool componentGone = false;
  for (auto& component : components) {
    if (component->IsSelected() == 0) continue;
    component->MarkCleared();
    componentGone = true;
  }
  modified = 1;
  ForgetPickOfDeletedElement();
  // The side panel's component table must not go on listing it.
  if (componentGone) RefreshComponentTable();
}

void BoardDocument::DrawTransformedSelection(const Point& offset, double angle, int mirror, int otherSide) {
  DrawArgs outline;
  outline.outline = 1;
  for (BoardLayer& layer : layers) {
    const std::size_t count = layer.elements.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Element& element = *layer.elements[i];
      if (!IsSelectedLive(element)) continue;
      std::unique_ptr<Element> copy = element.Copy();
      // The copy is deselected before it is drawn, so the preview does not carry the original's
      // selected state.
      copy->SetSelected(0, 1);
      TransformElement(*copy, offset, angle, mirror, otherSide);
      copy->Draw(kDrawTargetOutput, outline);
    }
  }
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Component& component = *components[i];
    if (!IsSelectedLive(component)) continue;
    Component copy;
    LoadWorkingCopy(copy, component);
    TransformComponent(copy, offset, angle, mirror);
    copy.DrawParts(0, 0, kDrawTargetOutput, 0, 1);
  }
}

// Tries the transform on a copy of each selected live object and stops at the first one the board
// file would clip. An empty selection passes.
bool BoardDocument::SelectionStaysInBoardFile(const Point& offset, double angle, int mirror, int otherSide) const {
  for (const BoardLayer& layer : layers) {
    for (const auto& element : layer.elements) {
      if (!IsSelectedLive(*element)) continue;
      std::unique_ptr<Element> moved = element->Copy();
      TransformElement(*moved, offset, angle, mirror, otherSide);
      if (!BoardFileHolds(*moved)) return false;
    }
  }
  for (const auto& component : components) {
    if (!IsSelectedLive(*component)) continue;
    Component moved;
    LoadWorkingCopy(moved, *component);
    TransformComponent(moved, offset, angle, mirror);
    if (!BoardFileHolds(moved)) return false;
  }
  return true;
}

void BoardDocument::TransformSelection(const Point& offset, double angle, int mirror, int otherSide, int copy) {
  // Elements moved in place to another layer are filed under it once the
  // whole selection is done, so that none is met and transformed twice.
  bool changedInPlace = false;
  // The pointers stay good while lists change, because the lists own elements through unique_ptr
  // and only the owners move.
  std::vector<std::pair<int, Element*>> refile;  // former layer index, element
  std::vector<Element*> placed;  // what a turn may leave to hatch again
  for (std::size_t l = 0; l < layers.size(); ++l) {
    ElementList& elements = layers[l].elements;
    // Counted before the loop, since AddElement may append to this same list: with 5 elements at
    // the start, only indexes 0 to 4 are visited, not the new copies.
    const std::size_t count = elements.size();
    for (std::size_t i = 0; i < count; ++i) {
      Element& element = *elements[i];
      if (!IsSelectedLive(element)) continue;
      if (copy != 0) {
        std::unique_ptr<Element> added = element.Copy();
        TransformElement(*added, offset, angle, mirror, otherSide);
        added->SetSelected(0, 1);
        AddElement(*added);
        // AddElement is given a reference, while the board's own object is the last one in the
        // layer's list. That one has to be rehatched, not the temporary, which dies at the end of
        // this pass.
        if (added->GetLayer() >= 1 && added->GetLayer() <= kLayerCount)
          placed.push_back(layers[static_cast<std::size_t>(added->GetLayer() - 1)].elements.back().get());
        continue;
      }
      TransformElement(element, offset, angle, mirror, otherSide);
      placed.push_back(&element);
      changedInPlace = true;
      const int layer = element.GetLayer();
      // The index l counts from 0 and layers from 1: an element at l = 0 that still says layer 1
      // stays, one that now says layer 2 is noted for refiling.
      if (layer != static_cast<int>(l) + 1 && layer >= 1 && layer <= kLayerCount) {
        refile.emplace_back(static_cast<int>(l), &element);
      }
    }
  }
  for (const auto& [former, moved] : refile) {
    ElementList& list = layers[static_cast<std::size_t>(former)].elements;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() != moved) continue;
      // The target is always a different list from the one being searched, because only elements
      // whose layer changed were noted. The push_back therefore cannot invalidate the iterator
      // used by the erase.
      layers[static_cast<std::size_t>(moved->GetLayer() - 1)].elements.push_back(std::move(*it));
      list.erase(it);
      // The erase invalidates the iterator, so the search must end here.
      break;
    }
  }

  const std::size_t count = components.size();
  // The count is fixed here too, so components added by AddComponent are not visited in turn.
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *components[i];
    if (!IsSelectedLive(component)) continue;
    if (copy != 0) {
      Component added;
      LoadWorkingCopy(added, component);
      TransformComponent(added, offset, angle, mirror);
      std::string designator;
      AddComponent(added.ToBytes(), 0, designator);
      continue;
    }
    TransformComponent(component, offset, angle, mirror);
    changedInPlace = true;
  }
  // Components too are copper the hatch keeps clear of: last, once all is placed.
  // A pour sent to the other side meets copper its hatch never kept clear of.
  if (TurnsOrMirrors(angle, mirror) || otherSide != 0) RehatchTurnedPours(placed);
  // A change in place is as much unsaved work as a copy.
  if (changedInPlace) modified = 1;
}

}  // namespace drelk
