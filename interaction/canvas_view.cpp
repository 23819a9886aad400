/*
 * Converts between client pixels and board mils, zooms the view and steps the current layer, all
 * on shared view globals. Zoom and origin have to change together: ZoomStep scales the zoom first
 * and moves the origin only if the new zoom is accepted. Both layer steppers share one cyclic
 * search and differ only in its last layer.
 */
#include "interaction/canvas_view.h"

#include <cmath>

#include "core/cursor_snap.h"
#include "core/drawing_board_attachment.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "core/zoom_to_box.h"
#include "platform/mouse_pointer.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;
constexpr double kMaxZoom = 300.0;
constexpr double kMinZoom = 0.003;

// Steps from `from` over the layers first..last (cyclic) until a visible one
// is found; 1 when one was made current.
int StepVisibleIn(int next, int first, int last) {
  if (next != 0 && next != 1) return 0;
  const int count = last - first + 1;
  int layer = gCurrentLayer;
  // At most one full round, ending on the start layer if it is in range. Over 1..16, next from 16
  // or from 20 gives 1, and previous from 20 gives 16.
  for (int n = 0; n < count; ++n) {
    if (next == 1)
      layer = layer >= last || layer < first ? first : layer + 1;
    else
      layer = layer <= first || layer > last ? last : layer - 1;
    if (IsLayerVisible(layer)) {
      // Finding the current layer again still redraws it.
      SetCurrentLayer(layer, layer == gCurrentLayer);
      return 1;
    }
  }
  return 0;
}

}  // namespace

WindowHandle GetDrawingWindowHandle() { return gDrawingWindowHandle; }

Point ScreenPointToBoardMils(const PixelPoint& pointer) {
  // With 96 pixels per inch and zoom 2, a pointer 192 pixels right of the origin is at 192 / 96 *
  // 1000 / 2 = 1000 mil.
  return Point{(pointer.x - gViewOrigin.x) / gViewPixelsPerInch * 1000.0 / gViewZoom,
               (gViewOrigin.y - pointer.y) / gViewPixelsPerInch * 1000.0 / gViewZoom};
}

Point AddDrawingOrigin(const Point& relative) {
  return Point{relative.x + gDrawingOrigin.x, relative.y + gDrawingOrigin.y};
}

int SnapPointerToCursorGrid(const PixelPoint& pointer) {
  return MoveCursorTo(CursorGridPointAt(pointer));
}

PixelPoint ClientCentrePoint() {
  std::int32_t width = 0;
  std::int32_t height = 0;
  GetBoardViewClientSize(width, height);
  return PixelPoint{RoundToInt32(width / 2.0), RoundToInt32(height / 2.0)};
}

int ZoomStep(int direction, PixelPoint& anchor, double factor, int factorGiven, int noLimit) {
  if (direction != 1 && direction != -1) return 0;
  if (gSettings.zoomAtScreenCentre != 0) {
    const PixelPoint centre = ClientCentrePoint();
    MovePointerToClientPoint(gDrawingWindowHandle, centre.x, centre.y);
    // The origin moves as far as the anchor does, so the board point under the old anchor lands at
    // the centre: anchor 100 and centre 400 shift it by 300.
    gViewOrigin.x += TruncateToInt32(static_cast<double>(centre.x) - anchor.x);
    gViewOrigin.y += TruncateToInt32(static_cast<double>(centre.y) - anchor.y);
    anchor = centre;
  }
  const float in = factorGiven != 0 ? static_cast<float>(factor) : 1.5f;
  const float f = direction == 1 ? in : 1.0f / in;
  gZoomAnchor = anchor;
  gViewZoom = gViewZoom * f;
  // This path skips the range check and also the clamp to board space.
  if (noLimit != 0) {
    gViewOrigin = ScaleViewOriginAboutPoint(gViewOrigin, f, anchor);
    return 1;
  }
  // Only the limit in the direction of travel is tested, so a view beyond it can still step back.
  // Zooming in from 250 gives 375, over 300, and is divided back to 250 with the origin left
  // unscaled.
  const bool beyond = direction == 1 ? gViewZoom - kMaxZoom > kTolerance : kMinZoom - gViewZoom > kTolerance;
  if (beyond) {
    gViewZoom = gViewZoom / f;
    Beep();
  } else {
    gViewOrigin = ScaleViewOriginAboutPoint(gViewOrigin, f, anchor);
  }
  ClampViewToBoardSpace();
  return 1;
}

int StepVisibleLayer(int next) { return StepVisibleIn(next, 1, kBoardLayerCount); }

int StepVisibleSignalLayer(int next) { return StepVisibleIn(next, 1, kLastCopperLayer); }

}  // namespace drelk
