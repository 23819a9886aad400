#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/board_backup.h"
#include "files/board_file_read_state.h"
#include "files/library_index_database.h"
#include "platform/program_folder.h"
#include "interaction/command_controller.h"
#include "interaction/circle_arc_tool.h"
#include "interaction/command_facade.h"
#include "interaction/rectangle_tool.h"
#include "platform/timer_seam.h"
#include "tests/files/board_file_test_support.h"
#include "tests/ui/board_file_sizes.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WithoutPermissionOverride;
using testing_support::WriteBytes;
namespace fs = std::filesystem;
using testing_support::kEmptyBoardFile;
using testing_support::kTrackRecord;


class BoardFileSafetyTest : public ProjectTest {
 protected:
  void SetUp() override {
    InstallTimers(&timers_);
    ProjectTest::SetUp();
    if (gCommandController.Tool(DrawingToolSlot::Track) == nullptr) gCommandController.BuildTools();
    gSettings.snap.enabled = 0;
  }
  void TearDown() override {
    gCommandController.CloseCommand(1, 0, "", 0);
    gCommandFacade.FinishOpenCommand();
    ProjectTest::TearDown();
    InstallTimers(nullptr);
  }
  static void Click(Point at) {
    gCommandController.DispatchMouseMove("", std::nullopt, at, 0);
    gCommandController.DispatchClick(gSettings.cursor.position, 1);
  }
  // Two clicks of the track tool: one segment, held by the tool.
  static void DrawOneSegment() {
    ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
    Click({0, 0});
    Click({100, 0});
  }
  // A project whose board file then holds bytes; the messages asked from
  // its opening on.
  std::size_t ProjectWithBoardBytes(const std::string& bytes) {
    NewProject(F("demo.diziz"));
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    WriteBytes(F("demo/demo.drelk"), bytes);
    const std::size_t from = questions_.asked().size();
    OpenProjectFile(F("demo/demo.diziz"));
    return from;
  }
  std::vector<std::string> MessagesFrom(std::size_t from) const {
    const std::vector<std::string> all = Messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }
  std::string Board() const { return F("demo/demo.drelk"); }

  ManualTimers timers_;
};

TEST_F(BoardFileSafetyTest, SavingHandsTheOpenToolsWorkToTheBoardFirst) {
  NewProject(F("demo.diziz"));
  DrawOneSegment();
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  EXPECT_EQ(fs::file_size(Board()), kEmptyBoardFile + kTrackRecord);
  // The run went to the board; the tool stays open for the next one.
  EXPECT_EQ(gCommandController.GetCommandName(), "绘线段");
}

// A save while a fill or an arc waits on further clicks: the finished ones
// go into the file, and the clicks made stay, the next completing the figure.
TEST_F(BoardFileSafetyTest, SavingKeepsTheClicksAFillOrAnArcWaitsOn) {
  NewProject(F("demo.diziz"));
  auto liveOf = [](const char* kind) {
    int count = 0;
    for (const auto& element : gBoard.layers[0].elements)
      count += element->IsLive() && element->GetKind() == kind ? 1 : 0;
    return count;
  };
  ASSERT_EQ(gCommandController.OpenCommand("绘方形填充"), 1);
  Click({0, 0});
  Click({100, 100});
  Click({200, 0});  // the first corner of a second fill
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  EXPECT_GT(fs::file_size(Board()), kEmptyBoardFile);
  EXPECT_EQ(liveOf(ElementKind::kFill), 1);
  EXPECT_EQ(gCommandController.GetCommandName(), "绘方形填充");
  Click({300, 100});
  EXPECT_EQ(static_cast<RectangleTool*>(gCommandController.Tool(DrawingToolSlot::Rectangle))->placedFills.size(), 1u)
      << "the corner clicked before the save was kept";
  gCommandFacade.FinishOpenCommand();
  EXPECT_EQ(liveOf(ElementKind::kFill), 2);

  ASSERT_EQ(gCommandController.OpenCommand("三点定圆弧"), 1);
  Click({0, 500});
  Click({200, 500});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  Click({100, 600});
  EXPECT_EQ(static_cast<CircleArcTool*>(gCommandController.Tool(DrawingToolSlot::CircleArc))->placedArcs.size(), 1u)
      << "the two points clicked before the save were kept";
  gCommandFacade.FinishOpenCommand();
  EXPECT_EQ(liveOf(ElementKind::kArc), 1);
}

TEST_F(BoardFileSafetyTest, QuittingAndClosingAskAboutWhatTheOpenToolHolds) {
  NewProject(F("demo.diziz"));
  DrawOneSegment();
  questions_.QueueAnswer(kIdCancel);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"|文件将要关闭，是否保存文件？"});
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));

  questions_.QueueAnswer(kIdYes);
  DrawOneSegment();
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&X.退出"}));
  EXPECT_EQ(questions_.asked().back().text, "程序将要关闭，是否保存文件？");
  EXPECT_EQ(fs::file_size(Board()), kEmptyBoardFile + 2 * kTrackRecord);
}

TEST_F(BoardFileSafetyTest, AReadOnlyBoardOpensAndASaveOverItFailsAndKeepsIt) {
  NewProject(F("demo.diziz"));
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  const std::string before = ReadBytes(Board());
  fs::permissions(Board(), fs::perms::owner_read | fs::perms::group_read);
  {
    const WithoutPermissionOverride asAUser;
    OpenProjectFile(F("demo/demo.diziz"));
    EXPECT_EQ(gBoard.layers[0].elements.size(), 2u) << "the placeholder and the track";
    EXPECT_TRUE(Messages().empty());
    ModifyBoard();
    EXPECT_FALSE(window_->OnMenuSave());
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"错误|文件保存失败，原文件没有改变：" + Board() + "\r\n原因：没有写入权限"});
  EXPECT_EQ(ReadBytes(Board()), before);
  fs::permissions(Board(), fs::perms::owner_all);
}

TEST_F(BoardFileSafetyTest, ABoardNotReadWholeIsReportedAndReplacesNothingWithoutAsking) {
  const std::string whole = test::V3File(test::TrackRecord(1, 0, 0, 100, 0) + test::TrackRecord(1, 0, 0, 0, 100));
  // Cut short, of no known version, a record's layer bit flipped.
  for (const std::string& damaged :
       {whole.substr(0, whole.size() - 40), test::Header("DRELK FILE 1 VERSION 9.0") + whole.substr(32),
        test::V3File(test::TrackRecord(1, 0, 0, 100, 0) + test::TrackRecord(0x81, 0, 0, 0, 100))}) {
    const std::vector<std::string> opened = MessagesFrom(ProjectWithBoardBytes(damaged));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("重要提示!!!|电路板文件没有完整读出")) << opened[0];
    EXPECT_TRUE(opened[0].ends_with(Board()));

    // The backup of the good file is never written over: it goes aside
    // under its kept name, and the work is backed up in its place.
    WriteBytes(Board() + "_的备份", whole);
    ModifyBoard();
    timers_.Advance(kAutoBackupIntervalMs);
    EXPECT_EQ(ReadBytes(Board() + "_的备份（未打开）"), whole);
    EXPECT_NE(ReadBytes(Board() + "_的备份"), whole);

    // Save asks; no keeps the file, yes replaces it.
    questions_.QueueAnswer(kIdNo);
    EXPECT_FALSE(window_->OnMenuSave());
    EXPECT_TRUE(Messages().back().starts_with("重要提示!!!|这个电路板文件打开时没有完整读出"));
    EXPECT_EQ(ReadBytes(Board()), damaged);
    EXPECT_EQ(gBoard.modified, 1);
    questions_.QueueAnswer(kIdYes);
    EXPECT_TRUE(window_->OnMenuSave());
    EXPECT_NE(ReadBytes(Board()), damaged);
    EXPECT_FALSE(BoardFileReadIncomplete(gBoard));
    questions_.QueueAnswer(kIdNo);
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    fs::remove_all(F("demo"));
  }
}

TEST_F(BoardFileSafetyTest, EnterAtTheQuestionBeforeReplacingABoardNotReadWholeKeepsTheFile) {
  const std::string whole = test::V3File(test::TrackRecord(1, 0, 0, 100, 0));
  const std::string damaged = whole.substr(0, whole.size() - 20);
  ProjectWithBoardBytes(damaged);
  ModifyBoard();
  // No answer queued: the question takes its default button, as Enter does.
  EXPECT_FALSE(window_->OnMenuSave());
  EXPECT_TRUE(Messages().back().starts_with("重要提示!!!|这个电路板文件打开时没有完整读出"));
  EXPECT_EQ(ReadBytes(Board()), damaged);
  EXPECT_EQ(gBoard.modified, 1);
}

TEST_F(BoardFileSafetyTest, ABoardFileEmptiedBehindTheProgramIsReportedAndKeepsItsBackup) {
  NewProject(F("demo.diziz"));
  EXPECT_TRUE(Messages().empty()) << "the board file just made is empty by right";
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  const std::string whole = ReadBytes(Board());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  WriteBytes(Board() + "_的备份", whole);
  WriteBytes(Board(), "");

  const std::size_t from = questions_.asked().size();
  OpenProjectFile(F("demo/demo.diziz"));
  const std::vector<std::string> opened = MessagesFrom(from);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].starts_with("重要提示!!!|电路板文件是空的")) << opened[0];
  EXPECT_TRUE(opened[0].ends_with(Board()));
  // Unchanged, then changed: the backup of the good file is never written
  // over; once there is work to back up, it goes aside under its kept name
  // and the work is backed up in its place.
  timers_.Advance(kAutoBackupIntervalMs);
  EXPECT_EQ(ReadBytes(Board() + "_的备份"), whole);
  ModifyBoard();
  timers_.Advance(kAutoBackupIntervalMs);
  EXPECT_EQ(ReadBytes(Board() + "_的备份（未打开）"), whole);
  EXPECT_NE(ReadBytes(Board() + "_的备份"), whole);

  // Without a backup beside it there is nothing to restore from: it is the
  // empty board a new project starts with.
  questions_.QueueAnswer(kIdNo);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::remove(Board() + "_的备份");
  fs::remove(Board() + "_的备份（未打开）");
  WriteBytes(Board(), "");
  const std::size_t again = questions_.asked().size();
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_TRUE(MessagesFrom(again).empty());
  EXPECT_FALSE(BoardFileReadIncomplete(gBoard));
}

TEST_F(BoardFileSafetyTest, ANewProjectLeftUnsavedOpensAgainWithoutAWarning) {
  NewProject(F("demo.diziz"));
  StartAgain();
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(BoardFileReadIncomplete(gBoard));
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
  EXPECT_EQ(fs::file_size(Board()), 0u);
}

// Every file the program writes through a temporary: a write killed in an
// earlier run leaves one beside it, gone at the next start and opening (the
// board's, its backup's, the project's library's, tools.ini's and the
// library index's).
TEST_F(BoardFileSafetyTest, TheNextStartAndOpeningRemoveWhatAKilledWriteLeftBesideEachFile) {
  NewProject(F("demo.diziz"));
  driver().ClickTab("选择夹1", 3);
  driver().Click("按钮新建库");
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  WriteBytes(Board() + "_的备份", ReadBytes(Board()));
  const std::string index = ProgramFilePath(kLibraryIndexRelativePath);
  ASSERT_TRUE(fs::exists(index));
  const std::vector<std::string> files = {Board(), Board() + "_的备份", F("demo/demo.DKlib"), SettingsFilePath(),
                                          index};
  for (const std::string& file : files) {
    ASSERT_TRUE(fs::exists(file)) << file;
    // No process has this number: pids stop at 2^22.
    WriteBytes(file + ".~99999999-1", std::string(5000, 'x'));
  }
  WriteBytes(Board() + ".~notes", "mine");
  StartAgain();
  OpenProjectFile(F("demo/demo.diziz"));
  for (const std::string& file : files) EXPECT_FALSE(fs::exists(file + ".~99999999-1")) << file;
  EXPECT_TRUE(fs::exists(Board() + ".~notes"));
}

// Only what a process that is gone left: one killed but not yet reaped by
// its parent has ended; a running one's stays, this program's own too
// unless it is older than the program (its number handed on after a
// restart); a board saved through a link has them beside the link's target.
TEST_F(BoardFileSafetyTest, OpeningABoardRemovesTemporariesOnlyOfProcessesThatAreGone) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(ended), &info, WEXITED | WNOWAIT), 0);  // ended, not reaped
  const pid_t running = fork();
  if (running == 0) {
    pause();
    _exit(0);
  }
  ASSERT_GT(running, 0);
  const auto temporary = [](const std::string& board, pid_t pid, int n) {
    return board + ".~" + std::to_string(pid) + "-" + std::to_string(n);
  };
  NewProject(F("demo.diziz"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  const struct {
    std::string name;
    bool kept;
  } cases[] = {
      {temporary(Board(), ended, 1), false},
      {temporary(Board(), running, 2), true},
      {temporary(Board(), ::getpid(), 3), true},
      {temporary(Board(), ::getpid(), 4), false},
  };
  for (const auto& c : cases) WriteBytes(c.name, "x");
  fs::last_write_time(cases[3].name, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  OpenProjectFile(F("demo/demo.diziz"));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(c.name), c.kept) << c.name;

  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::create_directories(F("elsewhere"));
  fs::rename(Board(), F("elsewhere/demo.drelk"));
  fs::create_symlink(F("elsewhere/demo.drelk"), Board());
  WriteBytes(temporary(F("elsewhere/demo.drelk"), ended, 5), "x");
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_FALSE(fs::exists(temporary(F("elsewhere/demo.drelk"), ended, 5)));
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));

  kill(running, SIGKILL);
  waitpid(running, nullptr, 0);
  waitpid(ended, nullptr, 0);
}

}  // namespace
}  // namespace drelk
