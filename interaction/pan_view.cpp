#include "interaction/pan_view.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/command_controller.h"
#include "platform/numeric.h"

namespace drelk {

PixelPoint gPanAnchor;
std::int32_t gPanAnchorSet = 0;

namespace {

constexpr double kTolerance = 1e-7;

bool IsEmptyRect(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

int DirectionCode(const PixelPoint& d) {
  if (d.x == 0 && d.y == 0) return 0;
  if (d.y == 0) return d.x < 0 ? 1 : 2;
  if (d.x == 0) return d.y < 0 ? 3 : 4;
  if (d.x < 0) return d.y < 0 ? 5 : 6;
  return d.y < 0 ? 7 : 8;
}

// The pointer's travel on one axis as a whole-step view shift in pixels.
std::int32_t SteppedShift(std::int32_t travelPixels) {
  const double step = gSettings.cursor.step;
  // Without a usable step the view follows the pointer pixel by pixel.
  if (!(step > kTolerance)) return travelPixels;
  const double mils = PixelsToMils(travelPixels) / gViewZoom;
  const double stepped = std::trunc(mils / step) * step;
  return ViewBoardToScreen(stepped, 3);
}

}  // namespace

void SetPanAnchor(const PixelPoint& pointer) {
  gPanAnchor = pointer;
  gPanAnchorSet = 1;
  // The board may have changed since the last gesture; what drew on the
  // output since, or presented it, the first step finds out for itself.
  SettlePanSteps();
}

void ClearPanAnchor() {
  SettlePanSteps();
  gPanAnchorSet = 0;
  gPanAnchor = PixelPoint{};
}

int PanViewToPointer(const PixelPoint& pointer, PixelPoint& shift) {
  if (gPanAnchorSet == 0) return 0;
  const PixelPoint step{SteppedShift(pointer.x - gPanAnchor.x), SteppedShift(pointer.y - gPanAnchor.y)};
  if (DirectionCode(step) == 0) {
    shift = PixelPoint{};
    return 0;
  }
  const Point before = gViewOrigin;
  gViewOrigin.x += step.x;
  gViewOrigin.y += step.y;
  // Only the travel turned into a view move is consumed; the rest counts
  // towards the next step.
  gPanAnchor.x += step.x;
  gPanAnchor.y += step.y;
  ClampViewToBoardSpace();
  // At the edge of board space the clamp may take back part of the step: the
  // redraw follows the shift the view really took.
  const Point moved{gViewOrigin.x - before.x, gViewOrigin.y - before.y};
  shift = PixelPoint{RoundToInt32(moved.x), RoundToInt32(moved.y)};
  // It puts the edge on the window's edge, by part of a pixel when the view
  // lay between two: nothing drawn before lands on whole pixels of the new
  // view, which is drawn whole.
  // (A whole step adds a whole number to a fractional origin: it comes back
  // as that number give or take the last bit.)
  if (std::fabs(moved.x - shift.x) > kTolerance || std::fabs(moved.y - shift.y) > kTolerance)
    return kPanStepByPartOfAPixel;
  return DirectionCode(shift);
}

void ScrollCanvasAndRedrawExposed(int code, const PixelPoint& shift) {
  if (code == 0) return;
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  if (code == kPanStepByPartOfAPixel || std::abs(shift.x) >= w || std::abs(shift.y) >= h) {
    // Nothing of the old picture stays in view, or none of it on whole pixels.
    RepaintView(0, PixelRect{});
    return;
  }
  // Drawing done outside the pipeline since the last present is not in the
  // composed picture: that one is composed whole.
  bool composedIsCurrent =
      IsEmptyRect(gBackgroundCanvas.TakeDrawnRect()) && IsEmptyRect(gElementCanvas.TakeDrawnRect());
  const std::vector<PixelRect> exposed = RectsUncoveredByShift(shift);
  // A command under the pan draws its preview on the output after each step.
  const bool outputMayMove = gCommandController.overlayActive == 0;
  // A picture is costly to draw: it moves along when it lands pixel for pixel
  // where the shift puts it, else it is drawn whole and composed whole. Black,
  // frame and grid always move along.
  if (UnderlayPictureShown() && !(composedIsCurrent && UnderlayPictureFollowsShift(shift))) {
    composedIsCurrent = false;
    ClearCanvasById(103);
    DrawBackground(gSettings.grid.size, gSettings.grid.type);
  } else {
    MoveBackgroundAlong(shift, exposed, composedIsCurrent && outputMayMove);
  }
  // The element picture moves along; only the uncovered rectangles are drawn.
  MoveElementsAlong(shift, exposed, composedIsCurrent && outputMayMove);
  if (!composedIsCurrent || !PresentScrolledCanvases(shift, exposed, outputMayMove)) PresentCanvases();
}

Bounds ScreenRectToBoardRect(const PixelRect& rect) {
  const auto toMils = [](double pixels) { return pixels / gViewPixelsPerInch * 1000.0 / gViewZoom; };
  Bounds b;
  b.min.x = toMils(rect.left - gViewOrigin.x);
  b.min.y = toMils(gViewOrigin.y - rect.bottom);
  b.max.x = toMils(rect.right - gViewOrigin.x);
  b.max.y = toMils(gViewOrigin.y - rect.top);
  b.size = Point{std::fabs(b.max.x - b.min.x), std::fabs(b.max.y - b.min.y)};
  return b;
}

}  // namespace drelk
