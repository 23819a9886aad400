#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/footprint_library_format.h"
#include "files/library_index_database.h"
#include "files/project_state.h"
#include "files/storable_path.h"
#include "platform/program_folder.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// The side tab's way into the library manager, over an index of two
// activated libraries whose files need not exist.
class LibraryManagerButtonTest : public ProjectTest {
 protected:
  void SetUp() override {
    gLibraryPaths.clear();
    ProjectTest::SetUp();
    form().SetCurrentTab("选择夹1", 3);
    fs::create_directories(ProgramFilePath("Library"));
    ASSERT_TRUE(WriteLibraryIndex(ProgramFilePath(kLibraryIndexRelativePath),
                                  {MakeLibraryIndexRecord("a.DKlib", true, "/L/a.DKlib"),
                                   MakeLibraryIndexRecord("b.DKlib", true, "/L/b.DKlib")}));
  }
  void TearDown() override {
    ProjectTest::TearDown();
    gLibraryPaths.clear();
  }
  std::vector<std::string> Libraries() { return driver().ItemTexts("列表框封装库"); }
};

TEST_F(LibraryManagerButtonTest, TheButtonOpensTheManagerAndTheListFollowsItsCheckBoxes) {
  ScriptedForms forms;
  forms.Queue([](FormDriver& user) { user.Click("按钮3"); });
  driver().Click("按钮添加库");
  ASSERT_EQ(forms.shown.size(), 1u);
  EXPECT_EQ(forms.shown[0].name, "LibraryManagerDialog");
  EXPECT_EQ(Libraries(), (std::vector<std::string>{"a.DKlib", "b.DKlib"}));

  // Unticked: it leaves the list and stays in the index.
  forms.Queue([](FormDriver& user) {
    user.ClickCell("高级表格1", 1, 2);
    user.Click("按钮3");
  });
  driver().Click("按钮添加库");
  EXPECT_EQ(Libraries(), (std::vector<std::string>{"b.DKlib"}));
  EXPECT_EQ(gLibraryPaths, (std::vector<std::string>{"/L/b.DKlib"}));
  LibraryIndexDatabase index;
  ASSERT_TRUE(index.Open(ProgramFilePath(kLibraryIndexRelativePath)));
  EXPECT_EQ(index.RecordCount(), 2);
}

TEST_F(LibraryManagerButtonTest, TheLibraryMenusAddOpensTheManagerToo) {
  NewProject(F("p.diziz"));
  ScriptedForms forms;
  questions_.QueueFiles({"/L/c.DKlib"});
  forms.Queue([](FormDriver& user) { user.Click("按钮1"); });
  questions_.QueuePopupChoice({"添加"});
  window_->footprintTab().OnLibraryListRightClick();
  ASSERT_EQ(forms.shown.size(), 1u);
  EXPECT_EQ(Libraries(), (std::vector<std::string>{"a.DKlib", "b.DKlib", "c.DKlib"}));
  EXPECT_EQ(gLibraryPaths.back(), "/L/c.DKlib");
}

TEST_F(LibraryManagerButtonTest, ClosingTheManagerGivesTheKeysBackToTheBoard) {
  NewProject(F("p.diziz"));
  form().SetCurrentTab("选择夹1", 3);
  ScriptedForms forms;
  forms.Queue([](FormDriver& user) { user.Click("按钮3"); });
  driver().Click("按钮添加库");
  ASSERT_EQ(forms.shown.size(), 1u);
  EXPECT_TRUE(form().HasFocus("画板工作区"));
}

// A library path the index cannot store (outside GBK) is refused when it is
// chosen, as a picture's is: stored, it would come back naming no file and
// the library would be gone after a restart. One it can store comes back.
TEST_F(LibraryManagerButtonTest, ALibraryPathTheIndexCannotStoreIsRefusedWhenChosen) {
  const std::string refused = F("lib한/x.DKlib");
  const std::string kept = F("lib库/y.DKlib");
  for (const std::string& path : {refused, kept}) {
    fs::create_directories(path.substr(0, path.rfind('/')));
    WriteBytes(path, FootprintLibraryFile::Empty().Bytes());
  }
  ScriptedForms forms;
  for (const std::string& path : {refused, kept}) {
    questions_.QueueFiles({path});
    forms.Queue([](FormDriver& user) {
      user.Click("按钮1");
      user.Click("按钮3");
    });
    driver().Click("按钮添加库");
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string("错误|") + kUnstorablePathMessage + refused});

  StartAgain();
  gLibraryPaths.clear();
  window_->LoadInstalledLibraries();
  EXPECT_EQ(gLibraryPaths, (std::vector<std::string>{"/L/a.DKlib", "/L/b.DKlib", kept}));
}

}  // namespace
}  // namespace drelk::testing_support
