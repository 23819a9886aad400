#pragma once

#include "core/element.h"

// Whether the board file can keep an element where it is. Every tool, paste,
// move, turn and reader holds what it makes to this one rule, so that a save
// never has to put an element elsewhere than the person sees it.
namespace drelk {

// How a refusal names the limit, inside the messages of each command.
inline constexpr const char* kBeyondBoardFileText = "超出电路板文件能保存的坐标范围（±214748 mil）";

// True when every length, coordinate and angle of the element's record, as
// the board file writes it (no origin), is kept exactly; false for one that
// the record would clip. An element that writes no record (not live) is held.
bool BoardFileHolds(const Element& element);
// True when the board file keeps a layer's scan placed at `position` (its
// top-left corner) where it is.
bool BoardFileHoldsScanAt(const Point& position);

}  // namespace drelk
