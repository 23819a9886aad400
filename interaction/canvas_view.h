#pragma once

#include "core/point.h"
#include "platform/native_window.h"

// The view routines of the canvas input: pointer to board, cursor grid,
// zoom steps and stepping through the visible layers.
namespace drelk {

WindowHandle GetDrawingWindowHandle();
// A client pixel in absolute board mil (y upwards).
Point ScreenPointToBoardMils(const PixelPoint& pointer);
// A point relative to the drawing origin made absolute.
Point AddDrawingOrigin(const Point& relative);
// Rounds the pointer to whole cursor steps from the drawing origin (halves
// away from zero), clamped to board space, into CursorSettings.position; 1
// when that point changed.
int SnapPointerToCursorGrid(const PixelPoint& pointer);
// One zoom step in (+1) or out (-1) about the anchor (replaced by the client
// centre when zooming at the centre); beyond 0.003..300 the step is undone
// with a beep unless noLimit. 1 when a step was made or undone, 0 for any
// other direction.
int ZoomStep(int direction, PixelPoint& anchor, double factor, int factorGiven, int noLimit);
// The client centre, halves rounded away from zero.
PixelPoint ClientCentrePoint();
// Makes the next (1) or previous (0) visible layer current; 1 when a layer was
// made current.
int StepVisibleLayer(int next);
// The same over the signal layers 1..16, the board's copper.
int StepVisibleSignalLayer(int next);

}  // namespace drelk
