#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/board_document_transform.h"
#include "core/board_file_holds.h"
#include "core/component_table_seam.h"
#include "core/clipboard_nets.h"
#include "core/clipboard_record.h"
#include "core/layer_table.h"
#include "core/layer_tabs_seam.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/via.h"

namespace drelk {

namespace {

constexpr char kComponentRecordType = static_cast<char>(RecordType::kComponent);
constexpr std::size_t kRecordHeadSize = 5;

// The component records of the block, each with its five-byte head. A byte
// that does not start a record is skipped; a record whose length runs past
// the end of the block ends the reading.
std::vector<std::string_view> SplitComponentRecords(std::string_view block) {
  std::vector<std::string_view> records;
  std::size_t at = 0;
  while (at < block.size()) {
    if (block[at] != kComponentRecordType) {
      ++at;
      continue;
    }
    if (block.size() - at < kRecordHeadSize) break;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) {
      length = (length << 8) | static_cast<unsigned char>(block[at + 1 + static_cast<std::size_t>(i)]);
    }
    const std::int32_t signedLength = static_cast<std::int32_t>(length);
    if (signedLength < 0 || static_cast<std::size_t>(signedLength) > block.size() - at - kRecordHeadSize) break;
    records.push_back(block.substr(at, kRecordHeadSize + static_cast<std::size_t>(signedLength)));
    at += kRecordHeadSize + static_cast<std::size_t>(signedLength);
  }
  return records;
}

// Empties the temporary and loads it from the record; false when the record
// does not load (the temporary is then not live).
bool LoadTemporary(Component& temporary, std::string_view record) {
  temporary.Clear();
  return temporary.FromBytes(record) && temporary.IsLive();
}

// An element copied from another board may lie on a layer this board does not
// use: switched on, as reading the element from the board's file would, so
// that the board draws it now and not only once read again. True when a layer
// was switched on.
bool SwitchOnLayersOf(const Element& element) {
  std::vector<int> layers{element.GetLayer()};
  if (const auto* via = dynamic_cast<const Via*>(&element)) {
    layers.push_back(via->record.startLayer);
    layers.push_back(via->record.endLayer);
  }
  bool switched = false;
  for (const int layer : layers) {
    if (IsLayerEnabled(layer, 0) == 0 && IsLayerEnabled(layer, 1) != 0) switched = true;
  }
  return switched;
}

// A pasted pour turned or mirrored is hatched again on the board; the
// clipboard keeps the same hatch, so that the next paste brings a square one
// too.
void RehatchPastedPours(const std::vector<std::pair<Element*, Element*>>& placed) {
  std::vector<Element*> onBoard;
  for (const auto& [clipped, added] : placed) onBoard.push_back(added);
  RehatchTurnedPours(onBoard);
  for (const auto& [clipped, added] : placed) {
    auto* source = dynamic_cast<CopperPour*>(clipped);
    const auto* hatched = dynamic_cast<const CopperPour*>(added);
    if (source == nullptr || hatched == nullptr) continue;
    source->hatch.clear();
    for (const auto& track : hatched->hatch) source->hatch.push_back(std::make_unique<Track>(*track));
  }
}

}  // namespace

void BoardDocument::CopySelectionToClipboard(const Point& referencePoint, int cut) {
  gClipboard.elements.clear();
  gClipboard.componentBytes.clear();
  gClipboard.elementNets.clear();
  gClipboard.componentNets.clear();
  gClipboard.referencePoint = referencePoint;
  gClipboard.bounds = GetSelectionBounds(1000);
  bool anythingCut = false;
  for (BoardLayer& layer : layers) {
    const std::size_t count = layer.elements.size();
    for (std::size_t i = 0; i < count; ++i) {
      Element& element = *layer.elements[i];
      if (!element.IsLive() || element.IsSelected() == 0) continue;
      gClipboard.elements.push_back(element.Copy());
      gClipboard.elementNets.push_back(NetNameOf(element));
      if (cut == 1) {
        element.MarkCleared();
        anythingCut = true;
      }
    }
  }
  for (auto& component : components) {
    if (!component->IsLive() || component->IsSelected() == 0) continue;
    gClipboard.componentBytes += component->ToBytes();
    gClipboard.componentNets.push_back(ChildNetNames(*component));
    if (cut == 1) {
      component->MarkPartCleared(kPartWholeComponent);
      anythingCut = true;
    }
  }
  // A cut takes the elements off the board: closing without saving must ask.
  if (anythingCut) {
    modified = 1;
    ForgetPickOfDeletedElement();
  }
  if (cut == 1 && !gClipboard.componentBytes.empty()) RefreshComponentTable();
}

void BoardDocument::DrawClipboardPreview(const Point& offset, double angle, int mirror, int otherSide) {
  DrawArgs outline;
  outline.outline = 1;
  for (const auto& element : gClipboard.elements) {
    std::unique_ptr<Element> copy = element->Copy();
    copy->SetSelected(0, 1);
    TransformElement(*copy, offset, angle, mirror, otherSide);
    copy->Draw(kDrawTargetOutput, outline);
  }
  if (gClipboard.componentBytes.empty()) return;
  Component temporary;
  InitComponent(temporary);
  for (std::string_view record : SplitComponentRecords(gClipboard.componentBytes)) {
    if (!LoadTemporary(temporary, record)) continue;
    TransformComponent(temporary, offset, angle, mirror);
    temporary.DrawParts(0, 0, kDrawTargetOutput, 0, 1);
  }
}

bool BoardDocument::PasteStaysInBoardFile(const Point& offset, double angle, int mirror, int otherSide) const {
  for (const auto& element : gClipboard.elements) {
    if (!element->IsLive()) continue;
    std::unique_ptr<Element> pasted = element->Copy();
    TransformElement(*pasted, offset, angle, mirror, otherSide);
    if (!BoardFileHolds(*pasted)) return false;
  }
  Component temporary;
  InitComponent(temporary);
  for (std::string_view record : SplitComponentRecords(gClipboard.componentBytes)) {
    if (!LoadTemporary(temporary, record)) continue;
    TransformComponent(temporary, offset, angle, mirror);
    if (!BoardFileHolds(temporary)) return false;
  }
  return true;
}

void BoardDocument::PasteClipboard(const Point& offset, double angle, int mirror, int otherSide) {
  // Nets go by name: the ids are those of the board copied from.
  bool layersSwitchedOn = false;
  std::vector<std::pair<Element*, Element*>> placed;  // the clipboard's element, the board's copy
  for (std::size_t i = 0; i < gClipboard.elements.size(); ++i) {
    Element& element = *gClipboard.elements[i];
    TransformElement(element, offset, angle, mirror, otherSide);
    if (i < gClipboard.elementNets.size()) TakeNetByName(element, gClipboard.elementNets[i]);
    layersSwitchedOn = SwitchOnLayersOf(element) || layersSwitchedOn;
    AddElement(element);
    const int layer = element.GetLayer();
    if (layer >= 1 && layer <= kLayerCount)
      placed.emplace_back(&element, layers[static_cast<std::size_t>(layer - 1)].elements.back().get());
  }

  // The person must be able to choose the new layers as well.
  if (layersSwitchedOn) RebuildLayerTabs();
  std::string pasted;
  std::vector<std::vector<std::string>> pastedNets;
  if (!gClipboard.componentBytes.empty()) {
    Component temporary;
    InitComponent(temporary);
    // The records are read from a copy: the block is replaced below.
    const std::string block = gClipboard.componentBytes;
    const std::vector<std::string_view> records = SplitComponentRecords(block);
    for (std::size_t r = 0; r < records.size(); ++r) {
      if (!LoadTemporary(temporary, records[r])) continue;
      TransformComponent(temporary, offset, angle, mirror);
      // A record read from a block made some other way names no nets.
      const std::vector<std::string> nets =
          r < gClipboard.componentNets.size() ? gClipboard.componentNets[r] : ChildNetNames(temporary);
      TakeChildNetsByName(temporary, nets);
      const std::string transformed = temporary.ToBytes();
      std::string designator;
      if (AddComponent(transformed, 1, designator) != 1) continue;
      components.back()->SetPartsSelected(1);
      pasted += transformed;
      pastedNets.push_back(nets);
    }
  }
  // Hatched once the components too stand where they go.
  if (TurnsOrMirrors(angle, mirror) || otherSide != 0) RehatchPastedPours(placed);
  gClipboard.componentBytes = pasted;
  gClipboard.componentNets = std::move(pastedNets);
  if (!pasted.empty()) RefreshComponentTable();
  gClipboard.referencePoint = gSettings.cursor.position;
}

}  // namespace drelk
