/*
 * Draws the cursor cross and the snap mark over a copy of the output canvas and presents the
 * result. The output itself stays free of marks, so old ones are removed by copying its pixels
 * back. DrawCursor restores and presents the whole client area; DrawCursorOverChange does so only
 * for the part that can differ, which depends on gDrawnCursorRect holding the place of the last
 * marks. Both therefore update that rectangle on each call.
 */
#include <algorithm>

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

// With no command active the output is presented directly, without a cross.
bool RefreshCursor() {
  NoteWholeOutputPresent();
  if (gSettings.cursor.commandActive != 0) {
    DrawCursor(ViewPointToScreen(gSettings.cursor.position));
    return true;
  }
  return gOutputCanvas.PresentToWindow(0, 0, gViewClientWidth, gViewClientHeight) != 0;
}

namespace {

// Where the marks of the last cursor drawing lie on the cursor canvas.
PixelRect gDrawnCursorRect;

// The box sits 5 pixels right of the cursor and ends about 5 above it. At (100, 100) with a
// measured height of 18.6, h is 18 and the box starts at (105, 77). Drawing and restoring share
// this function, so the area restored fits the label drawn.
GpRectF SnapLabelBox(const PixelPoint& p, const GdiplusFont& font, const GdiplusStringFormat& format) {
  GpRectF measured;
  gOutputCanvas.GdiplusMeasureString(gSettings.snap.snapTarget, font, GpRectF{}, format, measured);
  const int h = TruncateToInt32(measured.height);
  return GpRectF{static_cast<float>(p.x + 5), static_cast<float>(p.y - h - 5), measured.width, measured.height};
}

// The client rectangle the cursor's marks at p can reach, with a margin for
// antialiased text.
PixelRect CursorMarksRect(const PixelPoint& p) {
  constexpr int kMargin = 4;
  PixelRect marks;
  switch (gSettings.cursor.style) {
    case 0:
      // The right and bottom edges lie one past the last pixel: at x 100 the arms of 20 give 80 to
      // 121, and the margin makes it 76 to 125.
      marks = PixelRect{p.x - 20, p.y - 20, p.x + 21, p.y + 21};
      break;
    case 1: {
      const int dx = gCursorCanvas.GetWidth() / 4;
      const int dy = gCursorCanvas.GetHeight() / 4;
      marks = PixelRect{p.x - dx, p.y - dy, p.x + dx + 1, p.y + dy + 1};
      break;
    }
    default:
      // Full-length lines cross the whole client area, so nothing smaller would hold them.
      return PixelRect{0, 0, gViewClientWidth, gViewClientHeight};
  }
  // The font must match the one in DrawSnapMark, or the measured label would differ from the one
  // drawn.
  if (gSettings.snap.snapped != 0) {
    GdiplusFont font;
    font.Create("Arial", 12.0f, kFontStyleRegular, 0);
    GdiplusStringFormat format;
    format.Create();
    const GpRectF label = SnapLabelBox(p, font, format);
    marks = UnionOfRects(marks, PixelRect{p.x - 11, p.y - 11, p.x + 12, p.y + 12});
    marks = UnionOfRects(marks, PixelRect{static_cast<int>(label.x) - 1, static_cast<int>(label.y) - 1,
                                          static_cast<int>(label.x + label.width) + 2,
                                          static_cast<int>(label.y + label.height) + 2});
  }
  return PixelRect{marks.left - kMargin, marks.top - kMargin, marks.right + kMargin, marks.bottom + kMargin};
}

// The snap octagon and, just above and right of the cursor, the snap label.
void DrawSnapMark(const PixelPoint& p) {
  const std::vector<PixelPoint> octagon = {{p.x - 5, p.y - 10}, {p.x - 10, p.y - 5}, {p.x - 10, p.y + 5},
                                           {p.x - 5, p.y + 10}, {p.x + 5, p.y + 10},  {p.x + 10, p.y + 5},
                                           {p.x + 10, p.y - 5}, {p.x + 5, p.y - 10}};
  gCursorCanvas.DrawPolygon(gLinePen, octagon);
  GdiplusFont font;
  font.Create("Arial", 12.0f, kFontStyleRegular, 0);
  GdiplusStringFormat format;
  format.Create();
  gGdiplusBrush.SetColor(ColorToArgb(0xFFFFFF, 0, false));
  const GpRectF box = SnapLabelBox(p, font, format);
  gCursorCanvas.GdiplusDrawString(gSettings.snap.snapTarget, font, gGdiplusBrush, box, format);
}

}  // namespace

namespace {

// The cursor canvas holds the output with the marks over it; `restore` (cut
// to the client area) is copied from the output again and presented, so it
// must hold the old marks, the new ones and every change to the output.
bool DrawCursorRestoring(const PixelPoint& p, const PixelRect& restore, bool whole) {
  // The order matters: copy the output back, draw the marks, then present. The marks are drawn in
  // XOR mode, so drawing over old ones that were not removed would cancel them instead of showing
  // them.
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  // A part wholly outside the client area ends up with no width or height, and is then neither
  // copied nor presented.
  const PixelRect r = ClientPartOfRect(restore);
  const int rw = std::max(0, r.right - r.left);
  const int rh = std::max(0, r.bottom - r.top);
  auto present = [&] {
    if (whole) {
      gCursorCanvas.PresentToWindow(0, 0, w, h);
    } else if (rw > 0 && rh > 0) {
      gCursorCanvas.PresentRectToWindow(r.left, r.top, rw, rh);
    }
  };
  if (whole) {
    gCursorCanvas.BlitFrom(gOutputCanvas.GetMemoryDC(), 0, 0, w, h);
  } else if (rw > 0 && rh > 0) {
    gCursorCanvas.BlitRectFrom(gOutputCanvas.GetMemoryDC(), r.left, r.top, rw, rh, r.left, r.top);
  }
  gGdiplusPen.SetColor(ColorToArgb(0xFFFFFF, 0, false));
  gGdiplusPen.SetWidth(1.0f);
  gCursorCanvas.SetDrawMode(kR2XorPen);
  // Created before DrawSnapMark is called, which draws its octagon with this same pen.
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
      present();
      return true;
    // An unknown style returns before anything is presented.
    default:
      return false;
  }
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x - dx, p.y);
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x + dx, p.y);
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x, p.y - dy);
  gCursorCanvas.DrawLine(gLinePen, p.x, p.y, p.x, p.y + dy);
  present();
  return true;
}

}  // namespace

bool DrawCursor(const PixelPoint& p) {
  NoteWholeOutputPresent();
  gDrawnCursorRect = CursorMarksRect(p);
  return DrawCursorRestoring(p, PixelRect{0, 0, gViewClientWidth, gViewClientHeight}, true);
}

// The old rectangle is used before it is replaced. With style 0 and no snap, a move from x 100 to
// 130 joins 76 to 125 with 106 to 155, so 76 to 155 is restored, along with the changed part.
bool DrawCursorOverChange(const PixelPoint& p, const PixelRect& changed) {
  const PixelRect marks = CursorMarksRect(p);
  const PixelRect restore = UnionOfRects(UnionOfRects(gDrawnCursorRect, marks), ClientPartOfRect(changed));
  gDrawnCursorRect = marks;
  return DrawCursorRestoring(p, restore, false);
}

}  // namespace drelk
