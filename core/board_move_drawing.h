#pragma once

#include <vector>

#include "core/point.h"

// Pointer placement and the outlines drawn while a move or an area frame runs.
namespace drelk {

// Puts the mouse pointer on the board point; pointer is where the logic
// believes the pointer is, in drawing-board pixels. 0 (pointer untouched) when
// the point lies outside the drawing board; the edges count as inside.
int MovePointerToBoardPoint(const Point& boardPoint, const PixelPoint& pointer);
// The corners of the box moved by offset, then mirrored about the cursor's
// vertical line and turned about the cursor.
void MovedBoxCorners(const Bounds& box, const Point& offset, double angle, int mirror, Point& a, Point& b);
// The box moved by offset, mirrored and rotated about the cursor, as a white
// axis-parallel rectangle on the output canvas.
void DrawMoveOutline(const Bounds& box, const Point& offset, double angle, int mirror);
// The translucent blue area frame with a dotted white edge; needs exactly two corners.
void DrawRubberBandFrame(const std::vector<PixelPoint>& corners);

}  // namespace drelk
