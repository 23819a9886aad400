#include "core/canvases.h"

#include "core/element_kind.h"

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
      return tElementCanvas != nullptr ? tElementCanvas : &gElementCanvas;
    case kDrawTargetScratch:
      return &gScratchCanvas;
    default:
      return nullptr;
  }
}

}  // namespace drelk
