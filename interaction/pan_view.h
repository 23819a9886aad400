#pragma once

#include <cstdint>

#include "core/point.h"

// Panning the view by whole cursor steps and redrawing only the strips the
// shift uncovers.
namespace drelk {

// The pointer position the view currently corresponds to, and whether it is set.
extern PixelPoint gPanAnchor;
extern std::int32_t gPanAnchorSet;

void SetPanAnchor(const PixelPoint& pointer);
void ClearPanAnchor();

// Moves the view origin by the pointer's travel from the anchor, cut to whole
// cursor steps; shift receives the pixel shift the view took. The result is
// the direction code 0..8 of that shift (0: nothing moved), or
// kPanStepByPartOfAPixel when the edge of the board space stopped the view
// between two pixels.
int PanViewToPointer(const PixelPoint& pointer, PixelPoint& shift);
inline constexpr int kPanStepByPartOfAPixel = 9;
// Redraws after a shift: the background whole, the element picture moved and
// the uncovered strips drawn from the board's elements; the whole view after
// a step by part of a pixel.
void ScrollCanvasAndRedrawExposed(int code, const PixelPoint& shift);
// A client rectangle in board mil.
Bounds ScreenRectToBoardRect(const PixelRect& rect);

}  // namespace drelk
