#include "core/shown_while_writing.h"

#include <cstddef>

namespace drelk {

namespace {

// The elements that hold one part of a component; hiding the whole hides its
// texts as well.
std::vector<Element*> PartElements(Component& component, std::int32_t part) {
  if (part == kPartWholeComponent) return {&component, &component.designator, &component.comment};
  if (part == kPartDesignator) return {&component.designator};
  if (part == kPartComment) return {&component.comment};
  if (part >= 1 && static_cast<std::size_t>(part) <= component.children.size())
    return {component.children[static_cast<std::size_t>(part - 1)].get()};
  return {};
}

// A component part's number may equal an element id on a layer: a component
// reference is looked up among the components only.
std::vector<Element*> ElementsOf(const BoardDocument& board, const ElementRef& ref) {
  if (ref.kind == ElementKind::kComponent) {
    Component* component = board.FindComponentById(ref.componentId);
    if (component == nullptr) return {};
    return PartElements(*component, ref.id);
  }
  return {board.FindElementByRef(ref)};
}

}  // namespace

ShownWhileWriting::ShownWhileWriting(BoardDocument& board, const std::vector<ElementRef>& hidden) {
  for (const ElementRef& ref : hidden) {
    for (Element* element : ElementsOf(board, ref)) {
      if (element == nullptr || element->IsCleared() == 0) continue;
      element->UnmarkCleared();
      shown_.push_back(element);
    }
  }
}

// Writing a component shows its texts again; what was hidden before is hidden
// again all the same.
ShownWhileWriting::~ShownWhileWriting() {
  for (Element* element : shown_) element->MarkCleared();
}

}  // namespace drelk
