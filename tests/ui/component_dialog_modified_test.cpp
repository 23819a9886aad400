#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/property_dialogs.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_fixture.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {
namespace {

// A saved board with one component U1, its designator shown.
class ComponentDialogModifiedTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
    Component component;
    InitComponent(component);
    Pad pad;
    ASSERT_EQ(pad.SetUp({50000, 50000}, 0, 1, 60, 60, "1", "1"), 1);
    component.children.push_back(pad.Copy());
    TextRecord text;
    text.text = "U1";
    text.fontKind = 1;
    text.height = 60;
    text.strokeWidth = 10;
    text.layer = 17;
    ASSERT_EQ(component.designator.SetUp({50000, 50300}, text), 1);
    text.text = "10k";
    ASSERT_EQ(component.comment.SetUp({50000, 50500}, text), 1);
    component.properties.origin = {50000, 50000};
    component.properties.side = 1;
    component.properties.designatorShown = 1;
    component.patternName = "DIP";
    ASSERT_TRUE(component.FinishLoad());
    std::string given;
    ASSERT_EQ(gBoard.AddComponent(component.ToBytes(), 1, given), 1);
    ASSERT_TRUE(window_->OnMenuSave());
    previous_ = InstallPropertyDialogs(&windows_);
  }
  void TearDown() override {
    InstallPropertyDialogs(previous_);
    ProjectTest::TearDown();
  }
  ScriptedForms user;
  PropertyDialogWindows windows_;
  PropertyDialogs* previous_ = nullptr;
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
    ASSERT_TRUE(window_->OnMenuSave());
    user.Queue([](FormDriver& d) { d.Click("按钮取消"); });
    openDialog();
    EXPECT_EQ(gBoard.modified, 0);
    const std::string renamed = "U" + std::to_string(++designator);
    user.Queue([renamed](FormDriver& d) {
      d.Retype("编辑框字符", renamed);
      d.Click("按钮确定");
    });
    openDialog();
    ASSERT_EQ(gBoard.components[0]->designator.GetTextRecord().text, renamed);
    EXPECT_EQ(gBoard.modified, 1);
  }
  ASSERT_EQ(user.shown.size(), 4u);
  // Closing the project asks before the edit is given up.
  questions_.QueueAnswer(kIdNo);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"|文件将要关闭，是否保存文件？"});
}

}  // namespace
}  // namespace drelk::testing_support
