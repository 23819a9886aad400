#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/element_kind.h"
#include "files/last_opened_project.h"
#include "files/storable_path.h"
#include "tests/files/board_file_test_support.h"
#include "tests/ui/project_bytes.h"
#include "tests/ui/project_fixture.h"
#include "ui/standard_toolbar_window.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WithoutPermissionOverride;
using testing_support::WriteBytes;
namespace fs = std::filesystem;
using testing_support::ProjectBytes;


class ProjectSafetyTest : public ProjectTest {
 protected:
  void TearDown() override {
    gOpenedFromCommandLine = 0;
    ProjectTest::TearDown();
  }
  // A project file of folder F(name) listing the boards.
  std::string ProjectListing(const std::string& name, const std::vector<std::string>& boards) {
    std::string list;
    for (const std::string& board : boards) list += "\t\t<" + board + ">" + board + "</" + board + ">\r\n";
    return ProjectBytes("<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n\t<" + name + ".diziz>" +
                        F(name) + "</" + name + ".diziz>\r\n\t<PCB文件名>PCB抄板文件\r\n" + list +
                        "\t</PCB文件名>\r\n\t<底图文件名>PCB抄板底图</底图文件名>\r\n</DRELK 2.0V>");
  }
};

TEST_F(ProjectSafetyTest, NewInAFolderThatCannotBeWrittenSaysSoAndShowsNothing) {
  fs::create_directories(F("locked"));
  fs::permissions(F("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  {
    const WithoutPermissionOverride asAUser;
    NewProject(F("locked/demo.diziz"));
  }
  fs::permissions(F("locked"), fs::perms::owner_all);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"错误|新建工程失败，无法写入工程文件：" + F("locked/demo/demo.diziz") +
                                     "\r\n原因：没有写入权限"});
  EXPECT_TRUE(form().TreeChildren("树型框1", 0).empty());
  EXPECT_EQ(Tabs(), std::vector<std::string>{"起始页"});
  EXPECT_EQ(form().Caption(), "DRelk抄板软件");
  EXPECT_TRUE(gProjectXml.IsEmpty());
}

TEST_F(ProjectSafetyTest, PathsFilesCannotHoldAreRefusedWhereTheyAreChosen) {
  const std::string emoji = F("scan-\xF0\x9F\x93\xB7/demo.diziz");
  // A name the system gave in bytes of no UTF-8 is kept as its bytes; one of
  // a character GBK cannot hold, whose bytes are no GBK either, would come
  // back as neither.
  const std::string notText = F("greek-\xE1\xBC\x80/demo.diziz");
  NewProject(emoji);
  NewProject(notText);
  OpenProjectFile(emoji);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"错误|" + std::string(kUnstorablePathMessage) + emoji,
                                                  "错误|" + std::string(kUnstorablePathMessage) + notText,
                                                  "错误|" + std::string(kUnstorablePathMessage) + emoji}));
  EXPECT_FALSE(fs::exists(F("scan-\xF0\x9F\x93\xB7")));
  EXPECT_FALSE(fs::exists(F("greek-\xE1\xBC\x80")));
  EXPECT_TRUE(gProjectXml.IsEmpty());

  // Named on the command line, such a project is refused once too, and the
  // record of the last project keeps what it held.
  fs::create_directories(F("scan-\xF0\x9F\x93\xB7"));
  WriteBytes(emoji, ProjectListing("scan-\xF0\x9F\x93\xB7", {}));
  WriteLastOpenedProject(F("before.diziz"), "");
  const std::string record = ReadBytes(LastOpenedIniPath());
  TakeCommandLineProject({emoji});
  window_->OfferLastProject();
  EXPECT_EQ(Messages().size(), 4u);
  EXPECT_EQ(Messages().back(), "错误|" + std::string(kUnstorablePathMessage) + emoji);
  EXPECT_TRUE(gProjectXml.IsEmpty());
  EXPECT_EQ(ReadBytes(LastOpenedIniPath()), record);
}

TEST_F(ProjectSafetyTest, AMissingBoardStaysInTheProjectAndIsNamedUntilItIsDeleted) {
  fs::create_directories(F("p"));
  const std::string path = F("p/p.diziz");
  WriteBytes(path, ProjectListing("p", {"gone.drelk", "p.drelk"}));
  WriteBytes(F("p/p.drelk"), test::V3File(""));
  OpenProjectFile(path);
  EXPECT_EQ(Messages(), std::vector<std::string>{"提示|没有找到电路板文件：" + F("p/gone.drelk")});
  EXPECT_EQ(Boards(), (std::vector<std::string>{std::string("gone.drelk") + kMissingBoardMark, "p.drelk"}));
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "p.drelk"}));
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(path));
  ASSERT_EQ(saved.Root()->Child(2)->children.size(), 2u);
  EXPECT_EQ(saved.Root()->Child(2)->Child(1)->text, "gone.drelk");
  // The save goes to the board that is there, never to the missing one.
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  EXPECT_FALSE(fs::exists(F("p/gone.drelk")));
  EXPECT_GT(fs::file_size(F("p/p.drelk")), 32u);

  // Deleting it takes its entry out. Its drive came back after the tree was
  // built: the file that was never shown stays.
  WriteBytes(F("p/gone.drelk"), "kept");
  questions_.QueuePopupChoice({"删除"});
  questions_.QueueAnswer(kIdYes);
  driver().ClickTreeItem(
      "树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), std::string("gone.drelk") + kMissingBoardMark),
      kMouseRight);
  EXPECT_EQ(Boards(), std::vector<std::string>{"p.drelk"});
  ASSERT_TRUE(saved.Load(path));
  ASSERT_EQ(saved.Root()->Child(2)->children.size(), 1u);
  EXPECT_EQ(saved.Root()->Child(2)->Child(1)->text, "p.drelk");
  EXPECT_EQ(ReadBytes(F("p/gone.drelk")), "kept");
  EXPECT_TRUE(fs::exists(F("p/p.drelk")));
}

// A pipe where a board is listed would hold the program up until something
// wrote into it: it is named and never read, neither when the project opens
// nor when it is double-clicked, and the board shown stays.
TEST_F(ProjectSafetyTest, ABoardEntryThatIsAPipeIsNamedAndNotOpened) {
  fs::create_directories(F("p"));
  const std::string path = F("p/p.diziz");
  WriteBytes(path, ProjectListing("p", {"pipe.drelk", "p.drelk"}));
  ASSERT_EQ(::mkfifo(F("p/pipe.drelk").c_str(), 0600), 0);
  WriteBytes(F("p/p.drelk"), test::V3File(test::TrackRecord(1, 0, 0, 100, 0)));
  const std::string said = "提示|电路板文件不是普通文件（是文件夹、设备或管道），无法读取，没有载入：" + F("p/pipe.drelk");
  OpenProjectFile(path);
  EXPECT_EQ(Messages(), std::vector<std::string>{said});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "p.drelk"}));
  EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), 1);

  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "pipe.drelk"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{said, said}));
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "p.drelk"}));
  EXPECT_EQ(gBoardFileName, "p.drelk");
  EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), 1);

  // A project whose only board is a pipe shows none.
  ASSERT_TRUE(window_->OnMenuCloseProject());
  WriteBytes(path, ProjectListing("p", {"pipe.drelk"}));
  OpenProjectFile(path);
  EXPECT_EQ(Messages().back(), said);
  EXPECT_EQ(Tabs(), std::vector<std::string>{"起始页"});
  EXPECT_EQ(Boards(), std::vector<std::string>{"pipe.drelk"});
}

// A listed board that cannot be read is named by its cause, neither taken
// for a damaged file nor shown empty to be saved over, as the project opens
// and when it is double-clicked; the board shown stays.
TEST_F(ProjectSafetyTest, ABoardThatCannotBeReadIsNamedByItsCauseAndNotOpened) {
  enum class Stands { kEndlessDevice, kNoReadPermission };
  const std::string board = F("p/x.drelk");
  const struct {
    Stands stands;
    std::string said;
  } cases[] = {
      {Stands::kEndlessDevice, "提示|电路板文件不是普通文件（是文件夹、设备或管道），无法读取，没有载入：" + board},
      {Stands::kNoReadPermission, "提示|电路板文件无法读取（没有读取权限），没有载入：" + board},
  };
  fs::create_directories(F("p"));
  const std::string path = F("p/p.diziz");
  WriteBytes(F("p/p.drelk"), test::V3File(test::TrackRecord(1, 0, 0, 100, 0)));
  const std::string held = test::V3File(test::TrackRecord(1, 0, 0, 200, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove(board);
    if (c.stands == Stands::kEndlessDevice) fs::create_symlink("/dev/full", board);
    if (c.stands == Stands::kNoReadPermission) {
      WriteBytes(board, held);
      fs::permissions(board, fs::perms::owner_write);
    }
    const WithoutPermissionOverride asAUser;
    for (const auto& boards : {std::vector<std::string>{"x.drelk", "p.drelk"}, std::vector<std::string>{"x.drelk"}}) {
      if (!gProjectXml.IsEmpty()) {
        ASSERT_TRUE(window_->OnMenuCloseProject());
      }
      WriteBytes(path, ProjectListing("p", boards));
      const std::size_t before = questions_.asked().size();
      OpenProjectFile(path);
      if (boards.size() == 2) {
        EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "p.drelk"}));
        driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "x.drelk"));
        EXPECT_EQ(gBoardFileName, "p.drelk");
        EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), 1);
      } else {
        EXPECT_EQ(Tabs(), std::vector<std::string>{"起始页"});
      }
      const std::vector<std::string> all = Messages();
      EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                std::vector<std::string>(boards.size(), c.said));
    }
    ASSERT_TRUE(window_->OnMenuCloseProject());
  }
  fs::permissions(board, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(board), held);
}

// With no board shown there is nothing to save: the tool bar's save and the
// update's "save first" write nothing, neither over the board whose tab was
// closed unsaved, nor into a pipe standing where the only board is listed,
// nor where a listed board is missing. A reader is held on the pipe, so a
// write into it can neither wait for one nor go unseen.
TEST_F(ProjectSafetyTest, WithNoBoardShownASaveWritesNoBoardFile) {
  enum class Only { kClosedTab, kPipe, kMissing };
  for (const Only only : {Only::kClosedTab, Only::kPipe, Only::kMissing}) {
    SCOPED_TRACE(static_cast<int>(only));
    fs::remove_all(F("p"));
    fs::create_directories(F("p"));
    const std::string path = F("p/p.diziz");
    const std::string board = F("p/p.drelk");
    WriteBytes(path, ProjectListing("p", {"p.drelk"}));
    int reader = -1;
    if (only == Only::kClosedTab) WriteBytes(board, test::V3File(test::TrackRecord(1, 0, 0, 100, 0)));
    if (only == Only::kPipe) {
      ASSERT_EQ(::mkfifo(board.c_str(), 0600), 0);
      reader = ::open(board.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(reader, 0);
    }
    const std::string before = only == Only::kClosedTab ? ReadBytes(board) : "";
    OpenProjectFile(path);
    if (only == Only::kClosedTab) {
      questions_.QueuePopupChoice({"关闭"});
      questions_.QueueAnswer(kIdNo);
      driver().ClickTab("选择夹2", 1, kMouseRight);
    }
    ASSERT_EQ(Tabs(), std::vector<std::string>{"起始页"});
    const std::size_t said = Messages().size();
    driver().ClickToolButton(kStandardToolBar, 4);
    questions_.QueueAnswer(kIdYes);
    ASSERT_TRUE(driver().ChooseMenu({"&H.帮助", "软件更新"}));
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(said), all.end()),
              std::vector<std::string>{"|升级时需要退出软件，请注意保存数据,是否保存？"});
    switch (only) {
      case Only::kClosedTab: EXPECT_EQ(ReadBytes(board), before); break;
      case Only::kPipe: {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << "the save wrote into the pipe";
        ::close(reader);
        EXPECT_TRUE(fs::is_fifo(board));
        break;
      }
      case Only::kMissing: EXPECT_FALSE(fs::exists(board)); break;
    }
    ASSERT_TRUE(window_->OnMenuCloseProject());
  }
}

TEST_F(ProjectSafetyTest, BoardEntriesLeadingOutOfTheFolderAreNamedAndLeftOut) {
  fs::create_directories(F("p"));
  const std::string path = F("p/p.diziz");
  WriteBytes(path, ProjectListing("p", {"a.drelk", "b.drelk", "p.drelk"}));
  // The entries' texts are what the project opens.
  const std::string absolute = F("elsewhere.drelk");
  std::string bytes = ReadBytes(path);
  bytes.replace(bytes.find(">a.drelk<"), 9, ">../other.drelk<");
  bytes.replace(bytes.find(">b.drelk<"), 9, ">" + absolute + "<");
  WriteBytes(path, bytes);
  WriteBytes(F("other.drelk"), test::V3File(""));
  WriteBytes(absolute, test::V3File(""));
  WriteBytes(F("p/p.drelk"), test::V3File(""));
  OpenProjectFile(path);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "提示|电路板文件不在工程文件夹中，没有载入，已从工程中去掉：../other.drelk",
                            "提示|电路板文件不在工程文件夹中，没有载入，已从工程中去掉：" + absolute}));
  EXPECT_EQ(Boards(), std::vector<std::string>{"p.drelk"});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "p.drelk"}));
}

TEST_F(ProjectSafetyTest, TheCommandLineAndTheLastProjectCheckNamesAsTheMenuDoes) {
  fs::create_directories(F("inner"));
  const std::string named = F("inner/named.diziz");
  WriteBytes(named, ReadBytes(FixturesDir() + "/fuzz/project_named_outside_its_folder.diziz"));
  for (const bool fromCommandLine : {true, false}) {
    if (fromCommandLine) {
      TakeCommandLineProject({named});
    } else {
      WriteLastOpenedProject(named, "");
      gOpenedFromCommandLine = 0;
      questions_.QueueAnswer(kIdYes);  // open the last project again
    }
    window_->OfferLastProject();
    EXPECT_EQ(Messages().back(), "错误|工程文件格式不正确，无法打开：" + named);
    EXPECT_FALSE(fs::exists(F("outside.diziz")));
    EXPECT_TRUE(gProjectXml.IsEmpty());
  }
}

}  // namespace
}  // namespace drelk
