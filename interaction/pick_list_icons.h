#pragma once

#include <string>

#include "core/element_ref.h"

namespace drelk {

class GraphicsCanvas;

enum class PickIcon { kTrack, kPad, kVia, kText, kArc, kComponent, kFill, kCopperPour };

constexpr int kPickIconSize = 18;

// The icon and kind label of a pick-list row; designator and comment rows
// share the text icon.
PickIcon PickRowIcon(const ElementRef& ref);
std::string PickRowLabel(const ElementRef& ref);

// Draws the 18 x 18 icon with its top-left corner at (x, y); its transparent
// pixels keep what lies below.
void DrawPickIcon(GraphicsCanvas& canvas, PickIcon icon, int x, int y);

}  // namespace drelk
