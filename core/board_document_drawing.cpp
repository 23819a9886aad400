#include "core/board_document.h"
#include "core/layer_table.h"

namespace drelk {

namespace {

bool IsPad(const Element& element) { return element.ref.kind == ElementKind::kPad; }
bool IsVia(const Element& element) { return element.ref.kind == ElementKind::kVia; }

}  // namespace

void BoardDocument::DrawElementsInRegion(const Bounds& region, int layer) {
  if (layer < 1 || layer > kLayerCount) return;
  const ElementList& elements = layers[layer - 1].elements;
  const std::size_t count = elements.size();
  auto drawFree = [&](auto&& wanted) {
    for (std::size_t i = 0; i < count; ++i) {
      Element& element = *elements[i];
      if (wanted(element) && element.OverlapsRect(region.min, region.max)) {
        element.Draw(kDrawTargetElement, {});
      }
    }
  };
  // Pads and vias go over everything else of the layer, the components' own
  // pads and vias over the free ones.
  drawFree([](const Element& e) { return !IsPad(e) && !IsVia(e); });
  for (const auto& component : components) component->DrawParts(layer, 0, kDrawTargetElement, {});
  drawFree(IsPad);
  drawFree(IsVia);
  for (const auto& component : components) component->DrawParts(layer, 1, kDrawTargetElement, {});
}

void BoardDocument::DrawComponentByRef(const ElementRef& reference) {
  if (reference.kind != ElementKind::kComponent) return;
  for (const auto& component : components) {
    if (component->GetId() == reference.componentId) {
      component->DrawHighlight(reference.id);
      return;
    }
  }
}

int BoardDocument::DrawElementsInRects(const std::vector<Bounds>& rects) {
  std::vector<int> order;
  BuildLayerDrawOrder(order);
  for (int layer : order) {
    if (layer < 1 || layer > kLayerCount) continue;
    for (const auto& element : layers[layer - 1].elements) {
      if (element->OverlapsAnyRect(rects)) element->Draw(kDrawTargetScratch, {});
    }
    for (const auto& component : components) component->DrawPartsOnLayer(rects, layer);
  }
  return 1;
}

}  // namespace drelk
