#include <cmath>
#include <numbers>
#include <vector>

#include "core/canvases.h"
#include "core/geometry.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/text.h"
#include "graphics/gdi_pen.h"
#include "platform/numeric.h"

namespace drelk {

// Small drawing helpers of the text, kept private to this file until the
// shared element drawing helpers are merged in.
namespace {

constexpr int kTargetOutput = 100;
constexpr int kTargetElement = 101;

std::uint32_t TextColorToArgb(std::uint32_t colorRef, int alpha) {
  const std::uint32_t r = colorRef & 0xFF;
  const std::uint32_t g = (colorRef >> 8) & 0xFF;
  const std::uint32_t b = (colorRef >> 16) & 0xFF;
  return (static_cast<std::uint32_t>(alpha & 0xFF) << 24) | (r << 16) | (g << 8) | b;
}

// A GDI line of the given width; nothing for coincident ends. XOR applies on
// the output and element canvases only.
void TextLineOnTarget(const PixelPoint& a, const PixelPoint& b, int width, std::uint32_t colorRef,
                      int target, int xorMode) {
  if (a.x == b.x && a.y == b.y) return;
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  const bool useXor = xorMode && (target == kTargetOutput || target == kTargetElement);
  gLinePen.Create(kPsSolid, width, colorRef & 0xFFFFFF);
  if (useXor) canvas->SetDrawMode(kR2XorPen);
  canvas->DrawLine(gLinePen, a.x, a.y, b.x, b.y);
  if (useXor) canvas->SetDrawMode(kR2CopyPen);
}

// The outline of a segment of the given width with round ends: two side
// lines and two half circles, drawn with a 1-pixel pen.
void TextRoundSegmentOutline(const PixelPoint& a, const PixelPoint& b, int width,
                             std::uint32_t colorRef, int target, int xorMode) {
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  const double r = width / 2.0;
  double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  if (length < 1e-9) {
    dx = 1.0, dy = 0.0;
  } else {
    dx /= length, dy /= length;
  }
  const double base = std::atan2(dy, dx);
  constexpr int kSteps = 12;
  std::vector<PixelPoint> points;
  auto halfCircle = [&](const PixelPoint& c, double from) {
    for (int i = 0; i <= kSteps; ++i) {
      const double t = from + std::numbers::pi * i / kSteps;
      points.push_back({RoundToInt32(c.x + r * std::cos(t)), RoundToInt32(c.y + r * std::sin(t))});
    }
  };
  halfCircle(b, base - std::numbers::pi / 2.0);  // around the end, from one side to the other
  halfCircle(a, base + std::numbers::pi / 2.0);  // and back around the start
  points.push_back(points.front());
  const bool useXor = xorMode && (target == kTargetOutput || target == kTargetElement);
  gLinePen.Create(kPsSolid, 1, colorRef & 0xFFFFFF);
  if (useXor) canvas->SetDrawMode(kR2XorPen);
  canvas->DrawPolyline(gLinePen, points);
  if (useXor) canvas->SetDrawMode(kR2CopyPen);
}

void TextBoxOutline(const Bounds& bounds, int penWidth, std::uint32_t colorRef) {
  const int left = ViewBoardToScreen(bounds.min.x, 1);
  const int right = ViewBoardToScreen(bounds.max.x, 1);
  const int top = ViewBoardToScreen(bounds.max.y, 2);
  const int bottom = ViewBoardToScreen(bounds.min.y, 2);
  gLinePen.Create(kPsSolid, penWidth, colorRef);
  gElementCanvas.DrawPolyline(gLinePen, {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
}

}  // namespace

void Text::Draw(int target, const DrawArgs& args) {
  const DisplaySettings& display = gSettings.display;
  if (display.textHidden) return;
  const int outline = args.outline != 0 ? args.outline : display.textOutline;
  const int alpha = (args.alpha < 1 || args.alpha > 255) ? 255 : args.alpha;
  if (!IsLive()) return;
  const std::uint32_t colour = LayerColor(GetLayer());
  const PixelRect repaint = GetRepaintRect();
  if (repaint.right - repaint.left <= 10 || repaint.bottom - repaint.top <= 10) {
    TextBoxOutline(bounds, 1, colour);
    return;
  }
  if (record.useTrueType) {
    TextBoxOutline(bounds, 1, 0xFFFFFF);
    GraphicsCanvas* canvas = CanvasOfTarget(target);
    if (canvas == nullptr) return;
    GdiFontSpec font;
    font.height = static_cast<float>(ViewBoardToScreen(record.height, 3));
    font.weight = record.trueTypeFont.bold ? 700 : 0;
    font.textColour = colour;
    font.italic = record.trueTypeFont.italic != 0;
    font.faceName = record.trueTypeFont.fontName;
    canvas->DrawTextAt(font, 0, false, record.text, ViewBoardToScreen(position.x, 1),
                       ViewBoardToScreen(position.y, 2));
    return;
  }
  const int width = ViewBoardToScreen(record.strokeWidth, 3);
  const std::uint32_t argb = TextColorToArgb(colour, alpha);
  for (const StrokeSegment& s : strokes) {
    const PixelPoint a = ViewPointToScreen(s.start);
    const PixelPoint b = ViewPointToScreen(s.end);
    if (IsSelected() || args.highlight) {
      TextLineOnTarget(a, b, width, colour, target, 0);
      TextLineOnTarget(a, b, width - 2, gSettings.elementDefaults.colours.selection, target, 0);
    } else if (outline != 0) {
      TextRoundSegmentOutline(a, b, width, argb, target, args.xorMode);
    } else {
      TextLineOnTarget(a, b, width, argb, target, args.xorMode);
    }
  }
}

void Text::DrawSelection() {
  if (IsCleared()) return;
  const Point corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  std::vector<PixelPoint> points;
  for (const Point& corner : corners) {
    points.push_back(ViewPointToScreen(geometry.RotatePoint(corner, record.rotation, position)));
  }
  gGdiplusBrush.SetColor(TextColorToArgb(0xFFFFFF, 150));
  gOutputCanvas.GdiplusFillPolygon(gGdiplusBrush, points, 0);
}

int Text::HitTest(const Point& point, double) {
  if (gSettings.display.textHidden || !IsLayerDrawable(GetLayer()) || !IsLive()) return 0;
  Point p = point;
  // No 360 shortcut: a full turn is turned back as it is.
  if (std::abs(record.rotation) > kGeometryTolerance) {
    p = geometry.RotatePoint(p, -record.rotation, position);
  }
  return p.x - box.min.x > kGeometryTolerance && p.x - box.max.x < -kGeometryTolerance &&
                 p.y - box.min.y > kGeometryTolerance && p.y - box.max.y < -kGeometryTolerance
             ? 1
             : 0;
}

int Text::SelectInRect(const Point& min, const Point& max, int outside, int deselect) {
  if (gSettings.display.textHidden || !IsLive()) return 0;
  const bool inside = IsInsideRect(min, max);
  if (outside ? inside : !inside) return 0;
  SetSelected(deselect ? 0 : 1, 1);
  return 1;
}

}  // namespace drelk
