/*
 * Opens the component dialog from the table row and from the designator, and checks that
 * gBoard.modified tells a cancelled dialog from a confirmed rename. The fixture saves its
 * one-component board first, and each way then runs a cancel followed by a rename. The button
 * presses are queued in user before openDialog, because the dialog has run to its end when
 * openDialog returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/window_property_dialogs_test_base.h"

namespace drelk::testing_support {
namespace {

// A saved board with one component U1, its designator shown.
class ComponentDialogModifiedTest : public WindowPropertyDialogsTest {
 protected:
  void SetUp() override {
    WindowPropertyDialogsTest::SetUp();
    NewProject(F("demo.diziz"));
    ASSERT_NO_FATAL_FAILURE(AddDipComponent({50000, 50000}, {50000, 50300}, {50000, 50500}));
    ASSERT_TRUE(window_->OnMenuSave());
  }
};

TEST_F(ComponentDialogModifiedTest, AnEditInTheComponentDialogIsAChangeToSaveACancelIsNot) {
  const std::vector<std::pair<std::string, std::function<void()>>> ways = {
      {"a double click in the component table",
       [this] {
         driver().ClickTab("选择夹1", 1);
         driver().DoubleClickItem("列表元件表", 0);
       }},
      {"a double click on the designator",
       [] {
         const Bounds b = gBoard.components[0]->designator.GetBoundsGrown();
         gBoard.LockInsert();  // no tool is placing: the board takes picks
         gBoard.PickAndEditAt({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2}, 1);
       }},
  };
  int designator = 1;
  for (const auto& [way, openDialog] : ways) {
    SCOPED_TRACE(way);
    // Clears the mark the rename of the round before left; without it the second cancel would find
    // modified at 1.
    ASSERT_TRUE(window_->OnMenuSave());
    user.Queue([](FormDriver& d) { d.Click("按钮取消"); });
    openDialog();
    EXPECT_EQ(gBoard.modified, 0);
    // U2 in the first round and U3 in the second, so the typed text differs from the current one.
    const std::string renamed = "U" + std::to_string(++designator);
    user.Queue([renamed](FormDriver& d) {
      d.Retype("编辑框字符", renamed);
      d.Click("按钮确定");
    });
    openDialog();
    ASSERT_EQ(gBoard.components[0]->designator.GetTextRecord().text, renamed);
    EXPECT_EQ(gBoard.modified, 1);
  }
  // Two ways, each with one cancelled and one confirmed dialog.
  ASSERT_EQ(user.shown.size(), 4u);
  // Closing the project asks before the edit is given up.
  questions_.QueueAnswer(kIdNo);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"|文件将要关闭，是否保存文件？"});
}

}  // namespace
}  // namespace drelk::testing_support
