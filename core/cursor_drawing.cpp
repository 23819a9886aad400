#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdiplus_font.h"
#include "graphics/gdiplus_string_format.h"
#include "platform/numeric.h"

namespace drelk {

bool RefreshCursor() {
  if (gSettings.cursor.commandActive != 0) {
    DrawCursor(ViewPointToScreen(gSettings.cursor.position));
    return true;
  }
  return gOutputCanvas.PresentToWindow(0, 0, gViewClientWidth, gViewClientHeight) != 0;
}

namespace {

// The snap octagon and, just above and right of the cursor, the snap label.
void DrawSnapMark(const PixelPoint& p) {
  const std::vector<PixelPoint> octagon = {{p.x - 5, p.y - 10}, {p.x - 10, p.y - 5}, {p.x - 10, p.y + 5},
                                           {p.x - 5, p.y + 10}, {p.x + 5, p.y + 10},  {p.x + 10, p.y + 5},
                                           {p.x + 10, p.y - 5}, {p.x + 5, p.y - 10}};
  gCursorCanvas.DrawPolygon(gLinePen, octagon);
  GdiplusFont font;
  font.Create("Arial", 12.0f, 0, 0);
  GdiplusStringFormat format;
  format.Create();
  const std::string& label = gSettings.snap.snapTarget;
  GpRectF measured;
  gOutputCanvas.GdiplusMeasureString(label, font, GpRectF{}, format, measured);
  const int h = TruncateToInt32(measured.height);
  gGdiplusBrush.SetColor(ColorToArgb(0xFFFFFF, 0, false));
  const GpRectF box{static_cast<float>(p.x + 5), static_cast<float>(p.y - h - 5), measured.width, measured.height};
  gCursorCanvas.GdiplusDrawString(label, font, gGdiplusBrush, box, format);
}

}  // namespace

bool DrawCursor(const PixelPoint& p) {
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  gCursorCanvas.BlitFrom(gOutputCanvas.GetMemoryDC(), 0, 0, w, h);
  gGdiplusPen.SetColor(ColorToArgb(0xFFFFFF, 0, false));
  gGdiplusPen.SetWidth(1.0f);
  gCursorCanvas.SetDrawMode(kR2XorPen);
  gLinePen.Create(kPsSolid, 1, 0xFFFFFF);
  if (gSettings.snap.snapped != 0) DrawSnapMark(p);
  int dx = 0;
  int dy = 0;
  switch (gSettings.cursor.style) {
    case 0:
      dx = 20;
      dy = 20;
      break;
    case 1:
      dx = gCursorCanvas.GetWidth() / 4;
      dy = gCursorCanvas.GetHeight() / 4;
      break;
    case 2:
      gCursorCanvas.DrawLine(gLinePen, 0, p.y, gCursorCanvas.GetWidth(), p.y);
      gCursorCanvas.DrawLine(gLinePen, p.x, 0, p.x, gCursorCanvas.GetHeight());
      gCursorCanvas.PresentToWindow(0, 0, w, h);
      return true;
    default:
      return false;
  }
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x - dx, p.y);
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x + dx, p.y);
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x, p.y - dy);
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x, p.y + dy);
  gCursorCanvas.PresentToWindow(0, 0, w, h);
  return true;
}

}  // namespace drelk
