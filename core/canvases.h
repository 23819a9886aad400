#pragma once

#include "graphics/graphics_canvas.h"
#include "graphics/gdiplus_image.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_solid_brush.h"

// The six screen-sized canvases of the repaint pipeline and the drawing
// objects the board's elements share.
namespace drelk {

extern GraphicsCanvas gElementCanvas;     // the elements of the drawable layers
extern GraphicsCanvas gBackgroundCanvas;  // underlay picture, board frame and grid
extern GraphicsCanvas gScratchCanvas;     // region redraws and pan strips
extern GraphicsCanvas gComposeCanvas;     // background and elements composed
extern GraphicsCanvas gOutputCanvas;      // what the drawing board shows
extern GraphicsCanvas gCursorCanvas;      // the output with the XOR cursor cross

// One of each per thread: a repaint draws bands of the element canvas on
// several threads.
extern thread_local GdiplusPen gGdiplusPen;
extern thread_local GdiplusSolidBrush gGdiplusBrush;
extern GdiplusImage gUnderlayImage;

// The canvas a drawing target number names: 100 output, 101 element (or the
// calling thread's band canvas, see below), 104 scratch; nullptr for any
// other number.
GraphicsCanvas* CanvasOfTarget(int target);

// While a thread draws a band of the element canvas through a canvas of its
// own over the same pixels, the element target names that canvas on that
// thread; nullptr gives the element canvas back.
void SetThreadElementCanvas(GraphicsCanvas* canvas);

}  // namespace drelk
