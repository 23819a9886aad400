#include "core/board_document.h"
#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/repaint_pipeline.h"

namespace drelk {

void BoardDocument::DrawPickedElement() {
  if (pickedValid != 1 || !pickedElement) return;
  const ElementRef& picked = pickedElement->ref;
  if (picked.kind.empty()) return;
  // The output canvas's own record of what was drawn gives the marks' extent;
  // what was drawn before them is not theirs. A region repaint draws them
  // clipped, so the extent only grows until they are taken off.
  gOutputCanvas.TakeDrawnRect();
  if (picked.kind == ElementKind::kComponent)
    DrawComponentByRef(picked);
  else
    pickedElement->DrawSelection();
  pickedMarksRect = UnionOfRects(pickedMarksRect, gOutputCanvas.TakeDrawnRect());
}

}  // namespace drelk
