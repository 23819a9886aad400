#include <cstdint>

#include "copper_pour_test_support.h"
#include "core/canvases.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"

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

}  // namespace
}  // namespace drelk::pour_test
