#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "interaction/drawing_tool.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk::test {

// A shown drawing board looking at 49000..51000 mil with the element defaults
// of a fresh tools.ini; the tools are driven as the controller drives them.
class PlacingToolTest : public DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    ShowBoardFrom(49000.0, 51000.0, 2000.0);
    gSettings.unit = "mil";
    gSettings.cursor.step = 1.0;
    gSettings.snap.distance = 3.0;
    gSettings.snap.enabled = 1;
    ElementDefaults& d = gSettings.elementDefaults;
    d.rotationAngle = 90.0;
    d.adjustStep = 1.0;
    d.pad.mid = PadLayerShape{60.0, 60.0, "1"};
    d.pad.top = d.pad.bottom = d.pad.mid;
    d.pad.holeSize = 30.0;
    d.pad.layer = 1;
    d.pad.name = "1";
    d.via = ViaRecord{50.0, 20.0, 1, 16, {}};
    d.text.text = "String";
    d.text.fontKind = 1;
    d.text.strokeWidth = 10.0;
    d.text.height = 60.0;
    d.text.rotation = 90.0;
    gCurrentLayer = 1;
  }

  // The controller's part of a mouse move: the cursor point (not snapped by
  // the board here), then the tool.
  static void MoveTo(DrawingTool& tool, const Point& point) {
    gSettings.cursor.position = point;
    gSettings.snap.snapped = 0;
    gSettings.snap.snapTarget.clear();
    tool.OnMouseMove(0);
  }

  static void ExpectAt(const Point& actual, const Point& expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
  }

  static std::vector<Element*> LiveOnLayer(int layer) {
    std::vector<Element*> live;
    for (auto& element : gBoard.layers[layer - 1].elements)
      if (element->IsLive()) live.push_back(element.get());
    return live;
  }
};

}  // namespace drelk::test
