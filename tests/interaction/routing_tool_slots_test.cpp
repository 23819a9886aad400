/*
 * Checks that the tool factory builds the matching class for four routing slots, and that copying
 * a track tool gives it segments of its own. Each temporary tool lives until its check ends.
 */
#include <gtest/gtest.h>

#include "interaction/circle_arc_tool.h"
#include "interaction/copper_pour_tool.h"
#include "interaction/drawing_tool.h"
#include "interaction/rectangle_tool.h"
#include "interaction/track_tool.h"

namespace drelk {
namespace {

TEST(RoutingToolSlots, EachToolSitsInItsSlot) {
  EXPECT_NE(dynamic_cast<TrackTool*>(MakeDrawingTool(DrawingToolSlot::Track).get()), nullptr);
  EXPECT_NE(dynamic_cast<CircleArcTool*>(MakeDrawingTool(DrawingToolSlot::CircleArc).get()), nullptr);
  EXPECT_NE(dynamic_cast<RectangleTool*>(MakeDrawingTool(DrawingToolSlot::Rectangle).get()), nullptr);
  EXPECT_NE(dynamic_cast<CopperPourTool*>(MakeDrawingTool(DrawingToolSlot::CopperPour).get()), nullptr);
  // Copies are deep: the copy's kept segments are its own.
  TrackTool tool;
  tool.segments.emplace_back();
  // Clearing the original after copying exposes a shared list: the copy must still hold one
  // segment.
  std::unique_ptr<DrawingTool> copy = tool.Copy();
  tool.segments.clear();
  EXPECT_EQ(static_cast<TrackTool&>(*copy).segments.size(), 1u);
}

}  // namespace
}  // namespace drelk
