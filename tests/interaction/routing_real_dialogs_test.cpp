/*
 * Runs the track command through the global controller with the actual tool windows installed, so
 * a key or a closing command travels from the controller through the tool into a window and back
 * into settings and nets. A script has to be queued before the call that opens its window, because
 * that call returns only after the window has closed. The fixture swaps global state, the
 * controller and the installed dialogs, and puts it back after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "interaction/command_controller.h"
#include "interaction/tool_dialog_windows.h"
#include "platform/scripted_questions.h"
#include "tests/interaction/tool_test_fixture.h"
#include "tests/support/scripted_forms.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

// The track tool through the controller with the real tool windows, driven by
// control name; message boxes scripted.
class TrackToolWithRealDialogs : public test::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    previous_ = InstallToolDialogs(&windows_);
    gSettings.cursor.commandActive = 0;
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
    ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
  }
  // The controller and its tools go first, then the former dialogs return, since windows_ is
  // destroyed with the fixture.
  void TearDown() override {
    gCommandController = CommandController{};
    InstallToolDialogs(previous_);
    ToolTest::TearDown();
  }
  // The click uses the cursor position the move left in the settings, not the raw point.
  static void Click(Point at) {
    gCommandController.DispatchMouseMove("", std::nullopt, at, 0);
    gCommandController.DispatchClick(gSettings.cursor.position, 1);
  }

  ScriptedForms user;
  ScriptedQuestions questions;

 private:
  ToolDialogWindows windows_;
  ToolDialogs* previous_ = nullptr;
};

TEST_F(TrackToolWithRealDialogs, MergeWindowOffersTheRunsNetsAndMergesIntoTheChosenOne) {
  gSettings.autoAddNet = 1;
  Component& u1 = AddComponentAt("U1", {100, 100});
  u1.SetChildNet(1, 1);  // GND
  AddTrack({500, 0}, {500, 300}).SetNetById(2);  // VCC
  std::vector<std::string> rows;
  user.Queue([&](FormDriver& driver) {
    rows = driver.ItemTexts("列表框1");
    driver.ChooseItem("列表框1", 1);
    driver.Click("按钮1");
  });
  // The run starts on the GND pad of U1 and ends on the VCC track.
  Click({100, 100});
  Click({500, 100});
  // The first close only ends the run, which opens the merge window, so the command stays open.
  EXPECT_EQ(gCommandController.CloseCommand(1, 0, "", 0), "绘线段:关闭失败,不是最后等级");
  EXPECT_EQ(rows, (std::vector<std::string>{"GND", "VCC"}));
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "您是否要将列表中的网络合并到：VCC");
  // Both the new track and the pad, which was on net 1, now carry net 2.
  EXPECT_EQ(LiveOn(1).back()->GetNetId(), 2);
  EXPECT_EQ(Child(u1, 1).GetNetId(), 2);
}

TEST_F(TrackToolWithRealDialogs, TabOpensTheLineSettingsWindow) {
  user.Queue([](FormDriver& driver) {
    driver.Retype("编辑框1", "20mil");
    driver.Click("按钮确定");
  });
  gCommandController.DispatchKey(9, 0);
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 20.0);
  EXPECT_EQ(gCommandController.GetPrompt(), "放置走线【线宽:20mil】");
}

}  // namespace
}  // namespace drelk
