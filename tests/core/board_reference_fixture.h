#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk::test {

// gBoard on a real drawing board showing x 0..1500, y 1000..0, with real
// tracks and components; the cursor (centre of rotations and mirrors) at (0, 0).
class BoardReferenceTest : public DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    ShowBoardFrom(0.0, 1000.0, 1500.0);
    gSettings.grid.shown = 0;
    gSettings.cursor.position = Point{0.0, 0.0};
  }

  static Track& AddTrack(Point a, Point b, int layer = 1) { return AddBoardTrack(a, b, layer); }

  // A top-side component: one pad child at the origin, the designator 100 mil
  // and the comment 200 mil above it.
  static Component& AddComponentAt(const std::string& designator, Point origin) {
    return AddBoardComponent(designator, origin);
  }

  static ElementRef PartRef(const Component& component, int part) {
    return ElementRef{part, component.GetLayer(), component.GetId(), ElementKind::kComponent};
  }

  // Ids of a layer's list, in list order.
  static std::vector<int> Ids(int layer) {
    std::vector<int> ids;
    for (const auto& element : gBoard.layers[layer - 1].elements) ids.push_back(element->GetId());
    return ids;
  }
};

}  // namespace drelk::test
