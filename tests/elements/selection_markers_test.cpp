/*
 * Draws selection markers on an 80 x 80 output canvas and checks the result pixel by pixel. The
 * fixture creates the canvas and sets the view before each test, and the tests share the global
 * canvas, pen and brush. Colours passed to the GDI+ calls have red in the high byte after alpha,
 * while ReadPixel returns red in the lowest byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/canvases.h"
#include "core/view_transform.h"
#include "elements/primitive/selection_markers.h"
#include "graphics/gdiplus_object.h"

namespace drelk {
namespace {

constexpr int kSize = 80;

// The output canvas, 1 mil per pixel, board (0, 0) at pixel (0, 79).
class SelectionMarkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    ASSERT_EQ(gOutputCanvas.CreateForWindow(0, kSize, kSize), 1);
    gOutputCanvas.Clear();
    SetViewState({0, kSize - 1}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
  }
  void TearDown() override { gOutputCanvas.Release(); }
};

TEST_F(SelectionMarkersTest, HandleMarkerTwiceRestoresTheCanvas) {
  // Something under the marker, so XOR has a picture to restore.
  gLinePen.Create(0, 3, 0x00FF8040);
  gOutputCanvas.DrawLine(gLinePen, 0, 40, 80, 40);
  const std::vector<std::uint8_t> before = gOutputCanvas.GetPixelBytes();

  DrawHandleMarker({40, 39}, 0x0000FF);  // pixel (40, 40): square x 35..44, y 35..44
  EXPECT_EQ(gOutputCanvas.ReadPixel(35, 35), 0x0000FFu);
  EXPECT_EQ(gOutputCanvas.ReadPixel(44, 44), 0x0000FFu);
  EXPECT_EQ(gOutputCanvas.ReadPixel(45, 36), 0u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(34, 36), 0u);
  // The marker colour is combined with the line already there: 0xFF8040 ^ 0x0000FF gives 0xFF80BF.
  EXPECT_EQ(gOutputCanvas.ReadPixel(40, 40), 0x00FF8040u ^ 0x0000FFu);
  EXPECT_NE(gOutputCanvas.GetPixelBytes(), before);

  // XOR with the same colour cancels itself, so drawing again is how the marker is removed.
  DrawHandleMarker({40, 39}, 0x0000FF);
  EXPECT_EQ(gOutputCanvas.GetPixelBytes(), before);

  // The canvas is back in copy mode afterwards.
  gOutputCanvas.DrawLine(gLinePen, 0, 10, 80, 10);
  // Drawn twice on purpose: in XOR mode the second line would erase the first and the pixel would
  // read 0.
  gOutputCanvas.DrawLine(gLinePen, 0, 10, 80, 10);
  EXPECT_EQ(gOutputCanvas.ReadPixel(20, 10), 0x00FF8040u);
}

TEST_F(SelectionMarkersTest, OriginCrossHasTwentyPixelArms) {
  DrawOriginCross({40, 39}, 0x00FF00);
  EXPECT_EQ(gOutputCanvas.ReadPixel(40, 20), 0x00FF00u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(40, 59), 0x00FF00u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(40, 60), 0u);  // end pixels are left out
  // The horizontal arm covers x 21 to 60, so the end left out is the left one, at 20.
  EXPECT_EQ(gOutputCanvas.ReadPixel(60, 40), 0x00FF00u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(21, 40), 0x00FF00u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(20, 40), 0u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(45, 45), 0u);
}

TEST_F(SelectionMarkersTest, SelectedSegmentIsATranslucentBandWithAWhiteOutline) {
  gOutputCanvas.GdiplusClear(0xFF0000FFu);  // blue
  DrawSelectedSegment({20, 40}, {60, 40}, 12, 0x64FFFFFFu);
  const std::uint32_t inside = gOutputCanvas.ReadPixel(40, 40);
  EXPECT_NE(inside, 0xFF0000u);   // tinted
  EXPECT_NE(inside, 0xFFFFFFu);   // but not opaque white
  EXPECT_EQ(inside & 0xFF0000u, 0xFF0000u);  // blue still shows through
  // Half of the width 12 on either side of y 40 gives 34 and 46.
  EXPECT_EQ(gOutputCanvas.ReadPixel(40, 34), 0xFFFFFFu);  // outline sides at y 34 and 46
  EXPECT_EQ(gOutputCanvas.ReadPixel(40, 46), 0xFFFFFFu);
  EXPECT_EQ(gOutputCanvas.ReadPixel(40, 30), 0xFF0000u);

  gOutputCanvas.GdiplusClear(0xFF0000FFu);
  const std::vector<std::uint8_t> before = gOutputCanvas.GetPixelBytes();
  // A segment without length draws nothing, not even a dot.
  DrawSelectedSegment({20, 40}, {20, 40}, 12, 0x64FFFFFFu);
  EXPECT_EQ(gOutputCanvas.GetPixelBytes(), before);
}

TEST_F(SelectionMarkersTest, PolygonFillHonoursAlpha) {
  // The brush starts out opaque black, so the green found below must come from the colour given to
  // the fill call.
  ASSERT_TRUE(gGdiplusBrush.Create(0xFF000000u));
  gOutputCanvas.GdiplusClear(0xFFFF0000u);  // red
  FillPolygonOnBoardCanvas({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, 0x8000FF00u);
  const std::uint32_t inside = gOutputCanvas.ReadPixel(30, 30);
  // Alpha 0x80 is about one half, which leaves red and green near 0x7F each, well above the limit
  // of 0x60.
  EXPECT_GT(inside & 0xFFu, 0x60u);          // red kept in part
  EXPECT_GT((inside >> 8) & 0xFFu, 0x60u);   // green added
  EXPECT_EQ(gOutputCanvas.ReadPixel(60, 60), 0x0000FFu);
  gGdiplusBrush.Delete();
}

}  // namespace
}  // namespace drelk
