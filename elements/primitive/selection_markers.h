#pragma once

#include <cstdint>
#include <vector>

#include "core/point.h"

// The marks of selected, picked and highlighted elements, all on the output canvas.
namespace drelk {

// A translucent round-ended band p1-p2 of the given pixel width in an ARGB
// colour, with its outline in opaque white and a black rim one pixel outside
// it; nothing between equal pixels.
void DrawSelectedSegment(const PixelPoint& p1, const PixelPoint& p2, int width, std::uint32_t argb);
// A 10 x 10 pixel square centred on the board point, XORed in the COLORREF
// colour: drawing it twice restores the picture.
void DrawHandleMarker(const Point& point, std::uint32_t colour);
// A 1-pixel cross of 20 pixels each way about the board point, COLORREF colour.
void DrawOriginCross(const Point& point, std::uint32_t colour);
// The polygon filled in an ARGB colour (alpha honoured) with gGdiplusBrush.
void FillPolygonOnBoardCanvas(const std::vector<PixelPoint>& points, std::uint32_t argb);

}  // namespace drelk
