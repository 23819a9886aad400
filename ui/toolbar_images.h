#pragma once

#include <vector>

#include "platform/form.h"

namespace drelk {

// The tool bar's image list, numbers 0 to 45, drawn at start: simple 16 x 16
// glyphs of the commands the buttons run.
std::vector<FormImage> ToolbarImages();

}  // namespace drelk
