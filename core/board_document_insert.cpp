#include "core/board_document.h"

namespace drelk {

// The tools hand their elements over between UnlockInsert and LockInsert;
// outside that bracket nothing is added.
void BoardDocument::InsertElement(Element& element) {
  if (insertLock == 0) AddElement(element);
}

}  // namespace drelk
