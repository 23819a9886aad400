#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/gdiplus_font.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_image.h"
#include "graphics/gdiplus_region.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_solid_brush.h"
#include "graphics/gdiplus_string_format.h"
#include "graphics/graphics_canvas.h"
#include "platform/internal/gdi_device.h"

namespace drelk {
namespace {

class GdiplusCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    ASSERT_EQ(canvas.CreateForWindow(0, 64, 48), 1);
    ASSERT_EQ(canvas.GdiplusClear(0xFF000000u), 1);
  }
  // The raw 32-bit pixel, alpha included.
  QRgb Raw(int x, int y) { return SurfaceOfDc(canvas.GetMemoryDC())->pixel(x, y); }
  int CountNotBlack() {
    int count = 0;
    for (int y = 0; y < canvas.GetHeight(); ++y) {
      for (int x = 0; x < canvas.GetWidth(); ++x) count += canvas.ReadPixel(x, y) != 0 ? 1 : 0;
    }
    return count;
  }
  GraphicsCanvas canvas;
  GdiplusPen pen;
  GdiplusSolidBrush brush;
};

TEST_F(GdiplusCanvasTest, ClearWithoutColourIsOpaqueWhite) {
  EXPECT_EQ(canvas.GdiplusClear(), 1);
  EXPECT_EQ(gGdiplusLastStatus, kGpOk);
  EXPECT_EQ(Raw(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Raw(63, 47), 0xFFFFFFFFu);
}

TEST_F(GdiplusCanvasTest, StringInXorModeIsDrawnOpaqueNotXored) {
  ASSERT_EQ(canvas.SetDrawMode(7), 1);
  GdiplusFont font;
  ASSERT_TRUE(font.Create("Arial", 20.0f));
  ASSERT_TRUE(brush.Create(0xFFFFFFFFu));
  GdiplusStringFormat noFormat;  // never created: the default layout
  GpRectF at{2, 2, 0, 0};
  EXPECT_EQ(canvas.GdiplusDrawString("Hi", font, brush, at, noFormat), 1);
  int lit = CountNotBlack();
  EXPECT_GT(lit, 10);
  // Drawing again changes nothing: GDI+ text ignores the raster mode.
  EXPECT_EQ(canvas.GdiplusDrawString("Hi", font, brush, at, noFormat), 1);
  EXPECT_EQ(CountNotBlack(), lit);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(qAlpha(Raw(x, y)), 0xFF);
      if (canvas.ReadPixel(x, y) != 0) {
        ASSERT_EQ(canvas.ReadPixel(x, y), 0xFFFFFFu);  // aliased: no grey edges
      }
    }
  }
  GpRectF bounds;
  EXPECT_EQ(canvas.GdiplusMeasureString("Hi", font, at, noFormat, bounds), 1);
  EXPECT_GT(bounds.width, 10.0f);
  EXPECT_GT(bounds.height, 15.0f);
}

TEST_F(GdiplusCanvasTest, FillsAreSourceOverTheOpaqueCanvasCoveringExactlyTheRectangle) {
  ASSERT_EQ(canvas.GdiplusClear(0xFFFFFFFFu), 1);
  ASSERT_TRUE(brush.Create(0x80FF0000u));  // half-transparent red
  EXPECT_EQ(canvas.GdiplusFillRectangle(brush, 10, 10, 10, 10), 1);
  QRgb inside = Raw(15, 15);
  EXPECT_EQ(qAlpha(inside), 0xFF);
  EXPECT_EQ(qRed(inside), 0xFF);
  EXPECT_NEAR(qGreen(inside), 0x7F, 1);
  EXPECT_NEAR(qBlue(inside), 0x7F, 1);
  EXPECT_EQ(Raw(10, 10), inside);
  EXPECT_EQ(Raw(19, 19), inside);
  EXPECT_EQ(Raw(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(Raw(9, 15), 0xFFFFFFFFu);
  // A second layer blends again: over what is there, not replacing it.
  EXPECT_EQ(canvas.GdiplusFillRectangle(brush, 10, 10, 10, 10), 1);
  EXPECT_NEAR(qGreen(Raw(15, 15)), 0x3F, 1);
}

TEST_F(GdiplusCanvasTest, RoundCapsReachPastTheEndsOfAWideLine) {
  ASSERT_TRUE(pen.Create(0xFF00FF00u, 9.0f));
  EXPECT_EQ(canvas.GdiplusDrawLine(pen, 20, 20, 40, 20), 1);
  EXPECT_EQ(canvas.ReadPixel(17, 20), 0u);  // flat caps end at the end points
  EXPECT_EQ(canvas.ReadPixel(30, 23), 0x00FF00u);
  ASSERT_TRUE(pen.SetStartCap(2));
  ASSERT_TRUE(pen.SetEndCap(2));
  EXPECT_EQ(canvas.GdiplusDrawLine(pen, 20, 20, 40, 20), 1);
  EXPECT_EQ(canvas.ReadPixel(17, 20), 0x00FF00u);
  EXPECT_EQ(canvas.ReadPixel(43, 20), 0x00FF00u);
  EXPECT_EQ(canvas.ReadPixel(16, 16), 0u);  // round, not square
}

// A line one pixel wide is walked by our own code: each pixel it passes is
// blended once, also where two sides meet, inside the clip and where the
// world transform puts it.
TEST_F(GdiplusCanvasTest, AOnePixelLineBlendsEachPixelOnceInsideTheClipWhereTheWorldPutsIt) {
  ASSERT_TRUE(pen.Create(0x80FF0000u, 0.0f));  // half-transparent red
  struct Case {
    const char* name;
    float moveX, moveY, scale;
    int clipTop;  // rows above it stay black
    int left, top, right, bottom;  // the rectangle's pixels
  } cases[] = {{"plain", 0, 0, 1, 0, 10, 10, 30, 20},
               {"moved and doubled", 5, 3, 2, 0, 25, 23, 65, 43},
               {"clipped", 0, 0, 1, 15, 10, 10, 30, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(canvas.ResetWorldTransform(), 1);
    ASSERT_EQ(canvas.ResetClip(), 1);
    ASSERT_EQ(canvas.GdiplusClear(0xFF000000u), 1);
    ASSERT_EQ(canvas.TranslateWorldTransform(c.moveX, c.moveY), 1);
    ASSERT_EQ(canvas.ScaleWorldTransform(c.scale, c.scale), 1);
    ASSERT_EQ(canvas.SetClipRectI(0, c.clipTop, 64, 48), 1);
    // A width of 0 draws one pixel whatever the scale.
    EXPECT_EQ(canvas.GdiplusDrawRectangle(pen, 10, 10, 20, 10), 1);
    const std::uint32_t once = canvas.ReadPixel(c.left + 1, c.clipTop > c.top ? c.bottom : c.top);
    EXPECT_EQ(once & 0xFF, 0x80u);
    int lit = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const std::uint32_t pixel = canvas.ReadPixel(x, y);
        const bool side = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom &&
                          (x == c.left || x == c.right || y == c.top || y == c.bottom);
        const bool shown = side && y >= c.clipTop;
        EXPECT_EQ(pixel, shown ? once : 0u) << x << "," << y;
        lit += pixel != 0 ? 1 : 0;
      }
    }
    EXPECT_GT(lit, 0);
  }
}

TEST_F(GdiplusCanvasTest, FailuresLeaveTheFlatStatus) {
  GdiplusPen empty;
  EXPECT_EQ(canvas.GdiplusDrawLine(empty, 0, 0, 10, 10), 0);
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
  ASSERT_TRUE(brush.Create(0xFFFFFFFFu));
  EXPECT_EQ(canvas.GdiplusFillPolygon(brush, {}), 0);
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
  EXPECT_EQ(CountNotBlack(), 0);
  // Metafiles do not exist here.
  GdiplusImage notAMetafile;
  EXPECT_EQ(canvas.GdiplusEnumerateMetafileDestRect(notAMetafile, GpRectF{}, nullptr, nullptr), 0);
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
  // A released canvas answers queries with 0 and keeps the status.
  ASSERT_EQ(canvas.SetSmoothingMode(4), 1);
  canvas.Release();
  EXPECT_EQ(canvas.GetSmoothingMode(), 0);
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
  EXPECT_FALSE(canvas.IsVisiblePoint(1, 1));
  EXPECT_EQ(canvas.GdiplusClear(), 0);
}

TEST_F(GdiplusCanvasTest, ClipAndVisibility) {
  EXPECT_TRUE(canvas.IsVisiblePoint(5, 5));
  EXPECT_FALSE(canvas.IsVisiblePointI(64, 5));
  EXPECT_FALSE(canvas.IsClipEmpty());
  ASSERT_EQ(canvas.SetClipRectI(0, 0, 8, 8), 1);
  EXPECT_FALSE(canvas.IsVisiblePoint(20, 20));
  ASSERT_TRUE(brush.Create(0xFFFFFFFFu));
  ASSERT_EQ(canvas.GdiplusFillRectangle(brush, 0, 0, 64, 48), 1);
  EXPECT_EQ(CountNotBlack(), 64);
  GpRect bounds = canvas.GetVisibleClipBoundsI();
  EXPECT_EQ(bounds.width, 8);
  EXPECT_EQ(bounds.height, 8);
  std::int32_t saved = canvas.SaveGraphics();
  ASSERT_EQ(canvas.ResetClip(), 1);
  EXPECT_TRUE(canvas.IsVisiblePoint(20, 20));
  ASSERT_EQ(canvas.RestoreGraphics(saved), 1);
  EXPECT_FALSE(canvas.IsVisiblePoint(20, 20));
}

TEST_F(GdiplusCanvasTest, WorldTransformMovesDrawingAndPointsReportIt) {
  ASSERT_EQ(canvas.TranslateWorldTransform(10, 5), 1);
  ASSERT_TRUE(brush.Create(0xFF0000FFu));
  ASSERT_EQ(canvas.GdiplusFillRectangle(brush, 0, 0, 2, 2), 1);
  EXPECT_EQ(canvas.ReadPixel(10, 5), 0xFF0000u);  // COLORREF of blue
  EXPECT_EQ(canvas.ReadPixel(0, 0), 0u);
  std::vector<PixelPoint> points{{1, 1}};
  ASSERT_EQ(canvas.TransformPointsI(2, 0, points), 1);  // world to device
  EXPECT_EQ(points[0].x, 11);
  EXPECT_EQ(points[0].y, 6);
}

TEST_F(GdiplusCanvasTest, PictureStretchedWithNearestNeighbourKeepsHardEdges) {
  GdiplusBitmap picture;
  ASSERT_TRUE(picture.Create(2, 2));
  picture.SetPixel(0, 0, 0xFFFF0000u);
  picture.SetPixel(1, 1, 0xFF0000FFu);
  ASSERT_EQ(canvas.SetInterpolationMode(5), 1);
  EXPECT_EQ(canvas.GetInterpolationMode(), 5);
  ASSERT_EQ(canvas.GdiplusDrawImage(picture, 0, 0, 20, 20), 1);
  EXPECT_EQ(Raw(0, 0), 0xFFFF0000u);
  EXPECT_EQ(Raw(9, 9), 0xFFFF0000u);
  EXPECT_EQ(Raw(10, 10), 0xFF0000FFu);
  EXPECT_EQ(Raw(15, 5), 0xFF000000u);  // transparent pixels leave the canvas as it was
  EXPECT_EQ(Raw(20, 20), 0xFF000000u);
}

// A picture with alpha is converted for drawing only where it meets the
// canvas; what shows is the same as for the opaque picture drawn whole.
TEST_F(GdiplusCanvasTest, PictureWithAlphaMostlyOffTheCanvasDrawsLikeAnOpaqueOne) {
  GdiplusBitmap withAlpha;
  GdiplusBitmap opaque;
  ASSERT_TRUE(withAlpha.Create(300, 200));
  ASSERT_TRUE(opaque.Create(300, 200, 0x22009));  // 32 bits, no alpha
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(x * 0x10101 ^ y * 0x3050);
      withAlpha.SetPixel(x, y, colour);
      opaque.SetPixel(x, y, colour);
    }
  }
  GraphicsCanvas reference;
  ASSERT_EQ(reference.CreateForWindow(0, 64, 48), 1);
  ASSERT_EQ(reference.GdiplusClear(0xFF000000u), 1);
  for (GraphicsCanvas* on : {&canvas, &reference}) {
    ASSERT_EQ(on->SetInterpolationMode(5), 1);
    // Twice the size, its pixel (130, 70) at the canvas's corner.
    ASSERT_EQ(on->GdiplusDrawImage(on == &canvas ? withAlpha : opaque, -260, -140, 600, 400), 1);
  }
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(canvas.ReadPixel(x, y), reference.ReadPixel(x, y)) << x << ", " << y;
  }
}

// A scan reduced to fit a view, sampled nearest-neighbour: drawn a whole
// number of pixels further, it shows the same pixels moved by as much, and a
// strip drawn through a clip shows what the whole shows there. The view's
// pan moves the drawn picture along and draws only the strips it uncovers.
TEST_F(GdiplusCanvasTest, AReducedPictureLandsPixelForPixelWhereAShiftOrAClipPutsIt) {
  GdiplusBitmap scan;
  ASSERT_TRUE(scan.Create(1200, 900, 0x22009));  // 32 bits, no alpha
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 1200; ++x) scan.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 0x10101 ^ y * 0x3050));
  GraphicsCanvas whole;
  GraphicsCanvas moved;
  GraphicsCanvas strip;
  for (GraphicsCanvas* on : {&whole, &moved, &strip}) ASSERT_EQ(on->CreateForWindow(0, 400, 300), 1);
  const auto draw = [&](GraphicsCanvas& on, int left, int width) {
    ASSERT_EQ(on.GdiplusClear(0xFF000000u), 1);
    ASSERT_EQ(on.SetInterpolationMode(5), 1);
    ASSERT_EQ(on.GdiplusDrawImage(scan, left, -20, width, width * 3 / 4), 1);
  };
  int differing = 0;
  for (const int width : {501, 487, 523, 555}) {
    for (int left = -115; left <= 0; left += 23) {
      draw(whole, left, width);
      for (const int shift : {1, 7, 66}) {
        draw(moved, left + shift, width);
        for (int y = 0; y < 300; y += 5)
          for (int x = shift; x < 400; ++x) differing += moved.ReadPixel(x, y) != whole.ReadPixel(x - shift, y);
      }
      ASSERT_EQ(strip.SetClipRectI(371, 0, 29, 300), 1);
      draw(strip, left, width);
      ASSERT_EQ(strip.ResetClip(), 1);
      for (int y = 0; y < 300; ++y)
        for (int x = 371; x < 400; ++x) differing += strip.ReadPixel(x, y) != whole.ReadPixel(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(GdiplusCanvasTest, CharacterRangesGiveOneRegionPerRange) {
  GdiplusFont font;
  ASSERT_TRUE(font.Create("Arial", 20.0f));
  GdiplusStringFormat format;
  ASSERT_TRUE(format.Create());
  ASSERT_TRUE(format.SetMeasurableCharacterRanges({{0, 1}, {1, 2}}));
  std::vector<GdiplusRegion> regions(5);
  ASSERT_EQ(canvas.GdiplusMeasureCharacterRanges("WiW", font, GpRectF{0, 0, 200, 50}, format, 2, regions), 1);
  ASSERT_EQ(regions.size(), 2u);
  GpRectF first = regions[0].GetBounds(canvas);
  GpRectF rest = regions[1].GetBounds(canvas);
  EXPECT_GT(first.width, 0.0f);
  EXPECT_NEAR(rest.x, first.x + first.width, 0.5f);
  EXPECT_GT(rest.width, first.width);
}

}  // namespace
}  // namespace drelk
