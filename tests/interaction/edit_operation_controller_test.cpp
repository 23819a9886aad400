/*
 * Runs fillet and insert operations through the global command controller rather than on the tool
 * itself, checking prompts, board contents and the idle state. A command is opened by name, takes
 * moves, clicks and keys while open, and is closed with Esc, which returns the bare command name
 * once closed and the name with a failure suffix when the tool only stepped back. SetUp rebuilds
 * the controller, so no open command carries over between tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/layer_table.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "tests/interaction/edit_operation_fixture.h"

namespace drelk::test {
namespace {

// The edit operations opened, driven and closed through the command
// controller, as the canvas input and the facade do.
class EditOperationThroughController : public EditOperationToolTest {
 protected:
  void SetUp() override {
    EditOperationToolTest::SetUp();
    gCurrentLayer = 1;
    gSettings.snap.enabled = 0;
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
  }
  void TearDown() override {
    gCommandController = CommandController{};
    EditOperationToolTest::TearDown();
  }

  static CommandController& c() { return gCommandController; }
  static void Click(Point at) {
    // The move has to come first: the click is sent at gSettings.cursor.position, which the move
    // sets, not at the point passed in.
    c().DispatchMouseMove("", std::nullopt, at, 0);
    c().DispatchClick(gSettings.cursor.position, 1);
  }
  static std::string Esc() { return c().CloseCommand(1, 0, "", 0); }
};

TEST_F(EditOperationThroughController, AFilletRunsFromOpeningToClosing) {
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  dialog.action = [](EditOperationSettings& s) { s.filletRadius = 20.0; };
  ASSERT_EQ(c().OpenCommand("倒圆角"), 1);
  EXPECT_EQ(dialog.shown, std::vector<std::string>{"倒圆角"});
  EXPECT_EQ(c().GetPrompt(), "倒圆角:请选择一条线段做为倒圆角的第一条边。");
  Click({50, 0});
  EXPECT_EQ(c().GetPrompt(), "倒圆角:请选择第二条线段做为倒圆角的第二边。");
  Click({0, 50});
  EXPECT_EQ(c().GetPrompt(), "倒圆角:请选择第一条线段做为倒圆角的第一边。");
  EXPECT_EQ(t1.IsCleared(), 1);
  EXPECT_EQ(t2.IsCleared(), 1);
  EXPECT_EQ(Live<Arc>("FA").size(), 1u);
  EXPECT_EQ(Live<Track>("FT").size(), 2u);

  // The finished fillet left the tool at its first pick, so a single Esc closes it.
  EXPECT_EQ(Esc(), "倒圆角");
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(gSettings.cursor.commandActive, 0);
}

TEST_F(EditOperationThroughController, EachEscStepsTheDynamicFilletBackOneStage) {
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  gSettings.editOperations.filletRadius = 20.0;
  ASSERT_EQ(c().OpenCommand("倒圆角"), 1);
  c().DispatchKey(32, 0);
  EXPECT_EQ(c().GetPrompt(), "倒圆角动态:前当半径为20mil");
  Click({50, 0});
  // The click lies 30 mil from the corner at (0, 0), which makes the radius 30 in place of the
  // preset 20.
  Click({0, 30});
  EXPECT_EQ(c().GetPrompt(), "倒圆角动态:前当半径为30mil");
  EXPECT_EQ(t2.IsCleared(), 1);

  EXPECT_EQ(Esc(), "倒圆角:关闭失败");  // the build undone
  EXPECT_EQ(t1.IsCleared(), 0);
  EXPECT_EQ(t2.IsCleared(), 0);
  EXPECT_EQ(Esc(), "倒圆角:关闭失败");  // the first pick let go
  EXPECT_EQ(c().IsIdle(), 0);
  EXPECT_EQ(Esc(), "倒圆角");
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(CountLive(), 2);
  // The 30 mil was never confirmed by a third click, so the stored radius is unchanged.
  EXPECT_DOUBLE_EQ(gSettings.editOperations.filletRadius, 20.0);
}

TEST_F(EditOperationThroughController, FinishingTheOpenCommandUndoesAHalfMadeFilletWhole) {
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  gSettings.editOperations.filletRadius = 20.0;
  ASSERT_EQ(c().OpenCommand("倒圆角"), 1);
  c().DispatchKey(32, 0);
  Click({50, 0});
  Click({0, 30});
  // Makes sure there is a half-made fillet to undo; without one the checks below would prove
  // nothing.
  ASSERT_EQ(t1.IsCleared(), 1);
  gCommandFacade.FinishOpenCommand();  // as before a save, a close or a quit
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(t1.IsCleared(), 0);
  EXPECT_EQ(t2.IsCleared(), 0);
  EXPECT_EQ(CountLive(), 2);
}

TEST_F(EditOperationThroughController, TabReopensTheInsertParametersForTheNextInsert) {
  AddPad({0, 0}, "1");
  AddPad({400, 0}, "1");
  gSettings.editOperations.insertCount = 1;
  ASSERT_EQ(c().OpenCommand("插入元素"), 1);
  // Set only after opening, so the first dialog leaves the count at 1 and the one from Tab changes
  // it to 3.
  dialog.action = [](EditOperationSettings& s) { s.insertCount = 3; };
  c().DispatchKey(9, 0);
  EXPECT_EQ(dialog.shown, (std::vector<std::string>{"插入元素", "插入元素"}));
  Click({0, 0});
  Click({400, 0});
  // The 2 end pads plus 3 inserted ones; the old count of 1 would give 3.
  EXPECT_EQ(Live<Pad>("FP").size(), 5u);
  EXPECT_EQ(c().GetPrompt(), "插入元素:请选择一个图元做为插入图元的第一点。");
  EXPECT_EQ(Esc(), "插入元素");
}

}  // namespace
}  // namespace drelk::test
