/*
 * Draws short lines, boxes, round segments and text through the helpers and reads single pixels
 * back to see where they landed. The fixture opens the shared canvases before it sets the view,
 * and tests count lit pixels on a canvas that must stay black as well as on the one drawn to.
 * Colour conversion needs no canvas and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/target_canvases.h"

namespace drelk {
namespace {

constexpr int kSize = 64;
// A COLORREF holds red in its low byte. The line helpers take ARGB, so tests convert this first,
// while ReadPixel results compare with it directly.
constexpr std::uint32_t kRed = 0x0000FF;     // COLORREF
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The three target canvases at 64 x 64, cleared black; 1 mil is 1 pixel with
// board (0, 0) at pixel (0, 63).
class ElementDrawingHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test draws
    // on canvases that did not open.
    ASSERT_NO_FATAL_FAILURE(test::OpenTargetCanvases(kSize));
    SetViewState({0, kSize - 1}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
  }
  void TearDown() override { test::ReleaseTargetCanvases(); }
  static int CountNonBlack(GraphicsCanvas& canvas) { return test::CountNonBlack(canvas, kSize); }
};

// COLORREF 0x00996633 is blue 99, green 66, red 33; as ARGB that reads 33, 66, 99 after the alpha
// byte. Alpha 0x40 is used when the third argument is 1, otherwise the result is opaque.
TEST(ColourConversionTest, SwapsRedAndBlueAndCarriesAlpha) {
  EXPECT_EQ(ColorToArgb(0x00996633), 0xFF336699u);
  EXPECT_EQ(ColorToArgb(0x00996633, 0x40, 1), 0x40336699u);
  EXPECT_EQ(ColorToArgb(0x00996633, 0x40, 0), 0xFF336699u);  // alpha only when asked
  std::uint8_t alpha = 0;
  EXPECT_EQ(ArgbToColorref(0xFF336699u, &alpha), 0x00996633u);
  EXPECT_EQ(alpha, 0xFF);
  EXPECT_EQ(ArgbToColorref(0x80FF0000u, &alpha), 0x000000FFu);  // half-transparent red
  EXPECT_EQ(alpha, 0x80);
  EXPECT_EQ(ArgbToColorref(0x80FF0000u), 0x000000FFu);
}

TEST_F(ElementDrawingHelpersTest, LinesGoToTheirTargetAndEqualPixelsDrawNothing) {
  const std::uint32_t red = ColorToArgb(kRed);
  DrawLineOnTarget({5, 5}, {5, 5}, 3, red, kDrawTargetOutput);
  EXPECT_EQ(CountNonBlack(gOutputCanvas), 0);
  // These numbers select none of the three canvases, so the calls must return without drawing; the
  // sum below covers all three at once.
  for (int target : {102, 103, 105, 0}) DrawLineOnTarget({5, 5}, {20, 5}, 1, red, target);
  DrawRoundSegmentOutline({5, 5}, {20, 5}, 4, red, 102);
  DrawTextOnTarget(103, 5, 20, "X", GdiFontSpec{0, 12, 0, 0, kWhite, false, false, false, "Sans"});
  EXPECT_EQ(CountNonBlack(gOutputCanvas) + CountNonBlack(gElementCanvas) + CountNonBlack(gScratchCanvas), 0);

  DrawLineOnTarget({5, 5}, {20, 5}, 1, red, kDrawTargetElement);
  DrawLineOnTarget({5, 7}, {20, 7}, 1, red, kDrawTargetScratch);
  EXPECT_EQ(gElementCanvas.ReadPixel(10, 5), kRed);
  EXPECT_EQ(gScratchCanvas.ReadPixel(10, 7), kRed);
  EXPECT_EQ(gOutputCanvas.ReadPixel(10, 5), 0u);
  EXPECT_EQ(gElementCanvas.ReadPixel(20, 5), 0u);  // the end pixel is left out
}

TEST_F(ElementDrawingHelpersTest, XorLineLeavesTheCanvasInCopyMode) {
  const std::uint32_t red = ColorToArgb(kRed);
  for (int target : {int{kDrawTargetOutput}, int{kDrawTargetElement}}) {
    GraphicsCanvas& canvas = *CanvasOfTarget(target);
    DrawLineOnTarget({5, 5}, {20, 5}, 1, red, target, 1);
    DrawLineOnTarget({5, 5}, {20, 5}, 1, red, target, 1);
    EXPECT_EQ(canvas.ReadPixel(10, 5), 0u) << target;  // XOR twice: back to black
    // Copy mode again: a line drawn twice stays.
    DrawLineOnTarget({5, 9}, {20, 9}, 1, red, target);
    // Had XOR stayed in force, this second line would cancel the first and the pixel would read 0.
    DrawLineOnTarget({5, 9}, {20, 9}, 1, red, target);
    EXPECT_EQ(canvas.ReadPixel(10, 9), kRed) << target;
  }
}

TEST_F(ElementDrawingHelpersTest, BoxOutlineIsWhiteUnlessColoured) {
  // Board y grows upwards, so pixel y is 63 minus board y: 10 becomes 53 and 20 becomes 43.
  const Bounds box{{10, 10}, {30, 20}, {20, 10}};  // pixels x 10..30, y 43..53
  DrawBoxOutline(box, 1);
  EXPECT_EQ(gOutputCanvas.ReadPixel(10, 48), kWhite);  // left side
  EXPECT_EQ(gOutputCanvas.ReadPixel(20, 53), kWhite);  // bottom
  EXPECT_EQ(gOutputCanvas.ReadPixel(30, 48), kWhite);  // right
  EXPECT_EQ(gOutputCanvas.ReadPixel(20, 43), kWhite);  // top
  EXPECT_EQ(gOutputCanvas.ReadPixel(20, 48), 0u);
  EXPECT_EQ(CountNonBlack(gElementCanvas), 0);

  // The third argument moves the box to the element canvas, and the colour is passed as a
  // COLORREF, not as ARGB.
  DrawBoxOutline(box, 1, 1, kRed);
  EXPECT_EQ(gElementCanvas.ReadPixel(10, 48), kRed);
  EXPECT_EQ(gElementCanvas.ReadPixel(20, 43), kRed);
}

TEST_F(ElementDrawingHelpersTest, RoundSegmentOutlineHasTwoCapsAndTwoSides) {
  // (20,30)-(40,30), width 8: sides at y 26 and 34, caps reaching x 16 and 44.
  DrawRoundSegmentOutline({20, 30}, {40, 30}, 8, ColorToArgb(kWhite), kDrawTargetOutput);
  EXPECT_EQ(gOutputCanvas.ReadPixel(30, 26), kWhite);
  EXPECT_EQ(gOutputCanvas.ReadPixel(30, 34), kWhite);
  EXPECT_EQ(gOutputCanvas.ReadPixel(30, 30), 0u);  // an outline, not a band
  // Searches the 3 x 3 pixels around a point, so a curved cap may fall one pixel off its computed
  // place.
  auto litNear = [](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (gOutputCanvas.ReadPixel(x + dx, y + dy) != 0) return true;
    return false;
  };
  EXPECT_TRUE(litNear(16, 30));  // the cap left of the start
  EXPECT_TRUE(litNear(44, 30));  // the cap right of the end
  EXPECT_FALSE(litNear(24, 30));
  for (int x = 0; x < 14; ++x) EXPECT_EQ(gOutputCanvas.ReadPixel(x, 30), 0u);
}

TEST_F(ElementDrawingHelpersTest, TextLandsOnItsTarget) {
  const GdiFontSpec font{0, 20, 0, 0, kWhite, false, false, false, "Liberation Sans"};
  DrawTextOnTarget(kDrawTargetScratch, 5, 40, "WW", font);
  // A lower bound is enough, since the exact glyph pixels depend on the fonts installed.
  EXPECT_GT(CountNonBlack(gScratchCanvas), 10);
  EXPECT_EQ(CountNonBlack(gOutputCanvas), 0);
}

}  // namespace
}  // namespace drelk
