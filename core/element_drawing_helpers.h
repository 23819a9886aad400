#pragma once

#include <cstdint>
#include <string>

#include "core/point.h"
#include "graphics/graphics_canvas.h"

// The drawing routines every element class goes through: they pick the canvas
// of a drawing target (100 output, 101 element, 104 scratch; any other number
// draws nothing), recreate the shared gLinePen for each call and look after the
// XOR draw mode of lines.
namespace drelk {

// COLORREF (0x00BBGGRR) to ARGB (0xAARRGGBB); the alpha byte is `alpha` when
// useAlpha is set, else 255.
std::uint32_t ColorToArgb(std::uint32_t colour, int alpha = 255, int useAlpha = 0);
// ARGB back to COLORREF; the alpha byte goes to *alpha when one is given.
std::uint32_t ArgbToColorref(std::uint32_t argb, std::uint8_t* alpha = nullptr);

// The four sides of a board box, on the element canvas when the flag is set,
// else on the output canvas. A colour of 0 draws white.
void DrawBoxOutline(const Bounds& box, int width, int onElementCanvas = 0, std::uint32_t colour = 0);
// A solid GDI line in the colour without its alpha; nothing between equal pixels.
// XOR applies on targets 100 and 101 only; those canvases are left in copy mode.
void DrawLineOnTarget(const PixelPoint& p1, const PixelPoint& p2, int width, std::uint32_t argb, int target,
                      int xorMode = 0);
// The 1-pixel outline of the round-ended segment p1-p2 of the given width: two
// half circles and two sides. Always drawn in copy mode (the flag is accepted
// for symmetry with DrawLineOnTarget).
void DrawRoundSegmentOutline(const PixelPoint& p1, const PixelPoint& p2, int width, std::uint32_t argb,
                             int target, int xorMode = 0);
// The text on its baseline at (x, y), transparent background.
void DrawTextOnTarget(int target, int x, int y, const std::string& text, const GdiFontSpec& font);

}  // namespace drelk
