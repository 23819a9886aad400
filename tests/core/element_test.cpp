/*
 * Checks the behaviour of the base Element: when it is live, and how selection, nets, layer
 * changes, box tests, repaint rectangles and copying respond. Most tests start from a live element
 * with a 10 x 10 box, then hide it or change one property and look at what is refused and what is
 * kept. Net tests resolve ids through the global gNetTable, which the fixture fills before each
 * test and empties afterwards.
 */
#include "core/element.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/view_transform.h"
#include "core/net_table.h"
#include "tests/core/board_test_support.h"

namespace drelk {
namespace {

class ElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from an empty table because ids follow the order of adding, and the tests rely on GND
    // being 1 and VCC 2.
    gNetTable = NetTable();
    gNetTable.AddNet("GND");  // id 1
    gNetTable.AddNet("VCC");  // id 2
  }
  void TearDown() override { gNetTable = NetTable(); }

  // A default Element is not live and refuses selection, so identity, flags and box are filled in
  // here first.
  static Element Live(const std::string& kind, int layer) {
    Element element;
    element.SetIdentity(0, layer, kind);
    element.SetFlags(1);
    element.SetBounds({{0, 0}, {10, 10}, {10, 10}});
    return element;
  }
};

TEST_F(ElementTest, LiveNeedsSetUpAndNotCleared) {
  Element fresh;
  EXPECT_FALSE(fresh.IsLive());
  // Even a forced selection is refused while the element is not live.
  fresh.SetSelected(1, 1);
  EXPECT_EQ(fresh.IsSelected(), 0);

  Element element = Live("FT", 1);
  element.MarkCleared();
  EXPECT_FALSE(element.IsLive());
  element.SetSelected(1, 1);
  EXPECT_EQ(element.IsSelected(), 0);
  element.UnmarkCleared();
  EXPECT_TRUE(element.IsLive());
}

// With 0 as second argument the requested state is ignored and the current one flips, so asking
// for 0 twice gives 0, then 1. With 1 the requested state is taken as it is.
TEST_F(ElementTest, SelectWithoutForceToggles) {
  Element element = Live("FT", 1);
  element.SetSelected(1, 1);
  element.SetSelected(0, 0);
  EXPECT_EQ(element.IsSelected(), 0);
  element.SetSelected(0, 0);
  EXPECT_EQ(element.IsSelected(), 1);
  element.SetSelected(0, 1);
  EXPECT_EQ(element.IsSelected(), 0);
}

TEST_F(ElementTest, NetsOnlyOnCopperExceptPadsAndVias) {
  struct Case {
    const char* kind;
    int layer;
    bool takesNet;
  };
  // FT takes a net on layers 1 and 16 but not on 17, and FA is refused on 34, while FP and FV
  // accept one on the same outer layers.
  for (const Case& c : {Case{"FT", 1, true}, Case{"FT", 16, true}, Case{"FT", 17, false},
                        Case{"FA", 34, false}, Case{"FP", 34, true}, Case{"FV", 34, true},
                        Case{"FV", 21, true}}) {
    SCOPED_TRACE(std::string(c.kind) + " on " + std::to_string(c.layer));
    Element element = Live(c.kind, c.layer);
    // Copper or not, the element keeps what it had when refused.
    element.netId = 2;
    // Written straight to the fields, since SetNetById would refuse some of these cases and leave
    // no earlier net to compare with.
    element.netName = "VCC";
    EXPECT_EQ(element.SetNetById(1), c.takesNet);
    EXPECT_EQ(element.GetNetId(), c.takesNet ? 1 : 2);
    EXPECT_EQ(element.GetNetName(), c.takesNet ? "GND" : "VCC");
  }
}

TEST_F(ElementTest, UnknownNetLeavesNoNet) {
  Element element = Live("FT", 1);
  element.SetNetById(1);
  // An unknown id also returns false, but unlike a refusal because of the layer it clears the net
  // the element had.
  EXPECT_FALSE(element.SetNetById(5));
  EXPECT_EQ(element.GetNetId(), 0);
  EXPECT_EQ(element.GetNetName(), "");
  // The argument 1 puts a line break before the name, and an empty name must stay empty.
  EXPECT_EQ(element.GetNetName(1), "");  // not "\r\n"
  element.SetNetById(2);
  EXPECT_EQ(element.GetNetName(1), "\r\nVCC");
}

TEST_F(ElementTest, NetByImportNumberIgnoresLayer) {
  // Import number 7 goes to the second entry, whose id is 2, so a lookup by id or by position
  // would not find it.
  gNetTable.entries[1].importNumber = 7;
  Element element = Live("FT", 20);
  EXPECT_TRUE(element.SetNetByImportNumber(7));
  EXPECT_EQ(element.GetNetId(), 2);
  EXPECT_EQ(element.GetNetName(), "VCC");
  // An unknown import number drops the VCC set just before.
  EXPECT_FALSE(element.SetNetByImportNumber(8));
  EXPECT_EQ(element.GetNetId(), 0);
  EXPECT_EQ(element.GetNetName(), "");
}

TEST_F(ElementTest, SetLayerAcceptsOnlyBoardLayers) {
  Element element = Live("FT", 5);
  // 0 and 35 lie just outside the range 1 to 34, and a refused call leaves layer 5 in place.
  EXPECT_EQ(element.SetLayer(0), 0);
  EXPECT_EQ(element.SetLayer(35), 0);
  EXPECT_EQ(element.GetLayer(), 5);
  EXPECT_EQ(element.SetLayer(34), 1);
  EXPECT_EQ(element.GetLayer(), 34);
}

TEST_F(ElementTest, InsideCountsTouchingEdgesOverlapDoesNot) {
  Element element = Live("FT", 1);  // box 0..10
  EXPECT_TRUE(element.IsInsideRect({0, 0}, {10, 10}));
  // The box starts 5e-8 outside this rectangle and still counts as inside, while 1e-6 does not:
  // the tolerance lies between the two.
  EXPECT_TRUE(element.IsInsideRect({5e-8, 0}, {10, 10}));
  EXPECT_FALSE(element.IsInsideRect({1e-6, 0}, {10, 10}));
  EXPECT_FALSE(element.OverlapsRect({10, 0}, {20, 10}));  // shares the right edge only
  EXPECT_TRUE(element.OverlapsRect({9, 0}, {20, 10}));
  element.MarkCleared();
  EXPECT_FALSE(element.OverlapsRect({0, 0}, {10, 10}));
  EXPECT_TRUE(element.IsInsideRect({0, 0}, {10, 10}));  // no live test there
}

TEST_F(ElementTest, OverlapsAnyRectNeedsLiveAndOneMeetingBox) {
  Element element = Live("FT", 1);
  // With no boxes there is nothing to meet, so even a live element gives false.
  EXPECT_FALSE(element.OverlapsAnyRect({}));
  const Bounds far{{100, 100}, {110, 110}, {10, 10}};
  const Bounds near{{5, 5}, {20, 20}, {15, 15}};
  EXPECT_FALSE(element.OverlapsAnyRect({far}));
  EXPECT_TRUE(element.OverlapsAnyRect({far, near}));
  element.MarkCleared();
  EXPECT_FALSE(element.OverlapsAnyRect({near}));
}

TEST_F(ElementTest, GrownBounds) {
  Element element = Live("FT", 1);
  element.SetBounds({{2, 3}, {12, 13}, {10, 10}});
  // So small a growth is dropped entirely; 2 - 1e-8 would not pass the exact comparison below.
  const Bounds same = element.GetBoundsGrown(1e-8);
  EXPECT_DOUBLE_EQ(same.min.x, 2);
  EXPECT_DOUBLE_EQ(same.max.y, 13);
  // A negative amount shrinks the sides and recomputes the size: x runs from 2 + 2 = 4 to 12 - 2 =
  // 10, which leaves 6.
  const Bounds shrunk = element.GetBoundsGrown(-2);
  EXPECT_DOUBLE_EQ(shrunk.min.x, 4);
  EXPECT_DOUBLE_EQ(shrunk.min.y, 5);
  EXPECT_DOUBLE_EQ(shrunk.max.x, 10);
  EXPECT_DOUBLE_EQ(shrunk.max.y, 11);
  EXPECT_DOUBLE_EQ(shrunk.size.x, 6);
  EXPECT_DOUBLE_EQ(shrunk.size.y, 6);
}

TEST_F(ElementTest, RepaintRectOfAPointSpansTwoPixelsEachSide) {
  Element element = Live("FT", 1);
  element.SetBounds({{50, 40}, {50, 40}, {0, 0}});
  const PixelRect rect = element.GetRepaintRect();
  EXPECT_EQ(rect.right - rect.left, 4);
  EXPECT_EQ(rect.bottom - rect.top, 4);
  EXPECT_EQ(rect.left + 2, ViewBoardToScreen(50, 1));
  EXPECT_EQ(rect.top + 2, ViewBoardToScreen(40, 2));
  // Hiding and showing both return the rectangle to repaint, the same one as before because the
  // box has not changed.
  const PixelRect marked = element.MarkCleared();
  EXPECT_EQ(marked.left, rect.left);
  EXPECT_EQ(element.UnmarkCleared().bottom, rect.bottom);

  // Far beyond the screen the view holds pixels at the int32 limits; the
  // margin keeps them there instead of wrapping round.
  const double savedPpi = gViewPixelsPerInch;
  const double savedZoom = gViewZoom;
  SetViewState({}, false, {}, false, 1000.0, true, 1.0, true, {}, false);
  EXPECT_EQ(ViewBoardToScreen(-1e15, 1), INT32_MIN);
  // The box reaches the limits on all sides, so taking the margin off INT32_MIN in plain int32
  // arithmetic would overflow.
  element.SetBounds({{-1e15, -1e15}, {1e15, 1e15}, {2e15, 2e15}});
  const PixelRect far = element.GetRepaintRect();
  EXPECT_EQ(far.left, INT32_MIN);
  EXPECT_EQ(far.right, INT32_MAX);
  EXPECT_EQ(far.top, INT32_MIN);
  EXPECT_EQ(far.bottom, INT32_MAX);
  gViewPixelsPerInch = savedPpi;
  gViewZoom = savedZoom;
}

TEST_F(ElementTest, BaseOperationsAreEmpty) {
  Element element = Live("FT", 1);
  SnapHit snap;
  // A value the base class would not produce itself, so finding 9 afterwards shows SnapPoint left
  // the output alone.
  int hit = 9;
  EXPECT_EQ(element.EditProperties(), -2);
  EXPECT_EQ(element.SnapPoint({0, 0}, 5, snap, &hit), 0);
  EXPECT_EQ(hit, 9);
  EXPECT_EQ(element.HitTest({1, 1}, 5), 0);
  EXPECT_TRUE(element.ToBytes().empty());
  EXPECT_EQ(element.GetName(), "");
  EXPECT_EQ(element.ReadFromFile(3), element.GetIdentity());
  ElementList out;
  EXPECT_EQ(element.CopyPrimitives(out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(ElementTest, CopyIsDeepAndKeepsTheClass) {
  test::LoggingElement original("a", "FP", 3);
  original.SetNetById(1);
  original.SetId(7);
  std::unique_ptr<Element> copy = original.Copy();
  // The cast succeeds only if Copy built the derived class; a copy cut down to Element would give
  // null.
  ASSERT_NE(dynamic_cast<test::LoggingElement*>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetIdentity(), original.GetIdentity());
  EXPECT_EQ(copy->GetNetName(), "GND");
  // Changes the copy after the comparison, so anything still shared would show up in the original.
  copy->SetIdentity(8, 4, "FV");
  copy->SetBounds({{1, 1}, {2, 2}, {1, 1}});
  EXPECT_EQ(original.GetKind(), "FP");
  EXPECT_DOUBLE_EQ(original.bounds.max.x, 10);
}

TEST(ElementRefTest, EqualWhenEveryFieldIs) {
  ElementRef a{3, 1, 0, "FT"};
  ElementRef b = a;
  EXPECT_EQ(a, b);
  b.componentId = 2;
  EXPECT_NE(a, b);
  // Starting again from a leaves kind as the one field that differs in the next comparison.
  b = a;
  b.kind = "FP";
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace drelk
