#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/clipboard_record.h"
#include "core/net_table.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk::test {

inline ::testing::AssertionResult SamePoint(const Point& actual, const Point& expected) {
  if (std::abs(actual.x - expected.x) < 1e-6 && std::abs(actual.y - expected.y) < 1e-6) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// gBoard on a real drawing board showing x 0..1500, y 1000..0, snapping on,
// the cursor at (0, 0), nets "GND" (1) and "VCC" (2), the clipboard empty.
class BoardElementsTest : public DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    ShowBoardFrom(0.0, 1000.0, 1500.0);
    gSettings.grid.shown = 0;
    gSettings.snap.enabled = 1;
    gSettings.cursor.position = Point{0.0, 0.0};
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
    gClipboard.Release();
  }
  void TearDown() override {
    gClipboard.Release();
    gNetTable.Clear();
    DrawingBoardTest::TearDown();
  }

  static Element& Last(int layer) { return *gBoard.layers[layer - 1].elements.back(); }

  static Track& AddTrack(Point a, Point b, int layer = 1) { return AddBoardTrack(a, b, layer); }

  static Pad& AddPad(Point at, const std::string& name, int layer = 1) {
    Pad pad;
    EXPECT_EQ(pad.SetUp(at, layer == 34 ? 30 : 0, layer, 60, 60, "1", name), 1);
    gBoard.AddElement(pad);
    return static_cast<Pad&>(Last(layer));
  }

  // A top-side component with round pads "1", "2"... at the given points,
  // the designator 100 mil and the comment 200 mil above the origin.
  static Component& AddComponentAt(const std::string& designator, Point origin, std::vector<Point> pads = {}) {
    return AddBoardComponent(designator, origin, {.pads = std::move(pads)});
  }

  static Element& Child(Component& component, int n) { return *component.children[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace drelk::test
