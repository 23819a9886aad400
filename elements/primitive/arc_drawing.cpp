#include "elements/primitive/arc_drawing.h"

#include <cmath>

#include "core/arc_sweep.h"
#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/geometry.h"
#include "core/layer_table.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/selection_markers.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_path.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;
constexpr int kDrawModeXor = 7;
constexpr int kDrawModeCopy = 13;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;

// The pixel at board angle `degrees` on the circle of the box, far enough out
// to fix the direction of a radial point.
PixelPoint RadialPoint(const PixelPoint& topLeft, int d, double degrees) {
  const double half = d / 2.0;
  const double cx = topLeft.x + half;
  const double cy = topLeft.y + half;
  const double a = degrees * kGeometryPi / 180.0;
  const double reach = half + 100.0;
  return PixelPoint{RoundHalfUpToInt32(cx + reach * std::cos(a)), RoundHalfUpToInt32(cy - reach * std::sin(a))};
}

struct ArcScreenGeometry {
  PixelPoint topLeft;
  int d = 0;
  int penWidth = 0;
};

// "class": the GDI routine Arc of the platform layer shares the name.
ArcScreenGeometry ScreenGeometryOf(const Arc& arc) {
  ArcScreenGeometry g;
  // The whole arc is placed from its box's corner, which is often off the
  // screen: floored, it lands where a pan moving the arc by whole pixels puts it.
  g.topLeft = ViewPointToScreenFloor(Point{arc.centre.x - arc.radius, arc.centre.y + arc.radius});
  g.d = ViewBoardToScreen(2.0 * arc.radius, 3);
  g.penWidth = ViewBoardToScreen(arc.width, 3);
  return g;
}

}  // namespace

void DrawArcPath(const PixelPoint& topLeft, int d, float startAngle, float sweep, int penWidth,
                 std::uint32_t argb, int target) {
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  GdiplusPath path;
  path.Create(kFillModeAlternate);
  // Widened about the box's own corner, then moved into place: the outline's
  // shape then does not depend on where the arc lies on the screen, so a pan
  // that moves it by whole pixels shows what drawing it afresh shows.
  path.AddArc(0, 0, d, d, -startAngle, -sweep);
  gGdiplusPen.SetWidth(static_cast<float>(penWidth));
  {
    GdiplusMatrix none;
    path.Widen(gGdiplusPen, none);
    GdiplusMatrix place;
    place.CreateFromElements(1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(topLeft.x), static_cast<float>(topLeft.y));
    path.Transform(place);
  }
  gGdiplusPen.SetWidth(0.0f);
  gGdiplusPen.SetColor(argb);
  canvas->GdiplusDrawPath(gGdiplusPen, path);
  path.Delete();
}

void DrawArcOnTarget(const PixelPoint& topLeft, int d, float startAngle, float sweep, int penWidth,
                     std::uint32_t argb, int target, int outline, int xorMode) {
  if ((outline & 1) != 0) {
    DrawArcPath(topLeft, d, startAngle, sweep, penWidth, argb, target);
    return;
  }
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  if (target == kDrawTargetOutput && xorMode != 0) {
    // The plain arc with the GDI pen, XORed; GDI runs it counter-clockwise on
    // the screen from the first radial point to the second, as the board does.
    gLinePen.Create(0, penWidth, ArgbToColorref(argb));
    const PixelPoint from = RadialPoint(topLeft, d, startAngle);
    const PixelPoint to = RadialPoint(topLeft, d, static_cast<double>(startAngle) + sweep);
    canvas->SetDrawMode(kDrawModeXor);
    canvas->DrawArc(gLinePen, topLeft.x, topLeft.y, topLeft.x + d, topLeft.y + d, from.x, from.y, to.x,
                    to.y);
    canvas->SetDrawMode(kDrawModeCopy);
    return;
  }
  gGdiplusPen.SetWidth(static_cast<float>(penWidth));
  gGdiplusPen.SetColor(argb);
  canvas->GdiplusDrawArc(gGdiplusPen, topLeft.x, topLeft.y, d, d, -startAngle, -sweep);
}

void Arc::Draw(int target, const DrawArgs& args) {
  if (gSettings.display.arcHidden != 0) return;
  int outline = args.outline;
  if (outline == 0) outline = gSettings.display.arcOutline;
  int alpha = args.alpha;
  if (alpha <= 0 || alpha > 255) alpha = 255;
  if (!IsLive()) return;
  const ArcScreenGeometry g = ScreenGeometryOf(*this);
  // The start as the direction it names: an arc written a turn or more off
  // draws the pixels of its twin within 0..360.
  const float start = static_cast<float>(FoldDegrees(startAngle));
  const float span = static_cast<float>(sweep);
  const bool marked = IsSelected() != 0 || args.highlight != 0;
  const std::uint32_t selection = ColorToArgb(gSettings.elementDefaults.colours.selection);
  // A band of the selection colour inside a one-pixel rim of the layer
  // colour. An arc too narrow on screen for both is drawn in the selection
  // colour alone, as a track is: a rim by itself would look unselected.
  const int band = TruncateToInt32(g.penWidth - 2.0);
  if (marked && band <= 0) {
    DrawArcOnTarget(g.topLeft, g.d, start, span, g.penWidth, selection, target, outline, args.xorMode);
    return;
  }
  DrawArcOnTarget(g.topLeft, g.d, start, span, g.penWidth, ColorToArgb(LayerColor(GetLayer()), alpha, 1),
                  target, outline, args.xorMode);
  if (marked) DrawArcOnTarget(g.topLeft, g.d, start, span, band, selection, target, 0, 0);
}

void Arc::DrawSelection() {
  if (IsCleared() != 0) return;
  const ArcScreenGeometry g = ScreenGeometryOf(*this);
  const float start = static_cast<float>(FoldDegrees(startAngle));
  const float span = static_cast<float>(sweep);
  DrawArcOnTarget(g.topLeft, g.d, start, span, g.penWidth, ColorToArgb(kWhite, 100, 1), kDrawTargetOutput,
                  0, 0);
  DrawArcOnTarget(g.topLeft, g.d, start, span, g.penWidth, ColorToArgb(kWhite), kDrawTargetOutput, 1, 0);
  const PixelPoint c = ViewPointToScreen(centre);
  const std::uint32_t white = ColorToArgb(kWhite);
  DrawLineOnTarget({TruncateToInt32(c.x - 10.0), c.y}, {TruncateToInt32(c.x + 10.0), c.y}, 1, white,
                   kDrawTargetOutput, 0);
  DrawLineOnTarget({c.x, TruncateToInt32(c.y - 10.0)}, {c.x, TruncateToInt32(c.y + 10.0)}, 1, white,
                   kDrawTargetOutput, 0);
  const std::uint32_t silver = ColorToArgb(kSilver);
  DrawLineOnTarget(ViewPointToScreen(endPoint), c, 1, silver, kDrawTargetOutput, 0);
  DrawLineOnTarget(ViewPointToScreen(startPoint), c, 1, silver, kDrawTargetOutput, 0);
  const std::uint32_t layerColour = LayerColor(GetLayer());
  DrawHandleMarker(startPoint, layerColour);
  DrawHandleMarker(endPoint, layerColour);
  DrawHandleMarker(midPoint, layerColour);
}

int Arc::SelectInRect(const Point& a, const Point& b, int outside, int deselect) {
  if (gSettings.display.arcHidden != 0 || !IsLive()) return 0;
  return SelectByCorners(*this, a, b, outside, deselect);
}

int Arc::HitTest(const Point& point, double tolerance) {
  if (gSettings.display.arcHidden != 0 || IsLayerDrawable(GetLayer()) == 0 || IsCleared() != 0) return 0;
  return shapeGeometry.PointNearArc(startAngle, endAngle, startPoint, endPoint, radius, centre, point,
                                    width + tolerance);
}

int Arc::SnapPoint(const Point& point, double distance, SnapHit& out, int*, int skipSelected) {
  if (skipSelected != 0 && IsSelected() != 0) return 0;
  if (gSettings.snap.enabled != 1 || gSettings.display.arcHidden != 0 || IsCleared() != 0) return 0;
  const double r2 = distance * distance;
  for (const Point* end : {&startPoint, &endPoint}) {
    const double dx = point.x - end->x;
    const double dy = point.y - end->y;
    if (dx * dx + dy * dy - r2 < -kTol) {
      out.position = *end;
      out.label = "圆弧线";
      out.width = width;
      return 1;
    }
  }
  return 0;
}

int Arc::CheckShortWith(Element& other, double clearance) {
  if (IsCleared() != 0) return 0;
  if (other.GetNetId() == GetNetId()) return 0;
  int result = 0;
  if (other.GetKind() == ElementKind::kTrack) {
    result = shapeGeometry.WideSegmentTouchesArc(other.GetSegment(), GetArcRecord(), clearance);
  }
  DrawArgs args;
  args.highlight = result;
  Draw(kDrawTargetOutput, args);
  return result;
}

}  // namespace drelk
