/*
 * Draws on memory canvases and checks single pixels, pixel counts and whole byte images. Colours
 * are COLORREF values, 0x00BBGGRR, so 0x0000FF is red. Calls return 1 for success and 0 for
 * failure, and failures append text to gGraphicsLastError, which has to be cleared or preset
 * before it is inspected. Drawing changes only the memory canvas; PresentToWindow copies a part of
 * it to the window, where ReadWindowPixel looks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_region.h"
#include "graphics/graphics_canvas.h"
#include "platform/internal/window_surface.h"

namespace drelk {
namespace {

// Every test starts with a black 64 by 48 canvas, so counting a colour measures what the test
// itself drew. GDI+ is started before the canvas is made, because the canvas also carries a GDI+
// graphics object. Window 0 stands for the screen.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    ASSERT_EQ(canvas.CreateForWindow(0, 64, 48), 1);
    ASSERT_EQ(canvas.Clear(), 1);
  }
  // Only exact matches count, so blended edge shades are left out.
  int Count(GraphicsCanvas& on, ColorRef colour) {
    int count = 0;
    for (int y = 0; y < on.GetHeight(); ++y) {
      for (int x = 0; x < on.GetWidth(); ++x) count += on.ReadPixel(x, y) == colour ? 1 : 0;
    }
    return count;
  }
  GraphicsCanvas canvas;
  GdiPen pen;
  GdiBrush brush;
};

// The pixel bytes are the DIB's rows, bottom-up, B G R and a spare byte.
TEST_F(CanvasTest, PixelBytesAreTheRowsAndGoBackWhereTheyCameFrom) {
  brush.CreateSolid(0x00332211);
  ASSERT_EQ(canvas.FillRectangle(brush, 3, 5, 1, 1), 1);
  std::vector<std::uint8_t> bytes = canvas.GetPixelBytes();
  ASSERT_EQ(bytes.size(), 64u * 48u * 4u);
  // Row 5 from the top is stored as row 42 from the bottom, so the pixel begins at byte (42 * 64 +
  // 3) * 4 = 10764.
  const std::size_t at = ((47 - 5) * 64 + 3) * 4;
  EXPECT_EQ(bytes[at], 0x33);  // blue of the COLORREF 0x00BBGGRR
  EXPECT_EQ(bytes[at + 1], 0x22);
  EXPECT_EQ(bytes[at + 2], 0x11);

  canvas.SetPixelBytes(bytes);
  EXPECT_EQ(canvas.ReadPixel(3, 5), 0x00332211u);
  EXPECT_EQ(Count(canvas, 0x00332211), 1);
  EXPECT_EQ(canvas.GetPixelBytes(), bytes);

  // Bytes changed in place land on the pixel they describe.
  bytes[at] = 0x44;
  canvas.SetPixelBytes(bytes);
  EXPECT_EQ(canvas.ReadPixel(3, 5), 0x00442211u);
}

TEST_F(CanvasTest, MadeForTheScreenAndReleasedTwiceSafely) {
  EXPECT_EQ(canvas.GetWidth(), 64);
  EXPECT_EQ(canvas.GetHeight(), 48);
  EXPECT_EQ(canvas.GetWindowRect().left, 0);
  EXPECT_EQ(canvas.GetWindowRect().top, 0);
  // The window size is that of the screen, not the 64 by 48 of the canvas made for it.
  EXPECT_EQ(canvas.GetWindowWidth(), ScreenWidth());
  EXPECT_EQ(canvas.GetWindowHeight(), ScreenHeight());
  EXPECT_NE(canvas.GetGraphics(), nullptr);
  EXPECT_EQ(canvas.GetWindowFromDc(), 0u);
  EXPECT_EQ(Count(canvas, 0), 64 * 48);
  EXPECT_EQ(canvas.Release(), 1);
  EXPECT_EQ(canvas.Release(), 0);  // nothing is freed again
  EXPECT_EQ(canvas.GetMemoryDC(), 0u);
  EXPECT_EQ(canvas.GetGraphics(), nullptr);
}

// A copy shares the original's DC and graphics but does not own them, so neither its Release nor
// its destruction may free them. The handles in a copy are good only as long as the original keeps
// them.
TEST_F(CanvasTest, ACopyNeverFreesWhatItsOriginalHolds) {
  std::unique_ptr<GraphicsCanvas> copy = canvas.Copy();
  EXPECT_EQ(copy->GetMemoryDC(), canvas.GetMemoryDC());
  EXPECT_EQ(copy->GetGraphics(), canvas.GetGraphics());
  copy->Release();
  copy.reset();
  brush.CreateSolid(0x00FF00);
  EXPECT_EQ(canvas.FillRectangle(brush, 0, 0, 2, 2), 1);
  EXPECT_EQ(canvas.ReadPixel(1, 1), 0x00FF00u);
}

TEST_F(CanvasTest, XorCrossDrawnTwiceRestoresTheCanvas) {
  // A hatched background gives the XOR two different colours to restore, which is a stronger check
  // than plain black.
  brush.CreateHatch(kHsDiagCross, 0x3366CC);
  canvas.FillRectangle(brush, 0, 0, 64, 48);
  const std::vector<std::uint8_t> before = canvas.GetPixelBytes();
  ASSERT_EQ(canvas.SetDrawMode(kR2XorPen), 1);
  // XOR with white inverts a pixel and a second XOR brings it back. That also holds at (30, 20),
  // where the lines cross and one pass inverts the pixel twice.
  for (int pass = 0; pass < 2; ++pass) {
    pen.Create(kPsSolid, 1, 0xFFFFFF);
    canvas.DrawLine(pen, 0, 20, 64, 20);
    canvas.DrawLine(pen, 30, 0, 30, 48);
    canvas.DrawPolygon(pen, {{5, 5}, {40, 8}, {20, 30}});
    if (pass == 0) {
      // Without this check, drawing that did nothing at all would pass the final comparison.
      EXPECT_NE(canvas.GetPixelBytes(), before);
    }
  }
  EXPECT_EQ(canvas.GetPixelBytes(), before);
  EXPECT_EQ(canvas.SetDrawMode(kR2CopyPen), 1);
}

TEST_F(CanvasTest, LineToTheNextRowSetsOnePixelAndFillsCoverTheirBox) {
  pen.Create(kPsSolid, 1, 0xFFFFFF);
  // The end point of a line is not drawn, so going from (7, 9) to (7, 10) sets only the first
  // pixel.
  EXPECT_EQ(canvas.DrawLine(pen, 7, 9, 7, 10), 1);
  EXPECT_EQ(Count(canvas, 0xFFFFFF), 1);
  EXPECT_EQ(canvas.ReadPixel(7, 9), 0xFFFFFFu);

  struct Box {
    int x, y, w, h;
  };
  // The third box reaches past the canvas and is cut to 4 by 8, so 32 pixels are expected. The
  // last has width 0: the fill still reports success but colours nothing.
  for (const Box& box : {Box{3, 4, 10, 6}, Box{0, 0, 1, 1}, Box{60, 40, 10, 10}, Box{5, 5, 0, 3}}) {
    canvas.Clear();
    brush.CreateSolid(0x0000FF);
    EXPECT_EQ(canvas.FillRectangle(brush, box.x, box.y, box.w, box.h), 1);
    const int w = std::max(0, std::min(box.x + box.w, 64) - box.x);
    const int h = std::max(0, std::min(box.y + box.h, 48) - box.y);
    EXPECT_EQ(Count(canvas, 0x0000FF), w * h) << box.x << "," << box.y;
  }
}

TEST_F(CanvasTest, PiesAndArcsFollowTheirAngles) {
  brush.CreateSolid(0x0000FF);
  // Start 0 is straight above the centre, 90 to its left: the upper-left quarter.
  EXPECT_EQ(canvas.FillPie(brush, 0, 0, 40, 40, 0, 90), 1);
  // The four probes lie one in each quarter of the circle, so a wrong direction or starting angle
  // lights the wrong one.
  EXPECT_EQ(canvas.ReadPixel(10, 10), 0x0000FFu);
  EXPECT_EQ(canvas.ReadPixel(30, 10), 0u);
  EXPECT_EQ(canvas.ReadPixel(10, 30), 0u);
  EXPECT_EQ(canvas.ReadPixel(30, 30), 0u);

  canvas.Clear();
  pen.Create(kPsSolid, 1, 0xFFFFFF);
  // Start 300, sweep 90: ends at 30 degrees; both ends carry their marker pixel.
  EXPECT_EQ(canvas.DrawArcWithChord(pen, 0, 0, 40, 40, 300, 90), 1);
  // Arc angles run clockwise from three o'clock, unlike the pie's. With centre 20 and radius 20,
  // 30 degrees lies at about (37.3, 30); the truncated pi puts y just under 30, and dropping the
  // fraction gives 29.
  EXPECT_EQ(canvas.ReadPixel(37, 29), 0x0000FFu);  // P(30): red marker
  EXPECT_EQ(canvas.ReadPixel(29, 2), 0x0080E000u);  // P(300), with the truncated pi
  // The chord runs from (29, 2) to (37, 29), so at y = 16 it is at x = 29 + 8 * 14 / 27, about 33.
  EXPECT_EQ(canvas.ReadPixel(33, 16), 0xFFFFFFu);   // on the chord
  EXPECT_EQ(canvas.DrawArcWithChord(pen, 0, 0, 40, 40, -60, 90), 1);  // -60 is 300
}

TEST_F(CanvasTest, PointListsUseTheirCountAndBeziersNeedThreePerSegment) {
  pen.Create(kPsSolid, 1, 0xFFFFFF);
  const std::vector<PixelPoint> five{{2, 2}, {20, 2}, {20, 20}, {2, 40}, {50, 40}};
  // With a count of 3 the figure closes from (20, 20) back to (2, 2), which passes through (11,
  // 11). The bottom edge at y = 40 belongs to the last two points and must stay undrawn.
  EXPECT_EQ(canvas.DrawPolygon(pen, five, 3), 1);
  EXPECT_EQ(canvas.ReadPixel(11, 11), 0xFFFFFFu);  // the closing edge of the first three
  EXPECT_EQ(canvas.ReadPixel(30, 40), 0u);
  EXPECT_EQ(canvas.DrawPolygon(pen, five), 1);
  EXPECT_EQ(canvas.ReadPixel(30, 40), 0xFFFFFFu);
  EXPECT_EQ(canvas.DrawPolyline(pen, five, 9), 0);  // more than there are

  // Errors accumulate, so the text is cleared first to be sure that the message found comes from
  // this call.
  gGraphicsLastError.clear();
  // After the starting point each segment takes three more. Five points leave 4 and are refused,
  // while 4 and 7 points leave 3 and 6.
  EXPECT_EQ(canvas.DrawBeziers(pen, five), 0);
  EXPECT_NE(gGraphicsLastError.find("必能与3整除"), std::string::npos);
  EXPECT_EQ(canvas.DrawBeziers(pen, {{0, 0}, {10, 0}, {10, 10}, {20, 10}}), 1);
  EXPECT_EQ(canvas.DrawBeziers(pen, {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {30, 10}, {30, 20}, {40, 20}}), 1);
}

TEST_F(CanvasTest, TransparentAndAlphaBlitsFromAnotherCanvas) {
  GraphicsCanvas source;
  ASSERT_EQ(source.CreateForWindow(0, 64, 48), 1);
  source.Clear();
  brush.CreateSolid(0x0000C8);
  source.FillRectangle(brush, 10, 10, 5, 5);
  brush.CreateSolid(0x646464);
  canvas.FillRectangle(brush, 0, 0, 64, 48);

  // The last argument is the colour to skip, here black. Only the 5 by 5 red square is copied, so
  // 25 of the grey pixels disappear.
  EXPECT_EQ(canvas.TransparentBlitFrom(source.GetMemoryDC(), 0, 0, 64, 48, 0, 0, 64, 48, 0), 1);
  EXPECT_EQ(Count(canvas, 0x646464), 64 * 48 - 25);  // black source pixels left the target
  EXPECT_EQ(canvas.ReadPixel(12, 12), 0x0000C8u);

  // The grey is laid down again because the blend results below depend on an even background.
  canvas.FillRectangle(brush, 0, 0, 64, 48);
  EXPECT_EQ(canvas.AlphaBlendFrom(source.GetMemoryDC(), 0, 0, 64, 48, 128), 1);
  EXPECT_EQ(canvas.ReadPixel(12, 12), 0x323296u);  // (200+100)/2 red, 100/2 green and blue
  EXPECT_EQ(canvas.ReadPixel(40, 40), 0x323232u);
  // Only the low byte of the alpha counts: 511 becomes 255, which is opaque, so the canvas ends up
  // identical to the source.
  EXPECT_EQ(canvas.AlphaBlendFrom(source.GetMemoryDC(), 0, 0, 64, 48, 255 + 256), 1);  // low byte: 255
  EXPECT_EQ(source.GetPixelBytes(), canvas.GetPixelBytes());

  canvas.Clear();
  EXPECT_EQ(canvas.BlitFrom(source.GetMemoryDC(), 0, 0), 1);
  EXPECT_EQ(source.GetPixelBytes(), canvas.GetPixelBytes());
  source.Destroy();
}

TEST_F(CanvasTest, PresentingTakesTheSourceFromTheScrolledOrigin) {
  brush.CreateSolid(0x00FF00);
  canvas.FillRectangle(brush, 10, 5, 1, 1);
  // Scroll subtracts its arguments from the origin, so scrolling by 10 gives -10, and scrolling by
  // -20 afterwards gives 10.
  canvas.Scroll(10, 5);
  EXPECT_EQ(canvas.GetScrollX(), -10);
  EXPECT_EQ(canvas.GetScrollY(), -5);
  canvas.Scroll(-20, -10);  // origin now (10, 5)
  brush.CreateSolid(0xFF0000);
  GraphicsCanvas screen;
  ASSERT_EQ(screen.CreateForWindow(0, 4, 4), 1);
  // The screen surface is shared, so its corner is cleared first. Otherwise the black pixels
  // expected below could be coloured by earlier output.
  ASSERT_EQ(screen.ClearWindowRect(0, 0, 4, 4), 1);
  // Canvas pixel (10, 5), now the origin, lands at window pixel (0, 0). Window pixel (2, 2) is
  // just outside the 2 by 2 area.
  EXPECT_EQ(canvas.PresentToWindow(0, 0, 2, 2), 1);
  EXPECT_EQ(canvas.ReadWindowPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(canvas.ReadWindowPixel(1, 1), 0u);
  EXPECT_EQ(canvas.ReadWindowPixel(2, 2), 0u);
}

TEST_F(CanvasTest, PresentingToAWindowCopiesOnlyTheRectangleAskedIntoItsBackBuffer) {
  SurfaceWidget widget;
  widget.resize(80, 60);
  GraphicsCanvas forWindow;
  ASSERT_EQ(forWindow.CreateForWindow(widget.handle(), 64, 48), 1);
  EXPECT_EQ(forWindow.GetWindow(), widget.handle());
  EXPECT_EQ(forWindow.GetWindowFromDc(), widget.handle());
  WindowHandle window = widget.handle();
  ASSERT_NE(WindowBackBuffer(window), nullptr);
  // qRgb takes red, green, blue, so this is blue, which ReadWindowPixel reports as the COLORREF
  // 0xFF0000.
  WindowBackBuffer(window)->fill(qRgb(0, 0, 255));
  brush.CreateSolid(0x00FF00);
  forWindow.FillRectangle(brush, 0, 0, 64, 48);
  // The rectangle covers x 5 to 14 and y 6 to 9. The probes test its first and last pixel and the
  // neighbours just outside on the left, right and bottom.
  EXPECT_EQ(forWindow.PresentToWindow(5, 6, 10, 4), 1);
  EXPECT_EQ(forWindow.ReadWindowPixel(5, 6), 0x00FF00u);
  EXPECT_EQ(forWindow.ReadWindowPixel(14, 9), 0x00FF00u);
  EXPECT_EQ(forWindow.ReadWindowPixel(15, 9), 0xFF0000u);
  EXPECT_EQ(forWindow.ReadWindowPixel(14, 10), 0xFF0000u);
  EXPECT_EQ(forWindow.ReadWindowPixel(4, 6), 0xFF0000u);
  forWindow.Destroy();
  forWindow.Destroy();
}

TEST_F(CanvasTest, ClipRegionRestrictsGdiDrawing) {
  GdiRegion strip;
  ASSERT_EQ(strip.CreateRect(0, 0, 64, 10), 1);
  EXPECT_EQ(canvas.SetClipRegion(strip), 1);
  brush.CreateSolid(0xFFFFFF);
  canvas.FillRectangle(brush, 0, 0, 64, 48);
  GdiRegion whole;
  whole.CreateRect(0, 0, 64, 48);
  // The clip is widened again before counting, so it cannot influence the reading of the pixels.
  // The strip let through 64 * 10 = 640 pixels.
  canvas.SetClipRegion(whole);
  strip.Delete();  // the canvas keeps its own copy of the clip
  EXPECT_EQ(Count(canvas, 0xFFFFFF), 640);
}

TEST_F(CanvasTest, CanvasFailuresAppendTheirTexts) {
  GraphicsCanvas empty;
  // The preset text shows that failures append to what is there, without a separator, and that a
  // repeated failure is recorded again.
  gGraphicsLastError = "earlier;";
  EXPECT_EQ(empty.Clear(), 0);
  EXPECT_EQ(empty.Clear(), 0);
  EXPECT_EQ(gGraphicsLastError, "earlier;选入刷子失败(SelectObject()返回0)选入刷子失败(SelectObject()返回0)");

  GdiPen unmade;
  gGraphicsLastError.clear();
  // One failed call leaves three messages in a row: the pen was not made, selecting it failed, and
  // a hint to check the pen.
  EXPECT_EQ(canvas.DrawLine(unmade, 0, 0, 5, 5), 0);
  EXPECT_EQ(gGraphicsLastError,
            "未创建画笔或曾创建画笔但创建失败！选入画笔失败(SelectObject()返回0)请检查画笔是否已创建");
  EXPECT_EQ(canvas.BlendPixel(0, 0, 0xFF, 256), 0);
  // The text is searched, not compared whole, because it still holds the messages of the failures
  // before it.
  EXPECT_NE(gGraphicsLastError.find("透明度超出0-255的取值范围，请检查"), std::string::npos);
  EXPECT_EQ(canvas.CreateForDc(0, 10, 10), 0);
  EXPECT_NE(gGraphicsLastError.find("您提供的设备句柄为0"), std::string::npos);
  GraphicsCanvas bad;
  EXPECT_EQ(bad.CreateForWindow(987654321, 10, 10), 0);
  EXPECT_NE(gGraphicsLastError.find("获取设备句柄失败（GetDC()结果为0）"), std::string::npos);
}

TEST_F(CanvasTest, BlendPixelMixesByAlpha) {
  brush.CreateSolid(0x000064);
  canvas.FillRectangle(brush, 0, 0, 1, 1);
  // The fraction is dropped only after the two shares are added: 49.8 + 100.4 is 150.2, giving
  // 150. Truncating each share first would give 149.
  EXPECT_EQ(canvas.BlendPixel(0, 0, 0x0000C8, 128), 1);
  // trunc(100 * 127 / 255 + 200 * 128 / 255) = 150
  EXPECT_EQ(canvas.ReadPixel(0, 0), 0x000096u);
}

TEST_F(CanvasTest, TextLandsInItsRectangle) {
  GdiFontSpec font;
  font.width = 8;
  font.height = 14;
  font.faceName = "Arial";
  font.textColour = 0xFFFFFF;
  EXPECT_EQ(canvas.DrawTextInRect(font, 0, false, "P12", PixelRect{10, 10, 50, 30}, 5), 1);
  int lit = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Any pixel that is not black counts as text, so the softened edges of the glyphs must stay
      // inside the rectangle too.
      if (canvas.ReadPixel(x, y) == 0) continue;
      ++lit;
      EXPECT_TRUE(x >= 10 && x < 50 && y >= 10 && y < 30) << x << "," << y;
    }
  }
  // Without a minimum, text that was never drawn would pass the containment check in the loop.
  EXPECT_GT(lit, 5);
  font.faceName = "宋体";
  EXPECT_EQ(canvas.DrawTextAt(font, 0x0000FF, true, "铜", 5, 40), 1);
  EXPECT_GT(Count(canvas, 0x0000FF), 0);  // opaque background
  const TextSize size = canvas.MeasureText(font, "铜箔");
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);
}

TEST_F(CanvasTest, BmpBytesAndGrayscale) {
  brush.CreateSolid(0x0000FF);
  canvas.FillRectangle(brush, 0, 47, 1, 1);  // bottom-left: the first pixel of a bottom-up file
  const std::vector<std::uint8_t> bytes = canvas.ToBmpBytes();
  // The pixels start after a 14-byte file header and a 44-byte info header, 58 bytes in all. Bytes
  // 10 and 14 hold that offset and the info header's size. Four-byte pixels need no row padding.
  ASSERT_EQ(bytes.size(), 58u + 64u * 48u * 4u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[10], 58);
  EXPECT_EQ(bytes[14], 44);
  EXPECT_EQ(bytes[58 + 2], 0xFF);  // red of the first pixel
  canvas.Grayscale();
  // The grey is the plain average of the channels: 255 / 3 = 85, which is 0x55.
  EXPECT_EQ(canvas.ReadPixel(0, 47), 0x555555u);
  EXPECT_EQ(canvas.GetBitsPointer(), nullptr);  // a compatible bitmap lends no bits
}

// A pie or chord cut by the canvas's left or top edge shows the pixels it
// shows lying wholly inside: a pan moves the picture along and draws only
// what it uncovers, and a repaint must then match it.
TEST_F(CanvasTest, PiesAndChordsCutByTheLeftOrTopEdgeDrawAsWhenWhole) {
  // Each figure is drawn twice, once cut by an edge of the small canvas and once moved by 64 in
  // both directions on the large one, where its coordinates are positive and nothing is cut. Pixel
  // (px, py) of the first must equal (px + 64, py + 64) of the second.
  GraphicsCanvas cut, whole;
  ASSERT_EQ(cut.CreateForWindow(0, 64, 64), 1);
  ASSERT_EQ(whole.CreateForWindow(0, 128, 128), 1);
  brush.CreateSolid(0x0000FF);
  int differing = 0;
  for (const bool top : {false, true}) {
    for (int d = 5; d <= 25; ++d) {
      // The cut runs from 1 to d - 1, so some of the bounding box is always lost and some always
      // remains.
      for (int k = 1; k < d; ++k) {
        for (const int start : {0, 90, 180, 270}) {
          const int end = (start + 180) % 360;
          ASSERT_EQ(cut.Clear(), 1);
          ASSERT_EQ(whole.Clear(), 1);
          const int x = top ? 10 : -k, y = top ? -k : 10;
          cut.FillPie(brush, x, y, d, d, start, end);
          whole.FillPie(brush, x + 64, y + 64, d, d, start, end);
          // The chord is moved 20 along the edge that cuts the pie, so it is cut by the same
          // amount. Even at size 25 it ends at 10 + 20 + 25 = 55, inside the 64 pixels.
          cut.FillChordByAngles(brush, x + (top ? 20 : 0), y + (top ? 0 : 20), d, d, start, 180);
          whole.FillChordByAngles(brush, x + 64 + (top ? 20 : 0), y + 64 + (top ? 0 : 20), d, d, start, 180);
          // Every differing pixel is counted, but only the first five are reported, which keeps a
          // broad failure readable.
          for (int py = 0; py < 64; ++py)
            for (int px = 0; px < 64; ++px)
              if (cut.ReadPixel(px, py) != whole.ReadPixel(px + 64, py + 64) && ++differing <= 5)
                ADD_FAILURE() << (top ? "top" : "left") << " size " << d << " cut " << k << " from " << start
                              << " at " << px << "," << py;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace drelk
