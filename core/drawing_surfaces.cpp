#include "core/canvases.h"
#include "core/repaint_pipeline.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"

namespace drelk {

std::int32_t gViewClientWidth = 0;
std::int32_t gViewClientHeight = 0;

namespace {

// Nothing a pan left for the canvases to catch up on applies to new ones.
void ForgetCanvasesLeftBehind() {
  NoteCanvasClearedWhole(101);
  NoteCanvasClearedWhole(103);
}

}  // namespace

void CreateDrawingSurfaces(WindowHandle window) {
  // New canvases hold nothing a partial present could build on.
  NoteWholeOutputPresent();
  ForgetCanvasesLeftBehind();
  const int width = ScreenWidth();
  const int height = ScreenHeight();
  for (GraphicsCanvas* canvas :
       {&gOutputCanvas, &gElementCanvas, &gCursorCanvas, &gBackgroundCanvas, &gComposeCanvas, &gScratchCanvas}) {
    canvas->Release();  // nothing when it holds nothing yet
    canvas->CreateForWindow(window, width, height);
  }
  constexpr std::int32_t kRoundCap = 2;
  gGdiplusPen.Create(0, 0.0f);
  gGdiplusPen.SetStartCap(kRoundCap);
  gGdiplusPen.SetEndCap(kRoundCap);
  gGdiplusBrush.Create(0);
}

void ReleaseDrawingSurfaces() {
  ForgetCanvasesLeftBehind();
  for (GraphicsCanvas* canvas :
       {&gOutputCanvas, &gElementCanvas, &gCursorCanvas, &gBackgroundCanvas, &gComposeCanvas, &gScratchCanvas}) {
    canvas->Release();
  }
  gGdiplusPen.Delete();
  gGdiplusBrush.Delete();
  gUnderlayImage.Dispose();
  gUnderlayImageLayer = 0;
}

int ClearCanvasById(int id) {
  switch (id) {
    case 101:
      NoteCanvasClearedWhole(101);
      return gElementCanvas.Clear();
    case 103:
      NoteCanvasClearedWhole(103);
      return gBackgroundCanvas.Clear();
    case 104:
      return gScratchCanvas.Clear();
    default:
      return 0;
  }
}

}  // namespace drelk
