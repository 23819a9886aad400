/*
 * Drives a rectangle tool through clicks and keys and checks what it collects before anything
 * reaches the board. The fixture starts the tool in its filled mode; key 1 selects fills, key 2 a
 * frame of tracks, and space changes between two-corner and three-point construction. Finished
 * shapes gather in placedFills and placedTracks, and the Close that ends the tool puts them on the
 * layer. A Close in the middle of a rectangle takes back one click instead.
 */
#include <gtest/gtest.h>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "interaction/rectangle_tool.h"
#include "tests/interaction/tool_test_fixture.h"

namespace drelk {
namespace {

using test::SamePoint;

class RectangleToolTest : public test::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // An ASSERT that fails in SetUp makes GoogleTest skip the test body, so no test runs on a tool
    // that did not start.
    ASSERT_EQ(tool.Start("绘方形填充"), 1);
  }
  void ClickAll(std::initializer_list<Point> points) {
    for (Point p : points) ClickAt(tool, p);
  }
  static std::vector<Point> Corners(const Fill& fill) {
    std::vector<Point> c;
    fill.GetCorners(c);
    return c;
  }
  RectangleTool tool;
};

// The first click is the upper-right corner, yet corner index 1 is still the lower left (0,0) and
// index 3 the upper right (100,50): the order of the clicks leaves no trace in the fill.
TEST_F(RectangleToolTest, TwoCornersInAnyOrderGiveAnUnturnedFill) {
  EXPECT_EQ(tool.GetPrompt(), "【放置填充矩形】请确定矩形的第一个点");
  ClickAt(tool, {100, 50});
  EXPECT_EQ(tool.GetPrompt(), "【放置填充矩形】请确定第二点矩形，并完成矩形绘制");
  ClickAt(tool, {0, 0});
  EXPECT_EQ(tool.GetPrompt(), "【放置填充矩形】请确定矩形的第一个点");
  ASSERT_EQ(tool.placedFills.size(), 1u);
  const Fill& fill = tool.placedFills[0];
  EXPECT_EQ(fill.GetRotation(), 0.0);
  EXPECT_TRUE(SamePoint(Corners(fill)[1], {0, 0}));
  EXPECT_TRUE(SamePoint(Corners(fill)[3], {100, 50}));
}

TEST_F(RectangleToolTest, ThreePointsGiveASideAndAHeight) {
  // Key 32 is space and must come before the first click; from here on three clicks make one
  // rectangle.
  tool.OnKey(32, 0);
  ClickAt(tool, {0, 0});
  EXPECT_EQ(tool.stepPrompt, "请确定矩形的第二个点");
  ClickAll({{100, 0}, {50, -40}});  // on the right of the first side
  ClickAll({{0, 0}, {100, 0}, {30, 0}});  // on its line: height 0
  ClickAll({{100, 300}, {0, 300}, {50, 260}});  // the side pointing left
  // Nine clicks give three fills; the one of height 0 is kept too.
  ASSERT_EQ(tool.placedFills.size(), 3u);
  const Fill& right = tool.placedFills[0];
  EXPECT_EQ(right.GetRotation(), 0.0);
  EXPECT_NEAR(right.rect.min.y, -40, 1e-6);
  EXPECT_NEAR(right.rect.max.y, 0, 1e-6);
  EXPECT_NEAR(tool.placedFills[1].rect.max.y - tool.placedFills[1].rect.min.y, 0.0, 1e-6);
  // The side runs from x 100 to x 0, hence 180 degrees. The height is 300 - 260 = 40, so the
  // centre lies halfway, at y 280.
  const Fill& turned = tool.placedFills[2];
  EXPECT_NEAR(turned.GetRotation(), 180.0, 1e-6);
  EXPECT_TRUE(SamePoint(turned.centre, {50, 280}));
  // The clicked side is one side of the fill.
  const std::vector<Point> c = Corners(turned);
  int onSide = 0;
  // Each corner adds 1 if it matches either end of the clicked side, so the sum does not depend on
  // which corner the fill lists first.
  for (const Point& p : c) onSide += SamePoint(p, {100, 300}) || SamePoint(p, {0, 300});
  EXPECT_EQ(onSide, 2);
}

TEST_F(RectangleToolTest, AFinishingClickWithNoMoveSinceTheLastClickKeepsNoEarlierRectangle) {
  // The rectangle drawn first leaves its preview behind; the next one's two
  // corners come on one point, with no mouse move between: no rectangle.
  ClickAll({{0, 0}, {100, 50}});
  ClickAt(tool, {300, 300});
  // A bare OnClick sends no move first, so the tool still holds the preview of the rectangle
  // before; taking that preview would place it a second time.
  tool.OnClick();
  EXPECT_EQ(tool.placedFills.size(), 1u);
  tool.OnKey('2', 0);
  ClickAll({{0, 0}, {100, 50}});
  ClickAt(tool, {300, 300});
  tool.OnClick();
  EXPECT_EQ(tool.placedTracks.size(), 4u);
}

TEST_F(RectangleToolTest, FrameBecomesFourTracksInSideOrder) {
  tool.OnKey('2', 0);
  EXPECT_EQ(tool.GetPrompt(), "【放置线框】请确定矩形的第一个点；线宽：10mil");
  ClickAll({{0, 0}, {100, 50}});
  ASSERT_EQ(tool.placedTracks.size(), 4u);
  // c1 upper-left, c2 lower-left, c3 lower-right, c4 upper-right: c2-c3 first.
  const Point ends[4][2] = {{{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}, {{100, 50}, {0, 50}}, {{0, 50}, {0, 0}}};
  // The sides form a closed loop, each starting where the one before ended; the index in the
  // message names the side that fails.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(SamePoint(tool.placedTracks[i].GetPoint(1), ends[i][0])) << i;
    EXPECT_TRUE(SamePoint(tool.placedTracks[i].GetPoint(2), ends[i][1])) << i;
    EXPECT_EQ(tool.placedTracks[i].GetWidth(), 10.0);
  }
  // With both corners at x 300 the top and bottom sides have no length and are left out: 4 + 2 = 6
  // tracks.
  ClickAll({{300, 300}, {300, 400}});  // no width: two sides only
  EXPECT_EQ(tool.placedTracks.size(), 6u);
}

TEST_F(RectangleToolTest, SpaceSwitchesConstructionOnlyBeforeTheFirstClick) {
  tool.OnKey(32, 0);
  EXPECT_EQ(tool.threePoint, 1);
  ClickAt(tool, {0, 0});
  tool.OnKey(32, 0);
  EXPECT_EQ(tool.threePoint, 1);
}

TEST_F(RectangleToolTest, WidthKeysAndTabOnlyInFrameMode) {
  test::ScriptedToolDialogs dialogs;
  gSettings.elementDefaults.lineWidth = 1.0;
  tool.OnKey('A', 0);
  tool.OnKey(9, 0);
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 1.0);
  EXPECT_TRUE(dialogs.shown.empty());
  // In frame mode the same two keys work: A takes the width from 1.0 to the floor of 0.1, and Tab
  // (9) opens one dialog.
  tool.OnKey('2', 0);
  tool.OnKey('A', 0);
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 0.1);
  tool.OnKey(9, 0);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(RectangleToolTest, CloseStepsBackThenAddsFillsBeforeTracks) {
  tool.OnKey('2', 0);
  ClickAll({{0, 0}, {100, 50}});
  tool.OnKey('1', 0);
  ClickAll({{200, 0}, {300, 50}});
  tool.OnKey(32, 0);
  // Two of three points are set, so two Close calls step back and the third one ends the tool.
  ClickAll({{400, 0}, {500, 0}});
  EXPECT_EQ(tool.Close(), 0);
  EXPECT_EQ(tool.GetPrompt(), "【放置填充矩形】请确定矩形的第二个点");
  EXPECT_EQ(tool.Close(), 0);
  EXPECT_EQ(tool.GetPrompt(), "【放置填充矩形】请确定矩形的第一个点");
  EXPECT_TRUE(LiveOn(1).empty());
  EXPECT_EQ(tool.Close(), 1);
  const std::vector<Element*> placed = LiveOn(1);
  // One fill and four tracks; the half-built rectangle leaves nothing. The fill comes first
  // although the frame was drawn before it.
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[0]->GetKind(), ElementKind::kFill);
  EXPECT_EQ(placed[1]->GetKind(), ElementKind::kTrack);
  EXPECT_EQ(tool.active, 0);
  EXPECT_EQ(tool.Start("绘方形填充"), 1);  // in the mode last used
  EXPECT_EQ(tool.mode, "绘方形填充");
  EXPECT_EQ(tool.threePoint, 1);
}

}  // namespace
}  // namespace drelk
