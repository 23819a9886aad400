#include <cmath>
#include <cstdint>
#include <vector>

#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/geometry.h"
#include "core/layer_table.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/text.h"
#include "elements/primitive/selection_markers.h"

namespace drelk {

namespace {

// The outline of a box, drawn where the strokes would go: a preview on the
// output or a strip on the scratch canvas must not leave it on the elements.
// Its edges are taken down to whole pixels: cut towards 0, an edge just past
// the left or top of the window would land on its first column or row, and
// a pan would carry it along from there.
void DrawBoxOnTarget(const Bounds& box, std::uint32_t colour, int target, int xorMode) {
  const PixelPoint topLeft = ViewPointToScreenFloor(Point{box.min.x, box.max.y});
  const PixelPoint bottomRight = ViewPointToScreenFloor(Point{box.max.x, box.min.y});
  const int left = topLeft.x;
  const int right = bottomRight.x;
  const int top = topLeft.y;
  const int bottom = bottomRight.y;
  const PixelPoint corners[5] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}};
  for (int i = 0; i < 4; ++i) DrawLineOnTarget(corners[i], corners[i + 1], 1, ColorToArgb(colour), target, xorMode);
}

// Whether the bounds, with the 2-pixel margins, measure 10 pixels or less
// across on the screen. The edges are taken down to whole pixels: cut towards
// 0, an edge left of or above the window would move by a pixel, and the same
// text moved there by a pan would be drawn otherwise than where it was.
bool MeasuresTenPixelsOrLess(const Bounds& box) {
  const PixelPoint low = ViewPointToScreenFloor(Point{box.min.x, box.max.y});
  const PixelPoint high = ViewPointToScreenFloor(Point{box.max.x, box.min.y});
  constexpr std::int64_t kMargins = 4;
  constexpr std::int64_t kMost = 10;
  return std::int64_t{high.x} - low.x + kMargins <= kMost || std::int64_t{high.y} - low.y + kMargins <= kMost;
}

}  // namespace

void Text::Draw(int target, const DrawArgs& args) {
  const DisplaySettings& display = gSettings.display;
  if (display.textHidden) return;
  const int outline = args.outline != 0 ? args.outline : display.textOutline;
  const int alpha = (args.alpha < 1 || args.alpha > 255) ? 255 : args.alpha;
  if (!IsLive()) return;
  const std::uint32_t colour = LayerColor(GetLayer());
  // A text whose characters have no strokes shows where it stands as its box.
  if (MeasuresTenPixelsOrLess(bounds) || DrawsNoStrokes()) {
    DrawBoxOnTarget(bounds, colour, target, args.xorMode);
    return;
  }
  if (record.useTrueType) {
    DrawBoxOnTarget(bounds, 0xFFFFFF, target, args.xorMode);
    GdiFontSpec font;
    font.height = static_cast<float>(ViewBoardToScreen(record.height, 3));
    font.weight = record.trueTypeFont.bold ? 700 : 0;
    font.textColour = colour;
    font.italic = record.trueTypeFont.italic != 0;
    font.faceName = record.trueTypeFont.fontName;
    // The run is placed as a whole from its origin, often off the left edge.
    const PixelPoint origin = ViewPointToScreenFloor(position);
    DrawTextOnTarget(target, origin.x, origin.y, record.text, font);
    return;
  }
  const int width = ViewBoardToScreen(record.strokeWidth, 3);
  const std::uint32_t argb = ColorToArgb(colour, alpha, 1);
  const std::uint32_t opaqueLayer = ColorToArgb(colour);
  const std::uint32_t opaqueSelection = ColorToArgb(gSettings.elementDefaults.colours.selection);
  for (const StrokeSegment& s : strokes) {
    const PixelPoint a = ViewPointToScreen(s.start);
    const PixelPoint b = ViewPointToScreen(s.end);
    if (IsSelected() || args.highlight) {
      DrawLineOnTarget(a, b, width, opaqueLayer, target, 0);
      DrawLineOnTarget(a, b, width - 2, opaqueSelection, target, 0);
    } else if (outline != 0) {
      DrawRoundSegmentOutline(a, b, width, argb, target, args.xorMode);
    } else {
      DrawLineOnTarget(a, b, width, argb, target, args.xorMode);
    }
  }
}

void Text::DrawSelection() {
  if (IsCleared()) return;
  const Point corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  std::vector<PixelPoint> points;
  for (const Point& corner : corners) {
    points.push_back(ViewPointToScreen(geometry.RotatePoints(corner, record.rotation, position)));
  }
  FillPolygonOnBoardCanvas(points, ColorToArgb(0xFFFFFF, 150, 1));
}

int Text::HitTest(const Point& point, double) {
  if (gSettings.display.textHidden || !IsLayerDrawable(GetLayer()) || !IsLive()) return 0;
  Point p = point;
  // No 360 shortcut: a full turn is turned back as it is.
  if (std::abs(record.rotation) > kGeometryTolerance) {
    p = geometry.RotatePoints(p, -record.rotation, position);
  }
  return p.x - box.min.x > kGeometryTolerance && p.x - box.max.x < -kGeometryTolerance &&
                 p.y - box.min.y > kGeometryTolerance && p.y - box.max.y < -kGeometryTolerance
             ? 1
             : 0;
}

int Text::SelectInRect(const Point& min, const Point& max, int outside, int deselect) {
  if (gSettings.display.textHidden || !IsLive()) return 0;
  return SelectByRect(*this, min, max, outside, deselect);
}

}  // namespace drelk
