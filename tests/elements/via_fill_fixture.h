#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/target_canvases.h"

namespace drelk::test {

// Fresh layer table and settings, the three drawing targets at 100 x 100
// cleared black, and a view of 1 mil per pixel with board (0, 0) at pixel
// (0, 99). Restores the globals afterwards.
class ViaFillTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 100;

  void SetUp() override {
    savedSettings_ = gSettings;
    savedLayers_ = gLayerTable;
    savedCount_ = gLayerCount;
    savedCurrent_ = gCurrentLayer;
    savedOrigin_ = gDrawingOrigin;
    InitLayerTable();
    gSettings.unit = "mil";
    gSettings.display = DisplaySettings{};
    gSettings.display.viaHolesShown = 1;
    gSettings.display.padHolesShown = 1;
    gSettings.snap.enabled = 1;
    gSettings.snap.distance = 3.0;
    gSettings.elementDefaults.adjustStep = 1.0;
    gSettings.elementDefaults.rotationAngle = 90.0;
    gSettings.elementDefaults.colours.selection = 0xE080;
    gSettings.cursor.position = {};
    gDrawingOrigin = {};
    StartGdiplus();
    ASSERT_NO_FATAL_FAILURE(test::OpenTargetCanvases(kSize));
    SetViewState({0, kSize - 1}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
    // The shared GDI+ brush is made by the program's start-up.
    ASSERT_TRUE(gGdiplusBrush.Create(0xFF000000));
  }

  void TearDown() override {
    gGdiplusBrush.Delete();
    test::ReleaseTargetCanvases();
    gSettings = savedSettings_;
    gLayerTable = savedLayers_;
    gLayerCount = savedCount_;
    gCurrentLayer = savedCurrent_;
    gDrawingOrigin = savedOrigin_;
  }

  static int CountNonBlack(GraphicsCanvas& canvas) { return test::CountNonBlack(canvas, kSize); }

 private:
  SettingsRecord savedSettings_;
  std::vector<LayerRecord> savedLayers_;
  std::int32_t savedCount_ = 0;
  std::int32_t savedCurrent_ = 0;
  Point savedOrigin_;
};

}  // namespace drelk::test
