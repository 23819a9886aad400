/*
 * Draws a fill from its corners converted to screen pixels, and tests areas and points against it.
 * Draw and DrawSelection share ScreenPolygon, while HitTest works in board coordinates. The
 * setting that hides fills also stops them from being selected or picked.
 */
#include <vector>

#include "core/element_drawing_helpers.h"
#include "core/layer_table.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad_glyph.h"
#include "elements/primitive/selection_markers.h"

// How a fill shows itself and answers area selection and picking.
namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;
constexpr std::uint32_t kWhite = 0xFFFFFF;
}  // namespace

std::vector<PixelPoint> Fill::ScreenPolygon() const {
  std::vector<Point> corners;
  GetCorners(corners);
  std::vector<PixelPoint> polygon;
  for (const Point& corner : corners) polygon.push_back(BoardToScreenPoint(corner));
  return polygon;
}

void Fill::Draw(int target, const DrawArgs& args) {
  const DisplaySettings& display = gSettings.display;
  if (display.fillHidden || !IsLive()) return;
  // An outline of 0 means the caller leaves the choice to the display settings.
  const int outline = args.outline == 0 ? display.fillOutline : args.outline;
  // Alpha outside 1..255 becomes opaque: 0 and 300 both give 255, while 128 stays.
  const int alpha = args.alpha <= 0 || args.alpha > 255 ? 255 : args.alpha;
  const std::vector<PixelPoint> polygon = ScreenPolygon();
  const std::uint32_t layerColour = ColorToArgb(LayerColor(GetLayer()), alpha, 1);
  if (IsSelected() || args.highlight) {
    const std::uint32_t selection = ColorToArgb(gSettings.elementDefaults.colours.selection, alpha, 1);
    // The selection colour goes first, with the requested outline, and the layer colour follows
    // with outline 1. Swapping the calls would put the selection colour last, over the layer
    // colour.
    FillPolygonOnTarget(polygon, selection, target, outline, args.xorMode);
    FillPolygonOnTarget(polygon, layerColour, target, 1, args.xorMode);
  } else {
    FillPolygonOnTarget(polygon, layerColour, target, outline, args.xorMode);
  }
}

void Fill::DrawSelection() {
  if (IsCleared()) return;
  const std::uint32_t layerColour = LayerColor(GetLayer());
  std::vector<Point> corners;
  GetCorners(corners);
  for (const Point& corner : corners) DrawHandleMarker(corner, layerColour);
  DrawHandleMarker(centre, layerColour);
  FillPolygonOnTarget(ScreenPolygon(), ColorToArgb(kWhite, 255, 1), kDrawTargetOutput, 1, 1);
}

int Fill::SelectInRect(const Point& a, const Point& b, int outside, int deselect) {
  if (gSettings.display.fillHidden || !IsLive()) return 0;
  return SelectByCorners(*this, a, b, outside, deselect);
}

int Fill::HitTest(const Point& point, double tolerance) {
  if (gSettings.display.fillHidden || !IsLayerDrawable(GetLayer()) || IsCleared()) return 0;
  // Undo the turn so the point can be compared with the unturned rectangle.
  const Point q = geometry.RotatePoints(point, -rotation, centre);
  // The tolerance widens the rectangle on each side, edges included: with min.x = 10, max.x = 20
  // and tolerance 2, a q.x from 8 to 22 passes.
  const bool inX = q.x - (rect.min.x - tolerance) >= -kTolerance && q.x - (rect.max.x + tolerance) <= kTolerance;
  const bool inY = q.y - (rect.min.y - tolerance) >= -kTolerance && q.y - (rect.max.y + tolerance) <= kTolerance;
  return inX && inY ? 1 : 0;
}

}  // namespace drelk
