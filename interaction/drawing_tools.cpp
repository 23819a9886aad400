#include "interaction/drawing_tool.h"

#include "interaction/circle_arc_tool.h"
#include "interaction/copper_pour_tool.h"
#include "interaction/edit_operation_tool.h"
#include "interaction/rectangle_tool.h"
#include "interaction/track_tool.h"

namespace drelk {

// The one place that knows every tool class.
std::unique_ptr<DrawingTool> MakeDrawingTool(DrawingToolSlot slot) {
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
    case DrawingToolSlot::Text:
    case DrawingToolSlot::Via:
    case DrawingToolSlot::Component:
    case DrawingToolSlot::PadArray:
      break;
  }
  return nullptr;
}

}  // namespace drelk
