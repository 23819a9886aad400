/*
 * Checks the controller that keeps one command open, routes moves, clicks and keys to the tool in
 * that command's slot, and closes it again. Recording tools write each call they get into a shared
 * log, so the tests compare whole call sequences and not just return values. The controller and
 * the settings are globals that SetUp rebuilds for each test. A pan is the special case: it can
 * run alone or lie over an open command and hold its events back.
 */
#include "interaction/command_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_elements.h"
#include "tests/interaction/recording_tool.h"

namespace drelk {
namespace {

using testing_support::InstallRecordingTools;
using testing_support::RecordingTool;

// Slot numbers: they index tools_ and are the digit after the T in the log entries.
constexpr int kTrack = 0, kPad = 1, kCircle = 4, kRect = 5, kComponent = 6, kEdit = 7;

class CommandControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    gCommandController = CommandController{};
    InitCommandController();
    tools_ = InstallRecordingTools(gCommandController, log_);
  }
  // The recording tools write into log_, which dies with the fixture, so the global controller
  // drops them first.
  void TearDown() override { gCommandController = CommandController{}; }

  // The log since the last call, emptied.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
  }
  // The defaults close whatever command is open: cancel is set, and the empty name is not compared
  // because mustMatch is 0.
  std::string Close(int cancel = 1, const std::string& name = "", int mustMatch = 0) {
    return c().CloseCommand(cancel, 0, name, mustMatch);
  }
  CommandController& c() { return gCommandController; }

  std::vector<std::string> log_;
  std::vector<RecordingTool*> tools_;
};

using Log = std::vector<std::string>;

TEST_F(CommandControllerTest, DrivesAToolThroughTheWholeProtocol) {
  EXPECT_EQ(c().OpenCommand("绘线段"), 1);
  EXPECT_EQ(TakeLog(), (Log{"T0: Start 绘线段", "T0: Prompt"}));
  EXPECT_EQ(c().GetCommandName(), "绘线段");
  EXPECT_EQ(c().GetPrompt(), "T0 prompt 1");
  EXPECT_EQ(c().GetLastError(), "当前无错误");
  EXPECT_EQ(c().IsCommandOpen(), 1);
  EXPECT_EQ(gSettings.cursor.commandActive, 1);

  EXPECT_EQ(c().DispatchMouseMove("", std::nullopt, Point{100, 200}, 1), 1);
  EXPECT_EQ(gSettings.cursor.position.x, 100);
  EXPECT_EQ(c().GetLastError(), "无错误");
  EXPECT_EQ(c().DispatchClick(Point{100, 200}, 1), 1);
  EXPECT_EQ(c().DispatchKey(32, 2), 1);
  // The track tool's prompt is read after moves and keys, not after clicks.
  EXPECT_EQ(TakeLog(), (Log{"T0: Move 1", "T0: Prompt", "T0: Click", "T0: Key 32 2", "T0: Prompt"}));
  // Three prompts have been read by now: at the opening, after the move and after the key. The
  // click added none.
  EXPECT_EQ(c().GetPrompt(), "T0 prompt 3");

  // Esc in the middle of a run steps back one level, and the prompt is taken
  // again for the status bar; the second Esc closes.
  tools_[kTrack]->levels = 1;
  EXPECT_EQ(Close(), "绘线段:关闭失败,不是最后等级");
  EXPECT_EQ(c().IsIdle(), 0);
  EXPECT_EQ(c().IsCommandOpen(), 1);
  EXPECT_EQ(Close(), "绘线段");
  EXPECT_EQ(TakeLog(), (Log{"T0: Close", "T0: Prompt", "T0: Close"}));
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(c().IsCommandOpen(), 0);
  EXPECT_EQ(c().GetCommandName(), "");
  EXPECT_EQ(c().GetPrompt(), "");
  EXPECT_EQ(gSettings.cursor.commandActive, 0);
}

TEST_F(CommandControllerTest, OtherToolsStepBackWithThePlainRefusal) {
  tools_[kPad]->levels = 1;
  c().OpenCommand("绘焊盘");
  // This text lacks the remark about the last level that the track tool's refusal carries, so the
  // two refusals cannot be compared as one string.
  EXPECT_EQ(Close(), "绘焊盘:关闭失败");
  EXPECT_EQ(Close(), "绘焊盘");
}

TEST_F(CommandControllerTest, CircleModesShareOneNameAndTheToolHearsTheMode) {
  c().OpenCommand("三点定圆弧");
  // The controller reports all circle modes under one name, while Start still receives the name
  // that was asked for.
  EXPECT_EQ(c().GetCommandName(), "绘正圆");
  EXPECT_EQ(c().IsCommandOpen(), 1);
  c().DispatchClick(Point{}, 1);
  // The tool never heard the cursor: it does before the click.
  EXPECT_EQ(TakeLog(), (Log{"T4: Start 三点定圆弧", "T4: Prompt", "T4: Move 0", "T4: Prompt", "T4: Click", "T4: Prompt"}));
  EXPECT_EQ(Close(), "绘正圆");
  EXPECT_EQ(TakeLog(), (Log{"T4: Close"}));
}

TEST_F(CommandControllerTest, EachNameReachesItsSlot) {
  struct Case {
    const char* name;
    int slot;
    int commandOpen;
  };
  // The last column is what IsCommandOpen answers after the opening. It is 0 for slots 6 and 7,
  // although their tools are started and hear keys like the others.
  const Case cases[] = {{"绘线段", 0, 1},     {"绘焊盘", 1, 1},     {"绘字符", 2, 1},     {"绘过孔", 3, 1},
                        {"绘正圆", 4, 1},     {"两点定圆弧", 4, 1}, {"绘方形填充", 5, 1}, {"绘元件", 6, 0},
                        {"插入元素", 7, 0},   {"倒圆角", 7, 0},     {"倒斜角", 7, 0},     {"元素偏移", 7, 0},
                        {"绘大铜皮", 8, 1},   {"列阵焊盘", 9, 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_EQ(c().OpenCommand(test.name), 1);
    EXPECT_EQ(c().IsCommandOpen(), test.commandOpen);
    const Log started = TakeLog();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), "T" + std::to_string(test.slot) + ": Start " + test.name);
    c().DispatchKey(0, 0);
    const Log keyed = TakeLog();
    EXPECT_EQ(keyed.front(), "T" + std::to_string(test.slot) + ": Key 0 0");
    // Every tool but the component tool gives a new prompt after a key.
    EXPECT_EQ(keyed.size(), test.slot == kComponent ? 1u : 2u);
    const std::string closed = Close();
    // Closing returns the controller's own command name, so the two-point arc also closes as the
    // circle.
    EXPECT_EQ(closed, test.slot == kCircle ? std::string("绘正圆") : std::string(test.name));
    EXPECT_EQ(c().IsIdle(), 1);
    TakeLog();
  }
}

TEST_F(CommandControllerTest, ThePromptFollowsClicksOnlyForCircleRectangleAndEditTools) {
  for (int slot : {kTrack, kCircle, kRect, kEdit}) {
    const char* name = slot == kTrack ? "绘线段" : slot == kCircle ? "绘正圆" : slot == kRect ? "绘方形填充" : "倒圆角";
    c().OpenCommand(name);
    // A tool that has not heard the cursor yet is sent a move before its first click. Sending one
    // here keeps that extra move and its prompt out of the counts below.
    c().DispatchMouseMove("", std::nullopt, Point{}, 0);
    TakeLog();
    c().DispatchClick(Point{}, 1);
    // The track tool logs the click alone; the others log the click and then a prompt.
    EXPECT_EQ(TakeLog().size(), slot == kTrack ? 1u : 2u) << name;
    Close();
    TakeLog();
  }
}

TEST_F(CommandControllerTest, RefusesWhileACommandIsOpen) {
  c().OpenCommand("绘线段");
  TakeLog();
  EXPECT_EQ(c().OpenCommand("绘焊盘"), 0);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(c().GetCommandName(), "绘线段");
  // Moving elements, picking and area selection go through the same refusal as OpenCommand and
  // leave the open command's name alone.
  EXPECT_EQ(c().StartMoveElements(PixelPoint{}, 1, 1), 0);
  EXPECT_EQ(c().BeginMousePick(), 0);
  EXPECT_EQ(c().StartAreaSelection(Point{}, 1), 0);
  EXPECT_EQ(c().GetCommandName(), "绘线段");
}

TEST_F(CommandControllerTest, AnUnknownNameLeavesTheControllerIdle) {
  ScriptedQuestions questions;
  EXPECT_EQ(c().OpenCommand("画线"), 0);
  EXPECT_EQ(c().GetLastError(), "命令不正确");
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(gSettings.cursor.commandActive, 0);
  EXPECT_TRUE(questions.asked().empty());
  // A failed opening must not block the next one.
  EXPECT_EQ(c().OpenCommand("绘线段"), 1);
}

TEST_F(CommandControllerTest, ARefusedComponentToolLeavesNothingOpen) {
  ScriptedQuestions questions;
  // The tool refuses its Start, so the controller tells the user once and takes the opening back:
  // no name, no active flag, and nothing for Close to close.
  tools_[kComponent]->startResult = 0;
  EXPECT_EQ(c().OpenCommand("绘元件"), 0);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "没有打开封装库，或没有选择封装，当前元件不可放置！");
  EXPECT_EQ(questions.asked()[0].caption, "提示");
  EXPECT_EQ(questions.asked()[0].style, kMbOk | kMbIconInformation);
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(c().GetCommandName(), "");
  EXPECT_EQ(gSettings.cursor.commandActive, 0);
  EXPECT_EQ(Close(), "错误");
}

TEST_F(CommandControllerTest, ANamedCloseOfAnotherCommandIsRefused) {
  c().OpenCommand("绘线段");
  TakeLog();
  // With mustMatch set, the name has to be that of the open command. The refusal comes before the
  // tool hears anything, and the returned text carries the open command's name, not the requested
  // one.
  EXPECT_EQ(c().CloseCommand(0, 1, "平移图元", 1), "绘线段:关闭失败");
  EXPECT_EQ(c().GetLastError(), "指定任务没有开启");
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(c().GetCommandName(), "绘线段");
  EXPECT_EQ(c().IsCommandOpen(), 1);
}

TEST_F(CommandControllerTest, EventsWhileIdleReachNothing) {
  // A known position shows that the refused move does not write the cursor.
  gSettings.cursor.position = Point{5, 5};
  EXPECT_EQ(c().DispatchMouseMove("", std::nullopt, Point{100, 100}, 0), 0);
  EXPECT_EQ(c().GetLastError(), "错误！！！命令名有误或命令未开启。");
  EXPECT_EQ(gSettings.cursor.position.x, 5);
  EXPECT_EQ(c().DispatchClick(Point{}, 1), 0);
  EXPECT_EQ(c().DispatchKey(65, 0), 0);
  EXPECT_EQ(Close(), "错误");
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(CommandControllerTest, AnEmptySlotOpensWithoutPromptAndClosesAtOnce) {
  // A slot without a tool still opens as a command: events answer 1, the prompt stays empty, and
  // no tool can hold the close back.
  c().SetTool(DrawingToolSlot::Via, nullptr);
  EXPECT_EQ(c().OpenCommand("绘过孔"), 1);
  EXPECT_EQ(c().GetPrompt(), "");
  EXPECT_EQ(c().DispatchMouseMove("", std::nullopt, Point{1, 1}, 0), 1);
  EXPECT_EQ(c().DispatchClick(Point{}, 1), 1);
  EXPECT_EQ(c().DispatchKey(9, 0), 1);
  EXPECT_EQ(Close(), "绘过孔");
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(CommandControllerTest, AnOverlayPanHoldsTheCommandUnderIt) {
  c().OpenCommand("绘焊盘");
  TakeLog();
  // By default a pan is refused while a command is open; the second argument set to 1 lays it over
  // that command.
  EXPECT_EQ(c().StartPan(PixelPoint{10, 10}), 0);
  EXPECT_EQ(c().StartPan(PixelPoint{10, 10}, 1), 1);
  EXPECT_EQ(c().IsNotPanning(), 0);
  EXPECT_EQ(c().GetCommandName(), "平移坐标系");
  // The pan takes these events itself: they answer 1, yet the pad tool under it logs nothing.
  EXPECT_EQ(c().DispatchClick(Point{}, 1), 1);
  EXPECT_EQ(c().DispatchKey(65, 0), 1);
  EXPECT_TRUE(TakeLog().empty());

  EXPECT_EQ(c().CloseCommand(0, 0, "平移坐标系", 1), "平移坐标系");
  EXPECT_EQ(c().IsNotPanning(), 1);
  EXPECT_EQ(c().GetCommandName(), "绘焊盘");
  EXPECT_EQ(c().IsIdle(), 0);
  // Shift+wheel zooms until a command is opened again.
  EXPECT_EQ(c().IsCommandOpen(), 0);
  c().DispatchKey(65, 0);
  EXPECT_EQ(TakeLog(), (Log{"T1: Key 65 0", "T1: Prompt"}));
}

TEST_F(CommandControllerTest, APanAloneLeavesTheControllerIdleWhenItEnds) {
  EXPECT_EQ(c().StartPan(PixelPoint{10, 10}), 1);
  EXPECT_EQ(c().GetCommandName(), "平移坐标系");
  EXPECT_EQ(gSettings.cursor.commandActive, 0);
  // A pan works with whole pixel coordinates. With both positions empty the move is refused with
  // an error, but the pan stays open, as the close below shows.
  EXPECT_EQ(c().DispatchMouseMove("平移坐标系", std::nullopt, std::nullopt, 0), 0);
  EXPECT_EQ(c().GetLastError(), "错误！！！平移坐标：整数坐标参数为空。");
  EXPECT_EQ(c().CloseCommand(0, 0, "平移坐标系", 1), "平移坐标系");
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(c().IsNotPanning(), 1);
}

TEST_F(CommandControllerTest, ACopyOwnsCopiesOfTheTools) {
  c().OpenCommand("绘线段");
  std::unique_ptr<CommandController> copy = c().Copy();
  EXPECT_EQ(copy->GetCommandName(), "绘线段");
  ASSERT_NE(copy->Tool(DrawingToolSlot::Track), nullptr);
  EXPECT_NE(copy->Tool(DrawingToolSlot::Track), c().Tool(DrawingToolSlot::Track));
  // Destroying the original removes its tools, so the copy can only go on working if its tools are
  // its own.
  c().Destroy();
  EXPECT_EQ(c().Tool(DrawingToolSlot::Track), nullptr);
  EXPECT_EQ(c().IsIdle(), 1);
  copy->DispatchKey(13, 0);
  // The copied tool still writes into the fixture's log.
  EXPECT_EQ(log_.back(), "T0: Prompt");
}

TEST_F(CommandControllerTest, MovesSnapToHotPointsAndShiftPicksUpATrackWidth) {
  InitLayerTable();
  InitBoardFlags(gBoard);
  gBoard.ClearBoard();
  for (BoardLayer& layer : gBoard.layers) layer = BoardLayer{};
  gCurrentLayer = 1;
  test::AddBoardTrack(Point{100, 100}, Point{200, 100});  // 10 mil wide
  gSettings.snap.distance = 5.0;
  gSettings.snap.enabled = 1;
  gSettings.elementDefaults.lineWidth = 7.0;
  c().OpenCommand("绘焊盘");
  // The distance to the track end at (100, 100) is sqrt(4 + 1), about 2.24, which is within the
  // snap distance of 5, so the cursor lands on the end.
  c().DispatchMouseMove("", std::nullopt, Point{102, 101}, 4);
  EXPECT_EQ(gSettings.cursor.position.x, 100.0);
  EXPECT_EQ(gSettings.snap.snapped, 1);
  EXPECT_FALSE(gSettings.snap.snapTarget.empty());
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 7.0);  // only the track tool picks it up
  // Closing also clears the snap mark, which would otherwise outlast the command.
  c().CloseCommand(1, 0, "", 0);
  EXPECT_EQ(gSettings.snap.snapped, 0);
  EXPECT_TRUE(gSettings.snap.snapTarget.empty());

  c().OpenCommand("绘线段");
  c().DispatchMouseMove("", std::nullopt, Point{102, 101}, 5);  // Shift with a button
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 7.0);
  // Shift without a button at the other end, again about 2.24 away, takes over the width of the
  // track found there.
  c().DispatchMouseMove("", std::nullopt, Point{198, 99}, 4);
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 10.0);
  // Here the track is 200 away, so nothing snaps and the raw position is kept.
  c().DispatchMouseMove("", std::nullopt, Point{150, 300}, 0);
  EXPECT_EQ(gSettings.snap.snapped, 0);
  EXPECT_EQ(gSettings.cursor.position.y, 300.0);
  gBoard.ClearBoard();
}

}  // namespace
}  // namespace drelk
