/*
 * Drives the placing tools through the global command controller and checks the prompts, the
 * refusals and what ends up on the board. A test opens a command by name, feeds it moves, clicks
 * or keys and closes it with Esc, whose return text tells whether the close succeeded. Placed
 * elements are counted after that close. The tests work on the shared gBoard, gSettings and
 * gCommandController, so the fixture prepares the board and the defaults first and then builds the
 * tools on a fresh controller.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/primitive/pad.h"
#include "interaction/command_controller.h"
#include "platform/scripted_questions.h"
#include "tests/interaction/placing_tool_fixture.h"

namespace drelk::test {
namespace {

// The placing tools opened, driven and closed through the command
// controller, as the canvas input and the facade do.
class PlacingThroughController : public PlacingToolTest {
 protected:
  void SetUp() override {
    PlacingToolTest::SetUp();
    gBoard.LockInsert();
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
  }
  // Undoes SetUp in reverse: the controller is replaced while the board fixture still stands.
  void TearDown() override {
    gCommandController = CommandController{};
    PlacingToolTest::TearDown();
  }

  static CommandController& c() { return gCommandController; }
  static void Move(const Point& at) { c().DispatchMouseMove("", std::nullopt, at, 0); }
  // The click goes out at the cursor position the move left, not at the given point, so a snap
  // shifts the click as well.
  static void Click(const Point& at) {
    Move(at);
    c().DispatchClick(gSettings.cursor.position, 1);
  }
  static std::string Esc() { return c().CloseCommand(1, 0, "", 0); }
};

// The status bar shows the controller's prompt right after Esc or a right
// click: a tool that steps back asks again for what it now waits for.
TEST_F(PlacingThroughController, EscThatStepsBackShowsTheToolsNewPromptAtOnce) {
  ASSERT_EQ(c().OpenCommand("绘方形填充"), 1);
  const std::string first = c().GetPrompt();
  Click({50000, 50000});
  ASSERT_NE(c().GetPrompt(), first);
  // With one point picked, Esc only takes the tool back to its first step and reports the close as
  // failed; the next Esc ends the command.
  EXPECT_EQ(Esc(), "绘方形填充:关闭失败");
  EXPECT_EQ(c().GetPrompt(), first);
  EXPECT_EQ(Esc(), "绘方形填充");
  EXPECT_EQ(c().GetPrompt(), "");
}

TEST_F(PlacingThroughController, PadsReachTheBoardWhenTheCommandCloses) {
  ASSERT_EQ(c().OpenCommand("绘焊盘"), 1);
  EXPECT_EQ(c().GetPrompt(), "放置焊盘【宽:60mil；高:60mil；孔径:30mil旋转角度:0.0000】");
  Click({50000.0, 50000.0});
  Click({50100.0, 50000.0});
  c().DispatchKey(' ', 0);
  EXPECT_EQ(c().GetPrompt(), "放置焊盘【宽:60mil；高:60mil；孔径:30mil旋转角度:90.0000】");
  // Both clicked pads are still held back here; they join the layer only when the command closes.
  EXPECT_TRUE(LiveOnLayer(1).empty());

  EXPECT_EQ(Esc(), "绘焊盘");
  EXPECT_EQ(c().IsIdle(), 1);
  const auto pads = LiveOnLayer(1);
  ASSERT_EQ(pads.size(), 2u);
  EXPECT_EQ(pads[0]->GetName(), "1");
  EXPECT_EQ(pads[1]->GetName(), "2");

  // The next run snaps onto the pads now on the board.
  ASSERT_EQ(c().OpenCommand("绘焊盘"), 1);
  // About 1.4 mil off the second pad, within the fixture's snap distance of 3, so the cursor must
  // land on the pad itself.
  Move({50101.0, 50001.0});
  ExpectAt(gSettings.cursor.position, {50100.0, 50000.0}, "board snap");
  EXPECT_EQ(gSettings.snap.snapped, 1);
  EXPECT_EQ(Esc(), "绘焊盘");
}

TEST_F(PlacingThroughController, TextsAndViasReachTheBoardInClickOrder) {
  ASSERT_EQ(c().OpenCommand("绘字符"), 1);
  EXPECT_EQ(c().GetPrompt(), "放置字符【宽:10mil；高:60mil；旋转角度:90.0000】");
  Click({50000.0, 50000.0});
  EXPECT_EQ(Esc(), "绘字符");
  EXPECT_EQ(LiveOnLayer(1).size(), 1u);

  ASSERT_EQ(c().OpenCommand("绘过孔"), 1);
  EXPECT_EQ(c().GetPrompt(), "放置过孔【尺寸:50mil；孔径:20mil】");
  Click({50300.0, 50000.0});
  Click({50400.0, 50000.0});
  EXPECT_EQ(Esc(), "绘过孔");
  const auto vias = LiveOnLayer(34);
  ASSERT_EQ(vias.size(), 2u);
  ExpectAt(vias[1]->GetPoint(), {50400.0, 50000.0}, "second via");
}

TEST_F(PlacingThroughController, APadArrayShowsTheClickPromptWithTheNextMove) {
  ScriptedQuestions questions;
  ASSERT_EQ(c().OpenCommand("列阵焊盘"), 1);
  const std::string startPrompt = "列阵焊盘【宽:60mil；高:60mil；孔径:30mil旋转角度:0.0000】";
  EXPECT_EQ(c().GetPrompt(), startPrompt);
  Click({50000.0, 50000.0});
  EXPECT_EQ(c().GetPrompt(), startPrompt);
  Move({50040.0, 50020.0});
  EXPECT_EQ(c().GetPrompt(), "请确定最后一个焊盘，并完成列阵焊盘绘制");
  // Sent without another Move, as the cursor already stands on the last pad. At 20 mil pitch, 40
  // mil across gives 3 columns and 20 mil up gives 2 rows: the 6 pads counted at the end.
  c().DispatchClick(gSettings.cursor.position, 1);

  // A grid too large is refused, and the run goes on.
  Click({50000.0, 50500.0});
  // 72 steps of 20 mil make 73 columns and 136 steps make 137 rows: 73 x 137 = 10,001 pads, one
  // more than the limit.
  Move({50000.0 + 72 * 20.0, 50500.0 + 136 * 20.0});
  c().DispatchClick(gSettings.cursor.position, 1);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "数量过多（超过10000个），操作已取消。");

  EXPECT_EQ(Esc(), "列阵焊盘");
  EXPECT_EQ(LiveOnLayer(1).size(), 6u);
}

// Installs itself as the footprint library for as long as it lives and puts the former one back on
// destruction. It serves the same body whatever name is asked for, and body is empty until the
// test fills it.
class OneFootprint final : public FootprintLibrarySource {
 public:
  OneFootprint() : previous_(InstallFootprintLibrary(this)) {}
  ~OneFootprint() override { InstallFootprintLibrary(previous_); }
  std::string GetFootprintBytes(const std::string&) override { return body; }
  std::string GetHeaderText() override { return kFootprintLibraryHeader; }
  std::string GetCurrentName() override { return "PAD1"; }
  std::string GetCurrentFootprintBytes() override { return body; }
  std::string body;

 private:
  FootprintLibrarySource* previous_;
};

TEST_F(PlacingThroughController, ComponentsNeedAChosenFootprint) {
  ScriptedQuestions questions;
  EXPECT_EQ(c().OpenCommand("绘元件"), 0);
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(c().GetCommandName(), "");
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "没有打开封装库，或没有选择封装，当前元件不可放置！");
  EXPECT_EQ(questions.asked()[0].caption, "提示");

  OneFootprint library;
  Pad pad;
  ASSERT_EQ(pad.SetUp({0.0, 0.0}, 30, 34, 60, 60, "1", "1"), 1);
  library.body = pad.ToBytes();
  ComponentProperties& d = gSettings.elementDefaults.component;
  d.designatorText.text = "J1";
  d.designatorText.layer = 17;
  d.designatorText.strokeWidth = 10.0;
  d.designatorText.height = 60.0;
  d.designatorText.fontKind = 1;
  d.designatorShown = 1;
  d.side = 1;
  ASSERT_EQ(c().OpenCommand("绘元件"), 1);
  EXPECT_EQ(c().GetPrompt(), "放置元件");
  Click({50000.0, 50000.0});
  EXPECT_EQ(Esc(), "绘元件");
  ASSERT_EQ(gBoard.components.size(), 1u);
  EXPECT_EQ(gBoard.components[0]->GetDesignator(), "J1");
  // d refers to the live settings, so this sees the default designator counted up from J1 by the
  // one placement.
  EXPECT_EQ(d.designatorText.text, "J2");
}

}  // namespace
}  // namespace drelk::test
