/*
 * Sequences rectangle selection, mouse picking, moving, and copy, cut and paste, while the board
 * holds the rubber band and the elements being moved. A press or drag enters through
 * BeginMousePick, StartMoveElements or StartAreaSelection, which refuse unless the controller is
 * idle; the other commands enter through OpenSelectionCommand. Moves then update the board's
 * preview, and clicks either begin a step or call CloseCommand. CloseSelectionCommand applies or
 * cancels the area and move work, but copy and cut do theirs in the click. selectionPhase tells
 * which click comes next, and its meaning depends on the command.
 */
#include "core/board_document.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/command_controller.h"
#include "interaction/command_names.h"
#include "platform/modal_questions.h"

// The controller's own selection, move and clipboard commands: the mouse
// pick, the area commands, dragging the picked element, moving the
// selection, copy, cut and paste. The board does the work; the controller
// sequences it.
namespace drelk {

namespace {

constexpr const char* kCopyPrompt = "复制【复制图形】";
constexpr const char* kCutPrompt = "剪切【剪切图形】";
constexpr const char* kPastePrompt = "粘贴【粘贴图形】";

// Copy and cut take the selection only: with nothing selected the prompt
// says so, since a picked element alone is not copied.
std::string CopyPrompt(const std::string& name) {
  if (gBoard.CountSelected(1) == 0) return name + "【当前没有选中任何图元】";
  return name == "复制" ? kCopyPrompt : kCutPrompt;
}

// The two moves share their closing and their keys, but differ in how they begin, follow the
// cursor and treat clicks.
bool IsMoveCommand(const std::string& name) { return name == kMoveElementsCommand || name == kMoveSelectionCommand; }

// ApplyAreaCommand's zoom, outside and deselect flags of an area command.
struct AreaFlags {
  int zoom, outside, deselect;
};

// A name not listed, such as "选择区域", gets all zeros: select what lies inside, without zooming.
// "取消区域外选中" combines two flags, outside and deselect.
AreaFlags AreaFlagsOf(const std::string& name) {
  if (name == "选择区域外") return {0, 1, 0};
  if (name == "取消区域选中") return {0, 0, 1};
  if (name == "取消区域外选中") return {0, 1, 1};
  if (name == "选择区域缩放") return {1, 0, 0};
  return {0, 0, 0};
}

void DrawCursorAt(const Point& point) { DrawCursor(ViewPointToScreen(point)); }

}  // namespace

// Claims the controller until EndMousePick, so another command that needs it idle is refused
// meanwhile.
int CommandController::BeginMousePick() {
  if (idle != 1) return 0;
  idle = 0;
  commandName = kMousePickCommand;
  return 1;
}

int CommandController::EndMousePick(const Point& boardPoint, int keyFlags, int editFlag) {
  if (idle != 0 || commandName != kMousePickCommand) return 0;
  // The controller is released before the board picks, so it is already idle while PickAndEditAt
  // runs.
  idle = 1;
  commandName.clear();
  if (editFlag == 1) {
    gBoard.PickAndEditAt(boardPoint, 1);
    return 0;
  }
  // Left button with Shift toggles the selection instead of picking.
  if (keyFlags == 5) return gBoard.PickAndEditAt(boardPoint, 3);
  // The test above compares the whole value, so a state with a further bit, such as 13 instead of
  // 5, ends here as a plain pick.
  return gBoard.PickAndEditAt(boardPoint, 0);
}

int CommandController::StartMoveElements(const PixelPoint& pointer, int, int keyFlags) {
  if (idle != 1) return 0;
  idle = 0;
  commandName = kMoveElementsCommand;
  gBoard.BeginMove(pointer, 1, keyFlags, 0);
  gSettings.cursor.commandActive = 1;
  return 1;
}

// The drag supplies its first corner here, not through a click, and selectionPhase is left alone.
// The close relies on that: it applies "选择区域" at any phase except 2.
int CommandController::StartAreaSelection(const Point& boardPoint, int drawCursor) {
  if (idle != 1) return 0;
  gSettings.cursor.commandActive = 1;
  gBoard.BeginRubberBand(boardPoint, drawCursor);
  idle = 0;
  commandName = kAreaSelectCommand;
  return 1;
}

bool CommandController::OpenSelectionCommand(const std::string& name, int& opened) {
  opened = 1;
  if (name == "复制" || name == "剪切") {
    commandName = name;
    prompt = CopyPrompt(name);
    return true;
  }
  if (name == "粘贴") {
    // The paste begins its move at opening, so one click is enough to set it down. The last
    // argument is 1 here and in the paste's FinishMove, but 0 for the two move commands; both ends
    // must agree.
    gBoard.BeginMove(PixelPoint{}, 0, 0, 1);
    commandName = name;
    prompt = kPastePrompt;
    return true;
  }
  if (name == kMoveSelectionCommand) {
    if (gBoard.CountSelected(1) == 0) {
      idle = 1;
      gSettings.cursor.commandActive = 0;
      lastError = "当前无错误";
      ShowMessage("当前没有选中任何图元，无法执行本命！", "提示", kMbOk | kMbIconInformation);
      opened = 0;
      return true;
    }
    // Only the name is taken here. The move itself begins at the first click, while selectionPhase
    // is 0.
    commandName = name;
    return true;
  }
  if (IsAreaCommandName(name)) {
    commandName = name;
    selectionPhase = 1;
    return true;
  }
  return false;
}

// Returning true with closed = false means the name was recognised but the command stays open.
bool CommandController::CloseSelectionCommand(const std::string& name, int cancel, int keyFlags, bool& closed) {
  closed = true;
  if (IsAreaCommandName(name)) {
    // Cancelling works in every phase; only applying depends on the phase test below.
    if (cancel != 0) {
      gSettings.cursor.commandActive = 0;
      gBoard.ApplyAreaCommand(1);
      PresentCanvases();
      selectionPhase = 0;
      return true;
    }
    // A drag-opened "选择区域" applies at its release (phase 0); the menu
    // commands apply once the frame follows the cursor (phase 2), except
    // "选择区域", whose second press only prepares the release.
    const bool applies = name == kAreaSelectCommand ? selectionPhase != 2 : selectionPhase == 2;
    // Opened from the menu, "选择区域" goes from phase 1 to 2 at the first click. The second click
    // asks to close at phase 2, is turned down here, and then sets phase 0, so the next close
    // applies. "选择区域外" applies at its second click.
    if (!applies) {
      closed = false;
      return true;
    }
    gSettings.cursor.commandActive = 0;
    const AreaFlags flags = AreaFlagsOf(name);
    gBoard.ApplyAreaCommand(0, flags.zoom, flags.outside, flags.deselect);
    if (flags.zoom != 0)
      RepaintView(0, PixelRect{});
    else
      PresentCanvases();
    selectionPhase = 0;
    return true;
  }
  if (IsMoveCommand(name)) {
    gSettings.cursor.commandActive = 0;
    if (cancel != 0) {
      gBoard.FinishMove(0, 0, 0);
      PresentCanvases();
    } else {
      gBoard.FinishMove(1, keyFlags, 0);
    }
    return true;
  }
  // No clipboard work happens here, so cancelling a copy or cut leaves the selection and the
  // clipboard as they were.
  if (name == "复制" || name == "剪切") {
    gSettings.cursor.commandActive = 0;
    PresentCanvases();
    return true;
  }
  if (name == "粘贴") {
    gSettings.cursor.commandActive = 0;
    if (cancel != 0)
      gBoard.FinishMove(0, 0, 1);
    else
      gBoard.FinishMove(1, keyFlags, 1);
    return true;
  }
  return false;
}

bool CommandController::MoveSelectionCommand(const std::string& name, const Point& boardPoint, int keyFlags) {
  if (IsAreaCommandName(name)) {
    // A result of 0 means the board did not take the point for its band; the cursor then goes to
    // the unsnapped point and is drawn here.
    if (gBoard.UpdateRubberBand(boardPoint) != 0) {
      lastError = "无错误";
    } else {
      gSettings.cursor.position = boardPoint;
      DrawCursorAt(boardPoint);
    }
    return true;
  }
  if (name == kMoveElementsCommand) {
    gBoard.UpdateMove(0, keyFlags);
    lastError = "无错误";
    return true;
  }
  if (name == kMoveSelectionCommand) {
    // Snapping here serves only the choice of the starting point; once the first click has set
    // phase 1, this step is skipped.
    if (selectionPhase == 0) SnapCursorToBoard(boardPoint, 0);
    if (gBoard.UpdateMove(0, keyFlags) == 0) DrawCursorAt(gSettings.cursor.position);
    lastError = "无错误";
    return true;
  }
  // The generic board-level snap has already run for these.
  if (name == "复制" || name == "剪切") {
    DrawCursorAt(gSettings.cursor.position);
    prompt = CopyPrompt(name);
    lastError = "无错误";
    return true;
  }
  if (name == "粘贴") {
    gBoard.UpdateMove(0, 2);
    prompt = kPastePrompt;
    lastError = "无错误";
    return true;
  }
  return false;
}

bool CommandController::ClickSelectionCommand(const std::string& name, const Point& boardPoint, int keyFlags) {
  if (IsAreaCommandName(name)) {
    if (selectionPhase == 1) {
      gBoard.BeginRubberBand(boardPoint, 1);
      selectionPhase = 2;
    } else {
      CloseCommand(0, keyFlags, "", 0);
      // Must follow the close, which reads the phase: with 0 set beforehand, "选择区域外" would not be
      // applied.
      selectionPhase = 0;
    }
    return true;
  }
  // The click is claimed without effect; a drag ends through CloseCommand.
  if (name == kMoveElementsCommand) return true;
  if (name == kMoveSelectionCommand) {
    if (selectionPhase == 0) {
      gBoard.BeginMove(PixelPoint{}, 0, keyFlags, 0);
      selectionPhase = 1;
    } else {
      CloseCommand(0, keyFlags, "", 0);
      selectionPhase = 0;
    }
    return true;
  }
  if (name == "复制" || name == "剪切") {
    const int cut = name == "剪切" ? 1 : 0;
    // Counted before the cut, which takes elements off the board; a later count could wrongly
    // report that nothing had been selected.
    const bool nothingSelected = gBoard.CountSelected(1) == 0;
    CloseCommand(0, keyFlags, "", 0);
    gBoard.CopySelectionToClipboard(boardPoint, cut);
    // What was cut leaves the board, and the picture with it.
    if (cut != 0 && !nothingSelected) RepaintView(0, PixelRect{});
    // Shown in the status bar until the next command opens.
    if (nothingSelected) prompt = cut != 0 ? "当前没有选中任何图元，没有剪切任何图元" : "当前没有选中任何图元，没有复制任何图元";
    return true;
  }
  if (name == "粘贴") {
    CloseCommand(0, keyFlags, "", 0);
    return true;
  }
  return false;
}

bool CommandController::KeySelectionCommand(const std::string& name, int key, int modifiers) {
  if (IsAreaCommandName(name)) {
    // Key 0 is what the pan sends to have the preview redrawn at the moved view, so the band is
    // rebuilt from the last cursor position. Other keys are claimed but do nothing.
    if (key == 0) gBoard.UpdateRubberBand(gSettings.cursor.position);
    return true;
  }
  if (IsMoveCommand(name)) {
    gBoard.UpdateMove(key, modifiers);
    return true;
  }
  if (name == "粘贴") {
    gBoard.UpdateMove(key, 2);
    return true;
  }
  return name == "复制" || name == "剪切";
}

}  // namespace drelk
