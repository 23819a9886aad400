/*
 * Runs one command at a time and routes mouse, click and key input to whatever serves it: a
 * drawing tool from the slot table, or else the selection and point command handlers. OpenCommand
 * leaves the idle state, the Dispatch methods choose the receiver by command name, and
 * CloseCommand steps the tool back or returns to idle. An overlay such as a pan can lie over the
 * open command and takes its input until it is closed. Cursor and snap results pass through
 * gSettings, where the tools read them, and toolCursor_ remembers the position the tool last saw.
 */
#include "interaction/command_controller.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "core/board_document.h"
#include "core/key_codes.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/snap_hit.h"
#include "core/view_transform.h"
#include "interaction/canvas_view.h"
#include "interaction/command_names.h"
#include "interaction/pan_view.h"
#include "platform/modal_questions.h"

namespace drelk {

// OpenCommand goes ahead only while idle is 1, which InitCommandController sets.
CommandController gCommandController;

namespace {

constexpr double kTolerance = 1e-7;
constexpr int kLeftButtonFlag = 1;

std::size_t SlotIndex(DrawingToolSlot slot) { return static_cast<std::size_t>(slot); }

// The tool branches of OpenCommand: the slot, the name kept while it runs and
// whether the command counts as a drawing command for IsCommandOpen.
struct ToolCommand {
  DrawingToolSlot slot;
  std::string storedName;
  bool setsCommandOpen;
};

// Returns nothing for a name that belongs to no tool; OpenCommand then tries the selection and
// point commands.
std::optional<ToolCommand> ToolCommandOf(const std::string& name) {
  if (name == "列阵焊盘") return ToolCommand{DrawingToolSlot::PadArray, name, true};
  if (name == "绘焊盘") return ToolCommand{DrawingToolSlot::Pad, name, true};
  if (name == "绘线段") return ToolCommand{DrawingToolSlot::Track, name, true};
  if (name == "绘大铜皮") return ToolCommand{DrawingToolSlot::CopperPour, name, true};
  if (name == "绘字符") return ToolCommand{DrawingToolSlot::Text, name, true};
  if (name == "绘过孔") return ToolCommand{DrawingToolSlot::Via, name, true};
  if (IsEditOperationName(name)) return ToolCommand{DrawingToolSlot::EditOperation, name, false};
  if (name == "绘元件") return ToolCommand{DrawingToolSlot::Component, name, false};
  if (name == "绘方形填充") return ToolCommand{DrawingToolSlot::Rectangle, name, true};
  // The three modes share one tool and one stored name, so closing and dispatching need to know
  // only that name. The mode asked for survives in toolOpenedAs_.
  if (name == "绘正圆" || name == "三点定圆弧" || name == "两点定圆弧")
    return ToolCommand{DrawingToolSlot::CircleArc, "绘正圆", true};
  return std::nullopt;
}

// The tool serving a running command name ("绘正圆" for all three circle modes).
std::optional<DrawingToolSlot> ToolSlotOfRunning(const std::string& name) {
  // A running circle tool goes by its stored name, so the other two mode names, though they can be
  // opened, never stand for a running tool here.
  if (name == "三点定圆弧" || name == "两点定圆弧") return std::nullopt;
  const std::optional<ToolCommand> command = ToolCommandOf(name);
  if (!command) return std::nullopt;
  return command->slot;
}

// The branches of CloseCommand in the order they are tried; a branch holds
// one name or a group of names.
const std::vector<std::vector<std::string>>& CloseBranches() {
  // The first group that holds either the running name or the requested name wins, so the order
  // matters: with the pan first, a close that names the pan reaches the pan branch even while a
  // track is being drawn.
  static const std::vector<std::vector<std::string>> branches = {
      {kPanCommand},
      {"选择区域"},
      {"选择区域外"},
      {"取消区域选中"},
      {"取消区域外选中"},
      {"选择区域缩放"},
      {kMoveElementsCommand, kMoveSelectionCommand},
      {"绘线段"},
      {"绘大铜皮"},
      {"绘焊盘"},
      {"列阵焊盘"},
      {"绘字符"},
      {"绘过孔"},
      {"插入元素", "倒圆角", "倒斜角", "元素偏移"},
      {"绘元件"},
      {"绘方形填充"},
      {"绘正圆"},
      {"放置原点坐标"},
      {"置网络"},
      {"创建封装"},
      {"复制"},
      {"粘贴"},
      {"剪切"},
      {"平移底图"},
      {"命令_测量"},
  };
  return branches;
}

bool InGroup(const std::vector<std::string>& group, const std::string& name) {
  for (const std::string& member : group)
    if (member == name) return true;
  return false;
}

}  // namespace

bool IsEditOperationName(const std::string& name) {
  return name == "插入元素" || name == "倒圆角" || name == "倒斜角" || name == "元素偏移";
}

bool IsAreaCommandName(const std::string& name) {
  return name == "选择区域" || name == "选择区域外" || name == "取消区域选中" || name == "取消区域外选中" ||
         name == "选择区域缩放";
}

CommandController::CommandController() = default;

void InitCommandController() {
  gCommandController.idle = 1;
  gCommandController.notPanning = 1;
}

// Fills every slot from its number. A tool already in a slot is destroyed along with whatever it
// still holds.
void CommandController::BuildTools() {
  for (int n = 0; n < kDrawingToolCount; ++n) tools[static_cast<std::size_t>(n)] = MakeDrawingTool(static_cast<DrawingToolSlot>(n));
}

// The controller keeps ownership. The pointer is null for an empty slot and goes stale once
// SetTool, BuildTools or Destroy replaces the tool.
DrawingTool* CommandController::Tool(DrawingToolSlot slot) const { return tools[SlotIndex(slot)].get(); }

std::vector<ElementRef> CommandController::ElementsHiddenForPreview() const {
  std::vector<ElementRef> hidden;
  // Without a running command nothing is previewed, so nothing may be left out of the picture.
  if (idle != 0) return hidden;
  for (const auto& tool : tools) {
    if (!tool) continue;
    for (ElementRef& ref : tool->ElementsHiddenForPreview()) hidden.push_back(std::move(ref));
  }
  // A dragged element, or a dragged part of a component, is hidden while its
  // outline follows the pointer (a copying drag leaves it shown). A group
  // move hides nothing.
  if (gBoard.moveActive != 0 && gBoard.moveGroup != 1 && gBoard.pickedElement)
    hidden.push_back(gBoard.pickedElement->GetIdentity());
  return hidden;
}

void CommandController::SetTool(DrawingToolSlot slot, std::unique_ptr<DrawingTool> tool) {
  tools[SlotIndex(slot)] = std::move(tool);
}

// Assigning a fresh controller frees the tools and drops the command state in one step, without
// closing the running command or handing its work to the board.
void CommandController::Destroy() { *this = CommandController{}; }

// Each tool is duplicated through its own Copy, so the two controllers share no tool. The
// resuming_ mark is not carried over, as it matters only during a ResumeToolCommand call.
std::unique_ptr<CommandController> CommandController::Copy() const {
  auto copy = std::make_unique<CommandController>();
  copy->notPanning = notPanning;
  copy->selectionPhase = selectionPhase;
  copy->commandName = commandName;
  copy->lastError = lastError;
  copy->prompt = prompt;
  for (std::size_t n = 0; n < tools.size(); ++n)
    if (tools[n]) copy->tools[n] = tools[n]->Copy();
  copy->firstPoint = firstPoint;
  copy->overlayActive = overlayActive;
  copy->overlayName = overlayName;
  copy->idle = idle;
  copy->commandOpen = commandOpen;
  copy->toolCursor_ = toolCursor_;
  copy->toolOpenedAs_ = toolOpenedAs_;
  return copy;
}

// Also drops the snap mark, which would otherwise outlive the command that found it. toolOpenedAs_
// keeps its old value, which does no harm because RunningToolCommand looks at idle first.
void CommandController::BecomeIdle() {
  idle = 1;
  selectionPhase = 0;
  gSettings.snap.snapped = 0;
  commandName.clear();
  prompt.clear();
  gSettings.snap.snapTarget.clear();
}

void CommandController::DrawCursorAtPosition() const { DrawCursor(ViewPointToScreen(gSettings.cursor.position)); }

// Returns the width of what was hit, or 0 for a miss. The result goes into gSettings, where the
// tools pick up the cursor.
double CommandController::SnapCursorToBoard(const Point& boardPoint, int allLayers) {
  // Set before the search, so that a miss leaves the cursor on the given point instead of the
  // previous one.
  gSettings.cursor.position = boardPoint;
  SnapHit found;
  int preferred = 0;
  if (gBoard.FindSnapPointChecked(CurrentLayer(), boardPoint, gSettings.snap.distance, found, preferred, 0,
                                  allLayers) != 0) {
    gSettings.cursor.position = found.position;
    gSettings.snap.snapped = 1;
    gSettings.snap.snapTarget = found.label;
    return found.width;
  }
  gSettings.snap.snapped = 0;
  gSettings.snap.snapTarget.clear();
  return 0.0;
}

// Refuses with 0 while another command is open; the caller has to close that one first.
int CommandController::OpenCommand(const std::string& name) {
  if (idle != 1) return 0;
  idle = 0;
  gSettings.cursor.commandActive = 1;
  lastError = "当前无错误";
  if (const std::optional<ToolCommand> command = ToolCommandOf(name)) {
    commandName = command->storedName;
    toolOpenedAs_ = name;
    // Forgetting the position makes the first click or Enter send the tool a move first, even if
    // the pointer has not stirred since the command opened.
    toolCursor_.reset();
    DrawingTool* tool = Tool(command->slot);
    // An empty slot opens with an empty prompt and closes at the first close.
    const int started = tool ? (resuming_ ? tool->Resume(name) : tool->Start(name)) : 1;
    if (command->slot == DrawingToolSlot::Component && started == 0) {
      // The opening is taken back before the message box appears, so the controller is already
      // idle while the box is up.
      commandName.clear();
      idle = 1;
      gSettings.cursor.commandActive = 0;
      lastError = "当前无错误";
      const std::string refusal = tool ? tool->StartRefusal() : std::string();
      if (refusal.empty()) {
        ShowMessage("没有打开封装库，或没有选择封装，当前元件不可放置！", "提示", kMbOk | kMbIconInformation);
      } else {
        ShowMessage(refusal, "错误", kMbOk | kMbIconStop);
      }
      return 0;
    }
    prompt = tool ? tool->GetPrompt() : std::string();
    if (command->setsCommandOpen) commandOpen = 1;
  } else {
    int opened = 0;
    // The point commands are tried only if the selection commands do not know the name. A known
    // name can still fail to open, which comes back through opened.
    if (!OpenSelectionCommand(name, opened) && !OpenPointCommand(name, opened)) {
      lastError = "命令不正确";
      gSettings.cursor.commandActive = 0;
      idle = 1;
      return 0;
    }
    if (opened == 0) return 0;
  }
  DrawCursorAtPosition();
  return 1;
}

// Returns the name of the closed command on success, "错误" if neither name belongs to a branch, and
// otherwise a text ending in a failure note. A failure can simply mean that the tool went back one
// step and is still running.
std::string CommandController::CloseCommand(int cancel, int keyFlags, const std::string& name, int mustMatch) {
  const std::vector<std::string>* branch = nullptr;
  for (const std::vector<std::string>& candidate : CloseBranches()) {
    if (InGroup(candidate, commandName) || InGroup(candidate, name)) {
      branch = &candidate;
      break;
    }
  }
  if (branch == nullptr) return "错误";
  const bool panBranch = (*branch)[0] == kPanCommand;
  // A pan over another command closes by name only while it runs: a named
  // close of a pan that is not running (a right click that jittered) must not
  // swallow the click meant for the command.
  if (mustMatch != 0 && commandName != name && !(panBranch && overlayActive != 0)) {
    lastError = "指定任务没有开启";
    return commandName + ":关闭失败";
  }
  // The name of the command this branch closes.
  const std::string closing = InGroup(*branch, commandName) ? commandName : name;

  if (panBranch) {
    ClearPanAnchor();
    notPanning = 1;
  } else if (const std::optional<DrawingToolSlot> slot = ToolSlotOfRunning(closing)) {
    DrawingTool* tool = Tool(*slot);
    // A return of 0 leaves the command open and the controller's state as it was. A circle arc
    // with two points given reports failure twice before the third close succeeds. An empty slot
    // has nothing to step back and closes at once.
    if (tool != nullptr && tool->Close() == 0) {
      // Stepped back: the status bar shows at once what the tool now asks for.
      if (*slot != DrawingToolSlot::Component) prompt = tool->GetPrompt();
      return commandName + (commandName == "绘线段" ? ":关闭失败,不是最后等级" : ":关闭失败");
    }
    gSettings.cursor.commandActive = 0;
    PresentCanvases();
  } else {
    // The selection commands get the name first and the point commands only if it is not theirs;
    // either can refuse by clearing closed.
    bool closed = true;
    if (!CloseSelectionCommand(closing, cancel, keyFlags, closed)) ClosePointCommand(closing, closed);
    if (!closed) return closing + ":关闭失败";
  }

  commandOpen = 0;
  // When a pan over another command ends, only the overlay goes: the command beneath keeps its
  // name and prompt and idle stays 0, so it carries on where it was.
  if (overlayActive != 0) {
    overlayActive = 0;
  } else if (!name.empty() && name != commandName) {
    // A named close of a command that is not the open one changes no more.
  } else {
    BecomeIdle();
  }
  return closing;
}

int CommandController::DispatchMouseMove(const std::string& name, const std::optional<PixelPoint>& pointer,
                                         const std::optional<Point>& boardPoint, int keyFlags) {
  if (idle != 0) {
    lastError = "错误！！！命令名有误或命令未开启。";
    return 0;
  }
  // The overlay comes first. The caller's name counts only if it is the pan; otherwise the running
  // command receives the move, whatever name was passed.
  const std::string effective = overlayActive != 0 ? overlayName : (name == kPanCommand ? name : commandName);
  if (effective == kPanCommand) {
    // A pan named without an overlay moves the view only if the pan itself is the running command.
    if (commandName != name && overlayActive == 0) return 0;
    return PanStep(pointer, keyFlags);
  }
  const Point point = boardPoint ? *boardPoint : gSettings.cursor.position;
  // These commands snap (or not) on their own.
  if (IsAreaCommandName(effective) || effective == kMoveElementsCommand || effective == kMoveSelectionCommand ||
      effective == "创建封装") {
    if (!MoveSelectionCommand(effective, point, keyFlags)) MovePointCommand(effective, point);
    return 1;
  }
  if (const std::optional<DrawingToolSlot> slot = ToolSlotOfRunning(effective)) {
    // Tools are not snapped here, because MoveTool does that and needs the width of the element it
    // hit.
    MoveTool(effective, *slot, point, keyFlags);
    lastError = "无错误";
    return 1;
  }
  // The remaining commands find the snapped position in gSettings, while their handlers are still
  // passed the unsnapped point.
  SnapCursorToBoard(point, 0);
  if (MoveSelectionCommand(effective, point, keyFlags) || MovePointCommand(effective, point)) return 1;
  lastError = "错误！！！命令名有误或命令未开启。";
  return 0;
}

int CommandController::DispatchClick(const Point& boardPoint, int keyFlags) {
  if (idle != 0) return 0;
  const std::string effective = overlayActive != 0 ? overlayName : commandName;
  if (const std::optional<DrawingToolSlot> slot = ToolSlotOfRunning(effective)) {
    // Brings the tool to the cursor before the click, since a tool such as the circle tool places
    // what its last move prepared. The left button's own bit is removed so the move looks like one
    // without the press: flags of 5 become 4, which MoveTool still recognises for a track.
    HandCursorToToolFirst(effective, *slot, keyFlags & ~kLeftButtonFlag);
    if (DrawingTool* tool = Tool(*slot)) {
      tool->OnClick();
      // The tool may have put the cursor elsewhere itself (the component tool
      // on its grab point): that is the point it knows.
      toolCursor_ = gSettings.cursor.position;
      if (*slot == DrawingToolSlot::CircleArc || *slot == DrawingToolSlot::Rectangle ||
          *slot == DrawingToolSlot::EditOperation)
        prompt = tool->GetPrompt();
    }
  } else if (effective != kPanCommand) {
    if (!ClickSelectionCommand(effective, boardPoint, keyFlags)) ClickPointCommand(effective, boardPoint, keyFlags);
  }
  return 1;
}

int CommandController::DispatchKey(int key, int modifiers, int toUnderlying) {
  if (idle != 0) return 0;
  // A nonzero toUnderlying sends the key past the overlay to the command beneath, so a tool can be
  // operated during a pan.
  const std::string effective = overlayActive != 0 && toUnderlying == 0 ? overlayName : commandName;
  if (const std::optional<DrawingToolSlot> slot = ToolSlotOfRunning(effective)) {
    // Enter places as a click does.
    if (key == kKeyEnter) HandCursorToToolFirst(effective, *slot, 0);
    // The text, pad and via dialogs show where the element goes: the cursor
    // in the view, also before the command's first mouse move.
    if (key == kKeyTab &&
        (*slot == DrawingToolSlot::Text || *slot == DrawingToolSlot::Pad || *slot == DrawingToolSlot::Via)) {
      // With the cursor outside the visible board the dialog would show a place the user cannot
      // see, so the cursor first goes to the middle of the view.
      if (!CursorInView()) SnapPointerToCursorGrid(ClientCentrePoint());
      HandCursorToToolFirst(effective, *slot, 0);
    }
    if (DrawingTool* tool = Tool(*slot)) {
      tool->OnKey(key, modifiers);
      // The key may have moved the cursor, so the position is noted again; otherwise the next
      // click would send a move that is not needed.
      toolCursor_ = gSettings.cursor.position;
      if (*slot != DrawingToolSlot::Component) prompt = tool->GetPrompt();
    }
  } else if (effective != kPanCommand) {
    if (!KeySelectionCommand(effective, key, modifiers)) KeyPointCommand(effective, key);
  }
  return 1;
}

void CommandController::MoveTool(const std::string& effective, DrawingToolSlot slot, const Point& point,
                                 int keyFlags) {
  // Snapping comes before the tool's move, because the tool reads the snapped cursor from
  // gSettings.
  const double snappedWidth = SnapCursorToBoard(point, 0);
  // With flags of exactly 4 a track takes over the width of the element it snapped to, in time for
  // the move below to show it. A miss returns 0 and leaves the width alone.
  if (effective == "绘线段" && keyFlags == 4 && snappedWidth > kTolerance)
    gSettings.elementDefaults.lineWidth = snappedWidth;
  if (DrawingTool* tool = Tool(slot)) {
    tool->OnMouseMove(keyFlags);
    prompt = tool->GetPrompt();
  }
  // Noted after the move, so it holds the snapped position and any change the tool made to it.
  toolCursor_ = gSettings.cursor.position;
}

// Sends a move only if the tool does not yet know the cursor. A difference of up to 1e-7 on both
// axes counts as the same place; 0.01 on one axis is enough for a new move.
void CommandController::HandCursorToToolFirst(const std::string& effective, DrawingToolSlot slot, int keyFlags) {
  const Point cursor = gSettings.cursor.position;
  if (toolCursor_ && std::fabs(toolCursor_->x - cursor.x) <= kTolerance &&
      std::fabs(toolCursor_->y - cursor.y) <= kTolerance)
    return;
  MoveTool(effective, slot, cursor, keyFlags);
}

// A cursor exactly on the edge of the view counts as inside.
bool CommandController::CursorInView() {
  const Bounds visible = GetVisibleBoardRect();
  const Point& cursor = gSettings.cursor.position;
  return cursor.x >= visible.min.x && cursor.x <= visible.max.x && cursor.y >= visible.min.y &&
         cursor.y <= visible.max.y;
}

// Gives the name the command was opened with, such as "三点定圆弧", not the shared "绘正圆", so that
// reopening it can restore the mode. Empty when idle or when no tool serves the command.
std::string CommandController::RunningToolCommand() const {
  return idle == 0 && ToolSlotOfRunning(commandName) ? toolOpenedAs_ : std::string();
}

// The mark is set only around this call and makes OpenCommand use the tool's Resume instead of
// Start. The other rules of opening still hold, so the controller has to be idle.
int CommandController::ResumeToolCommand(const std::string& name) {
  resuming_ = true;
  const int opened = OpenCommand(name);
  resuming_ = false;
  return opened;
}

// Lets the running tool give its finished elements to the board while the command stays open.
// Refused under an overlay, and false if no tool serves the command.
bool CommandController::HandOverFinishedWork() {
  if (idle != 0 || overlayActive != 0) return false;
  const std::optional<DrawingToolSlot> slot = ToolSlotOfRunning(commandName);
  DrawingTool* tool = slot ? Tool(*slot) : nullptr;
  return tool != nullptr && tool->HandOverFinished();
}

// Returns 1 only if the running tool accepted the layer step. When idle, under an overlay or
// without a tool nothing changes and the result is 0.
int CommandController::StepLayerOfRun(int next) {
  if (idle != 0 || overlayActive != 0) return 0;
  const std::optional<DrawingToolSlot> slot = ToolSlotOfRunning(commandName);
  DrawingTool* tool = slot ? Tool(*slot) : nullptr;
  return tool != nullptr && tool->StepRunLayer(next) ? 1 : 0;
}

// Does nothing while a command runs, since a move in progress may still refer to the picked
// element, as ElementsHiddenForPreview does.
int CommandController::ClearPickedElement() { return idle != 0 ? gBoard.ClearPickedElement() : 0; }

}  // namespace drelk
