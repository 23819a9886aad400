#include <algorithm>
#include <vector>

#include "core/board_document.h"
#include "core/repaint_pipeline.h"

namespace drelk {

// The tools hand their elements over between UnlockInsert and LockInsert;
// outside that bracket nothing is added.
void BoardDocument::InsertElement(Element& element) { InsertElements({&element}); }

void BoardDocument::InsertElements(const std::vector<Element*>& elements) {
  if (insertLock != 0 || elements.empty()) return;
  bool any = false;
  PixelRect around;
  for (Element* element : elements) {
    AddElement(*element);
    const PixelRect rect = element->GetRepaintRect();
    if (rect.left >= rect.right || rect.top >= rect.bottom) continue;
    around = any ? PixelRect{std::min(around.left, rect.left), std::min(around.top, rect.top),
                             std::max(around.right, rect.right), std::max(around.bottom, rect.bottom)}
                 : rect;
    any = true;
  }
  // Added, they drew themselves over everything: they go back into the order
  // of the layers, on a canvas that is up to the view, with one redraw of
  // the rectangle round them all, whatever their number.
  ForgetPanSteps();
  if (any) RedrawElementsInScreenRects({around});
}

}  // namespace drelk
