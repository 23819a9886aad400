#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/primitive/track.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/target_canvases.h"
#include "tests/core/board_test_elements.h"

namespace drelk {
namespace {

constexpr int kRepaintCanvasSize = 100;

// A 100 x 100 pixel element canvas and a fresh board.
class ComponentRepaintRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings = gSettings;
    gSettings = SettingsRecord{};
    InitLayerTable();
    gBoard = BoardDocument();
    StartGdiplus();
    ASSERT_EQ(gElementCanvas.CreateForWindow(0, kRepaintCanvasSize, kRepaintCanvasSize), 1);
  }
  void TearDown() override {
    gElementCanvas.Release();
    gBoard = BoardDocument();
    gSettings = savedSettings;
  }
  SettingsRecord savedSettings;
};

// A region repaint of the rectangle a component names clears and redraws all
// it drew: far out too, where a short part lies within a pixel and is drawn
// as a dot a pixel below it, past the box of the parts and texts.
TEST_F(ComponentRepaintRectTest, EveryPixelAComponentDrawsLiesInItsRepaintRectangle) {
  test::ComponentLook look;
  auto stub = std::make_unique<Track>();
  // A silkscreen stroke 40 mil long along the component's lowest edge.
  ASSERT_EQ(stub->SetUp({20, -30}, {60, -30}, 8, 17), 1);
  look.extraChildren.push_back(std::move(stub));
  Component& component = test::AddBoardComponent("R1", {0, 0}, look);
  for (const double pixelsPerMil : {0.0023, 0.0084, 0.011}) {
    for (int tenths = 0; tenths < 10; ++tenths) {
      // The origin at pixel (50, 50), shifted down by tenths of a pixel.
      SetViewState({50.0, 50.0 + tenths * 0.1}, true, {}, false, 1000.0, true, pixelsPerMil, true, {}, false);
      gElementCanvas.Clear();
      component.DrawParts(0, 0, kDrawTargetElement, 0, 1);
      const PixelRect r = component.RepaintRectWithTexts();
      const int outside = test::LitPixelsOutside(gElementCanvas, kRepaintCanvasSize, r);
      EXPECT_EQ(outside, 0) << pixelsPerMil << " pixels a mil, shifted " << tenths << " tenths";
    }
  }
}

}  // namespace
}  // namespace drelk
