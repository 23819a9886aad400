#include "interaction/canvas_input.h"

#include <cmath>
#include <optional>

#include "core/board_document.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/canvas_view.h"
#include "interaction/command_controller.h"
#include "interaction/main_window_seam.h"
#include "platform/mouse_pointer.h"
#include "platform/mouse_releases.h"
#include "platform/timer_seam.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;
constexpr double kRightDragPixels = 5.0;
constexpr int kLeftButtonFlag = 1;

CommandController& Controller() { return gCommandController; }

void DispatchCursorMove(int keyFlags) {
  Controller().DispatchMouseMove("", std::nullopt, gSettings.cursor.position, keyFlags);
}

// Zoom by a key or the wheel about the last pointer position, then let the
// open tool redraw its preview.
void ZoomAndRepaint(int direction, PixelPoint& anchor, int modifiers) {
  ZoomStep(direction, anchor, 0.0, 0, 0);
  RepaintView(0, PixelRect{});
  Controller().DispatchKey(0, modifiers);
}

}  // namespace

void CanvasInput::TakeClickPoint(int x, int y, int keyFlags) {
  if (Controller().IsNotPanning() == 0) return;
  lastPointer = PixelPoint{x, y};
  // Without the button the click brings: the move comes before the press.
  if (SnapPointerToCursorGrid(lastPointer) != 0) DispatchCursorMove(keyFlags & ~kLeftButtonFlag);
}

void CanvasInput::OnMouseMove(int x, int y, int keyFlags) {
  buttons.moved = 1;
  lastPointer = PixelPoint{x, y};
  if (Controller().DispatchMouseMove(kPanCommand, lastPointer, std::nullopt, keyFlags) != 0) return;
  if (buttons.rightDown != 0 && Controller().GetCommandName() != kPanCommand) {
    if (std::fabs(static_cast<double>(pressPoint.x) - x) - kRightDragPixels > kTolerance ||
        std::fabs(static_cast<double>(pressPoint.y) - y) - kRightDragPixels > kTolerance) {
      Controller().StartPan(PixelPoint{x, y}, 1);
      CaptureMouse(GetDrawingWindowHandle());
      return;
    }
  }
  if (SnapPointerToCursorGrid(lastPointer) != 0) DispatchCursorMove(keyFlags);
}

void CanvasInput::OnLeftButtonDown(int x, int y, int keyFlags) {
  buttons.moved = 0;
  buttons.leftDown = 1;
  const std::uint64_t releasesAtPress = LeftButtonReleaseCount();
  // The click acts where it was made, snapped as a move there would be, also
  // when no move brought the cursor there.
  TakeClickPoint(x, y, keyFlags);
  if (Controller().DispatchClick(gSettings.cursor.position, keyFlags) != 0) return;
  const Point press = ScreenPointToBoardMils(PixelPoint{x, y});
  // The release, moves and a double click of this gesture are handled now.
  Timers().WaitHandlingEvents(kLeftPressWaitMs);
  if (buttons.doubleClick == 1) {
    if (Controller().BeginMousePick() != 0) Controller().EndMousePick(press, keyFlags, 1);
    buttons.doubleClick = 0;
    return;
  }
  if (Controller().BeginMousePick() == 0) return;
  const int picked = Controller().EndMousePick(press, keyFlags);
  // The pick list shown while the button was held took its release: the
  // board never hears it, and an area or a move begun now would wait for it
  // with no command taking the keys meanwhile.
  if (buttons.leftDown == 1 && LeftButtonReleaseCount() != releasesAtPress) buttons.leftDown = 0;
  if (picked == 0 && buttons.leftDown == 1) {
    Controller().StartAreaSelection(press, buttons.moved == 0 ? 1 : 0);
    return;
  }
  // A drag needs a move with the button still down; a release ends the wait
  // as well, since then no drag can follow.
  for (int pass = 0; pass < kMoveWaitPasses && buttons.moved == 0 && buttons.leftDown == 1; ++pass)
    Timers().HandleEventsOnce();
  if (picked != 0 && buttons.leftDown == 1) {
    Controller().CloseCommand(0, keyFlags, "", 0);
    if (Controller().StartMoveElements(PixelPoint{x, y}, 1, keyFlags) != 0)
      Controller().DispatchMouseMove("", std::nullopt, press, keyFlags);
  }
}

void CanvasInput::OnLeftButtonUp(int, int, int keyFlags) {
  buttons.moved = 0;
  buttons.leftDown = 0;
  if (Controller().GetCommandName() == kAreaSelectCommand)
    Controller().CloseCommand(0, keyFlags, kAreaSelectCommand, 1);
  // Releasing with the right button held cancels the move.
  if (Controller().GetCommandName() == kMoveElementsCommand)
    Controller().CloseCommand(buttons.rightDown, keyFlags, kMoveElementsCommand, 1);
}

void CanvasInput::OnLeftButtonDoubleClick(int x, int y, int keyFlags) {
  buttons.moved = 0;
  buttons.doubleClick = 1;
  TakeClickPoint(x, y, keyFlags);
  Controller().DispatchClick(gSettings.cursor.position, keyFlags);
}

void CanvasInput::OnMiddleButtonDown(int x, int y, int) {
  buttons.moved = 0;
  Controller().StartPan(PixelPoint{x, y}, 1);
  CaptureMouse(GetDrawingWindowHandle());
}

void CanvasInput::OnMiddleButtonUp(int, int, int keyFlags) {
  Controller().CloseCommand(0, keyFlags, kPanCommand, 1);
  ReleaseMouseCapture();
}

void CanvasInput::OnRightButtonDown(int x, int y, int) {
  buttons.moved = 0;
  buttons.rightDown = 1;
  buttons.doubleClick = 0;
  pressPoint = PixelPoint{x, y};
}

void CanvasInput::OnRightButtonUp(int, int, int keyFlags) {
  buttons.rightDown = 0;
  pressPoint = PixelPoint{};
  if (buttons.moved == 1 && Controller().CloseCommand(0, keyFlags, kPanCommand, 1) == kPanCommand) {
    buttons.moved = 0;
    ReleaseMouseCapture();
    return;
  }
  buttons.moved = 0;
  const std::string closed = Controller().CloseCommand(1, keyFlags, "", 0);
  ReleaseMouseCapture();
  if (closed == "错误") MainWindowInstalled().ShowPlaceMenu();
}

void CanvasInput::OnMouseWheel(int delta, int keyFlags) {
  if (Controller().IsNotPanning() == 0 || wheelBusy != 0) return;
  wheelBusy = 1;
  if (delta != 0) {
    const bool forward = delta > 0;
    if (keyFlags != 0 && Controller().IsCommandOpen() != 0) {
      if (keyFlags == 4) Controller().DispatchKey(forward ? 'D' : 'A', keyFlags);
      if (keyFlags == 8) Controller().DispatchKey(forward ? 'W' : 'S', keyFlags);
    } else {
      ZoomAndRepaint(forward ? 1 : -1, lastPointer, keyFlags);
    }
  }
  wheelBusy = 0;
}

int CanvasInput::IsIdle() const { return Controller().IsIdle(); }

void CanvasInput::RefreshCanvas() {
  PresentCanvases();
  Controller().DispatchKey(0, 0);
}

void CanvasInput::OnKeyUp(int, int) {}

void CanvasInput::SendTabKey() { Controller().DispatchKey(9, 0); }

void CanvasInput::OnKeyDown(int key, int modifiers) {
  CommandController& controller = Controller();
  if (key == 192) key = 32;
  switch (key) {
    case 16:
      return;
    case 32:
    case 8:
      controller.DispatchKey(key, modifiers);
      return;
    case 'L':
      if (controller.IsIdle() != 0)
        MainWindowInstalled().ShowLayerOptionsDialog();
      else
        controller.DispatchKey(key, modifiers);
      return;
    case 115:  // F4
      gSettings.cursor.axisLock = gSettings.cursor.axisLock != 0 ? 0 : 1;
      return;
    case 46:  // Delete
      controller.ClearPickedElement();
      if (controller.IsIdle() != 0 && modifiers == 1) gBoard.DeleteSelectionAndRepaint();
      return;
    case 33:  // Page Up
    case 34:  // Page Down
      if (controller.IsNotPanning() != 0) ZoomAndRepaint(key == 33 ? 1 : -1, lastPointer, modifiers);
      return;
    case 35:  // End
      if (controller.IsNotPanning() != 0) {
        RepaintView(0, PixelRect{});
        controller.DispatchKey(0, modifiers);
      }
      return;
    case 27:  // Esc
      if (controller.IsNotPanning() == 0) return;
      if (controller.IsIdle() != 0)
        gBoard.ClearSelection();
      else
        controller.CloseCommand(1, 0, "", 0);
      return;
    case 114:  // F3
      gSettings.underlayLocked = gSettings.underlayLocked != 0 ? 0 : 1;
      return;
    case 113:  // F2
      gSettings.display.singleLayer = gSettings.display.singleLayer != 0 ? 0 : 1;
      RepaintView(0, PixelRect{});
      controller.DispatchKey(0, modifiers);
      return;
    case 109:  // numpad minus
    case 107:  // numpad plus
      // A track run changes layer by its own rule: a via joins only copper.
      if (controller.StepLayerOfRun(key == 107 ? 1 : 0) == 0) StepVisibleLayer(key == 107 ? 1 : 0);
      controller.DispatchKey(0, modifiers);
      return;
    case 111:  // numpad divide
    case 106:  // numpad multiply
      if (controller.StepLayerOfRun(key == 106 ? 1 : 0) == 0) StepVisibleSignalLayer(key == 106 ? 1 : 0);
      controller.DispatchKey(0, modifiers);
      return;
    default:
      break;
  }
  if (controller.DispatchKey(key, modifiers) != 0) return;
  switch (key) {
    case 37: gBoard.MoveSelectionByKey(2); break;
    case 39: gBoard.MoveSelectionByKey(3); break;
    case 38: gBoard.MoveSelectionByKey(0); break;
    case 40: gBoard.MoveSelectionByKey(1); break;
    default: break;
  }
  RepaintView(0, PixelRect{});
}

}  // namespace drelk
