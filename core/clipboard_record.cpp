#include "core/clipboard_record.h"

#include <memory>

namespace drelk {

ClipboardRecord gClipboard;

void ClipboardRecord::Release() {
  elements.clear();
  componentBytes.clear();
  bounds = Bounds{};
  referencePoint = Point{};
}

void BuildClipboard() {
  gClipboard = ClipboardRecord{};
  gClipboard.elements.push_back(std::make_unique<Element>());
}

}  // namespace drelk
