/*
 * Spans a frame between two board points and turns it into a zoom or an area selection.
 * BeginRubberBand puts both corners on the start point and raises rubberBandActive,
 * UpdateRubberBand moves only the second corner and redraws, and ApplyAreaCommand reads the
 * corners and lowers the flag. The corners stay in board coordinates and become pixels only for
 * drawing, so the box applied carries no pixel rounding.
 */
#include <cmath>
#include <vector>

#include "core/board_document.h"
#include "core/board_move_drawing.h"
#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "core/zoom_to_box.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

}  // namespace

void DrawRubberBandFrame(const std::vector<PixelPoint>& corners) {
  if (corners.size() != 2) return;
  const PixelPoint& a = corners[0];
  const PixelPoint& b = corners[1];
  gGdiplusBrush.SetColor(ColorToArgb(0xFF0000, 50, 1));
  const int left = a.x < b.x ? a.x : b.x;
  // The corners come in the order they were set, so the frame may run in any direction: the
  // smaller coordinates give the top-left and the absolute differences keep width and height from
  // going negative.
  const int top = a.y < b.y ? a.y : b.y;
  const int width = TruncateToInt32(std::fabs(static_cast<double>(b.x) - a.x));
  const int height = TruncateToInt32(std::fabs(static_cast<double>(b.y) - a.y));
  gOutputCanvas.GdiplusFillRectangle(gGdiplusBrush, left, top, width, height);
  gGdiplusPen.SetColor(ColorToArgb(0xFFFFFF));
  gGdiplusPen.SetWidth(1.0f);
  gGdiplusPen.SetDashStyle(2);
  gOutputCanvas.GdiplusDrawRectangle(gGdiplusPen, left, top, width, height);
  // The pen is shared: leave it solid for whoever draws next.
  gGdiplusPen.SetDashStyle(0);
}

void BoardDocument::BeginRubberBand(const Point& point, int drawCursor) {
  if (drawCursor) DrawCursor(ViewPointToScreen(point));
  rubberBand[0] = point;
  rubberBand[1] = point;
  rubberBandActive = 1;
}

int BoardDocument::UpdateRubberBand(const Point& point) {
  if (!rubberBandActive) return 0;
  // Composed before the frame is drawn, since the frame and cursor go on top of the output canvas
  // and those of the last pointer position must give way.
  ComposeOutputCanvas();
  rubberBand[1] = point;
  DrawRubberBandFrame({ViewPointToScreen(rubberBand[0]), ViewPointToScreen(rubberBand[1])});
  DrawCursor(ViewPointToScreen(point));
  return 1;
}

void BoardDocument::ApplyAreaCommand(int cancel, int zoom, int outside, int deselect) {
  if (!cancel) {
    const Point& first = rubberBand[0];
    const Point& second = rubberBand[1];
    Bounds box;
    // Sorts each axis on its own. First corner (100, 50) and second (40, 90) give min (40, 50),
    // max (100, 90) and size (60, 40).
    if (first.x - second.x < -kTolerance) {
      box.min.x = first.x;
      box.max.x = second.x;
    } else {
      box.min.x = second.x;
      box.max.x = first.x;
    }
    if (first.y - second.y < -kTolerance) {
      box.min.y = first.y;
      box.max.y = second.y;
    } else {
      box.min.y = second.y;
      box.max.y = first.y;
    }
    box.size = Point{std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y)};
    if (zoom) {
      // A frame without extent on either axis zooms nothing.
      if (box.size.x > kTolerance && box.size.y > kTolerance) {
        // Spanned upwards (first corner lower on the board): zoom out so the
        // view's content shrinks into the frame.
        if (first.y - second.y < -kTolerance) {
          ZoomToBox(box, 2);
        } else {
          ZoomToBox(box);
        }
      }
    } else {
      SelectInRect(box.min, box.max, outside, deselect);
      // Drawn afresh on cleared canvases: a deselected element drawn over
      // its selected look would keep the edge of that look.
      RepaintView(0, PixelRect{});
    }
  }
  // Cancelling comes straight here: the frame ends with no zoom, selection or repaint.
  rubberBandActive = 0;
}

}  // namespace drelk
