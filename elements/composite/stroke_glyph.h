#pragma once

#include <cstddef>
#include <vector>

namespace drelk {

// One character of a stroke font, in units of the character height: element 0
// is the advance to the next character's origin, then x1, y1, x2, y2 for each
// stroke, relative to the character's origin on the baseline, y upwards.
using StrokeGlyph = std::vector<double>;

// Number of whole strokes held by a glyph of the given length; a trailing
// partial stroke does not count.
constexpr int StrokeCountOfGlyphLength(std::size_t count) {
  return count == 0 ? 0 : static_cast<int>((count - 1) / 4);
}

}  // namespace drelk
