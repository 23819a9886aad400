/*
 * Interrupts editing commands over a project on disk and checks the board, its file and the
 * automatic backup afterwards. The fixture's helpers save a board first and then open a command
 * that hides some of its elements, so the saved file is the measure for what a later save or
 * backup must contain. Single tests close the tab or save under a chosen name; a parameterized one
 * advances manual timers by the backup interval. The board, settings and command controller are
 * globals shared by the tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "core/key_codes.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "files/backup_origin.h"
#include "files/board_backup.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "platform/timer_seam.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/board_file_sizes.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
namespace fs = std::filesystem;
using testing_support::kEmptyBoardFile;
using testing_support::kTrackRecord;

constexpr std::uintmax_t kTwoTracks = kEmptyBoardFile + 2 * kTrackRecord;

// What a command holds open while the board is closed, saved elsewhere or
// backed up: nothing of it is lost, and nothing of it comes back unasked.
class OpenCommandWorkTest : public ProjectTest {
 public:
  // The manual timers go in before the base fixture sets up and come out after it is torn down, so
  // they are in place for the window's whole life. The controller is global, so its tools are
  // built only if an earlier test has not done so.
  void SetUp() override {
    InstallTimers(&timers_);
    ProjectTest::SetUp();
    if (gCommandController.Tool(DrawingToolSlot::Track) == nullptr) gCommandController.BuildTools();
    gSettings.snap.enabled = 0;
    NewProject(F("demo.diziz"));
  }
  // The open command is ended first, while the board it works on still exists, and cannot reach
  // the next test.
  void TearDown() override {
    gCommandFacade.FinishOpenCommand();
    ProjectTest::TearDown();
    InstallTimers(nullptr);
  }
  // The click goes to the cursor position held in the settings after the move, not to the raw
  // point.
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
  // A saved track, picked and dragged: the outline follows the pointer.
  void SavedTrackDragged() {
    // The drag puts the pointer on the track's end: it lies in the view.
    const Bounds view = GetVisibleBoardRect();
    // The middle of the visible rectangle: a view from 0 to 300 across gives x = 150, and the
    // track then runs from 150 to 250.
    const Point centre{(view.min.x + view.max.x) / 2, (view.min.y + view.max.y) / 2};
    AddTrack(centre, {centre.x + 100, centre.y});
    ASSERT_TRUE(window_->OnMenuSave());
    gSettings.cursor.position = centre;
    const Element& track = *gBoard.layers[0].elements.back();
    StartDragging(track.GetIdentity());
  }
  // A saved component with one pad; one part of it (or the whole) dragged.
  void SavedComponentPartDragged(std::int32_t part) {
    ASSERT_NO_FATAL_FAILURE(testing_support::AddDipComponent({200, 200}, {200, 300}, {200, 400}));
    ASSERT_TRUE(window_->OnMenuSave());
    StartDragging(ElementRef{part, 0, gBoard.components.at(0)->GetId(), ElementKind::kComponent});
  }
  // The reference is written into the picked copy because it carries the part number, which tells
  // a pad or designator from the whole component. The move to (30, 40) gets the drag under way.
  static void StartDragging(const ElementRef& ref) {
    gBoard.pickedElement = gBoard.CopyElementByRef(ref);
    gBoard.pickedElement->ref = ref;
    ASSERT_EQ(gCommandController.StartMoveElements(PixelPoint{}, 1, 1), 1);
    gCommandController.DispatchMouseMove("", std::nullopt, Point{30, 40}, 1);
  }
  // Read in binary so that no line ending is translated; a file that cannot be opened gives an
  // empty string.
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  // The menu choice and the answer are queued beforehand, because the right click runs through
  // both before it returns.
  driver().ClickTab("选择夹2", 1, kMouseRight);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页"}));
  EXPECT_EQ(gCommandController.IsIdle(), 1);
  EXPECT_EQ(Status(), "");

  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "demo.drelk"));
  ASSERT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
  // Had the track command outlived the closing, this Esc would act on the reopened board; no track
  // and an unmodified board show that it did not.
  Esc();
  EXPECT_EQ(LiveTracks(), 0);
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"|文件将要关闭，是否保存文件？"});
}

TEST_F(OpenCommandWorkTest, SaveAsDuringADynamicFilletWritesTheBoardAsItStands) {
  SavedCornerUnderADynamicFillet();
  // The chosen path is the board's own, so the two-track file is overwritten, and a track still
  // hidden during the save would show as a smaller file.
  questions_.QueueFiles({Board()});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
  EXPECT_EQ(gCommandController.IsIdle(), 1);
  EXPECT_EQ(LiveTracks(), 2);
  EXPECT_EQ(fs::file_size(Board()), kTwoTracks);
  EXPECT_EQ(gBoard.modified, 0);
}

// A command whose preview follows the pointer in place of board elements,
// opened over a saved board; `hidden` tells whether those are off the board.
struct PreviewCase {
  const char* command;
  std::function<void(OpenCommandWorkTest&)> open;
  std::function<bool()> hidden;
};

// GoogleTest finds this overload by its name and prints the command instead of the raw bytes of
// the struct.
void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.command; }

class BackupDuringAPreviewTest : public OpenCommandWorkTest,
                                 public testing::WithParamInterface<PreviewCase> {};

TEST_P(BackupDuringAPreviewTest, TheBackupHoldsWhatTheCommandHidesAndTheCommandGoesOnUndisturbed) {
  const PreviewCase& c = GetParam();
  c.open(*this);
  ASSERT_TRUE(c.hidden()) << "hidden for the preview";
  const std::string prompt = gCommandController.GetPrompt();
  const int modified = gBoard.modified;
  timers_.Advance(kAutoBackupIntervalMs);
  // The origin data is stripped first, since the saved board file has none to match it.
  EXPECT_EQ(WithoutBackupOrigin(FileBytes(AutoBackupPath(F("demo"), "demo.drelk"))), FileBytes(Board()));
  EXPECT_TRUE(c.hidden());
  EXPECT_EQ(gCommandController.GetPrompt(), prompt);
  EXPECT_EQ(gBoard.modified, modified);
  Esc();
  EXPECT_FALSE(c.hidden());
  // Given back, they are in the next backup on their own.
  timers_.Advance(kAutoBackupIntervalMs);
  EXPECT_EQ(WithoutBackupOrigin(FileBytes(AutoBackupPath(F("demo"), "demo.drelk"))), FileBytes(Board()));
}

// Looked up on each call, since the component exists only after the case has been opened.
Component& TheComponent() { return *gBoard.components.at(0); }

// Tracks count as hidden when no live one is left, components and their parts when their cleared
// flag is set. Part 1 is the first pad, children.at(0).
INSTANTIATE_TEST_SUITE_P(
    Commands, BackupDuringAPreviewTest,
    testing::Values(
        PreviewCase{"dynamic fillet", [](OpenCommandWorkTest& t) { t.SavedCornerUnderADynamicFillet(); },
                    [] { return OpenCommandWorkTest::LiveTracks() == 0; }},
        PreviewCase{"dragging a track", [](OpenCommandWorkTest& t) { t.SavedTrackDragged(); },
                    [] { return OpenCommandWorkTest::LiveTracks() == 0; }},
        PreviewCase{"dragging a component",
                    [](OpenCommandWorkTest& t) { t.SavedComponentPartDragged(kPartWholeComponent); },
                    [] { return TheComponent().IsCleared() != 0; }},
        PreviewCase{"dragging a designator",
                    [](OpenCommandWorkTest& t) { t.SavedComponentPartDragged(kPartDesignator); },
                    [] { return TheComponent().designator.IsCleared() != 0; }},
        PreviewCase{"dragging a pad of a component",
                    [](OpenCommandWorkTest& t) { t.SavedComponentPartDragged(1); },
                    [] { return TheComponent().children.at(0)->IsCleared() != 0; }}),
    [](const testing::TestParamInfo<PreviewCase>& info) {
      // Test names may not contain spaces: "dynamic fillet" becomes "dynamic_fillet".
      std::string name;
      for (char ch : std::string(info.param.command)) name += ch == ' ' ? '_' : ch;
      return name;
    });

}  // namespace
}  // namespace drelk
