#include "core/board_document.h"
#include "core/element_kind.h"

namespace drelk {

void BoardDocument::DrawPickedElement() {
  if (pickedValid != 1 || !pickedElement) return;
  const ElementRef& picked = pickedElement->ref;
  if (picked.kind.empty()) return;
  if (picked.kind == ElementKind::kComponent)
    DrawComponentByRef(picked);
  else
    pickedElement->DrawSelection();
}

}  // namespace drelk
