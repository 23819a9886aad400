/*
 * Drives the circle and arc tool as a user would: a mode name starts it, clicks and moves supply
 * points, keys change the mode or the width, and Close ends it. Finished figures collect in
 * placedArcs, where the tests read them, and reach the board when the last Close succeeds. The
 * tool keeps running after a figure, so one test can draw several in a row.
 */
#include <gtest/gtest.h>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "interaction/circle_arc_tool.h"
#include "tests/interaction/tool_test_fixture.h"

namespace drelk {
namespace {

using test::SamePoint;

class CircleArcToolTest : public test::ToolTest {
 protected:
  void Open(const std::string& name) { ASSERT_EQ(tool.Start(name), 1); }
  void ClickAll(std::initializer_list<Point> points) {
    for (Point p : points) ClickAt(tool, p);
  }
  // Angles are in degrees, and a full circle is expected as 0 to 360.
  static void ExpectArc(const Arc& arc, Point centre, double radius, double start, double end) {
    EXPECT_TRUE(SamePoint(arc.centre, centre));
    EXPECT_NEAR(arc.GetRadius(), radius, 1e-6);
    EXPECT_NEAR(arc.startAngle, start, 1e-6);
    EXPECT_NEAR(arc.endAngle, end, 1e-6);
  }
  CircleArcTool tool;
};

TEST_F(CircleArcToolTest, StartTakesOneOfTheThreeModes) {
  EXPECT_EQ(tool.Start("绘线段"), 0);
  EXPECT_EQ(tool.active, 0);
  Open("两点定圆弧");
  EXPECT_EQ(tool.GetPrompt(), "【放置半圆】线宽：10mil");
  // While a mode is running, a second Start is refused even with a valid name.
  EXPECT_EQ(tool.Start("绘正圆"), 0);
}

TEST_F(CircleArcToolTest, CircleFromItsCentreShowsTheRadius) {
  Open("绘正圆");
  ClickAt(tool, {0, 0});
  MoveTo(tool, {30, 40});
  // The cursor lies 30 across and 40 up from the centre, so the radius is sqrt(900 + 1600) = 50.
  EXPECT_EQ(tool.GetPrompt(), "【放置正圆】移动光标确定半径；线宽：10mil；半径：50mil");
  tool.OnClick();
  ASSERT_EQ(tool.placedArcs.size(), 1u);
  ExpectArc(tool.placedArcs[0], {0, 0}, 50, 0, 360);
  // A finished figure takes the tool back to its first step without ending the run.
  EXPECT_EQ(tool.clickCount, 0);
  EXPECT_EQ(tool.stepPrompt, "点击鼠标，确定圆心坐标；");
}

TEST_F(CircleArcToolTest, CircleFromAPointOnItHasItsCentreAtTheCursor) {
  Open("绘正圆");
  tool.OnKey(32, 0);  // Space: a point on the circle first
  EXPECT_EQ(tool.circleOrder, 2);
  ClickAll({{0, 0}, {30, 40}});
  ASSERT_EQ(tool.placedArcs.size(), 1u);
  ExpectArc(tool.placedArcs[0], {30, 40}, 50, 0, 360);
  ClickAll({{100, 100}, {100, 100}});  // radius 0: nothing kept
  EXPECT_EQ(tool.placedArcs.size(), 1u);
}

TEST_F(CircleArcToolTest, ThreePointArcPassesThroughTheThirdPoint) {
  Open("三点定圆弧");
  ClickAt(tool, {0, 0});
  EXPECT_EQ(tool.stepPrompt, "点击鼠标，确定弧线终点坐标；");
  ClickAll({{20, 0}, {10, 10}});
  // The same chord with the third point below it gives the lower half, from 180 to 360.
  ClickAll({{0, 0}, {20, 0}, {10, -10}});
  ClickAll({{0, 0}, {20, 0}, {40, 0}});  // collinear: nothing
  ASSERT_EQ(tool.placedArcs.size(), 2u);
  ExpectArc(tool.placedArcs[0], {10, 0}, 10, 0, 180);
  ExpectArc(tool.placedArcs[1], {10, 0}, 10, 180, 360);  // an end of 0 is kept as 360
}

TEST_F(CircleArcToolTest, HalfCircleBulgesTowardsTheCursor) {
  Open("两点定圆弧");
  ClickAt(tool, {0, 0});
  EXPECT_EQ(tool.stepPrompt, "点击鼠标，确定弧线终点坐标；");
  ClickAt(tool, {20, 0});
  EXPECT_EQ(tool.stepPrompt, "移动光标确定圆弧方位；");
  // The cursor only chooses the side: the radius stays 10, half of the 20 mil chord.
  ClickAt(tool, {5, 30});
  ClickAll({{0, 0}, {20, 0}, {5, -30}});
  ClickAll({{0, 0}, {0, 0}, {5, -30}});  // no diameter: nothing
  ASSERT_EQ(tool.placedArcs.size(), 2u);
  ExpectArc(tool.placedArcs[0], {10, 0}, 10, 0, 180);
  ExpectArc(tool.placedArcs[1], {10, 0}, 10, 180, 360);
}

TEST_F(CircleArcToolTest, CloseStepsBackThenHandsTheArcsToTheBoard) {
  Open("三点定圆弧");
  ClickAll({{0, 0}, {20, 0}, {10, 10}});
  // Two clicks leave an arc unfinished, so two Close calls each take one click back and the third
  // ends the command.
  ClickAll({{100, 0}, {120, 0}});
  EXPECT_EQ(tool.Close(), 0);
  EXPECT_EQ(tool.clickCount, 1);
  EXPECT_EQ(tool.Close(), 0);
  EXPECT_EQ(tool.clickCount, 0);
  EXPECT_TRUE(LiveOn(1).empty());  // kept arcs wait for the command's end
  EXPECT_EQ(tool.Close(), 1);
  ASSERT_EQ(LiveOn(1).size(), 1u);
  EXPECT_EQ(LiveOn(1)[0]->GetKind(), ElementKind::kArc);
  EXPECT_EQ(gBoard.insertLock, 1);
  EXPECT_EQ(tool.active, 0);
  EXPECT_TRUE(tool.placedArcs.empty());
}

TEST_F(CircleArcToolTest, KeysChangeModeAndWidth) {
  Open("绘正圆");
  ClickAt(tool, {0, 0});
  tool.OnKey('2', 0);  // the figure goes on as a three-point arc
  EXPECT_EQ(tool.title, "【三点圆弧】");
  ClickAll({{20, 0}, {10, 10}});
  ASSERT_EQ(tool.placedArcs.size(), 1u);
  EXPECT_NEAR(tool.placedArcs[0].endAngle, 180, 1e-6);
  // One step down from 0.5 stops at 0.1, and the step up from there adds 1.
  gSettings.elementDefaults.lineWidth = 0.5;
  tool.OnKey('A', 0);
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 0.1);
  tool.OnKey('D', 0);
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 1.1);
  test::ScriptedToolDialogs dialogs;
  tool.OnKey(9, 0);
  EXPECT_EQ(dialogs.shown, std::vector<ToolDialog>{ToolDialog::kLineSettings});
}

}  // namespace
}  // namespace drelk
