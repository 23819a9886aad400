/*
 * Drives the main window through its recent-project lists, its timed board backup and its project
 * libraries, then compares menus, list boxes, messages and files on disk. The fixtures that need a
 * recent list write the projects and System/zjdk.txt first and start the window last, because the
 * list is read at the start. The tests then act through driver() or direct window calls and read
 * the outcome from the controls and from globals such as gProjectXml, gBoard and gLibraryPaths.
 * Messages pile up over a test, so a later check compares the whole list so far or just its tail.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "files/backup_origin.h"
#include "files/board_backup.h"
#include "files/library_index_database.h"
#include "files/project_libraries.h"
#include "files/recent_projects.h"
#include "files/unusable_file.h"
#include "platform/profile_ini.h"
#include "platform/timer_seam.h"
#include "tests/files/board_file_test_support.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WithoutPermissionOverride;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// A project folder with its project file and a board without elements,
// made by hand.
std::string MakeProject(const std::string& folder, const std::string& name) {
  fs::create_directories(folder);
  ProjectFile project;
  ProjectXmlElement& root = project.CreateRoot(kProjectRootName);
  root.Append(name + ".diziz", folder);
  root.Append("PCB文件名", "PCB抄板文件").Append(name + ".drelk", name + ".drelk");
  root.Append("底图文件名", "PCB抄板底图");
  // EXPECT rather than ASSERT: a fatal gtest assertion returns without a value, which a function
  // returning a string cannot do.
  EXPECT_TRUE(project.Save(folder + "/" + name + ".diziz"));
  // The board file bears the name the project file lists, so opening the project finds it beside
  // the .diziz.
  WriteBytes(folder + "/" + name + ".drelk", test::V3File(""));
  return folder + "/" + name + ".diziz";
}

// The window starts over a program folder whose recent list names A and B.
class RecentProjectsWindowTest : public ProjectTest {
 protected:
  // The base SetUp comes last because it starts the window; projects or a list written after it
  // would be missing from the menu and the start page.
  void SetUp() override {
    a_ = MakeProject(program_.File("F/a"), "a");
    b_ = MakeProject(program_.File("F/b"), "b");
    fs::create_directories(program_.File("System"));
    WriteBytes(program_.File("System/zjdk.txt"), a_ + "\r\n" + b_ + "\r\n");
    ProjectTest::SetUp();
  }
  // gRecentProjects is global and outlives the window. It is emptied after the base teardown, so
  // that entries added up to then do not reach the next test.
  void TearDown() override {
    ProjectTest::TearDown();
    gRecentProjects.clear();
  }
  std::vector<std::string> RecentMenu() { return form().MenuCaptions({"&F.文件", "&T.打开最近文件"}); }

  std::string a_;
  std::string b_;
};

TEST_F(RecentProjectsWindowTest, TheRecentProjectsOpenFromTheStartPageAndTheMenuWhichLeavesOutTheOpenOne) {
  EXPECT_EQ(driver().ItemTexts("列表框1"), (std::vector<std::string>{"a.diziz", "b.diziz"}));
  EXPECT_EQ(RecentMenu(), (std::vector<std::string>{a_, b_}));

  // One click only shows the full path in the label; the double click after it opens the project.
  driver().ChooseItem("列表框1", 1);
  EXPECT_EQ(driver().Text("标签2"), b_);
  driver().DoubleClickItem("列表框1", 1);
  EXPECT_EQ(ProjectFilePath(), b_);
  EXPECT_EQ(RecentMenu(), std::vector<std::string>{a_});
  // Opening moves a project to the front: the file read A, B and now reads B, A. The menu drops B
  // while it is open, but the file keeps it.
  EXPECT_TRUE(ReadBytes(program_.File("System/zjdk.txt")).starts_with(b_ + "\r\n" + a_ + "\r\n"));

  // Opening A from the menu closes B first: A, then B.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&T.打开最近文件", a_}));
  EXPECT_EQ(ProjectFilePath(), a_);
  EXPECT_EQ(RecentMenu(), std::vector<std::string>{b_});
  // The whole file is compared here: A is back in front and each path stands in it once, so
  // reopening moves a line instead of adding another.
  EXPECT_EQ(ReadBytes(program_.File("System/zjdk.txt")), a_ + "\r\n" + b_ + "\r\n");
  EXPECT_TRUE(questions_.asked().empty());
}

// A project chosen by name whose file cannot be read is said, with the
// real cause, on every road to it; nothing opens and the window waits on
// no pipe. Each row turns A into what it names after the lists were read.
TEST_F(RecentProjectsWindowTest, AProjectThatCannotBeReadIsSaidByItsCauseOnEveryRoad) {
  // The number of the road goes into the trace text, so a failure shows which of the three was
  // taken.
  enum class Road { kStartPage, kRecentMenu, kOpenMenu };
  enum class Stands { kGone, kFolder, kPipe, kNoReadPermission };
  // A folder and a pipe share these words, since neither is a plain file.
  const std::string notAFile = std::string("错误|工程文件") + kNotAPlainFileWords + a_;
  const struct {
    Stands stands;
    std::string said;
  } kinds[] = {
      {Stands::kGone, "错误|没有找到工程文件：" + a_},
      {Stands::kFolder, notAFile},
      {Stands::kPipe, notAFile},
      {Stands::kNoReadPermission, std::string("错误|工程文件") + kNoReadPermissionWords + a_},
  };
  // Kept so that A can be put back after each row; the next row and the next road need it whole
  // again.
  const std::string project = ReadBytes(a_);
  for (const Road road : {Road::kStartPage, Road::kRecentMenu, Road::kOpenMenu}) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::to_string(static_cast<int>(road)) + " " + kind.said);
      // Frees the path for what the row puts there. For kGone nothing follows, so A stays missing.
      fs::remove(a_);
      if (kind.stands == Stands::kFolder) fs::create_directory(a_);
      // Opening a pipe for reading blocks until a writer comes, and none does here: a window that
      // opened it would hang the test instead of failing a check.
      if (kind.stands == Stands::kPipe) {
        ASSERT_EQ(::mkfifo(a_.c_str(), 0600), 0);
      }
      if (kind.stands == Stands::kNoReadPermission) {
        WriteBytes(a_, project);
        fs::permissions(a_, fs::perms::none);
      }
      // Messages of the earlier rows stay in the list, so the count taken here marks where this
      // row's own begin.
      const std::size_t before = questions_.asked().size();
      {
        // A user such as root reads a file whatever its mode, which would make the
        // kNoReadPermission row open A. The override is off for this block only and is back before
        // A is restored.
        const WithoutPermissionOverride asAUser;
        switch (road) {
          case Road::kStartPage:
            driver().ChooseItem("列表框1", 0);
            driver().DoubleClickItem("列表框1", 0);
            break;
          case Road::kRecentMenu:
            ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&T.打开最近文件", a_}));
            break;
          case Road::kOpenMenu:
            OpenProjectFile(a_);
            break;
        }
      }
      const std::vector<std::string> all = Messages();
      EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                std::vector<std::string>{kind.said});
      EXPECT_TRUE(gProjectXml.IsEmpty());
      // Removing comes before writing: a write to the path would fail on a folder and block on a
      // pipe. For kGone there is nothing to remove, which fs::remove does not count as an error.
      fs::remove(a_);
      WriteBytes(a_, project);
    }
  }
}

// A project made or opened in this run and closed again is in the file and
// at once in both lists, not only after the next start.
TEST_F(RecentProjectsWindowTest, AProjectMadeOrOpenedInThisRunIsListedOnceClosed) {
  const std::string made = F("made.diziz");
  const std::string madePath = F("made/made.diziz");
  NewProject(made);
  ASSERT_EQ(ProjectFilePath(), madePath);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  // The project just closed heads the list, ahead of A and B from the file, though the window was
  // not started again.
  EXPECT_EQ(RecentMenu(), (std::vector<std::string>{madePath, a_, b_}));
  EXPECT_EQ(driver().ItemTexts("列表框1"), (std::vector<std::string>{"made.diziz", "a.diziz", "b.diziz"}));

  const std::string other = MakeProject(program_.File("F/o"), "o");
  OpenProjectFile(other);
  ASSERT_EQ(ProjectFilePath(), other);
  // The open one is left out of the menu only.
  EXPECT_EQ(RecentMenu(), (std::vector<std::string>{madePath, a_, b_}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_EQ(RecentMenu(), (std::vector<std::string>{other, madePath, a_, b_}));
  EXPECT_EQ(driver().ItemTexts("列表框1"), (std::vector<std::string>{"o.diziz", "made.diziz", "a.diziz", "b.diziz"}));
  // Row 1 is made.diziz, second after o.diziz, so the rows shown and the paths behind them must be
  // in the same order.
  driver().DoubleClickItem("列表框1", 1);
  EXPECT_EQ(ProjectFilePath(), madePath);
}

// Two projects of one name handed on in different folders: the start page
// tells them apart by as much of their folders as differs.
class SameNamedProjectsWindowTest : public ProjectTest {
 protected:
  // The two demo projects are kept apart by another one in the list, so telling them apart cannot
  // rest on their being neighbours.
  void SetUp() override {
    first_ = MakeProject(program_.File("F/a/demo"), "demo");
    second_ = MakeProject(program_.File("F/b/demo"), "demo");
    other_ = MakeProject(program_.File("F/a/other"), "other");
    fs::create_directories(program_.File("System"));
    WriteBytes(program_.File("System/zjdk.txt"), first_ + "\r\n" + other_ + "\r\n" + second_ + "\r\n");
    ProjectTest::SetUp();
  }
  void TearDown() override {
    ProjectTest::TearDown();
    gRecentProjects.clear();
  }
  std::string first_;
  std::string second_;
  std::string other_;
};

TEST_F(SameNamedProjectsWindowTest, TheStartPageTellsTwoProjectsOfOneNameApartByTheirFolders) {
  // The last folder is demo for both, which tells nothing, so one more is shown: a/demo against
  // b/demo. The name other.diziz occurs once and stays bare.
  EXPECT_EQ(driver().ItemTexts("列表框1"),
            (std::vector<std::string>{"demo.diziz (a/demo)", "other.diziz", "demo.diziz (b/demo)"}));
  // Row 2 must open the path in F/b: the folder in brackets is for show and is no part of the
  // path.
  driver().DoubleClickItem("列表框1", 2);
  EXPECT_EQ(ProjectFilePath(), second_);
}

TEST(RecentProjectListTexts, ShowAsMuchOfTheFolderAsTellsNamesAlike) {
  // The folders x and y already differ in their last part, so one part is enough; q.diziz has no
  // namesake and gets no folder.
  EXPECT_EQ(RecentProjectListTexts({"/w/x/p.diziz", "/w/y/p.diziz", "/w/q.diziz"}),
            (std::vector<std::string>{"p.diziz (x)", "p.diziz (y)", "q.diziz"}));
  // A folder that is the end of the other's shows whole.
  EXPECT_EQ(RecentProjectListTexts({"/a/b/p.diziz", "b/p.diziz"}),
            (std::vector<std::string>{"p.diziz (a/b)", "p.diziz (b)"}));
}

TEST_F(RecentProjectsWindowTest, ClosingTheProgramRemembersTheProjectAndItsBoard) {
  driver().DoubleClickItem("列表框1", 0);
  ASSERT_EQ(ProjectFilePath(), a_);
  // The window closes with the project still open, so the closing itself has to write the records
  // checked below.
  window_->Close();
  const std::string ini = program_.File("System/最近打开.ini");
  // The "?" is the value returned for a missing key, so an entry that was not written shows up as
  // a plain mismatch.
  EXPECT_EQ(ReadProfileString(ini, "最近打开文件", "文件路径", "?"), a_);
  EXPECT_EQ(ReadProfileString(ini, "最近打开文件", "PCB文件", "?"), "a.drelk");
  EXPECT_TRUE(ReadBytes(program_.File("System/zjdk.txt")).starts_with(a_ + "\r\n"));
}

// The backup timer is fired by hand.
class AutoBackupWindowTest : public ProjectTest {
 protected:
  // The timers are installed before the window starts, so that the timer the window sets at its
  // start lands in timers_ and can be advanced by hand.
  void SetUp() override {
    InstallTimers(&timers_);
    ProjectTest::SetUp();
  }
  void TearDown() override {
    ProjectTest::TearDown();
    // Reset after the window is gone and before the member timers_ is destroyed; otherwise the
    // seam would keep a pointer to a dead object.
    InstallTimers(nullptr);
  }
  ManualTimers timers_;
};

TEST_F(AutoBackupWindowTest, EveryTenMinutesTheShownBoardIsBackedUpAndStaysModified) {
  EXPECT_NE(timers_.FindTimer("时钟_自动备份"), 0);
  timers_.Advance(kAutoBackupIntervalMs);
  EXPECT_FALSE(fs::exists(F("demo/demo.drelk_的备份"))) << "no project: nothing is written";

  NewProject(F("demo.diziz"));
  ModifyBoard();
  driver().ClickTab("选择夹2", 0);  // the start page is current
  // One millisecond short of the interval writes nothing and the next one writes the backup, which
  // pins the moment exactly.
  timers_.Advance(kAutoBackupIntervalMs - 1);
  EXPECT_FALSE(fs::exists(F("demo/demo.drelk_的备份")));
  timers_.Advance(1);
  ASSERT_TRUE(fs::exists(F("demo/demo.drelk_的备份")));
  // A backup is no save: the board still counts as modified and the status line stays empty.
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_EQ(Status(), "");

  ASSERT_TRUE(window_->OnMenuSave());
  // The backup carries a note of its origin that the saved board lacks. With that taken off, the
  // bytes must equal those of a save of the same board.
  EXPECT_EQ(WithoutBackupOrigin(ReadBytes(F("demo/demo.drelk_的备份"))), ReadBytes(F("demo/demo.drelk")));
}

class ProjectLibrariesWindowTest : public ProjectTest {};

// A library that cannot be written is said with the system's reason and not
// listed; one made but not recorded in the project file is said too.
TEST_F(ProjectLibrariesWindowTest, AProjectLibraryNotMadeOrNotRecordedIsSaid) {
  NewProject(F("demo.diziz"));
  driver().ClickTab("选择夹1", 3);
  // Without write permission on the folder no new file can be made in it, though the project in it
  // can still be read.
  fs::permissions(F("demo"), fs::perms::owner_read | fs::perms::owner_exec);
  {
    const testing_support::WithoutPermissionOverride asAUser;
    driver().Click("按钮新建库");
  }
  // Given back before the checks, since the steps below make and remove files in this folder.
  fs::permissions(F("demo"), fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(F("demo/demo.DKlib")));
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string("错误|") + kProjectLibraryNotMadeMessage +
                                                 F("demo/demo.DKlib") + "\r\n原因：没有写入权限"});
  EXPECT_TRUE(gLibraryPaths.empty());
  EXPECT_TRUE(driver().ItemTexts("列表框封装库").empty());

  fs::remove(F("demo/demo.diziz"));
  // On Linux each write to /dev/full fails as if the disk were full. The library itself can now be
  // made, but recording it in the project file cannot succeed.
  fs::create_symlink("/dev/full", F("demo/demo.diziz"));
  driver().Click("按钮新建库");
  EXPECT_TRUE(fs::exists(F("demo/demo.DKlib")));
  ASSERT_EQ(Messages().size(), 2u);
  // rfind with position 0 tests for a prefix; the system's reason that may follow is left open.
  EXPECT_EQ(Messages().back().rfind(std::string("错误|") + kProjectLibraryNotRecordedMessage + F("demo/demo.diziz"), 0), 0u)
      << Messages().back();
  fs::remove(F("demo/demo.diziz"));
}

TEST_F(ProjectLibrariesWindowTest, TheProjectLibraryIsMadeOnceListedAndReportedWhenLost) {
  NewProject(F("demo.diziz"));
  driver().ClickTab("选择夹1", 3);
  driver().Click("按钮新建库");
  ASSERT_TRUE(fs::exists(F("demo/demo.DKlib")));
  EXPECT_EQ(fs::file_size(F("demo/demo.DKlib")), 96032u);
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), std::vector<std::string>{"demo.DKlib"});
  // Once: made again, it is said, kept and listed once.
  driver().Click("按钮新建库");
  EXPECT_EQ(Messages(), std::vector<std::string>{"信息：|" + std::string(kProjectLibraryExistsMessage) +
                                                 F("demo/demo.DKlib")});
  // The size is unchanged after the second press, and the library is still listed once in
  // gLibraryPaths.
  EXPECT_EQ(fs::file_size(F("demo/demo.DKlib")), 96032u);
  EXPECT_EQ(gLibraryPaths, std::vector<std::string>{F("demo/demo.DKlib")});

  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  // The library goes while the project is closed, so it is the opening that has to notice the
  // loss.
  fs::remove(F("demo/demo.DKlib"));
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(Messages().back(), "信息：|文件demo.DKlib已丢失。");
  // Read back from disk: the lost library must be gone from the project file too, or it would be
  // reported again at the next opening.
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("demo/demo.diziz")));
  EXPECT_TRUE(saved.Root()->ChildNamed("封装库")->children.empty());
  EXPECT_TRUE(gLibraryPaths.empty());
}

TEST_F(ProjectLibrariesWindowTest, ALostLibraryIndexIsReportedAndInstalledLibrariesFollowTheProject) {
  EXPECT_EQ(ReadBytes(program_.File("Library/pcblid.edb")), LibraryIndexBytes({})) << "a first start made it";
  // Replaces the empty index after the window has started; the project made next must pick up the
  // installed library from it.
  WriteLibraryIndex(program_.File("Library/pcblid.edb"), {MakeLibraryIndexRecord("x.DKlib", true, "/lib/x.DKlib")});
  NewProject(F("demo.diziz"));
  EXPECT_EQ(gLibraryPaths, std::vector<std::string>{"/lib/x.DKlib"});
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), std::vector<std::string>{"x.DKlib"});

  // The index is lost while a project is open; closing that project is what brings the message and
  // empties the library paths.
  fs::remove(program_.File("Library/pcblid.edb"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"信息：|元件库数据文件丢失，请重数安装软件"});
  EXPECT_TRUE(gLibraryPaths.empty());
}

}  // namespace
}  // namespace drelk
