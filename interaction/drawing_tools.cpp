#include "interaction/drawing_tool.h"

#include "interaction/edit_operation_tool.h"

namespace drelk {

// The one place that knows every tool class.
std::unique_ptr<DrawingTool> MakeDrawingTool(DrawingToolSlot slot) {
  switch (slot) {
    case DrawingToolSlot::EditOperation:
      return std::make_unique<EditOperationTool>();
    case DrawingToolSlot::Track:
    case DrawingToolSlot::Pad:
    case DrawingToolSlot::Text:
    case DrawingToolSlot::Via:
    case DrawingToolSlot::CircleArc:
    case DrawingToolSlot::Rectangle:
    case DrawingToolSlot::Component:
    case DrawingToolSlot::CopperPour:
    case DrawingToolSlot::PadArray:
      break;
  }
  return nullptr;
}

}  // namespace drelk
