/*
 * Drives the drawing board with simulated mouse, wheel, key and focus input and checks what the
 * canvas makes of it. Input goes through the fixture's window to the canvas, which passes it to
 * the open command, acts on the board or calls the main window; the tests read the tools' log, the
 * main window's calls and the global view and cursor state. A left press waits for what follows,
 * so input that belongs inside that wait is queued before the press. View, cursor and settings are
 * globals, so tests set the values they depend on.
 */
#include "interaction/canvas_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/layer_table.h"
#include "core/property_dialogs.h"
#include "interaction/canvas_view.h"
#include "interaction/main_window_seam.h"
#include "tests/core/board_test_elements.h"
#include "tests/interaction/drawing_board_input_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using Log = std::vector<std::string>;
using testing_support::DrawingBoardInputTest;
using testing_support::gBeeps;

// Each value names a button and also serves as its bit in the held buttons, which is why Press and
// Move are given it as their last argument.
constexpr int kLeft = 1, kRight = 2, kMiddle = 16;

// The board point under a client pixel of the fixture's view.
Point BoardAt(int x, int y) { return ScreenPointToBoardMils(PixelPoint{x, y}); }

TEST(CursorGrid, RoundsHalvesAwayFromTheDrawingOriginAndStaysInBoardSpace) {
  const Point savedOrigin = gViewOrigin;
  gViewPixelsPerInch = 1000.0;
  gViewZoom = 10.0;  // 10 pixels per mil: pixel 0 shows board x = -origin.x / 10
  gDrawingOrigin = Point{50000.0, 50000.0};
  gSettings.cursor.step = 10.0;
  const struct {
    double boardX;
    // With the origin at 50000 and a step of 10, 50014.9 lies 14.9 away and rounds to 10, while
    // 50015 is a half and goes outward to 20. On the other side 49985 goes outward to 49980.
    // Results beyond the board are held at 0 and 99999.
    double cursorX;
  } cases[] = {{50014.9, 50010.0}, {50015.0, 50020.0}, {49985.0, 49980.0}, {-30.0, 0.0}, {100020.0, 99999.0}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.boardX);
    // No snapped position can be negative, so the first call is certain to report a change.
    gSettings.cursor.position = Point{-1.0, -1.0};
    // Puts the wanted board x under pixel 0. The y of 500000 shows 50000 there, exactly the
    // drawing origin, so y needs no rounding.
    gViewOrigin = Point{-test.boardX * 10.0, 500000.0};
    EXPECT_EQ(SnapPointerToCursorGrid(PixelPoint{0, 0}), 1);
    EXPECT_NEAR(gSettings.cursor.position.x, test.cursorX, 1e-6);
    EXPECT_EQ(gSettings.cursor.position.y, 50000.0);
    EXPECT_EQ(gSettings.cursor.moved, 1);
    // The same pointer again changes nothing: the call returns 0 and the moved flag drops back.
    EXPECT_EQ(SnapPointerToCursorGrid(PixelPoint{0, 0}), 0);
    EXPECT_EQ(gSettings.cursor.moved, 0);
  }
  gViewOrigin = savedOrigin;
}

TEST(CursorGrid, WithoutAPositiveStepTheCursorFollowsThePointer) {
  gViewPixelsPerInch = 1000.0;
  gViewZoom = 1.0;
  gViewOrigin = Point{0.0, 1000.0};
  gDrawingOrigin = Point{50.0, 50.0};
  for (double step : {0.0, -5.0}) {
    gSettings.cursor.step = step;
    // At one pixel per mil with the view origin at y 1000, pixel row 987 is board y 13; rows count
    // downwards, board y upwards.
    EXPECT_EQ(SnapPointerToCursorGrid(PixelPoint{37, 1000 - 13}), 1);
    EXPECT_EQ(gSettings.cursor.position.x, 37.0);
    EXPECT_EQ(gSettings.cursor.position.y, 13.0);
    // Moved away from the result so that the next step value has a change to report.
    gSettings.cursor.position = Point{};
  }
}

TEST_F(DrawingBoardInputTest, OnlyMovesThatChangeTheCursorReachTheCommand) {
  c().OpenCommand("绘线段");
  // Reading the log also empties it, so what opening the command logged is not counted below.
  TakeLog();
  Move(120, 280);   // board (100, 100.0)
  Move(125, 282);   // still within the same 10 mil cell
  Move(132, 280);   // board x 110
  // Three moves give only two entries. Twelve pixels make one 10 mil step here, so x 125 is about
  // 104 mils and snaps back to 100, where the cursor already was.
  EXPECT_EQ(TakeLog(), (Log{"T0: Move 0", "T0: Prompt", "T0: Move 0", "T0: Prompt"}));
  EXPECT_NEAR(gSettings.cursor.position.x, 110.0, 1e-9);
  EXPECT_NEAR(gSettings.cursor.position.y, 100.0, 1e-9);
}

TEST_F(DrawingBoardInputTest, AStepOfZeroReachingTheInputLeavesNoNaN) {
  // A zero step must not be used as a divisor, neither when the cursor snaps nor when a pan counts
  // its steps.
  gSettings.cursor.step = 0.0;
  gViewOrigin = Point{-6000.0, 6000.0};
  c().OpenCommand("绘线段");
  Move(121, 281);
  const Point expected = BoardAt(121, 281);
  EXPECT_DOUBLE_EQ(gSettings.cursor.position.x, expected.x);
  EXPECT_DOUBLE_EQ(gSettings.cursor.position.y, expected.y);
  Press(kMiddle, 100, 100, kMiddle);
  Move(107, 95, kMiddle);
  Release(kMiddle, 107, 95);
  // Without a step the pan follows the pointer pixel by pixel: 7 to the right takes -6000 to
  // -5993.
  EXPECT_EQ(gViewOrigin.x, -5993.0);
  EXPECT_FALSE(std::isnan(gViewOrigin.y));
}

class LeftGestureTest : public DrawingBoardInputTest {
 protected:
  void SetUp() override {
    DrawingBoardInputTest::SetUp();
    // The track passes through board point (100, 100), which lies under client pixel (120, 280),
    // the place the tests press.
    track_ = &test::AddBoardTrack(Point{50, 100}, Point{150, 100});
  }
  Track* track_ = nullptr;
};

TEST_F(LeftGestureTest, APressReleasedWithinTheWaitPicksTheElement) {
  // Press does not return until its waits are over, so the release has to be queued beforehand to
  // arrive within them.
  DuringNextWait([this] { Release(kLeft, 120, 280); });
  Press(kLeft, 120, 280, kLeft);
  EXPECT_EQ(gBoard.pickedValid, 1);
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(timers_.waitedMs(), 300u);
  // The wait for a drag ended at the release.
  EXPECT_EQ(timers_.eventPasses(), 0);
}

TEST_F(LeftGestureTest, AHeldPressOnEmptyBoardStartsAnAreaSelection) {
  // Nothing is queued, so the button is still down when the waits end, and no element lies under
  // this pixel.
  Press(kLeft, 400, 100, kLeft);
  EXPECT_EQ(c().GetCommandName(), "选择区域");
  Move(520, 20, kLeft);
  Release(kLeft, 520, 20);
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(LeftGestureTest, AHeldPressOnAnElementThenAMoveDragsIt) {
  DuringNextWait([] {});  // the 300 ms pass quietly
  // Queued actions are used up one per wait, in order: this one runs in the second wait, the one
  // for a drag.
  DuringNextWait([this] { Move(160, 280, kLeft); });
  Press(kLeft, 120, 280, kLeft);
  EXPECT_EQ(c().GetCommandName(), "平移图元");
  EXPECT_EQ(gBoard.moveActive, 1);
  Release(kLeft, 160, 280);
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(gBoard.moveActive, 0);
}

TEST_F(LeftGestureTest, ADoubleClickOpensThePropertiesAndAShiftClickToggles) {
  testing_support::ScriptedDialogs dialogs;
  // The whole double click, from the first release to the last, arrives during the one wait of the
  // first press.
  DuringNextWait([this] {
    Release(kLeft, 120, 280);
    SendMouseButton(board(), MouseAction::kDoubleClick, kLeft, 120, 280, kLeft);
    Release(kLeft, 120, 280);
  });
  Press(kLeft, 120, 280, kLeft);
  EXPECT_EQ(dialogs.shown, (std::vector<PropertyDialog>{PropertyDialog::kTrack}));
  EXPECT_EQ(c().IsIdle(), 1);

  const Element& track = *gBoard.layers[0].elements.back();
  // The check below compares with this value, so it tests the toggle whatever state the double
  // click left behind.
  const int selectedBefore = track.IsSelected();
  // The last argument holds the modifiers; 2 is Shift.
  DuringNextWait([this] { Release(kLeft, 120, 280, 0, 2); });
  Press(kLeft, 120, 280, kLeft, 2);
  EXPECT_NE(gBoard.layers[0].elements.back()->IsSelected(), selectedBefore);
  // Still only the dialog from the double click: a Shift click opens none.
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(LeftGestureTest, AClickGoesToTheOpenCommandWithoutWaiting) {
  c().OpenCommand("绘焊盘");
  Move(120, 280);
  TakeLog();
  Press(kLeft, 120, 280, kLeft);
  Release(kLeft, 120, 280);
  EXPECT_EQ(TakeLog(), (Log{"T1: Click"}));
  // With a command open there is no gesture to tell apart, so the click must reach it without
  // delay.
  EXPECT_EQ(timers_.waitedMs(), 0u);
}

TEST_F(DrawingBoardInputTest, ARightClickCancelsOneLevelOrShowsThePlaceMenu) {
  Press(kRight, 100, 100, kRight);
  Release(kRight, 100, 100);
  EXPECT_EQ(mainWindow_.calls, (Log{"place menu"}));

  // Gives the tool one level to take back: the first right click uses it up and leaves the tool
  // open, the second closes it.
  tools_[0]->levels = 1;
  c().OpenCommand("绘线段");
  Press(kRight, 100, 100, kRight);
  Release(kRight, 100, 100);
  EXPECT_EQ(c().GetCommandName(), "绘线段");
  Press(kRight, 100, 100, kRight);
  Release(kRight, 100, 100);
  EXPECT_EQ(c().IsIdle(), 1);
  // Neither click on the open tool may bring up the place menu; the one call is from the idle
  // click above.
  EXPECT_EQ(mainWindow_.calls.size(), 1u);
}

TEST_F(DrawingBoardInputTest, EveryClickReachesTheMainWindowAfterTheCanvasHandledIt) {
  std::vector<std::string> commands;  // the open command each time the main window hears of a click
  const std::function<void()> previous =
      InstallWorkAreaClickHandler([&] { commands.push_back(c().GetCommandName()); });
  tools_[0]->levels = 1;
  c().OpenCommand("绘线段");
  Press(kRight, 100, 100, kRight);
  Release(kRight, 100, 100);
  Press(kRight, 100, 100, kRight);
  Release(kRight, 100, 100);
  // The second release closed the tool: the main window then sees no command.
  EXPECT_EQ(commands, (std::vector<std::string>{"绘线段", "绘线段", "绘线段", ""}));
  // The handler refers to local variables of this test, so it must be replaced before they go out
  // of scope.
  InstallWorkAreaClickHandler(previous);
}

TEST_F(DrawingBoardInputTest, ARightDragPansOnlyBeyondFivePixels) {
  Press(kRight, 100, 100, kRight);
  // Five pixels along both axes is about seven in a straight line and still no drag: the distance
  // is judged for each axis on its own.
  Move(105, 95, kRight);
  EXPECT_EQ(c().GetCommandName(), "");
  Move(106, 100, kRight);
  EXPECT_EQ(c().GetCommandName(), "平移坐标系");
  EXPECT_EQ(MouseCaptureWindow(), board());
  Release(kRight, 106, 100);
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(MouseCaptureWindow(), 0u);
  // A right button released after a pan must not also count as a click, which would show the place
  // menu.
  EXPECT_TRUE(mainWindow_.calls.empty());
}

TEST_F(DrawingBoardInputTest, APanMovesTheViewInWholeCursorSteps) {
  gViewOrigin = Point{-6000.0, 6000.0};  // well inside board space
  Press(kMiddle, 100, 100, kMiddle);
  const struct {
    int pointerX;
    // Twelve pixels are one cursor step, counted from where the last step was taken. From 100, x
    // 111 is too short and 112 moves the view. From 112, x 101 is only 11 back, while 99 takes one
    // step and moves the reference to 100. From there 89 is too short and 88 moves again.
    double originX;
  } steps[] = {{111, -6000.0}, {112, -5988.0}, {117, -5988.0}, {101, -5988.0}, {99, -6000.0}, {89, -6000.0}, {88, -6012.0}};
  for (const auto& step : steps) {
    Move(step.pointerX, 100, kMiddle);
    EXPECT_EQ(gViewOrigin.x, step.originX) << step.pointerX;
  }
  EXPECT_EQ(gViewOrigin.y, 6000.0);
  Release(kMiddle, 88, 100);
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(DrawingBoardInputTest, AMiddlePanOverAToolKeepsItOpen) {
  gViewOrigin = Point{-6000.0, 6000.0};
  c().OpenCommand("绘线段");
  TakeLog();
  Press(kMiddle, 100, 100, kMiddle);
  EXPECT_EQ(c().GetCommandName(), "平移坐标系");
  Move(124, 100, kMiddle);
  // The tool only redraws its preview at the moved view.
  EXPECT_EQ(TakeLog(), (Log{"T0: Key 0 16", "T0: Prompt"}));
  Release(kMiddle, 124, 100);
  EXPECT_EQ(c().GetCommandName(), "绘线段");
  EXPECT_EQ(c().IsIdle(), 0);
  // The two queries are not opposites: with the tool back after the pan, the canvas is not idle,
  // yet no command counts as open.
  EXPECT_EQ(c().IsCommandOpen(), 0);
}

TEST_F(DrawingBoardInputTest, TheWheelZoomsWithinItsLimitsOrSendsSizeKeys) {
  gViewZoom = 200.0;
  // One notch multiplies the zoom by 1.5, from 200 to 300. The next would pass the limit, so the
  // zoom stays and a beep is given.
  SendMouseWheel(board(), 120, 0);
  EXPECT_EQ(gViewZoom, 300.0);
  EXPECT_EQ(gBeeps, 0);
  SendMouseWheel(board(), 120, 0);
  EXPECT_EQ(gViewZoom, 300.0);
  EXPECT_EQ(gBeeps, 1);

  c().OpenCommand("绘线段");
  TakeLog();
  // With a tool open, Shift and a notch down arrives as key 65, Ctrl and a notch up as key 87; the
  // zoom is left alone.
  SendMouseWheel(board(), -120, 0, 2);
  SendMouseWheel(board(), 120, 0, 1);
  SendMouseWheel(board(), -120, kLeft, 2);  // Shift with the left button: nothing
  EXPECT_EQ(TakeLog(), (Log{"T0: Key 65 4", "T0: Prompt", "T0: Key 87 8", "T0: Prompt"}));
  EXPECT_EQ(gViewZoom, 300.0);
}

TEST(ZoomSteps, UndoOutOfRangeStepsAndRefuseOtherDirections) {
  gSettings.zoomAtScreenCentre = 0;
  PixelPoint anchor{0, 0};
  gViewOrigin = Point{};
  gViewZoom = 0.004;
  // A step that leaves the allowed range is taken back, yet the call still returns 1; 0 is kept
  // for a direction it does not know.
  EXPECT_EQ(ZoomStep(-1, anchor, 0.0, 0, 0), 1);
  EXPECT_NEAR(gViewZoom, 0.004, 1e-9);
  // The last argument lifts the limit, so the same step now goes through: 0.004 divided by 1.5 is
  // about 0.0027.
  EXPECT_EQ(ZoomStep(-1, anchor, 0.0, 0, 1), 1);  // no limit
  EXPECT_LT(gViewZoom, 0.003);
  EXPECT_EQ(ZoomStep(0, anchor, 0.0, 0, 0), 0);
}

TEST_F(DrawingBoardInputTest, KeysReachTheCommandOrActOnTheBoard) {
  Key('L');
  EXPECT_EQ(mainWindow_.calls, (Log{"layer options"}));
  c().OpenCommand("绘线段");
  TakeLog();
  // The same key that opened the layer options while idle now goes to the tool; the main window's
  // call count stays at one.
  Key('L');
  Key(192);  // the key left of 1 acts as Space
  Key(115);  // F4 only toggles the axis lock
  EXPECT_EQ(TakeLog(), (Log{"T0: Key 76 0", "T0: Prompt", "T0: Key 32 0", "T0: Prompt"}));
  EXPECT_EQ(gSettings.cursor.axisLock, 1);
  EXPECT_EQ(mainWindow_.calls.size(), 1u);
  Key(27);
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(DrawingBoardInputTest, CtrlDeleteDeletesTheSelectionOnlyWhileIdle) {
  test::AddBoardTrack(Point{50, 100}, Point{150, 100});
  gBoard.SelectAll();
  c().OpenCommand("绘线段");
  // Delete with Ctrl. The open command keeps the selected track from being deleted.
  Key(46, 1);
  EXPECT_EQ(gBoard.CountSelected(1), 1);
  c().CloseCommand(1, 0, "", 0);
  Key(46, 1);
  EXPECT_EQ(gBoard.CountSelected(1), 0);
}

TEST_F(DrawingBoardInputTest, AHeldModifierReachesTheKeysOnceAndFocusLossForgetsIt) {
  c().OpenCommand("绘线段");
  TakeLog();
  // Ctrl arrives with modifiers 1, then Alt with 5, as Ctrl is still held. The second call of each
  // pair is marked as a repeat and must not reach the tool.
  for (int key : {17, 18}) {
    SendKey(board(), true, key, key == 17 ? 1 : 5);
    SendKey(board(), true, key, key == 17 ? 1 : 5, true);  // repeat
  }
  SendKey(board(), true, 16, 7);
  SendKey(board(), true, 16, 7, true);
  // The flags hold their modifier bits, 1 for Ctrl, 2 for Shift and 4 for Alt. Shift is recorded
  // here although its own key press does not appear in the tool's log.
  EXPECT_EQ(gShiftDown + gCtrlDown + gAltDown, 7);
  SendKey(board(), true, 'A', 7);
  EXPECT_EQ(TakeLog(), (Log{"T0: Key 17 1", "T0: Prompt", "T0: Key 18 5", "T0: Prompt", "T0: Key 65 7", "T0: Prompt"}));

  // The keys are released while another window has the focus.
  SendFocus(board(), false);
  SendFocus(board(), true);
  // No release was ever sent for the three keys, so modifiers of 0 here show that losing the focus
  // forgot them.
  SendKey(board(), true, 32, 0);
  EXPECT_EQ(TakeLog(), (Log{"T0: Key 32 0", "T0: Prompt"}));
  // A Shift pressed elsewhere shows in the next key's modifiers.
  SendKey(board(), true, 'B', 2);
  EXPECT_EQ(TakeLog(), (Log{"T0: Key 66 2", "T0: Prompt"}));
}

TEST_F(DrawingBoardInputTest, TabOnTheFocusedBoardReachesTheOpenCommand) {
  c().OpenCommand("绘焊盘");
  TakeLog();
  SendFocus(board(), true);
  // Tab is claimed as a hotkey when the board gains the focus, and each gain brings a new id.
  const int first = gTabHotkeyId;
  EXPECT_NE(first, 0);
  SendKey(board(), true, 9);
  // The pad dialog shows the cursor: the tool is handed it first.
  EXPECT_EQ(TakeLog(), (Log{"T1: Move 0", "T1: Prompt", "T1: Key 9 0", "T1: Prompt"}));
  SendFocus(board(), false);
  SendFocus(board(), true);
  EXPECT_NE(gTabHotkeyId, first);
  // A notification with the id from before the focus change must do nothing, or the tool would get
  // a Tab meant for an earlier registration.
  OnTabHotkey(first);  // a stale notification
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(DrawingBoardInputTest, NumpadPlusWithOnlyTheCurrentLayerVisibleKeepsIt) {
  // Leaves layer 1 as the only visible one, so the search for the next layer comes round to where
  // it began.
  for (int layer = 1; layer <= kBoardLayerCount; ++layer) SetLayerVisible(layer, layer == 1 ? 1 : 0);
  gCurrentLayer = 1;
  EXPECT_EQ(StepVisibleLayer(1), 1);
  EXPECT_EQ(gCurrentLayer, 1);
  SetLayerVisible(16, 1);
  // Numpad plus passes over the hidden layers between and lands on 16; numpad minus leads back.
  Key(107);
  EXPECT_EQ(gCurrentLayer, 16);
  Key(109);
  EXPECT_EQ(gCurrentLayer, 1);
  Key(106);  // numpad multiply: the next signal layer
  EXPECT_EQ(gCurrentLayer, 16);
  // Directions other than a single step are refused with 0.
  EXPECT_EQ(StepVisibleLayer(2), 0);
}

TEST_F(DrawingBoardInputTest, SizeAndPaintAreIgnoredWhileTheMainWindowCloses) {
  gMainWindowClosing = 1;
  // A width that the resize would overwrite, so a 0 afterwards proves the message was ignored.
  gViewClientWidth = 0;
  SendResize(board(), kWidth, kHeight);
  EXPECT_EQ(gViewClientWidth, 0);
  gMainWindowClosing = 0;
  SendResize(board(), kWidth, kHeight);
  EXPECT_EQ(gViewClientWidth, kWidth);
}

// Collects the requested pointer movements in place of moving the real pointer. It is global
// because the recording function has no other way to reach it.
std::vector<PixelPoint> gPointerShifts;
void RecordPointerShift(std::int32_t dx, std::int32_t dy) { gPointerShifts.push_back(PixelPoint{dx, dy}); }

TEST_F(DrawingBoardInputTest, ZoomingAtTheCentreBringsThePointerPointThereFirst) {
  gSettings.zoomAtScreenCentre = 1;
  gViewOrigin = Point{-6000.0, 6000.0};
  gViewZoom = 1.0;
  const PointerShiftFunction previous = InstallPointerShift(RecordPointerShift);
  gPointerShifts.clear();
  PixelPoint anchor{100, 50};
  // Has to be read before the zoom step, which changes both the view and the anchor.
  const Point underPointer = ScreenPointToBoardMils(anchor);
  EXPECT_EQ(ZoomStep(1, anchor, 2.0, 1, 0), 1);
  InstallPointerShift(previous);
  // The anchor is also an output: it comes back as the middle of the client area, where the
  // pointer is sent.
  EXPECT_EQ(anchor.x, kWidth / 2);
  EXPECT_EQ(anchor.y, kHeight / 2);
  EXPECT_EQ(gPointerShifts.size(), 1u);
  EXPECT_EQ(gViewZoom, 2.0);
  // The board point that was under the pointer is now at the centre.
  const Point atCentre = ScreenPointToBoardMils(anchor);
  EXPECT_NEAR(atCentre.x, underPointer.x, 1e-9);
  EXPECT_NEAR(atCentre.y, underPointer.y, 1e-9);
  gSettings.zoomAtScreenCentre = 0;
}

TEST_F(DrawingBoardInputTest, AfterAnOverlayPanAJitteredRightClickStillCancelsOrShowsTheMenu) {
  gViewOrigin = Point{-6000.0, 6000.0};
  tools_[0]->levels = 1;
  c().OpenCommand("绘线段");
  Press(kMiddle, 100, 100, kMiddle);
  Move(124, 100, kMiddle);
  Release(kMiddle, 124, 100);
  ASSERT_EQ(c().GetCommandName(), "绘线段");
  TakeLog();
  // The pointer moves a pixel while the right button is down.
  Press(kRight, 124, 100, kRight);
  Move(125, 100, kRight);
  Release(kRight, 125, 100);
  // The tool is asked to close but gives up its one level and stays open. If the drag were still
  // measured from the start of the middle pan at x 100, the pointer at 125 would count as a pan
  // and no cancel would come.
  EXPECT_EQ(TakeLog(), (Log{"T0: Move 2", "T0: Prompt", "T0: Close", "T0: Prompt"}));
  Press(kRight, 125, 100, kRight);
  Move(126, 101, kRight);
  Release(kRight, 126, 101);
  EXPECT_EQ(c().IsIdle(), 1);
  Press(kRight, 126, 101, kRight);
  Move(127, 101, kRight);
  Release(kRight, 127, 101);
  // The first two clicks went to the tool, so only the third, made while idle, shows the menu.
  EXPECT_EQ(mainWindow_.calls, (Log{"place menu"}));
}

}  // namespace
}  // namespace drelk
