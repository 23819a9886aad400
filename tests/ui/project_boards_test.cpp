#include <gtest/gtest.h>

#include "files/board_backup.h"
#include "files/board_file_read_state.h"
#include "files/board_file_save.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"
#include "tests/ui/project_fixture.h"
#include "tests/ui/project_listing.h"

namespace drelk {
namespace {

using testing_support::ProjectListing;
using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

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

TEST_F(ProjectBoardsTest, EachBoardOfTheProjectOpensUnderItsOwnNameAndOnlyOnce) {
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "a.drelk"}));
  EXPECT_EQ(Shown(), (Content{1, 0}));
  // Back and forth: each board read whole into an empty board, never added.
  for (const auto& [name, content] : std::vector<std::pair<std::string, Content>>{
           {"b.drelk", {0, 2}}, {"a.drelk", {1, 0}}, {"b.drelk", {0, 2}}, {"a.drelk", {1, 0}}}) {
    SCOPED_TRACE(name);
    DoubleClickBoard(name);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", name}));
    EXPECT_EQ(gBoardFileName, name);
    EXPECT_EQ(Shown(), content);
    EXPECT_EQ(gBoard.modified, 0);
  }
  EXPECT_TRUE(Messages().empty());

  // A save goes into the board shown.
  const std::string a = ReadBytes(F("p/a.drelk"));
  DoubleClickBoard("b.drelk");
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  EXPECT_EQ(ReadBytes(F("p/a.drelk")), a);
  DoubleClickBoard("a.drelk");
  DoubleClickBoard("b.drelk");
  EXPECT_EQ(Shown(), (Content{0, 3}));
}

TEST_F(ProjectBoardsTest, ABoardWithChangesIsOnlyReplacedAfterTheUserWasAsked) {
  ModifyBoard();
  questions_.QueueAnswer(kIdCancel);
  DoubleClickBoard("b.drelk");
  EXPECT_EQ(Messages(), std::vector<std::string>{"|文件将要关闭，是否保存文件？"});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "a.drelk"}));
  EXPECT_EQ(Shown(), (Content{1, 1}));
  EXPECT_EQ(gBoard.modified, 1);

  questions_.QueueAnswer(kIdYes);
  DoubleClickBoard("b.drelk");
  EXPECT_EQ(Shown(), (Content{0, 2}));
  DoubleClickBoard("a.drelk");
  EXPECT_EQ(Shown(), (Content{1, 1})) << "saved before it was replaced";

  ModifyBoard();
  questions_.QueueAnswer(kIdNo);
  DoubleClickBoard("b.drelk");
  DoubleClickBoard("a.drelk");
  EXPECT_EQ(Shown(), (Content{1, 1})) << "the change given up";
  EXPECT_EQ(Messages().size(), 3u);
}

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

TEST_F(ProjectBoardsTest, AnEmptiedBoardShownKeepsItsOwnBackup) {
  // b.drelk was emptied behind the program; its backup beside it is good.
  const std::string backup = AutoBackupPath(F("p"), "b.drelk");
  const std::string good = ReadBytes(F("p/b.drelk"));
  WriteBytes(backup, good);
  WriteBytes(F("p/b.drelk"), "");
  DoubleClickBoard("b.drelk");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with("重要提示!!!|电路板文件是空的（0 字节），没有读出任何内容。如果它原来有内容，请从旁边的备份文件恢复。"))
      << Messages()[0];
  EXPECT_TRUE(BoardFileReadIncomplete(gBoard));
  ModifyBoard();
  window_->OnAutoBackupTimer();
  // Never written over: set aside under its kept name, the work backed up.
  EXPECT_EQ(ReadBytes(backup + "（未打开）"), good);
  EXPECT_NE(ReadBytes(backup), good);
}

// File > New over project p, which lists its own board p.drelk (a copy of
// a.drelk) and b.drelk, both holding work: whatever the user answers about
// p.drelk, b.drelk stays in the new project, reachable and untouched.
TEST_F(ProjectBoardsTest, NewOverAProjectKeepsEveryOtherBoardOfItThatHoldsWork) {
  WriteBytes(F("p/p.drelk"), ReadBytes(F("p/a.drelk")));
  WriteBytes(F("p/p.diziz"), ProjectListing("p.diziz", F("p"), {"p.drelk", "b.drelk"}));
  const std::string own = ReadBytes(F("p/p.drelk"));
  const std::string second = ReadBytes(F("p/b.drelk"));
  auto listed = [this] {
    ProjectFile project;
    EXPECT_TRUE(project.Load(F("p/p.diziz")));
    std::vector<std::string> entries;
    for (const ProjectXmlElement& entry : project.Root()->Child(2)->children) entries.push_back(entry.text);
    return entries;
  };
  const struct {
    int boardAnswer;  // to "is p.drelk to be emptied?"
    Content shown;
  } cases[] = {{kIdNo, {1, 0}}, {kIdYes, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boardAnswer == kIdYes ? "emptied" : "kept");
    questions_.QueueFiles({F("p.diziz")});
    questions_.QueueAnswer(kIdOk);  // the project file is replaced
    questions_.QueueAnswer(c.boardAnswer);
    const std::size_t asked = Messages().size();
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
    ASSERT_EQ(Messages().size(), asked + 2);
    EXPECT_EQ(Messages().back().rfind("提示|电路板文件已存在，里面有内容：" + F("p/p.drelk"), 0), 0u);
    EXPECT_EQ(Boards(), (std::vector<std::string>{"p.drelk", "b.drelk"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"p.drelk", "b.drelk"}));
    EXPECT_EQ(ReadBytes(F("p/p.drelk")), c.boardAnswer == kIdYes ? std::string() : own);
    EXPECT_EQ(ReadBytes(F("p/b.drelk")), second);
    EXPECT_EQ(gBoardFileName, "p.drelk");
    EXPECT_EQ(Shown(), c.shown);
    DoubleClickBoard("b.drelk");
    EXPECT_EQ(Shown(), (Content{0, 2}));
    // Back to the new project's own board, for the next round's question.
    DoubleClickBoard("p.drelk");
    WriteBytes(F("p/p.drelk"), own);
  }
}

// A project file cut in half names no boards: File > New over it lists
// every board file of its folder that holds work, so none is left that
// nothing reaches. Empty files, backups and links are no such boards.
TEST_F(ProjectBoardsTest, NewOverADamagedProjectListsEveryBoardFileOfItsFolderThatHoldsWork) {
  WriteBytes(F("p/p.drelk"), ReadBytes(F("p/a.drelk")));
  WriteBytes(F("p/电源板.drelk"), ReadBytes(F("p/b.drelk")));
  WriteBytes(F("p/empty.drelk"), "");
  WriteBytes(F("p/p.drelk_的备份"), ReadBytes(F("p/a.drelk")));
  fs::create_symlink(F("p/b.drelk"), F("p/link.drelk"));
  const std::string whole = ProjectListing("p.diziz", F("p"), {"p.drelk", "b.drelk", "电源板.drelk"});
  WriteBytes(F("p/p.diziz"), whole.substr(0, whole.size() / 2));
  const std::string power = ReadBytes(F("p/电源板.drelk"));
  questions_.QueueFiles({F("p.diziz")});
  questions_.QueueAnswer(kIdOk);  // the project file is replaced
  questions_.QueueAnswer(kIdNo);  // p.drelk is kept
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  const std::vector<std::string> boards{"p.drelk", "a.drelk", "b.drelk", "电源板.drelk"};
  EXPECT_EQ(Boards(), boards);
  ProjectFile project;
  ASSERT_TRUE(project.Load(F("p/p.diziz")));
  std::vector<std::string> listed;
  for (const ProjectXmlElement& entry : project.Root()->Child(2)->children) listed.push_back(entry.text);
  EXPECT_EQ(listed, boards);
  EXPECT_EQ(Shown(), (Content{1, 0}));
  DoubleClickBoard("电源板.drelk");
  EXPECT_EQ(Shown(), (Content{0, 2}));
  EXPECT_EQ(ReadBytes(F("p/电源板.drelk")), power);
}

}  // namespace
}  // namespace drelk
