#include "core/board_document.h"

#include "core/board_fresh_start.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "platform/modal_questions.h"

namespace drelk {

BoardDocument gBoard;

BoardDocument::BoardDocument() {
  for (BoardLayer& layer : layers) layer.elements.push_back(std::make_unique<Element>());
  for (auto& copy : workingCopies) copy = std::make_unique<Element>();
  pickedElement = std::make_unique<Element>();
  movingComponent = std::make_unique<Component>();
  InitComponent(*movingComponent);
}

void InitBoardUnderlayLayer(BoardDocument& board) { board.underlayLayer = 1; }

void InitBoardFlags(BoardDocument& board) {
  board.pickedValid = 1;
  board.insertLock = 1;
}

int BoardDocument::ClearBoard() {
  // Modified flag, move state and nets are left alone: the callers that
  // close a project reset those themselves. A pick names an element of the
  // board emptied here, and ids start again: it goes with the board.
  for (BoardLayer& layer : layers) layer = BoardLayer();
  lastId = 0;
  components.clear();
  ForgetPick(*this);
  return 1;
}

int BoardDocument::LayerHasElements(int layer) const {
  if (layer < 1 || layer > kLayerCount) return 0;
  // The placeholder a fresh board starts each list with is not live and
  // never set up; it does not make a layer "in use".
  for (const auto& element : layers[layer - 1].elements) {
    if (element->GetFlags() != 0 || element->GetId() != 0) return 1;
  }
  return 0;
}

std::int32_t BoardDocument::NextElementId() { return ++lastId; }

std::int32_t BoardDocument::AddElement(Element& element) {
  const std::int32_t layer = element.GetLayer();
  if (layer < 1 || layer > kLayerCount) return element.GetId();
  element.SetId(NextElementId());
  layers[layer - 1].elements.push_back(element.Copy());
  // A layer the repaint leaves out keeps the element off the element canvas.
  if (IsLayerInDrawOrder(layer)) element.Draw(kDrawTargetElement, {});
  modified = 1;
  return element.GetId();
}

std::int32_t BoardDocument::AddElement(std::unique_ptr<Element> element, bool drawn) {
  const std::int32_t layer = element->GetLayer();
  if (layer < 1 || layer > kLayerCount) return element->GetId();
  element->SetId(NextElementId());
  Element& kept = *element;
  layers[layer - 1].elements.push_back(std::move(element));
  if (!drawn && IsLayerInDrawOrder(layer)) kept.Draw(kDrawTargetElement, {});
  modified = 1;
  return kept.GetId();
}

int BoardDocument::AddComponent(std::string_view record, int renumber, std::string& designator) {
  auto component = std::make_unique<Component>();
  InitComponent(*component);
  if (!component->FromBytes(record)) return 0;

  // Designator clashes. Any renumbered name is checked again from the first
  // component, so no two components end with one designator; the question is
  // asked once and a Yes covers the later clashes.
  int yesToAll = 0;
  std::string name = component->GetDesignator();
  // Each renumbering gives a new name of the series, so within one more
  // renumbering than there are components a free name is found.
  std::size_t renumberings = 0;
  bool changed = true;
  while (changed && renumberings <= components.size()) {
    changed = false;
    for (const auto& other : components) {
      if (other->GetDesignator() != name) continue;
      if (!renumber && !yesToAll) {
        const int answer = ShowMessage("元件编号已经存在，是否自动改变元件编号？", "提示",
                                       kMbYesNo | kMbIconQuestion);
        if (answer != kIdYes) break;
        yesToAll = 1;
      }
      name = NextSequentialName(name, 0, 1);
      component->SetDesignator(name);
      ++renumberings;
      changed = true;
      break;
    }
  }

  component->SetId(NextElementId());
  components.push_back(std::move(component));
  Component& added = *components.back();
  added.DrawParts(0, 0, kDrawTargetElement, {}, 1);
  designator = added.GetDesignator();
  modified = 1;
  return 1;
}

}  // namespace drelk
