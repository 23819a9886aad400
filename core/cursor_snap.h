#pragma once
// Rounding a point to the cursor step and moving the cursor there: the board
// and the footprint preview snap alike.

#include "core/point.h"

namespace drelk {

// v rounded to whole steps, halves away from zero. Without a usable step the
// cursor follows the pointer as it is.
double RoundToCursorStep(double v, double step);
// v held to 0..99,999 mil.
double ClampToBoardExtent(double v);
// The cursor-step point nearest to the pointer pixel, counted from the
// user's drawing origin and held to the board space.
Point CursorGridPointAt(const PixelPoint& pointer);
// While a drag holds an element's point under the pointer, the pixel the
// pointer was put on stands for that point exactly, and every pixel is read
// from there, its steps counted from the held point's step point: a drag
// out and back by the same pixels comes back to the same cursor-step point,
// also by half a step. Released, pixels read as the view has them.
void HoldPointUnderPointer(const Point& held);
void ReleaseHeldPoint();
// Moves the cursor to p and sets its moved flag; 1 when it moved, 0 (flag
// cleared) when it lay there already.
int MoveCursorTo(const Point& p);

}  // namespace drelk
