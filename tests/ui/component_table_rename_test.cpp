#include <gtest/gtest.h>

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

class ComponentTableRenameTest : public ProjectTest {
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
  EXPECT_EQ(driver().ItemTexts("列表元件表"), (std::vector<std::string>{"U9(DIP)"}));
}

}  // namespace
}  // namespace drelk::testing_support
