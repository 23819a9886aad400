#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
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

  static Track& AddTrack(Point a, Point b, int layer = 1) {
    Track track;
    EXPECT_EQ(track.SetUp(a, b, 10.0, layer), 1);
    gBoard.AddElement(track);
    return static_cast<Track&>(*gBoard.layers[layer - 1].elements.back());
  }

  // A top-side component: one pad child at the origin, the designator 100 mil
  // and the comment 200 mil above it.
  static Component& AddComponentAt(const std::string& designator, Point origin) {
    Component c;
    InitComponent(c);
    Pad pad;
    EXPECT_EQ(pad.SetUp(origin, 0, 1, 60, 60, "1", "1"), 1);
    c.children.push_back(pad.Copy());
    TextRecord text;
    text.text = designator;
    text.fontKind = 1;
    text.height = 30;
    text.strokeWidth = 5;
    text.layer = 17;
    EXPECT_EQ(c.designator.SetUp({origin.x, origin.y + 100.0}, text), 1);
    text.text = "10k";
    EXPECT_EQ(c.comment.SetUp({origin.x, origin.y + 200.0}, text), 1);
    c.properties.origin = origin;
    c.properties.side = 1;
    c.properties.designatorShown = 1;
    c.properties.commentShown = 1;
    c.patternName = "R0805";
    EXPECT_TRUE(c.FinishLoad());
    std::string finalName;
    EXPECT_EQ(gBoard.AddComponent(c.ToBytes(), 0, finalName), 1);
    return *gBoard.components.back();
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
