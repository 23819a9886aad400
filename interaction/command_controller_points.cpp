/*
 * Runs the commands that wait for one or two clicks on the board and then act: the new origin, the
 * net, the footprint, the underlay shift and the measurement. Each handler first compares the
 * command name and returns false for a name outside this group, so a caller can go on to another
 * group. Opening stores the name and the prompt, moves draw the cursor and the rubber line, and
 * clicks do the work. The two-point commands keep their first point in firstPoint and count their
 * clicks in selectionPhase: 1 waits for the first point, 2 for the second.
 */
#include "core/board_document.h"
#include "core/element_drawing_helpers.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/command_controller.h"
#include "interaction/drawing_origin.h"
#include "interaction/main_window_seam.h"
#include "platform/modal_questions.h"

// The controller's own commands that take one or two points and act once:
// origin, net, footprint, underlay alignment and measuring.
namespace drelk {

namespace {

constexpr const char* kOriginCommand = "放置原点坐标";
constexpr const char* kNetCommand = "置网络";
constexpr const char* kFootprintCommand = "创建封装";
constexpr const char* kAlignCommand = "平移底图";
constexpr const char* kMeasureCommand = "命令_测量";

bool IsTwoPointCommand(const std::string& name) { return name == kAlignCommand || name == kMeasureCommand; }

}  // namespace

bool CommandController::OpenPointCommand(const std::string& name, int& opened) {
  // Set before the name is known, so opened means something only when the method returns true.
  opened = 1;
  if (name == kOriginCommand) {
    commandName = name;
    prompt = "重置原点【请点击鼠标左键确定新的原点坐标】";
    return true;
  }
  if (name == kNetCommand) {
    commandName = name;
    prompt = "设置网络【请选择要加入网络的图形元素】";
    return true;
  }
  if (name == kFootprintCommand) {
    // A refusal still returns true, because the name was recognised; opened = 0 carries the
    // refusal. The idle state is restored before the message comes up, and commandName is never
    // set.
    if (gBoard.CountSelected(0) == 0) {
      idle = 1;
      gSettings.cursor.commandActive = 0;
      lastError = "当前无错误";
      ShowMessage("创建新的封装必须把所须图元选中，当前没有选中任何图元，无法创建！", "提示",
                  kMbOk | kMbIconInformation);
      opened = 0;
      return true;
    }
    commandName = name;
    prompt = "创建封装【把选中的图元创建成元件封，并存入当前打开的封装库中】";
    return true;
  }
  if (name == kAlignCommand) {
    commandName = name;
    prompt = "请选择图片上任意一点做为对齐点";
    selectionPhase = 1;
    return true;
  }
  if (name == kMeasureCommand) {
    commandName = name;
    prompt = "请选择第一点";
    selectionPhase = 1;
    return true;
  }
  return false;
}

// There is no cancel parameter: closing only tidies the display, and the work itself is done in
// ClickPointCommand.
bool CommandController::ClosePointCommand(const std::string& name, bool& closed) {
  closed = true;
  if (name == kOriginCommand || name == kNetCommand || name == kFootprintCommand) {
    gSettings.cursor.commandActive = 0;
    PresentCanvases();
    return true;
  }
  if (IsTwoPointCommand(name)) {
    gSettings.cursor.commandActive = 0;
    // Also wipes the rubber line of a half-taken pair.
    RedrawGridCanvas(1);
    return true;
  }
  return false;
}

bool CommandController::MovePointCommand(const std::string& name, const Point& boardPoint) {
  if (name == kFootprintCommand) {
    SnapCursorToBoard(boardPoint, 1);
    DrawCursorAtPosition();
    prompt = "创建封装【请确定封装的坐标原点。】";
    lastError = "无错误";
    return true;
  }
  // The board-level snap has already run for the others.
  if (name == kOriginCommand || name == kNetCommand) {
    DrawCursorAtPosition();
    lastError = "无错误";
    return true;
  }
  if (IsTwoPointCommand(name)) {
    if (selectionPhase == 2) {
      ComposeOutputCanvas();
      DrawLineOnTarget(ViewPointToScreen(firstPoint), ViewPointToScreen(gSettings.cursor.position),
                       name == kAlignCommand ? 3 : 1, ColorToArgb(0xFFFFFF), kDrawTargetOutput);
    }
    DrawCursorAtPosition();
    lastError = "无错误";
    return true;
  }
  return false;
}

bool CommandController::ClickPointCommand(const std::string& name, const Point& boardPoint, int keyFlags) {
  if (name == kOriginCommand) {
    SetDrawingOriginChecked(boardPoint);
    RedrawGridCanvas(0);
    return true;
  }
  if (name == kNetCommand) {
    gBoard.AssignCurrentNetAtPoint(boardPoint);
    return true;
  }
  if (name == kFootprintCommand) {
    // The command is closed before the board builds the footprint, whereas the two-point commands
    // act first and close afterwards. Origin and net clicks do not close their command here.
    CloseCommand(0, keyFlags, "", 0);
    gBoard.CreateFootprintFromElements(boardPoint);
    return true;
  }
  if (!IsTwoPointCommand(name)) return false;
  if (selectionPhase == 1) {
    prompt = name == kAlignCommand ? "请选择PCB上任意一个坐标做为对齐到图片的点" : "请选择第二个坐标";
    firstPoint = boardPoint;
    selectionPhase = 2;
    return true;
  }
  if (name == kAlignCommand) {
    // The shift is second point minus first: a picture point at (100, 200) aligned to (130, 180)
    // moves the underlay by (30, -20).
    gBoard.MoveCurrentUnderlay(Point{boardPoint.x - firstPoint.x, boardPoint.y - firstPoint.y});
  } else {
    ShowMessage(MeasureText(firstPoint, boardPoint), "测量", kMbOk | kMbIconInformation);
  }
  CloseCommand(0, keyFlags, "", 0);
  // The phase is shared with the selection commands. "平移图群" does not set it when it opens and
  // expects 0 for its first click.
  selectionPhase = 0;
  return true;
}

// Returns true for its own commands even when the key does nothing, so the key counts as answered.
bool CommandController::KeyPointCommand(const std::string& name, int key) {
  if (name == kNetCommand) {
    if (key == 9) ShowNetSettingsDialog(1, "");
    return true;
  }
  return name == kOriginCommand || name == kFootprintCommand || IsTwoPointCommand(name);
}

}  // namespace drelk
