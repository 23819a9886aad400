#include <gtest/gtest.h>

#include "files/board_file_save.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// The project file names the project and the board list as they are written
// on disk: a project file the user renamed keeps the name written inside it.
std::string ProjectListing(const std::string& projectName, const std::string& folder,
                           const std::vector<std::string>& boards) {
  std::string list;
  for (const std::string& board : boards) list += "\t\t<" + board + ">" + board + "</" + board + ">\r\n";
  return Utf8ToGb18030("<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n\t<" + projectName + ">" +
                       folder + "</" + projectName + ">\r\n\t<PCB文件名>PCB抄板文件\r\n" + list +
                       "\t</PCB文件名>\r\n\t<底图文件名>PCB抄板底图</底图文件名>\r\n</DRELK 2.0V>");
}

class ProjectBoardsTest : public ProjectTest {
 protected:
  // Project p listing a.drelk (one component R1) and b.drelk (two tracks).
  void SetUp() override {
    ProjectTest::SetUp();
    fs::create_directories(F("p"));
    test::AddBoardComponent("R1", {500, 500});
    ASSERT_TRUE(SaveBoardFile(gBoard, F("p/a.drelk")));
    gBoard.ClearBoard();
    WriteBytes(F("p/b.drelk"), test::V3File(test::TrackRecord(1, 0, 0, 100, 0) + test::TrackRecord(1, 0, 0, 0, 100)));
    WriteBytes(F("p/p.diziz"), ProjectListing("p.diziz", F("p"), {"a.drelk", "b.drelk"}));
    OpenProjectFile(F("p/p.diziz"));
  }
  void DoubleClickBoard(const std::string& name) {
    driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), name));
  }
  // Components and live tracks of the board shown.
  static std::pair<std::size_t, int> Shown() {
    return {gBoard.components.size(), gBoard.CountElementsOfKind("FT")};
  }
  using Content = std::pair<std::size_t, int>;
};

TEST_F(ProjectBoardsTest, ARenamedProjectFileIsSavedIntoItselfAndNoOtherFile) {
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::rename(F("p/p.diziz"), F("p/lw.diziz"));
  OpenProjectFile(F("p/lw.diziz"));
  EXPECT_EQ(ProjectFilePath(), F("p/lw.diziz"));
  EXPECT_EQ(form().TreeItemText("树型框1", ProjectItem()), "lw.diziz");
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_FALSE(fs::exists(F("p/p.diziz")));
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("p/lw.diziz")));
  EXPECT_EQ(saved.Root()->Child(1)->name, "lw.diziz");
  EXPECT_EQ(saved.Root()->Child(1)->text, F("p"));
}

}  // namespace
}  // namespace drelk
