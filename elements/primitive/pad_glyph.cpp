/*
 * Draws discs, polygons and labels in pixels on the canvas picked by the target number. A pad's
 * polygon corners pass through BoardToScreenPoint and on to FillPolygonOnTarget, while round
 * shapes go to DrawPadGlyph with pixel sizes already worked out. DrawPadLabel takes its box from
 * PadLabelRect. The shapes share the global pen and brush, so each routine sets its colour just
 * before drawing and leaves that colour behind.
 */
#include "elements/primitive/pad_glyph.h"

#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/element_drawing_helpers.h"
#include "core/view_transform.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "platform/numeric.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
constexpr int kDrawModeXor = 7;
constexpr int kDrawModeCopy = 13;
constexpr unsigned kCentredFormat = 5;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

void DrawPadGlyph(int diameter, const PixelPoint& centre, std::uint32_t argb, int target, int outline,
                  int halves, int, std::uint32_t secondArgb) {
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  // Floored: a glyph starting off the left or top edge shows where a pan put it.
  const int x = FloorToInt32(centre.x - diameter / 2.0);
  // With diameter 7 and centre 3 the corner is -0.5 and floors to -1; truncation would give 0 and
  // shift the glyph by a pixel at the edge.
  const int y = FloorToInt32(centre.y - diameter / 2.0);
  if (outline != 0) {
    gLinePen.Create(0, 1, ArgbToColorref(argb));
    if (halves == 0) {
      canvas->DrawEllipse(gLinePen, x, y, diameter, diameter);
      return;
    }
    canvas->DrawPie(gLinePen, x, y, diameter, diameter, 0, 180);
    // The pen is shared, so the first half must be drawn before it is created again in the second
    // colour.
    gLinePen.Create(0, 1, ArgbToColorref(secondArgb));
    canvas->DrawPie(gLinePen, x, y, diameter, diameter, 180, 0);
    return;
  }
  gFillBrush.CreateSolid(ArgbToColorref(argb));
  if (halves == 0) {
    canvas->FillEllipse(gFillBrush, x, y, diameter, diameter);
    return;
  }
  canvas->FillPie(gFillBrush, x, y, diameter, diameter, 0, 180);
  gFillBrush.CreateSolid(ArgbToColorref(secondArgb));
  canvas->FillPie(gFillBrush, x, y, diameter, diameter, 180, 0);
}

// Pad::DrawnPastBounds and DrawPadLabel both take the box from here, so the area reported and the
// area drawn agree. Six bytes on one line give 48 by 14 pixels, so the pad must be more than 24
// pixels wide and more than 7 high.
std::optional<PixelRect> PadLabelRect(const Bounds& size, const PixelPoint& centre, const std::string& text) {
  // Labels are laid out by the bytes of the stored (GBK) text, 8 pixels each.
  const int textWidth = TruncateToInt32(static_cast<double>(GbkLength(text)) * 8.0);
  // A line break only doubles the height; the width still counts the bytes of the whole text.
  const double textHeight = text.find("\r\n") == std::string::npos ? 14.0 : 28.0;
  PixelRect rect;
  rect.left = FloorToInt32(centre.x - textWidth / 2.0);
  rect.top = FloorToInt32(centre.y - textHeight / 2.0);
  rect.right = TruncateToInt32(rect.left + static_cast<double>(textWidth));
  rect.bottom = TruncateToInt32(rect.top + textHeight);
  // Zoomed-out pads get no text: a label at least twice the pad is skipped.
  if (!(2.0 * size.size.x - textWidth > kTol && 2.0 * size.size.y - textHeight > kTol)) return std::nullopt;
  return rect;
}

void DrawPadLabel(const Bounds& size, const PixelPoint& centre, const std::string& text, int target,
                  int outline, std::uint32_t colour) {
  const std::optional<PixelRect> rect = PadLabelRect(size, centre, text);
  if (!rect) return;
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  GdiFontSpec font;
  font.width = 8.0f;
  font.height = 14.0f;
  font.angle = 0;
  font.weight = 0;
  font.faceName = "Arial";
  font.textColour = outline != 0 ? 0 : colour;
  canvas->DrawTextInRect(font, kWhite, outline != 0, text, *rect, kCentredFormat);
}

PixelPoint BoardToScreenPoint(const Point& point) {
  // Board units are thousandths of an inch: at 100 pixels per inch and zoom 2 the scale is 0.2, so
  // 50 units span 10 pixels. Board y grows upwards and screen y downwards, hence the minus below.
  const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
  return PixelPoint{RoundHalfUpToInt32(gViewOrigin.x + point.x * scale),
                    RoundHalfUpToInt32(gViewOrigin.y - point.y * scale)};
}

void FillPolygonOnTarget(const std::vector<PixelPoint>& points, std::uint32_t argb, int target, int outline,
                         int xorMode) {
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  if (outline != 0) {
    gLinePen.Create(0, 1, ArgbToColorref(argb));
    const bool output = target == kDrawTargetOutput;
    if (output && xorMode != 0) canvas->SetDrawMode(kDrawModeXor);
    canvas->DrawPolygon(gLinePen, points, static_cast<int>(points.size()));
    // The draw mode stays with the canvas, so it goes back to copy or later outlines would be
    // XORed too.
    if (output) canvas->SetDrawMode(kDrawModeCopy);
    return;
  }
  gFillBrush.CreateSolid(ArgbToColorref(argb));
  canvas->FillPolygon(gFillBrush, points, static_cast<int>(points.size()));
}

}  // namespace drelk
