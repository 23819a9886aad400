/*
 * Maps a slot to a newly made tool, so that callers can work through DrawingTool alone and own
 * what they get.
 */
#include "interaction/drawing_tool.h"

#include "interaction/circle_arc_tool.h"
#include "interaction/component_tool.h"
#include "interaction/copper_pour_tool.h"
#include "interaction/edit_operation_tool.h"
#include "interaction/pad_array_tool.h"
#include "interaction/pad_tool.h"
#include "interaction/rectangle_tool.h"
#include "interaction/text_tool.h"
#include "interaction/track_tool.h"
#include "interaction/via_tool.h"

namespace drelk {

// The one place that knows every tool class.
std::unique_ptr<DrawingTool> MakeDrawingTool(DrawingToolSlot slot) {
  // The cases need not follow the slot order. Without a default label, a compiler that checks enum
  // switches can report a slot added to DrawingToolSlot but not here.
  switch (slot) {
    case DrawingToolSlot::EditOperation:
      return std::make_unique<EditOperationTool>();
    case DrawingToolSlot::Track:
      return std::make_unique<TrackTool>();
    case DrawingToolSlot::CircleArc:
      return std::make_unique<CircleArcTool>();
    case DrawingToolSlot::Rectangle:
      return std::make_unique<RectangleTool>();
    case DrawingToolSlot::CopperPour:
      return std::make_unique<CopperPourTool>();
    case DrawingToolSlot::Pad:
      return std::make_unique<PadTool>();
    case DrawingToolSlot::Text:
      return std::make_unique<TextTool>();
    case DrawingToolSlot::Via:
      return std::make_unique<ViaTool>();
    case DrawingToolSlot::Component:
      return std::make_unique<ComponentTool>();
    case DrawingToolSlot::PadArray:
      return std::make_unique<PadArrayTool>();
  }
  // Reached only by a value that is none of the enumerators, such as 10 cast to the slot type; the
  // caller then gets a null pointer.
  return nullptr;
}

}  // namespace drelk
