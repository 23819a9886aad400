/*
 * Fills a board with elements that log their own drawing, then compares the logged names with
 * exact lists, so both the choice of elements and their order are checked. The log is global, so
 * it is emptied after the board is filled and before each call under test. One path draws a single
 * layer inside a region, the other draws several rectangles over the layers of the draw order.
 */
#include <gtest/gtest.h>

#include "core/board_document.h"
#include "core/view_transform.h"
#include "tests/core/board_test_support.h"

namespace drelk {
namespace {

using test::DrawnNames;
using test::LoggingElement;
using Names = std::vector<std::string>;

// The size is the plain difference of the corners, so the second corner has to be the larger one.
Bounds Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y1}, {x1 - x0, y1 - y0}}; }

class BoardDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.ClearBoard();
    test::gDrawLog.clear();
    // Components draw only the parts inside the visible board rectangle.
    SetViewState({0, 99}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
  }
  void Add(const char* name, const char* kind, int layer, Bounds box = Box(0, 0, 10, 10)) {
    LoggingElement element(name, kind, layer, box);
    board.AddElement(element);
  }
  // A live component whose children are logging elements.
  Component& AddComponent(std::initializer_list<LoggingElement> children) {
    std::string designator;
    board.AddComponent(test::ComponentRecord("U" + std::to_string(board.components.size() + 1)), 1,
                       designator);
    Component& component = *board.components.back();
    for (const LoggingElement& child : children) component.children.push_back(child.Copy());
    return component;
  }
  BoardDocument board;
};

TEST_F(BoardDrawingTest, PassesPerLayer) {
  Add("pad1", "FP", 1);
  Add("via1", "FV", 1);
  Add("track1", "FT", 1);
  Add("pad2", "FP", 1);
  Add("arc1", "FA", 1);
  Add("other-layer", "FT", 2);
  AddComponent({LoggingElement("c-pad", "FP", 1), LoggingElement("c-track", "FT", 1),
                LoggingElement("c-via", "FV", 1), LoggingElement("c-far", "FT", 16)});
  AddComponent({LoggingElement("d-via", "FV", 1), LoggingElement("d-pad", "FP", 1),
                LoggingElement("d-fill", "FF", 1)});
  test::gDrawLog.clear();

  board.DrawElementsInRegion(Box(-100, -100, 100, 100), 1);
  // Free elements other than pads and vias come first, then such children of the components, then
  // free pads, free vias, and last the components' pads and vias. That last pass keeps child
  // order, so d-via precedes d-pad although via1 follows pad2.
  EXPECT_EQ(DrawnNames(), (Names{"track1", "arc1", "c-track", "d-fill", "pad1", "pad2", "via1",
                                 "c-pad", "c-via", "d-via", "d-pad"}));
  for (const auto& call : test::gDrawLog) EXPECT_EQ(call.target, kDrawTargetElement);
}

TEST_F(BoardDrawingTest, RegionAndLiveFilterTheFreeElements) {
  Add("inside", "FT", 3, Box(0, 0, 10, 10));
  Add("outside", "FT", 3, Box(50, 50, 60, 60));
  Add("touching", "FP", 3, Box(20, 0, 30, 10));
  Add("hidden", "FT", 3, Box(0, 0, 10, 10));
  // Layer numbers start at 1 but the array at 0, so layer 3 is layers[2]; index 3 is the fourth
  // element added.
  board.layers[2].elements[3]->MarkCleared();
  Add("not-set-up", "FV", 3, Box(0, 0, 10, 10));
  board.layers[2].elements[4]->SetFlags(0);
  test::gDrawLog.clear();

  // The element "touching" starts at x = 20, exactly where the region ends: a shared edge does not
  // count as overlap.
  board.DrawElementsInRegion(Box(0, 0, 20, 20), 3);
  EXPECT_EQ(DrawnNames(), Names{"inside"});
  test::gDrawLog.clear();
  board.DrawElementsInRegion(Box(0, 0, 20, 20), 35);
  EXPECT_TRUE(test::gDrawLog.empty());
}

TEST_F(BoardDrawingTest, RectsFollowTheDrawOrderWithoutPadOrder) {
  Add("top-pad", "FP", 1, Box(0, 0, 10, 10));
  Add("top-track", "FT", 1, Box(0, 0, 10, 10));
  Add("top-far", "FT", 1, Box(500, 500, 510, 510));
  Add("bottom-track", "FT", 16, Box(100, 100, 110, 110));
  Add("hidden-layer", "FT", 5, Box(0, 0, 10, 10));
  AddComponent({LoggingElement("c-bottom", "FP", 16, Box(100, 100, 110, 110)),
                LoggingElement("c-bottom-far", "FT", 16, Box(300, 300, 310, 310))});
  test::gDrawLog.clear();

  // Layer 5 is not in this order, so hidden-layer stays undrawn although the first rectangle
  // overlaps it.
  test::UseDrawOrder({16, 1});
  EXPECT_EQ(board.DrawElementsAtPoints({Box(-5, -5, 5, 5), Box(105, 105, 120, 120)}), 1);
  // Layer 16 leads because the draw order does. On layer 1 the pad stays ahead of the track, as
  // added, since this path has no later pad pass.
  EXPECT_EQ(DrawnNames(), (Names{"bottom-track", "c-bottom", "top-pad", "top-track"}));
  for (const auto& call : test::gDrawLog) EXPECT_EQ(call.target, kDrawTargetScratch);

  test::gDrawLog.clear();
  EXPECT_EQ(board.DrawElementsAtPoints({}), 1);
  EXPECT_TRUE(test::gDrawLog.empty());
}

TEST_F(BoardDrawingTest, ComponentThatIsNotLiveDrawsNothing) {
  Component& component = AddComponent({LoggingElement("c-track", "FT", 1)});
  component.MarkCleared();
  test::gDrawLog.clear();
  board.DrawElementsInRegion(Box(-100, -100, 100, 100), 1);
  EXPECT_TRUE(test::gDrawLog.empty());
}

}  // namespace
}  // namespace drelk
