#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"
#include "interaction/drawing_tool.h"

// The one open canvas command, named by its command text, and the ten drawing
// tools. The canvas input and the command facade are its only callers.
namespace drelk {

class CommandController {
 public:
  CommandController();
  CommandController(CommandController&&) = default;
  CommandController& operator=(CommandController&&) = default;

  // Frees the texts and the ten tools; the object is then at its start state
  // without tools.
  void Destroy();
  std::unique_ptr<CommandController> Copy() const;

  int IsIdle() const { return idle; }
  int IsNotPanning() const { return notPanning; }
  // 1 when the pan started (as the open command, or with allowOverlay over
  // the open one), 0 when refused.
  int StartPan(const PixelPoint& pointer, int allowOverlay = 0);
  // 1 opened, 0 refused or not idle.
  int OpenCommand(const std::string& name);
  // The closed command's name, or a refusal text ("错误", name + ":关闭失败"...).
  std::string CloseCommand(int cancel, int keyFlags, const std::string& name, int mustMatch);
  int DispatchMouseMove(const std::string& name, const std::optional<PixelPoint>& pointer,
                        const std::optional<Point>& boardPoint, int keyFlags);
  int DispatchClick(const Point& boardPoint, int keyFlags);
  int BeginMousePick();
  int EndMousePick(const Point& boardPoint, int keyFlags, int editFlag = 0);
  int StartMoveElements(const PixelPoint& pointer, int flag, int keyFlags);
  int StartAreaSelection(const Point& boardPoint, int drawCursor);
  int DispatchKey(int key, int modifiers, int toUnderlying = 0);
  int ClearPickedElement();
  // The drawing tool running, by the name it was opened with ("两点定圆弧"
  // for the circle tool in that mode); empty when no tool runs.
  std::string RunningToolCommand() const;
  // Opens a tool again after a save ended it (DrawingTool::Resume).
  int ResumeToolCommand(const std::string& name);
  // The running tool's finished work handed to the board, its clicks kept;
  // false when no tool runs or it cannot stay open for that.
  bool HandOverFinishedWork();
  // A keypad layer key handed to the open tool's run first (see
  // DrawingTool::StepRunLayer); 1 when the tool took it.
  int StepLayerOfRun(int next);
  std::string GetLastError() const { return lastError; }
  std::string GetCommandName() const { return overlayActive != 0 ? overlayName : commandName; }
  int IsCommandOpen() const { return commandOpen; }
  std::string GetPrompt() const { return prompt; }

  // The tool of a slot; nullptr when the slot is empty.
  DrawingTool* Tool(DrawingToolSlot slot) const;
  // Replaces the tool of a slot (start-up builds them through MakeDrawingTool).
  void SetTool(DrawingToolSlot slot, std::unique_ptr<DrawingTool> tool);
  // Builds all ten slots through MakeDrawingTool.
  void BuildTools();
  // What the open command's tool hides only for its preview; empty when idle.
  std::vector<ElementRef> ElementsHiddenForPreview() const;

  std::int32_t notPanning = 1;
  std::int32_t selectionPhase = 0;
  std::string commandName;
  std::string lastError;
  std::string prompt;
  std::array<std::unique_ptr<DrawingTool>, kDrawingToolCount> tools;
  Point firstPoint;
  std::int32_t overlayActive = 0;
  std::string overlayName;
  std::int32_t idle = 1;
  std::int32_t commandOpen = 0;

 private:
  // The board-level snap of a move: cursor point, snapped flag and label.
  // Returns the width of the element snapped to (0 when none).
  double SnapCursorToBoard(const Point& boardPoint, int allLayers);
  void BecomeIdle();
  void DrawCursorAtPosition() const;

  // Own commands: each group answers only for its own names and returns
  // whether it did. The selection, move and clipboard commands:
  bool OpenSelectionCommand(const std::string& name, int& opened);
  bool CloseSelectionCommand(const std::string& name, int cancel, int keyFlags, bool& closed);
  bool MoveSelectionCommand(const std::string& name, const Point& boardPoint, int keyFlags);
  bool ClickSelectionCommand(const std::string& name, const Point& boardPoint, int keyFlags);
  bool KeySelectionCommand(const std::string& name, int key, int modifiers);
  // The origin, net, footprint, alignment and measure commands:
  bool OpenPointCommand(const std::string& name, int& opened);
  bool ClosePointCommand(const std::string& name, bool& closed);
  bool MovePointCommand(const std::string& name, const Point& boardPoint);
  bool ClickPointCommand(const std::string& name, const Point& boardPoint, int keyFlags);
  bool KeyPointCommand(const std::string& name, int key);

  // The pan: its step and its finishing step.
  int PanStep(const std::optional<PixelPoint>& pointer, int keyFlags);

  // A tool builds its preview only from the moves it is handed, and the
  // pointer may have come to rest before the tool opened: a click (or Enter)
  // must act where the pointer is, so the tool is first handed the cursor
  // point it has not seen.
  void HandCursorToToolFirst(const std::string& effective, DrawingToolSlot slot, int keyFlags);
  // Whether the cursor lies in the board area shown.
  static bool CursorInView();
  // A move of the open tool: the cursor snapped to the board, then the tool.
  void MoveTool(const std::string& effective, DrawingToolSlot slot, const Point& point, int keyFlags);
  // The cursor point the open tool last knew; none since it opened.
  std::optional<Point> toolCursor_;
  std::string toolOpenedAs_;
  bool resuming_ = false;
};

extern CommandController gCommandController;

// The start state of gCommandController (idle, not panning).
void InitCommandController();

// The names the controller's commands are known by.
inline constexpr const char* kPanCommand = "平移坐标系";
inline constexpr const char* kMousePickCommand = "鼠标选图";
inline constexpr const char* kMoveElementsCommand = "平移图元";
inline constexpr const char* kMoveSelectionCommand = "平移图群";
inline constexpr const char* kAreaSelectCommand = "选择区域";

}  // namespace drelk
