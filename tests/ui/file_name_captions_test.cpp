#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

using FileNameCaptionsTest = ProjectTest;

// A file name shows as it is wherever it becomes a caption: '&' is no
// shortcut mark in a tab or in the recent projects' menu, "[*]" no place of
// the modified mark in the title bar.
TEST_F(FileNameCaptionsTest, FileNamesShowAsTheyAreInTabsTitleTreeAndRecentMenu) {
  NewProject(F("p&q[*].diziz"));
  const std::string project = ProjectFilePath();
  ASSERT_NE(project.find("p&q[*].diziz"), std::string::npos) << project;
  const std::string folder = GetProjectFolderText();
  questions_.QueueFiles({folder + "/x y&z.drelk"});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
  ASSERT_EQ(gBoardFileName, "x y&z.drelk");

  const int tabs = form().TabCount("选择夹2");
  std::vector<std::string> shownTabs;
  for (int tab = 0; tab < tabs; ++tab) shownTabs.push_back(driver().ShownTabCaption("选择夹2", tab));
  EXPECT_NE(std::find(shownTabs.begin(), shownTabs.end(), "x y&z.drelk"), shownTabs.end())
      << testing::PrintToString(shownTabs);
  const std::vector<std::string> captions = Tabs();
  EXPECT_NE(std::find(captions.begin(), captions.end(), "x y&z.drelk"), captions.end());
  EXPECT_NE(driver().ShownTitle().find("p&q[*].diziz"), std::string::npos) << driver().ShownTitle();
  EXPECT_NE(form().Caption().find("p&q[*].diziz"), std::string::npos) << form().Caption();
  const std::vector<std::string> boards = Boards();
  EXPECT_NE(std::find(boards.begin(), boards.end(), "x y&z.drelk"), boards.end()) << testing::PrintToString(boards);

  // Listed among the recent projects once another is open, and opened from there.
  NewProject(F("other.diziz"));
  const std::vector<std::string> recent = driver().ShownMenuCaptions({"&F.文件", "&T.打开最近文件"});
  const auto shown = std::find(recent.begin(), recent.end(), project);
  ASSERT_NE(shown, recent.end()) << testing::PrintToString(recent);
  const std::vector<std::string> entries = form().MenuCaptions({"&F.文件", "&T.打开最近文件"});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&T.打开最近文件", entries[shown - recent.begin()]}));
  EXPECT_EQ(ProjectFilePath(), project);
}

}  // namespace
}  // namespace drelk::testing_support
