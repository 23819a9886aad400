/*
 * Changes components on the board and reads the rows of the component table straight after, to see
 * that the table follows without being reopened. The fixture puts one component on a new board and
 * installs windows_ as the property dialogs, with the presses queued in user. One test renames
 * through the dialog; the other deletes in three ways, then cuts and pastes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/property_dialogs.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/project_fixture.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {
namespace {

class ComponentTableRenameTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
    AddDip();
    previous_ = InstallPropertyDialogs(&windows_);
  }
  void TearDown() override {
    // Goes first: windows_ is a member of the fixture, so the installed pointer must be replaced
    // before the fixture is destroyed.
    InstallPropertyDialogs(previous_);
    ProjectTest::TearDown();
  }
  static void AddDip() {
    ASSERT_NO_FATAL_FAILURE(AddDipComponent({50000, 50000}, {50000, 50300}, {50000, 50500}));
  }
  ScriptedForms user;
  PropertyDialogWindows windows_;
  PropertyDialogs* previous_ = nullptr;
};

TEST_F(ComponentTableRenameTest, AComponentRenamedOnTheBoardShowsItsNewDesignatorInTheTable) {
  driver().ClickTab("选择夹1", 1);
  ASSERT_EQ(driver().ItemTexts("列表元件表"), (std::vector<std::string>{"U1(DIP)"}));
  user.Queue([](FormDriver& d) {
    d.Retype("编辑框字符", "U9");
    d.Click("按钮确定");
  });
  // A double click on the designator opens the component's dialog.
  const Bounds b = gBoard.components[0]->designator.GetBoundsGrown();
  gBoard.LockInsert();  // no tool is placing: the board takes picks
  ASSERT_EQ(gBoard.PickAndEditAt({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2}, 1), 1);
  ASSERT_EQ(user.shown.size(), 1u);
  // No tab is clicked between the rename and this check, so the new row text cannot come from
  // entering the tab again.
  EXPECT_EQ(driver().ItemTexts("列表元件表"), (std::vector<std::string>{"U9(DIP)"}));
}

TEST_F(ComponentTableRenameTest, EveryWayOfDeletingAComponentTakesItOffTheTableAtOnce) {
  // The hook is a global that outlasts the test: it is reset before it takes this window and
  // destroyed at the end.
  gCanvasWindowHook = CanvasWindowHook{};
  gCanvasWindowHook.HookWindow(window_->drawingBoardHandle());
  const WindowHandle board = window_->drawingBoardHandle();
  // Code 46 is the Delete key, and modifiers 1 is Ctrl, as the first row below uses them.
  const auto key = [board](int code, int modifiers) {
    SendKey(board, true, code, modifiers);
    SendKey(board, false, code, modifiers);
  };
  const auto selectAll = [this] { ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&S.选择", "&A.全部"})); };
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"S A, Ctrl+Delete", [&] { selectAll(); key(46, 1); }},
      {"删除选择", [&] { selectAll(); ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "删除选择"})); }},
      {"cut",
       [&] {
         selectAll();
         ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&T.剪切"}));
         // A cut needs a point clicked on the board after the menu choice; the paste further down
         // is finished in the same way.
         gCommandController.DispatchClick({50000, 50000}, 1);
       }},
  };
  driver().ClickTab("选择夹1", 1);
  for (const auto& [way, remove] : ways) {
    // An empty table here would let the check after remove() pass without anything having been
    // taken off.
    ASSERT_EQ(driver().ItemTexts("列表元件表").size(), 1u) << way;
    remove();
    EXPECT_EQ(driver().ItemTexts("列表元件表"), std::vector<std::string>{}) << way;
    AddDip();
    // The component added for the next round is brought into the table by leaving the tab and
    // entering it again. The removal was checked before this, with no such help.
    driver().ClickTab("选择夹1", 0);
    driver().ClickTab("选择夹1", 1);
  }
  // Pasting what was cut puts it back in the table.
  selectAll();
  ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&T.剪切"}));
  gCommandController.DispatchClick({50000, 50000}, 1);
  ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&P.粘贴"}));
  gCommandController.DispatchClick({50000, 50000}, 1);
  EXPECT_EQ(driver().ItemTexts("列表元件表").size(), 1u);
  gCanvasWindowHook.Destroy();
}

}  // namespace
}  // namespace drelk::testing_support
