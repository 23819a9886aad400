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

extern GdiplusPen gGdiplusPen;
extern GdiplusSolidBrush gGdiplusBrush;
extern GdiplusImage gUnderlayImage;

// The canvas a drawing target number names: 100 output, 101 element,
// 104 scratch; nullptr for any other number.
GraphicsCanvas* CanvasOfTarget(int target);

}  // namespace drelk
