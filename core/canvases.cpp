#include "core/canvases.h"

#include "core/element_kind.h"

namespace drelk {

GraphicsCanvas gElementCanvas;
GraphicsCanvas gBackgroundCanvas;
GraphicsCanvas gScratchCanvas;
GraphicsCanvas gComposeCanvas;
GraphicsCanvas gOutputCanvas;
GraphicsCanvas gCursorCanvas;

GdiplusPen gGdiplusPen;
GdiplusSolidBrush gGdiplusBrush;
GdiplusImage gUnderlayImage;

GraphicsCanvas* CanvasOfTarget(int target) {
  switch (target) {
    case kDrawTargetOutput:
      return &gOutputCanvas;
    case kDrawTargetElement:
      return &gElementCanvas;
    case kDrawTargetScratch:
      return &gScratchCanvas;
    default:
      return nullptr;
  }
}

}  // namespace drelk
