#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "copper_pour_test_support.h"
#include "core/canvases.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/target_canvases.h"

namespace drelk::pour_test {
namespace {

constexpr int kSize = 100;

// 100 x 100 pixel canvases, 1 mil per pixel, board y v at pixel row 99 - v.
class CopperPourDrawingTest : public PourFixture {
 protected:
  void SetUp() override {
    PourFixture::SetUp();
    StartGdiplus();
    for (GraphicsCanvas* canvas : {&gOutputCanvas, &gElementCanvas}) {
      ASSERT_EQ(canvas->CreateForWindow(0, kSize, kSize), 1);
      canvas->Clear();
    }
    SetViewState({0, kSize - 1}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
    // Outline 10..90, one vertical hatch track at x = 50.
    ASSERT_EQ(pour.SetUp(Outline({{10, 10}, {90, 10}, {90, 90}, {10, 90}}, 4.0), Props(40, 6, 2), 1), 1);
    ASSERT_EQ(pour.hatch.size(), 1u);
  }
  void TearDown() override {
    for (GraphicsCanvas* canvas : {&gOutputCanvas, &gElementCanvas}) canvas->Release();
    PourFixture::TearDown();
  }
  CopperPour pour;
};

TEST_F(CopperPourDrawingTest, HighlightFollowsTheSelectionNotTheArgument) {
  const std::uint32_t selection = gSettings.elementDefaults.colours.selection;
  pour.SetSelected(1, 1);
  pour.Draw(kDrawTargetElement, {});
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), selection);  // hatch
  EXPECT_EQ(gElementCanvas.ReadPixel(30, 89), selection);  // bottom edge

  pour.SetSelected(0, 1);
  DrawArgs highlight;
  highlight.highlight = 1;
  pour.Draw(kDrawTargetOutput, highlight);
  EXPECT_EQ(gOutputCanvas.ReadPixel(50, 49), LayerColor(1));
  EXPECT_EQ(gOutputCanvas.ReadPixel(30, 89), LayerColor(1));

  gSettings.display.pourHidden = 1;
  gOutputCanvas.Clear();
  pour.Draw(kDrawTargetOutput, {});
  EXPECT_EQ(gOutputCanvas.ReadPixel(50, 49), 0u);
}

TEST_F(CopperPourDrawingTest, SelectionMarkFillsTheOutline) {
  ASSERT_TRUE(gGdiplusBrush.Create(0xFF000000u));
  pour.DrawSelection();
  gGdiplusBrush.Delete();
  EXPECT_NE(gOutputCanvas.ReadPixel(30, 69), 0u);  // inside, away from tracks
  EXPECT_EQ(gOutputCanvas.ReadPixel(5, 94), 0u);    // outside
}

TEST_F(CopperPourDrawingTest, AreaSelectionTakesTheWholeOutline) {
  EXPECT_EQ(pour.SelectInRect({0, 0}, {50, 100}), 0);
  EXPECT_EQ(pour.SelectInRect({100, 100}, {0, 0}), 1);
  EXPECT_EQ(pour.IsSelected(), 1);
  EXPECT_EQ(pour.SelectInRect({0, 0}, {100, 100}, 0, 1), 1);
  EXPECT_EQ(pour.IsSelected(), 0);
  EXPECT_EQ(pour.SelectInRect({0, 0}, {50, 100}, 1), 1);  // outside flag
}

// A region repaint of the rectangle a pour names clears and redraws all it
// drew: far out too, where the stubs another net's track leaves of its hatch
// along its edge lie within a pixel and are drawn as dots a pixel below.
TEST_F(CopperPourDrawingTest, EveryPixelAPourDrawsLiesInItsRepaintRectangle) {
  AddTrack({-400, -250}, {400, -100}, 2);
  struct Look {
    const char* name;
    int selected;
    PourProperties properties;
  };
  const Look looks[] = {{"hatched", 0, Props(50, 15, 0)}, {"hatched, selected", 1, Props(50, 15, 0)},
                        {"solid", 0, Props(4, 4, 1)}};
  for (const Look& look : looks) {
    CopperPour far;
    ASSERT_EQ(far.SetUp(Outline({{-360, -260}, {360, -260}, {360, 260}, {-360, 260}}, 20.0), look.properties, 1), 1);
    far.SetNetById(1);
    far.RebuildFill();
    far.SetSelected(look.selected, 1);
    for (const double pixelsPerMil : {0.0084, 0.011, 0.02}) {
      for (int tenths = 0; tenths < 10; ++tenths) {
        // The pour's centre at pixel (50, 50), shifted down by tenths of a pixel.
        SetViewState({50.0, 50.0 + tenths * 0.1}, true, {}, false, 1000.0, true, pixelsPerMil, true, {}, false);
        gElementCanvas.Clear();
        far.Draw(kDrawTargetElement, {});
        const PixelRect r = far.GetRepaintRect();
        const int outside = test::LitPixelsOutside(gElementCanvas, kSize, r);
        EXPECT_EQ(outside, 0) << look.name << " at " << pixelsPerMil << " pixels a mil, shifted " << tenths
                              << " tenths";
      }
    }
  }
}

// A solid pour (spacing = width = 4 mil, as a Gerber region of 2000 x 1000 mil
// is imported) on a 320 x 240 canvas whose pixel (10, 10) shows its top left
// corner. A round pad of another net keeps a gap around (300, 500).
class SolidPourDrawingTest : public PourFixture {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  void SetUp() override {
    PourFixture::SetUp();
    StartGdiplus();
    ASSERT_EQ(gOutputCanvas.CreateForWindow(0, kWidth, kHeight), 1);
    AddPad({300, 500}, 60, "1", 3);
    ASSERT_EQ(pour.SetUp(Outline({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}, 4.0), Props(4, 4, 1), 1), 1);
  }
  void TearDown() override {
    gOutputCanvas.Release();
    PourFixture::TearDown();
  }
  CopperPour pour;
};

TEST_F(SolidPourDrawingTest, IsDrawnWithoutGapsAtEveryZoom) {
  const std::uint32_t copper = LayerColor(1);
  for (const double pixelsPerMil : {0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.9, 1.0, 1.2, 2.0}) {
    SCOPED_TRACE("pixels per mil " + std::to_string(pixelsPerMil));
    gOutputCanvas.Clear();
    SetViewState({10, 10 + 1000 * pixelsPerMil}, true, {}, false, 1000.0, true, pixelsPerMil, true, {}, false);
    pour.Draw(kDrawTargetOutput, {});
    const PixelPoint topLeft = ViewPointToScreen({0, 1000});
    const PixelPoint bottomRight = ViewPointToScreen({2000, 0});
    const PixelPoint pad = ViewPointToScreen({300, 500});
    // The gap keeps 30 + 2 + 10 mil from the pad's centre; a band may stop a
    // little short of it.
    const double gap = (42.0 + 4.0) * pixelsPerMil + 1.5;
    int holes = 0;
    for (int y = topLeft.y + 1; y < std::min(bottomRight.y, kHeight); ++y) {
      for (int x = topLeft.x + 1; x < std::min(bottomRight.x, kWidth); ++x) {
        if (std::hypot(x - pad.x, y - pad.y) <= gap) continue;
        if (gOutputCanvas.ReadPixel(x, y) != copper) ++holes;
      }
    }
    EXPECT_EQ(holes, 0);
    if (pad.x < kWidth && pad.y < kHeight) {
      EXPECT_EQ(gOutputCanvas.ReadPixel(pad.x, pad.y), 0u);
    }
    EXPECT_EQ(gOutputCanvas.ReadPixel(0, 0), 0u);
  }
}

}  // namespace
}  // namespace drelk::pour_test
