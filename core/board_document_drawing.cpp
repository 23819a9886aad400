#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"

namespace drelk {

namespace {

// Which of its layer's passes draws an element: 0 most, 1 pads, 2 vias.
int PassOf(const Element& element) {
  if (element.ref.kind == ElementKind::kPad) return 1;
  if (element.ref.kind == ElementKind::kVia) return 2;
  return 0;
}

// The lists of one layer's passes, kept between calls so that a repaint does
// not allocate them for every layer. Drawing never draws a layer again from
// inside, so one set a thread is enough.
std::vector<Element*>& PassList(int pass) {
  thread_local std::vector<Element*> lists[3];
  return lists[pass];
}

// The elements lie all over the heap: asking for the first lines of those a
// few places ahead keeps several memory reads going while one is tested or
// drawn, instead of one stall after another.
constexpr std::size_t kAhead = 6;

void AskAhead(const Element* element, int lines) {
  const char* at = reinterpret_cast<const char*>(element);
  for (int line = 0; line < lines; ++line) __builtin_prefetch(at + 64 * line);
}

void DrawInOrder(const std::vector<Element*>& list) {
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) AskAhead(list[i + kAhead], 5);
    list[i]->Draw(kDrawTargetElement, {});
  }
}

// Draws the elements of a layer that `meets` picks, in the layer's passes:
// of the whole list, or of the ascending list indices `candidates` when given.
template <typename Meets>
void DrawLayerElementsThatMeet(BoardDocument& board, int layer, Meets meets,
                               const std::vector<std::uint32_t>* candidates) {
  if (layer < 1 || layer > kLayerCount) return;
  const ElementList& elements = board.layers[layer - 1].elements;
  const std::size_t count = elements.size();
  // One walk over the list sorts the elements that meet the region into the
  // three passes: the box test is the cheap one and rules out most of a large
  // board when only a small region is repainted.
  std::vector<Element*>& others = PassList(0);
  std::vector<Element*>& pads = PassList(1);
  std::vector<Element*>& vias = PassList(2);
  others.clear();
  pads.clear();
  vias.clear();
  const auto sort = [&](std::size_t i) {
    Element& element = *elements[i];
    if (!meets(element)) return;
    const int pass = PassOf(element);
    if (pass == 1) {
      pads.push_back(&element);
    } else if (pass == 2) {
      vias.push_back(&element);
    } else {
      others.push_back(&element);
    }
  };
  if (candidates != nullptr) {
    for (std::uint32_t i : *candidates) {
      if (i < count) sort(i);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) AskAhead(elements[i + kAhead].get(), 2);
      sort(i);
    }
  }
  board.DrawLayerPasses(layer, others, pads, vias);
}

}  // namespace

void BoardDocument::DrawLayerPasses(int layer, const std::vector<Element*>& others, const std::vector<Element*>& pads,
                                    const std::vector<Element*>& vias) {
  // Pads and vias go over everything else of the layer, the components' own
  // pads and vias over the free ones.
  DrawInOrder(others);
  for (const auto& component : components) component->DrawParts(layer, 0, kDrawTargetElement, {});
  DrawInOrder(pads);
  DrawInOrder(vias);
  for (const auto& component : components) component->DrawParts(layer, 1, kDrawTargetElement, {});
}

void BoardDocument::DealElementsToBands(int layer, std::size_t from, std::size_t to, const Bounds& region,
                                        const std::vector<Bounds>& bands, std::uint32_t tag,
                                        std::vector<std::vector<DealtElement>>& dealt) const {
  if (layer < 1 || layer > kLayerCount) return;
  const ElementList& elements = layers[layer - 1].elements;
  to = std::min(to, elements.size());
  const std::size_t count = std::min(bands.size(), dealt.size());
  for (std::size_t i = from; i < to; ++i) {
    if (i + kAhead < to) AskAhead(elements[i + kAhead].get(), 2);
    Element& element = *elements[i];
    if (!element.ReachesIntoRect(region.min, region.max)) continue;
    const DealtElement entry{&element, tag, static_cast<std::uint32_t>(PassOf(element))};
    // The bands an element meets follow one another.
    bool met = false;
    for (std::size_t band = 0; band < count; ++band) {
      if (element.ReachesIntoRect(bands[band].min, bands[band].max)) {
        dealt[band].push_back(entry);
        met = true;
      } else if (met) {
        break;
      }
    }
  }
}

void BoardDocument::DrawElementsInRegion(const Bounds& region, int layer) {
  DrawElementsInRegions(std::vector<Bounds>{region}, layer);
}

void BoardDocument::DrawElementsInRegions(const std::vector<Bounds>& regions, int layer,
                                          const std::vector<std::uint32_t>* candidates) {
  const auto meetsAny = [&regions](const Element& element) {
    for (const Bounds& region : regions) {
      if (element.ReachesIntoRect(region.min, region.max)) return true;
    }
    return false;
  };
  DrawLayerElementsThatMeet(*this, layer, meetsAny, candidates);
}

void BoardDocument::DrawElementsInRegionsAndBand(const std::vector<Bounds>& regions, const Bounds& band, int layer,
                                                 const std::vector<std::uint32_t>* candidates) {
  const auto meetsBoth = [&regions, &band](const Element& element) {
    if (!element.ReachesIntoRect(band.min, band.max)) return false;
    for (const Bounds& region : regions) {
      if (element.ReachesIntoRect(region.min, region.max)) return true;
    }
    return false;
  };
  DrawLayerElementsThatMeet(*this, layer, meetsBoth, candidates);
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

int BoardDocument::DrawElementsAtPoints(const std::vector<Bounds>& rects) {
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
