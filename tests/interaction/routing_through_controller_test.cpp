/*
 * Checks the prompts, return texts and placed elements of the track, pour, circle and rectangle
 * commands as seen through the global controller. Each test opens a command by name, sends moves,
 * clicks and keys, and closes with Esc. An Esc that only finishes a run or steps back returns the
 * command name with a failure text and leaves the command open; the one that closes returns the
 * bare name. SetUp must reset the controller before it builds the tools, as it is shared by all
 * tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/element_kind.h"
#include "interaction/command_controller.h"
#include "tests/interaction/tool_test_fixture.h"

namespace drelk {
namespace {

// The routing tools opened, driven and closed through the command controller,
// as the canvas input and the facade do.
class RoutingThroughController : public test::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    gSettings.cursor.commandActive = 0;
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
  }
  void TearDown() override {
    gCommandController = CommandController{};
    ToolTest::TearDown();
  }
  static CommandController& c() { return gCommandController; }
  static void Move(Point at) { c().DispatchMouseMove("", std::nullopt, at, 0); }
  // The move comes first because the click is sent at the position stored in the cursor settings.
  static void Click(Point at) {
    Move(at);
    c().DispatchClick(gSettings.cursor.position, 1);
  }
  static std::string Esc() { return c().CloseCommand(1, 0, "", 0); }
};

TEST_F(RoutingThroughController, TrackRunEndsAtTheFirstEscAndTheCommandAtTheSecond) {
  ASSERT_EQ(c().OpenCommand("绘线段"), 1);
  EXPECT_EQ(c().GetPrompt(), "放置走线【线宽:10mil】");
  Click({0, 0});
  Click({100, 40});
  // A repeated click without a move adds no track, as the count of 2 below shows.
  c().DispatchClick(gSettings.cursor.position, 1);
  c().DispatchKey('D', 0);
  EXPECT_EQ(c().GetPrompt(), "放置走线【线宽:11mil】");

  EXPECT_EQ(Esc(), "绘线段:关闭失败,不是最后等级");
  EXPECT_EQ(c().IsIdle(), 0);
  EXPECT_EQ(c().GetCommandName(), "绘线段");
  // The two tracks are the legs of the bent route from (0,0) to (100,40).
  EXPECT_EQ(LiveOn(1).size(), 2u);
  EXPECT_EQ(Esc(), "绘线段");
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(gSettings.cursor.commandActive, 0);
}

TEST_F(RoutingThroughController, EscRightAfterOpeningClosesTheTrackCommand) {
  ASSERT_EQ(c().OpenCommand("绘线段"), 1);
  EXPECT_EQ(Esc(), "绘线段");
  EXPECT_EQ(c().IsIdle(), 1);
  ASSERT_EQ(c().OpenCommand("绘线段"), 1);  // the tool starts again
  EXPECT_EQ(Esc(), "绘线段");
}

TEST_F(RoutingThroughController, PourOutlineBecomesAPourAtTheFirstEsc) {
  ASSERT_EQ(c().OpenCommand("绘大铜皮"), 1);
  c().DispatchKey('3', 0);
  for (Point p : {Point{0, 0}, Point{100, 0}, Point{100, 100}}) Click(p);
  // The text reports a failed close, yet the outline has become a pour; only the next Esc ends the
  // command.
  EXPECT_EQ(Esc(), "绘大铜皮:关闭失败");
  ASSERT_EQ(LiveOn(1).size(), 1u);
  EXPECT_EQ(LiveOn(1)[0]->GetKind(), ElementKind::kCopperPour);
  EXPECT_EQ(Esc(), "绘大铜皮");
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(RoutingThroughController, ArcModesRunUnderTheCircleCommand) {
  ASSERT_EQ(c().OpenCommand("三点定圆弧"), 1);
  EXPECT_EQ(c().GetCommandName(), "绘正圆");
  EXPECT_EQ(c().GetPrompt(), "【三点圆弧】线宽：10mil");
  Click({0, 0});
  EXPECT_EQ(c().GetPrompt(), "【三点圆弧】点击鼠标，确定弧线终点坐标；线宽：10mil；半径：0mil");
  Click({20, 0});
  EXPECT_EQ(Esc(), "绘正圆:关闭失败");  // back to the second point
  // Key 1 changes to the full circle and keeps the first point as centre, so the move to (30,40)
  // gives a radius of 50, the root of 900 + 1600.
  c().DispatchKey('1', 0);
  Move({30, 40});
  EXPECT_EQ(c().GetPrompt(), "【放置正圆】移动光标确定半径；线宽：10mil；半径：50mil");
  c().DispatchClick(gSettings.cursor.position, 1);
  EXPECT_EQ(Esc(), "绘正圆");
  ASSERT_EQ(LiveOn(1).size(), 1u);
  EXPECT_EQ(LiveOn(1)[0]->GetKind(), ElementKind::kArc);
}

TEST_F(RoutingThroughController, RectanglePromptsFollowClicksAndSteps) {
  ASSERT_EQ(c().OpenCommand("绘方形填充"), 1);
  c().DispatchKey('2', 0);
  EXPECT_EQ(c().GetPrompt(), "【放置线框】请确定矩形的第一个点；线宽：10mil");
  Click({0, 0});
  EXPECT_EQ(c().GetPrompt(), "【放置线框】请确定第二点矩形，并完成矩形绘制；线宽：10mil");
  EXPECT_EQ(Esc(), "绘方形填充:关闭失败");
  Move({5, 5});
  EXPECT_EQ(c().GetPrompt(), "【放置线框】请确定矩形的第一个点；线宽：10mil");
  Click({0, 0});
  Click({100, 50});
  // The rectangle is finished and nothing is half-drawn, so a single Esc closes the command.
  EXPECT_EQ(Esc(), "绘方形填充");
  EXPECT_EQ(LiveOn(1).size(), 4u);
}

}  // namespace
}  // namespace drelk
