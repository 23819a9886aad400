/*
 * Redraws the output under a tool's preview, limited to the changed area while the last overlay
 * frame still stands. BeginOverlayFrame chooses a partial or whole frame, the caller draws, and
 * EndOverlayFrame finishes the same way, so the calls belong in pairs. Both work on the shared
 * gFrame.
 */
#include "interaction/overlay_frame.h"

#include <algorithm>
#include <cmath>

#include "core/repaint_pipeline.h"
#include "core/view_transform.h"

namespace drelk {

namespace {

constexpr int kMarginPixels = 4;

PixelRect Grown(const PixelRect& r, int by) {
  return PixelRect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

struct LastOverlayFrame {
  bool shown = false;
  bool partial = false;
  std::uint64_t presentsSeen = 0;
  OverlayBoxes boxes;
  PixelRect changed;
};

LastOverlayFrame gFrame;

bool SameRect(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void BeginOverlayFrame(const OverlayBoxes& boxes) {
  gFrame.partial = gFrame.shown && gFrame.presentsSeen == WholeOutputPresents();
  if (gFrame.partial) {
    const OverlayBoxes& last = gFrame.boxes;
    PixelRect changed = UnionOfRects(ClientPartOfRect(last.moving), ClientPartOfRect(boxes.moving));
    if (last.stillCount != boxes.stillCount || !SameRect(last.still, boxes.still)) {
      changed = UnionOfRects(changed, UnionOfRects(ClientPartOfRect(last.still), ClientPartOfRect(boxes.still)));
    }
    gFrame.changed = changed;
    ComposeOutputInRect(changed);
  } else {
    ComposeOutputCanvas();
  }
  // Stored last, because the comparison above still reads the old boxes through a reference to
  // this field.
  gFrame.boxes = boxes;
}

void EndOverlayFrame(const Point& cursorAt) {
  const PixelPoint at = ViewPointToScreen(cursorAt);
  if (gFrame.partial) {
    LiftOutputClip();
    DrawCursorOverChange(at, gFrame.changed);
  } else {
    DrawCursor(at);
  }
  gFrame.shown = true;
  // Read after the cursor is drawn, so that a present made by this frame does not count as a
  // foreign one.
  gFrame.presentsSeen = WholeOutputPresents();
}

PixelRect ScreenBoxOfElement(const Element& element) {
  const Bounds b = element.GetBoundsGrown();
  const PixelPoint a = ViewPointToScreen(b.min);
  const PixelPoint c = ViewPointToScreen(b.max);
  // Right and bottom lie one past the last pixel: corners at 10 and 20 give 6 to 25 with the
  // margin.
  return Grown(PixelRect{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x) + 1, std::max(a.y, c.y) + 1},
               kMarginPixels);
}

PixelRect ScreenBoxOfGlyph(double diameterMils, const Point& at) {
  // The full diameter is taken to each side: 10 pixels give a box 29 wide, margins included.
  const int d = std::abs(ViewBoardToScreen(diameterMils, 3));
  const PixelPoint p = ViewPointToScreen(at);
  return Grown(PixelRect{p.x - d, p.y - d, p.x + d + 1, p.y + d + 1}, kMarginPixels);
}

}  // namespace drelk
