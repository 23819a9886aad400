#include "core/shown_while_writing.h"

namespace drelk {

ShownWhileWriting::ShownWhileWriting(BoardDocument& board, const std::vector<ElementRef>& hidden) {
  for (const ElementRef& ref : hidden) {
    Element* element = board.FindElementByRef(ref);
    if (element == nullptr || element->IsCleared() == 0) continue;
    element->UnmarkCleared();
    shown_.push_back(element);
  }
}

ShownWhileWriting::~ShownWhileWriting() {
  for (Element* element : shown_) element->MarkCleared();
}

}  // namespace drelk
