/*
 * Asks MakeDrawingTool for the tools of five slots and checks by dynamic_cast that each is of the
 * class that belongs there; the pad array must also start with a pitch of 20 both ways.
 */
#include <gtest/gtest.h>

#include "interaction/component_tool.h"
#include "interaction/drawing_tool.h"
#include "interaction/pad_array_tool.h"
#include "interaction/pad_tool.h"
#include "interaction/text_tool.h"
#include "interaction/via_tool.h"

namespace drelk {
namespace {

TEST(PlacingToolSlots, EachToolSitsInItsSlot) {
  EXPECT_NE(dynamic_cast<PadTool*>(MakeDrawingTool(DrawingToolSlot::Pad).get()), nullptr);
  EXPECT_NE(dynamic_cast<TextTool*>(MakeDrawingTool(DrawingToolSlot::Text).get()), nullptr);
  EXPECT_NE(dynamic_cast<ViaTool*>(MakeDrawingTool(DrawingToolSlot::Via).get()), nullptr);
  EXPECT_NE(dynamic_cast<ComponentTool*>(MakeDrawingTool(DrawingToolSlot::Component).get()), nullptr);
  // Kept in a variable because padArray is used in later statements; the temporaries above live
  // only to the end of their own.
  auto array = MakeDrawingTool(DrawingToolSlot::PadArray);
  auto* padArray = dynamic_cast<PadArrayTool*>(array.get());
  ASSERT_NE(padArray, nullptr);
  EXPECT_DOUBLE_EQ(padArray->GetColumnPitch(), 20.0);
  EXPECT_DOUBLE_EQ(padArray->GetRowPitch(), 20.0);
}

}  // namespace
}  // namespace drelk
