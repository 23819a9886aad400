#pragma once

#include "core/element.h"

namespace drelk {

// A text with nothing to lay out keeps the box (0,0)-(0,0), which is no
// place on the board: boxes of content leave it out.
bool IsEmptyTextBox(const Element& element);

}  // namespace drelk
