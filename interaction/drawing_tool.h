#pragma once
// What the command controller asks of each of its ten drawing tools. A tool
// reads the cursor point from gSettings.cursor.position, which the controller
// has set and snapped before every OnMouseMove; OnClick gets no point. Tools
// hand the elements they place to the board themselves.

#include <memory>
#include <string>
#include <vector>

#include "core/element_ref.h"

namespace drelk {

class DrawingTool {
public:
  virtual ~DrawingTool() = default;

  // A deep copy with everything the tool owns (texts, points, preview elements).
  virtual std::unique_ptr<DrawingTool> Copy() const = 0;

  // Opens the tool's command. commandName is the name the controller was asked
  // to open (the circle and arc tool and the edit-operation tool tell their
  // modes by it). 1 opened, 0 refused (only the component tool refuses).
  virtual int Start(const std::string& commandName) = 0;
  // Opens the command again after a save ended it: as Start, keeping what the
  // person chose for the command before.
  virtual int Resume(const std::string& commandName) { return Start(commandName); }
  // Why the last Start refused, when the tool knows better than the
  // controller's own message; empty otherwise.
  virtual std::string StartRefusal() const { return {}; }

  // The status-bar prompt; the controller reads it after the events its table names.
  virtual std::string GetPrompt() const = 0;

  // keyFlags is the mouse key-state word (1 left, 2 right, 4 Shift, 8 Ctrl,
  // 16 middle); only the component tool uses it.
  virtual void OnMouseMove(int keyFlags) = 0;
  virtual void OnClick() = 0;

  // key is a virtual-key code (0 asks for the preview to be redrawn);
  // modifiers sums Shift 2, Ctrl 1 and Alt 4.
  virtual void OnKey(int key, int modifiers) = 0;

  // Ends the run or steps back one level: 1 closed, 0 stepped back.
  virtual int Close() = 0;

  // For a save: hands what the tool has finished to the board and keeps the
  // clicks it waits on, staying open (true); false where the tool must be
  // closed for that.
  virtual bool HandOverFinished() { return false; }

  // A keypad layer key (next 1, previous 0) while the tool holds a run that a
  // layer change joins with a via: the tool steps the layer by its own rule.
  // false leaves the key to the canvas.
  virtual bool StepRunLayer(int /*next*/) { return false; }

  // The board elements the tool hides only while it shows a preview in
  // their place; closing the tool shows them again.
  virtual std::vector<ElementRef> ElementsHiddenForPreview() const { return {}; }
};

// The positions of the tool block, in the controller's order.
enum class DrawingToolSlot : int {
  Track = 0,
  Pad = 1,
  Text = 2,
  Via = 3,
  CircleArc = 4,
  Rectangle = 5,
  Component = 6,
  EditOperation = 7,
  CopperPour = 8,
  PadArray = 9,
};
inline constexpr int kDrawingToolCount = 10;

// Builds the tool of a slot (each tool file adds its line to the one switch in
// drawing_tools.cpp); nullptr for a slot whose tool is not there.
std::unique_ptr<DrawingTool> MakeDrawingTool(DrawingToolSlot slot);

}  // namespace drelk
