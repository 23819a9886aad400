/*
 * Checks that the played pointer follows the program's own warps and that the next hand move
 * starts from the warped place, both with and without the warps reporting motion.
 */
#include "tests/support/played_pointer.h"

#include <gtest/gtest.h>

#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/canvas_view.h"
#include "tests/interaction/drawing_board_input_fixture.h"

namespace drelk {
namespace {

using Log = std::vector<std::string>;
using testing_support::DrawingBoardInputTest;
using test::PlayedPointer;

TEST_F(DrawingBoardInputTest, ThePlayedPointerTakesTheProgramsWarpsAndTheHandMovesOnFromThere) {
  c().OpenCommand("绘线段");
  TakeLog();
  for (const bool report : {true, false}) {
    SCOPED_TRACE(report);
    gSettings.cursor.position = Point{};
    PlayedPointer pointer(board(), 100, 100);
    pointer.SetWarpsReportMotion(report);
    MovePointerToClientPoint(board(), 300, 200);
    // The shift counts from the place of the warp before it: 300 - 12 = 288 and 200 + 6 = 206.
    ShiftMousePointer(-12, 6);
    EXPECT_EQ(pointer.X(), 288);
    EXPECT_EQ(pointer.Y(), 206);
    EXPECT_EQ(pointer.Warps(), 2);
    EXPECT_TRUE(TakeLog().empty());  // the warps' motion comes with the next event
    pointer.MoveBy(24, 0);
    EXPECT_EQ(pointer.X(), 312);
    const Point cursor = ScreenPointToBoardMils(PixelPoint{312, 206});
    EXPECT_NEAR(gSettings.cursor.position.x, cursor.x, 5.0);
    EXPECT_NEAR(gSettings.cursor.position.y, cursor.y, 5.0);
    const Log oneMove{"T0: Move 0", "T0: Prompt"};
    Log expected = oneMove;
    // With reporting on, the two warps together add just one move and prompt ahead of the hand's
    // own: four entries instead of two.
    if (report) expected.insert(expected.begin(), oneMove.begin(), oneMove.end());
    EXPECT_EQ(TakeLog(), expected);
  }
}

}  // namespace
}  // namespace drelk
