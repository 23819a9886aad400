#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"

// Free drawing routines of the pad that other elements and the tools' previews
// share. Each draws on the canvas of a drawing target (100 output, 101 element,
// 104 scratch); any other target draws nothing.
namespace drelk {

// A disc (or its outline) of the given pixel diameter about the centre. With
// halves the upper half gets the colour and the lower half the second colour.
// The xor flag is accepted and not used.
void DrawPadGlyph(int diameter, const PixelPoint& centre, std::uint32_t argb, int target, int outline,
                  int halves = 0, int xorMode = 0, std::uint32_t secondArgb = 0);
// The name (and net) of a pad centred on it, only while the label is less than
// twice as wide and twice as high as the pad on screen (size: pixel lengths).
// Outline mode writes black on opaque white, else the colour on the picture.
// Where DrawPadLabel draws (its text is clipped to it); none when it draws nothing.
std::optional<PixelRect> PadLabelRect(const Bounds& size, const PixelPoint& centre, const std::string& text);
void DrawPadLabel(const Bounds& size, const PixelPoint& centre, const std::string& text, int target,
                  int outline, std::uint32_t colour);
// A board point to the nearest screen pixel (halves upwards, so that a pan by
// whole pixels moves it by as many, on and off the screen alike).
PixelPoint BoardToScreenPoint(const Point& point);
// A filled polygon, or its 1-pixel outline (XORed on the output canvas when asked).
void FillPolygonOnTarget(const std::vector<PixelPoint>& points, std::uint32_t argb, int target, int outline,
                         int xorMode = 0);

}  // namespace drelk
