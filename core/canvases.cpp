/*
 * Holds the shared canvases and drawing objects and turns a drawing target number into the canvas
 * to draw on. For the element target, a canvas set for the calling thread wins over the shared
 * one.
 */
#include "core/canvases.h"

#include "core/element_kind.h"
#include "core/repaint_pipeline.h"

namespace drelk {

GraphicsCanvas gElementCanvas;
GraphicsCanvas gBackgroundCanvas;
GraphicsCanvas gScratchCanvas;
GraphicsCanvas gComposeCanvas;
GraphicsCanvas gOutputCanvas;
GraphicsCanvas gCursorCanvas;

thread_local GdiplusPen gGdiplusPen;
thread_local GdiplusSolidBrush gGdiplusBrush;
GdiplusImage gUnderlayImage;

namespace {

thread_local GraphicsCanvas* tElementCanvas = nullptr;

}  // namespace

void SetThreadElementCanvas(GraphicsCanvas* canvas) { tElementCanvas = canvas; }

GraphicsCanvas* CanvasOfTarget(int target) {
  switch (target) {
    case kDrawTargetOutput:
      return &gOutputCanvas;
    case kDrawTargetElement:
      // Returning here skips the catch-up, so a thread drawing a band does not start it during the
      // repaint.
      if (tElementCanvas != nullptr) return tElementCanvas;
      // Pan steps may have left the element canvas behind the view.
      CatchUpElementCanvas();
      return &gElementCanvas;
    case kDrawTargetScratch:
      return &gScratchCanvas;
    default:
      return nullptr;
  }
}

}  // namespace drelk
