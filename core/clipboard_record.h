#pragma once

#include <string>
#include <vector>

#include "core/element.h"
#include "core/point.h"

namespace drelk {

// The program's own clipboard: copies of the copied free elements, the
// binary records of the copied components and the point they are placed
// relative to. Its contents outlive the board they came from.
struct ClipboardRecord {
  ElementList elements;        // owned copies, in the order they were found
  std::string componentBytes;  // binary component records, concatenated
  Bounds bounds;               // the selection box with the limit 1000
  Point referencePoint;        // mil
  // The net names of what is held, read from the table of the board copied
  // from: a net id means another net, or none, on another board.
  std::vector<std::string> elementNets;                 // one per element
  std::vector<std::vector<std::string>> componentNets;  // per record, one per child

  // Frees the element copies and empties the list.
  void ClearElements() { elements.clear(); }
  void Release();
  // Nothing held: elements and components go together, so that no paste
  // puts in only part of what was copied.
  void Empty();
};

extern ClipboardRecord gClipboard;

// Start-up value: the element list holds one default element that is not live.
void BuildClipboard();

}  // namespace drelk
