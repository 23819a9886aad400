#include "core/board_document.h"
#include "core/repaint_pipeline.h"

namespace drelk {

// The tools hand their elements over between UnlockInsert and LockInsert;
// outside that bracket nothing is added.
void BoardDocument::InsertElement(Element& element) {
  if (insertLock != 0) return;
  AddElement(element);
  // Added, it drew itself over everything: it goes back into the order of
  // the layers, on a canvas that is up to the view.
  ForgetPanSteps();
  RedrawElementsInScreenRects({element.GetRepaintRect()});
}

}  // namespace drelk
