#pragma once

#include <cstdint>

#include "core/point.h"

// The two routines that put an arc on a drawing canvas. The circle's box is the
// square of side d with the given top-left pixel; angles are board degrees,
// counter-clockwise, and are negated for the canvas whose y axis points down.
namespace drelk {

// The stroke of the arc (round ends), or its outline when the outline mode is
// odd. XOR applies on the output canvas (100) only.
void DrawArcOnTarget(const PixelPoint& topLeft, int d, float startAngle, float sweep, int penWidth,
                     std::uint32_t argb, int target, int outline, int xorMode);
// The one-pixel outline of the arc's stroke with its round ends.
void DrawArcPath(const PixelPoint& topLeft, int d, float startAngle, float sweep, int penWidth,
                 std::uint32_t argb, int target);

}  // namespace drelk
