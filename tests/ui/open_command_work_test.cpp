#include <gtest/gtest.h>

#include <optional>

#include "core/key_codes.h"
#include "files/board_backup.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "platform/timer_seam.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
namespace fs = std::filesystem;

constexpr std::uintmax_t kEmptyBoardFile = 76;
constexpr std::uintmax_t kTrackRecord = 33;
constexpr std::uintmax_t kTwoTracks = kEmptyBoardFile + 2 * kTrackRecord;

// What a command holds open while the board is closed, saved elsewhere or
// backed up: nothing of it is lost, and nothing of it comes back unasked.
class OpenCommandWorkTest : public ProjectTest {
 protected:
  void SetUp() override {
    InstallTimers(&timers_);
    ProjectTest::SetUp();
    if (gCommandController.Tool(DrawingToolSlot::Track) == nullptr) gCommandController.BuildTools();
    gSettings.snap.enabled = 0;
    NewProject(F("demo.diziz"));
  }
  void TearDown() override {
    gCommandFacade.FinishOpenCommand();
    ProjectTest::TearDown();
    InstallTimers(nullptr);
  }
  static void Click(Point at) {
    gCommandController.DispatchMouseMove("", std::nullopt, at, 0);
    gCommandController.DispatchClick(gSettings.cursor.position, 1);
  }
  static std::string Esc() { return gCommandController.CloseCommand(1, 0, "", 0); }
  static int LiveTracks() { return gBoard.CountElementsOfKind("FT"); }
  static void AddTrack(Point from, Point to) {
    Track track;
    ASSERT_EQ(track.SetUp(from, to, 10, 1), 1);
    gBoard.AddElement(track);
  }
  // Two tracks meeting at the origin, saved; then a dynamic fillet waits
  // over them, both hidden while it shows its preview.
  void SavedCornerUnderADynamicFillet() {
    AddTrack({0, 0}, {100, 0});
    AddTrack({0, 0}, {0, 100});
    ASSERT_TRUE(window_->OnMenuSave());
    ASSERT_EQ(fs::file_size(Board()), kTwoTracks);
    gSettings.editOperations.filletRadius = 20.0;
    ASSERT_EQ(gCommandController.OpenCommand("倒圆角"), 1);
    gCommandController.DispatchKey(kKeySpace, 0);
    Click({50, 0});
    Click({0, 30});
    ASSERT_EQ(LiveTracks(), 0) << "both tracks hidden for the preview";
  }
  std::string Board() const { return F("demo/demo.drelk"); }

  ManualTimers timers_;
};

TEST_F(OpenCommandWorkTest, ClosingTheBoardTabEndsTheOpenCommandSoNothingOfItComesBack) {
  ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
  Click({0, 0});
  Click({100, 0});
  window_->SetStatusText(gCommandController.GetPrompt());  // as a click on the board shows it
  ASSERT_EQ(Status(), "放置走线【线宽:10mil】");
  questions_.QueuePopupChoice({"关闭"});
  questions_.QueueAnswer(kIdNo);
  driver().ClickTab("选择夹2", 1, kMouseRight);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页"}));
  EXPECT_EQ(gCommandController.IsIdle(), 1);
  EXPECT_EQ(Status(), "");

  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "demo.drelk"));
  ASSERT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
  Esc();
  EXPECT_EQ(LiveTracks(), 0);
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"|文件将要关闭，是否保存文件？"});
}

TEST_F(OpenCommandWorkTest, SaveAsDuringADynamicFilletWritesTheBoardAsItStands) {
  SavedCornerUnderADynamicFillet();
  questions_.QueueFiles({Board()});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
  EXPECT_EQ(gCommandController.IsIdle(), 1);
  EXPECT_EQ(LiveTracks(), 2);
  EXPECT_EQ(fs::file_size(Board()), kTwoTracks);
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(OpenCommandWorkTest, TheBackupHoldsWhatAnOpenCommandHidesOnlyForItsPreview) {
  SavedCornerUnderADynamicFillet();
  const std::string prompt = gCommandController.GetPrompt();
  const int modified = gBoard.modified;
  timers_.Advance(kAutoBackupIntervalMs);
  EXPECT_EQ(fs::file_size(AutoBackupPath(F("demo"), "demo.drelk")), kTwoTracks);
  // The command goes on as it was.
  EXPECT_EQ(LiveTracks(), 0);
  EXPECT_EQ(gCommandController.GetPrompt(), prompt);
  EXPECT_EQ(gBoard.modified, modified);
  Esc();
  EXPECT_EQ(LiveTracks(), 2);
}

}  // namespace
}  // namespace drelk
