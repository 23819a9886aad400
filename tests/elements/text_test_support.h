/*
 * Shared base for the text tests: it puts the global settings, layers and view into a known state
 * before each test, builds records and set-up texts from a few values, and compares points within
 * a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/text.h"

namespace drelk::test {

// Fresh settings and layer table, 1 pixel per mil with the board point (0, 0)
// at the pixel (0, 1000), and a maker of set-up texts.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    gSettings.elementDefaults.adjustStep = 1.0;
    // The table is zeroed before InitLayerTable runs, so that layers switched on by an earlier
    // test do not stay on.
    gLayerTable = MakeZeroedLayerTable();
    InitLayerTable();
    gLayerCount = kBoardLayerCount;
    gCurrentLayer = 1;
    gViewOrigin = {0.0, 1000.0};
    gViewPixelsPerInch = 1000.0;
    gViewZoom = 1.0;
    gDrawingOrigin = {0.0, 0.0};
  }
  void TearDown() override { gSettings = SettingsRecord{}; }

 public:
  static TextRecord Record(const std::string& text, double height = 60.0, int font = 1,
                           double rotation = 0.0, int mirror = 0, int layer = 1) {
    TextRecord r;
    r.text = text;
    r.height = height;
    r.strokeWidth = 10.0;
    r.fontKind = font;
    r.rotation = rotation;
    r.mirror = mirror;
    r.layer = layer;
    return r;
  }

 public:
  // Public and static so that free helper functions can call it too. A refused set-up fails the
  // test but still returns the text.
  static Text Made(const std::string& text, Point at = {1000.0, 2000.0}, double height = 60.0,
                   int font = 1, double rotation = 0.0, int mirror = 0, int layer = 1) {
    Text t;
    EXPECT_EQ(t.SetUp(at, Record(text, height, font, rotation, mirror, layer)), 1);
    return t;
  }
};

inline void ExpectNear(const Point& actual, const Point& expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace drelk::test
