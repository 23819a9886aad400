#pragma once
// A tool's preview drawn over the composed picture, with only what changed
// since its last frame copied and presented: where the old preview and cursor
// lay and where the new ones lie. Anything else presenting the output canvas
// in between makes the next frame a whole one.

#include <cstddef>
#include <cstdint>

#include "core/element.h"
#include "core/point.h"

namespace drelk {

// What a tool draws over the composed picture: a moving part that changes
// every frame and a still part (kept segments and the like) told apart by its
// box and count, so that only a change of it costs its area.
struct OverlayBoxes {
  PixelRect moving;
  PixelRect still;
  std::size_t stillCount = 0;
};

// The output canvas composed again for an overlay (client pixels); the caller
// then draws the overlay, kept inside what changed. There is one output
// canvas, so the last frame is kept here, whichever tool drew it.
void BeginOverlayFrame(const OverlayBoxes& boxes);
// The cursor drawn at the board point and the frame presented.
void EndOverlayFrame(const Point& cursorAt);

// The client pixels an element's bounds cover, with a margin for pens and
// antialiasing.
PixelRect ScreenBoxOfElement(const Element& element);
// The client pixels a round glyph of a board diameter centred at a board point covers.
PixelRect ScreenBoxOfGlyph(double diameterMils, const Point& at);

}  // namespace drelk
