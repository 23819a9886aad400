/*
 * Holds the program's clipboard and the ways to reset it.
 */
#include "core/clipboard_record.h"

#include <memory>

namespace drelk {

ClipboardRecord gClipboard;

void ClipboardRecord::Release() {
  elements.clear();
  componentBytes.clear();
  bounds = Bounds{};
  referencePoint = Point{};
  elementNets.clear();
  componentNets.clear();
}

// Unlike Release, this leaves referencePoint as it was.
void ClipboardRecord::Empty() {
  elements.clear();
  componentBytes.clear();
  bounds = Bounds{};
  elementNets.clear();
  componentNets.clear();
}

void BuildClipboard() {
  // The assignment first drops whatever was held.
  gClipboard = ClipboardRecord{};
  gClipboard.elements.push_back(std::make_unique<Element>());
}

}  // namespace drelk
