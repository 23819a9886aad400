/*
 * Drives the board's interactive commands from opening to closing and checks what they leave
 * behind. A test opens a command by its Chinese name, sends clicks, moves or keys, and reads the
 * prompt, the phase and IsIdle to see how far it has come. Click and DispatchMouseMove hand board
 * points straight to the controller, while ClickOnBoard, Press, Move and Release go through pixel
 * events. The commands work on global state such as gBoard, gClipboard, gSettings and
 * gDrawingOrigin, so tests set the values they rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/clipboard_record.h"
#include "core/repaint_pipeline.h"
#include "core/net_table.h"
#include "interaction/canvas_view.h"
#include "interaction/command_controller.h"
#include "interaction/drawing_origin.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_elements.h"
#include "tests/interaction/drawing_board_input_fixture.h"

namespace drelk {
namespace {

using testing_support::DrawingBoardInputTest;

constexpr int kLeft = 1;

// Two tracks: one inside the box (40..160, 80..120) mil, one outside it.
class OwnCommandsTest : public DrawingBoardInputTest {
 protected:
  void SetUp() override {
    DrawingBoardInputTest::SetUp();
    inside_ = &test::AddBoardTrack(Point{50, 100}, Point{150, 100});
    outside_ = &test::AddBoardTrack(Point{300, 250}, Point{400, 250});
  }
  const Element& Inside() const { return *inside_; }
  const Element& Outside() const { return *outside_; }
  // A left click at a board point, as the canvas input hands it on.
  void Click(Point at, int keyFlags = kLeft) {
    gSettings.cursor.position = at;
    c().DispatchClick(at, keyFlags);
  }
  // The same with real button events at the point's pixel.
  void ClickOnBoard(Point at) {
    gSettings.cursor.position = at;
    // The view shows 1.2 pixels per mil, and pixel y runs down while board y runs up: (40, 80)
    // becomes x 48 and y kHeight - 96.
    const int x = static_cast<int>(std::lround(at.x * 1.2));
    const int y = static_cast<int>(std::lround(kHeight - at.y * 1.2));
    Press(kLeft, x, y, kLeft);
    Release(kLeft, x, y);
  }

  Element* inside_ = nullptr;
  Element* outside_ = nullptr;
};

TEST_F(OwnCommandsTest, AreaSelectionFromTheMenuAppliesAtTheSecondRelease) {
  c().OpenCommand("选择区域");
  // A real press and release, because this command finishes on a release; Click hands on no
  // release.
  ClickOnBoard(Point{40, 80});
  EXPECT_EQ(c().GetCommandName(), "选择区域");
  EXPECT_EQ(c().selectionPhase, 2);
  c().DispatchMouseMove("", std::nullopt, Point{160, 120}, 0);
  ClickOnBoard(Point{160, 120});
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(Inside().IsSelected(), 1);
  EXPECT_EQ(Outside().IsSelected(), 0);
}

TEST_F(OwnCommandsTest, OtherAreaCommandsApplyAtTheSecondPress) {
  c().OpenCommand("选择区域外");
  Click(Point{40, 80});
  c().DispatchMouseMove("", std::nullopt, Point{160, 120}, 0);
  Click(Point{160, 120});
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(Inside().IsSelected(), 0);
  EXPECT_EQ(Outside().IsSelected(), 1);
}

TEST_F(OwnCommandsTest, EscDuringAnAreaCommandSelectsNothing) {
  c().OpenCommand("选择区域");
  Click(Point{40, 80});
  c().DispatchMouseMove("", std::nullopt, Point{160, 120}, 0);
  Key(27);
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(gBoard.rubberBandActive, 0);
  EXPECT_EQ(gBoard.CountSelected(1), 0);
}

TEST_F(OwnCommandsTest, ZoomToAreaShowsTheFrame) {
  const double zoomBefore = gViewZoom;
  c().OpenCommand("选择区域缩放");
  // Spanned downwards: the frame's contents fill the view.
  Click(Point{40, 120});
  c().DispatchMouseMove("", std::nullopt, Point{160, 80}, 0);
  Click(Point{160, 80});
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_GT(gViewZoom, zoomBefore);
  // The frame encloses a track, yet an area used for zooming must not select it.
  EXPECT_EQ(gBoard.CountSelected(1), 0);
}

TEST_F(OwnCommandsTest, MovingTheSelectionNeedsOneAndTakesItUpThenDropsIt) {
  ScriptedQuestions questions;
  EXPECT_EQ(c().OpenCommand("平移图群"), 0);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "当前没有选中任何图元，无法执行本命！");
  EXPECT_EQ(c().IsIdle(), 1);

  gBoard.SelectByRef(Inside().GetIdentity(), 1, 0);
  ASSERT_EQ(c().OpenCommand("平移图群"), 1);
  Click(Point{100, 100});
  EXPECT_EQ(c().selectionPhase, 1);
  c().DispatchMouseMove("", std::nullopt, Point{100, 200}, 0);
  Click(Point{100, 200});
  EXPECT_EQ(c().IsIdle(), 1);
  const Bounds moved = gBoard.GetSelectionBounds(0);
  // The track is picked up at y 100 and dropped at y 200. Comparing the middle of the bounds keeps
  // the track's width out of the result.
  EXPECT_NEAR(moved.min.y + moved.size.y / 2.0, 200.0, 1e-6);
}

TEST_F(OwnCommandsTest, CopyTakesTheSelectionAtTheClickAndPasteDropsIt) {
  gBoard.SelectByRef(Inside().GetIdentity(), 1, 0);
  c().OpenCommand("复制");
  EXPECT_EQ(c().GetPrompt(), "复制【复制图形】");
  Click(Point{100, 100});
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(gClipboard.elements.size(), 1u);

  const std::size_t before = gBoard.layers[0].elements.size();
  c().OpenCommand("粘贴");
  EXPECT_EQ(c().GetPrompt(), "粘贴【粘贴图形】");
  gSettings.cursor.position = Point{100, 300};
  c().DispatchMouseMove("", std::nullopt, Point{100, 300}, 0);
  Click(Point{100, 300});
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(gBoard.layers[0].elements.size(), before + 1);
}

TEST_F(OwnCommandsTest, CopyOrCutWithNothingSelectedSaysSo) {
  Inside();  // on the board, but only picked at most: not selected
  for (const char* name : {"复制", "剪切"}) {
    c().OpenCommand(name);
    EXPECT_EQ(c().GetPrompt(), std::string(name) + "【当前没有选中任何图元】");
    c().DispatchMouseMove("", std::nullopt, Point{100, 100}, 0);
    EXPECT_EQ(c().GetPrompt(), std::string(name) + "【当前没有选中任何图元】");
    Click(Point{100, 100});
    EXPECT_EQ(c().IsIdle(), 1);
    // name is a plain character pointer, so one side is made a std::string to compare the text and
    // not the addresses.
    EXPECT_EQ(c().GetPrompt(), std::string("当前没有选中任何图元，没有") + (name == std::string("复制") ? "复制" : "剪切") +
                                   "任何图元");
  }
  EXPECT_TRUE(gClipboard.elements.empty());
}

TEST_F(OwnCommandsTest, TheOriginMustLieInBoardSpaceAndTheCommandStaysOpen) {
  ScriptedQuestions questions;
  // A start value that no click below produces, so a refused click can be seen to have left the
  // origin alone. x 100000 is refused and 99999 accepted; y 0 is accepted too.
  gDrawingOrigin = Point{7, 7};
  c().OpenCommand("放置原点坐标");
  EXPECT_EQ(c().GetPrompt(), "重置原点【请点击鼠标左键确定新的原点坐标】");
  Click(Point{100000, 5});
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "设置原点坐标超出页面！！！");
  EXPECT_EQ(questions.asked()[0].style, kMbOk | kMbIconStop);
  EXPECT_EQ(gDrawingOrigin.x, 7.0);
  Click(Point{99999, 0});
  EXPECT_EQ(gDrawingOrigin.x, 99999.0);
  EXPECT_EQ(gDrawingOrigin.y, 0.0);
  EXPECT_EQ(c().GetCommandName(), "放置原点坐标");
  Key(27);
  EXPECT_EQ(c().IsIdle(), 1);
}

// The angle carries the program's pi of 3.1415926535.
TEST(MeasureText, GivesBothUnitsAndTheAngle) {
  // The chosen unit comes first and the other follows in brackets. The 3-4-5 triangle gives whole
  // lengths: 300 and 400 make 500 mil, which times 0.0254 is 12.7 mm.
  gSettings.unit = "mil";
  EXPECT_EQ(MeasureText(Point{0, 0}, Point{300, 400}),
            "总长度：500mil (12.7mm)\r\nX长度：300mil (7.62mm)\r\nY长度：400mil (10.16mm)\r\n角度：53.13010235567度");
  // Measured leftwards: the lengths stay positive and only the angle, 180, shows the direction.
  gSettings.unit = "mm";
  EXPECT_EQ(MeasureText(Point{300, 0}, Point{0, 0}),
            "总长度：7.62mm (300mil)\r\nX长度：7.62mm (300mil)\r\nY长度：0mm (0mil)\r\n角度：180度");
}

TEST_F(OwnCommandsTest, MeasureShowsTheBoxAtTheSecondClickAndEscDropsIt) {
  ScriptedQuestions questions;
  // The X长度 text searched for below starts with the mil value, which holds only in this unit.
  gSettings.unit = "mil";
  c().OpenCommand("命令_测量");
  EXPECT_EQ(c().GetPrompt(), "请选择第一点");
  Click(Point{400, 10});
  EXPECT_EQ(c().GetPrompt(), "请选择第二个坐标");
  c().DispatchMouseMove("", std::nullopt, Point{200, 10}, 0);
  Key(27);
  EXPECT_TRUE(questions.asked().empty());
  EXPECT_EQ(c().IsIdle(), 1);

  c().OpenCommand("命令_测量");
  Click(Point{400, 10});
  Click(Point{100, 110});
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].caption, "测量");
  EXPECT_NE(questions.asked()[0].text.find("X长度：300mil"), std::string::npos);
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(OwnCommandsTest, AligningMovesThePictureOfTheCurrentLayer) {
  gBoard.layers[0].underlayFile = "scan.bmp";
  gBoard.layers[0].underlayPosition = Point{1000, 2000};
  gCurrentLayer = 1;
  c().OpenCommand("平移底图");
  Click(Point{100, 100});
  EXPECT_EQ(c().GetPrompt(), "请选择PCB上任意一个坐标做为对齐到图片的点");
  Click(Point{130, 80});
  // The picture moves by the second point minus the first: (130 - 100, 80 - 100) = (30, -20).
  EXPECT_EQ(gBoard.layers[0].underlayPosition.x, 1030.0);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.y, 1980.0);
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(OwnCommandsTest, SetNetGivesTheCurrentNetAndTabOpensTheNetWindow) {
  gNetTable.Clear();
  // The only net in a cleared table, so its id is 1, the value expected on the track.
  gNetTable.AddNet("GND");
  c().OpenCommand("置网络");
  Click(Point{100, 100});
  EXPECT_EQ(Inside().GetNetId(), 1);
  EXPECT_EQ(c().GetCommandName(), "置网络");
  SendFocus(board(), true);
  SendKey(board(), true, 9);
  EXPECT_EQ(mainWindow_.calls, (std::vector<std::string>{"net settings 1 "}));
  gNetTable.Clear();
}

TEST_F(OwnCommandsTest, CreatingAFootprintCountsNoComponents) {
  ScriptedQuestions questions;
  test::AddBoardComponent("R1", Point{500, 500});
  gBoard.SelectAll();
  // Takes the selection off the loose elements only; R1 stays selected and keeps CountSelected
  // above 0. That is enough for moving but not for a footprint, which needs a loose element.
  for (auto& layer : gBoard.layers)
    for (auto& element : layer.elements) element->SetSelected(0, 1);
  ASSERT_GT(gBoard.CountSelected(1), 0);
  EXPECT_EQ(c().OpenCommand("创建封装"), 0);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "创建新的封装必须把所须图元选中，当前没有选中任何图元，无法创建！");
  EXPECT_EQ(c().OpenCommand("平移图群"), 1);
  c().CloseCommand(1, 0, "", 0);

  gBoard.SelectByRef(Inside().GetIdentity(), 1, 0);
  ASSERT_EQ(c().OpenCommand("创建封装"), 1);
  c().DispatchMouseMove("", std::nullopt, Point{100, 100}, 0);
  EXPECT_EQ(c().GetPrompt(), "创建封装【请确定封装的坐标原点。】");
}

TEST_F(OwnCommandsTest, ALeftReleaseWithTheRightButtonHeldCancelsTheDrag) {
  // The callbacks run in turn while Press waits: the first wait passes without input, the second
  // moves 40 pixels right, so the drag is already running when Press returns.
  DuringNextWait([] {});
  DuringNextWait([this] { Move(160, 280, kLeft); });
  Press(kLeft, 120, 280, kLeft);
  ASSERT_EQ(c().GetCommandName(), "平移图元");
  Press(2, 160, 280, kLeft | 2);
  Release(kLeft, 160, 280, 2);
  EXPECT_EQ(c().IsIdle(), 1);
  const Bounds box = Inside().GetBoundsGrown();
  // Pixel 120 is x 100, the track's middle; a drop at 160 would have shifted it by 40 / 1.2 = 33.3
  // mil.
  EXPECT_NEAR(box.min.x + box.size.x / 2.0, 100.0, 1e-6);
}

TEST_F(OwnCommandsTest, ADragReleasedWithShiftLeavesACopy) {
  const std::size_t before = gBoard.layers[0].elements.size();
  DuringNextWait([] {});
  DuringNextWait([this] { Move(160, 280, kLeft); });
  Press(kLeft, 120, 280, kLeft);
  ASSERT_EQ(c().GetCommandName(), "平移图元");
  // No button is held any more; the last argument, 2, is Shift here and not the right button.
  Release(kLeft, 160, 280, 0, 2);
  EXPECT_EQ(c().IsIdle(), 1);
  EXPECT_EQ(Inside().IsCleared(), 0);
  EXPECT_EQ(gBoard.layers[0].elements.size(), before + 1);
}

TEST_F(OwnCommandsTest, AligningWithoutAPictureChangesNothingAndCloses) {
  gCurrentLayer = 1;
  gBoard.layers[0].underlayFile.clear();
  gBoard.layers[0].underlayPosition = Point{1000, 2000};
  c().OpenCommand("平移底图");
  Click(Point{100, 100});
  Click(Point{130, 80});
  // The same clicks take a picture from 1000 to 1030; without a file the position must stay.
  EXPECT_EQ(gBoard.layers[0].underlayPosition.x, 1000.0);
  EXPECT_EQ(c().IsIdle(), 1);
}

TEST_F(OwnCommandsTest, TheMeasureLineFollowsTheCursorAndEscRemovesIt) {
  RepaintView(0, PixelRect{});
  // Board y 105 lies 126 pixels above the bottom edge, which is row 274, and x 250 falls between
  // the line's ends at 126 and 366. The colour is read before the line exists, as the reference
  // for its removal.
  const std::uint32_t board = gOutputCanvas.ReadPixel(250, 274);
  c().OpenCommand("命令_测量");
  Click(Point{105, 105});
  c().DispatchMouseMove("", std::nullopt, Point{305, 105}, 0);
  EXPECT_EQ(gOutputCanvas.ReadPixel(250, 274) & 0xFFFFFFu, 0xFFFFFFu);
  Key(27);
  EXPECT_EQ(gOutputCanvas.ReadPixel(250, 274), board);
}

}  // namespace
}  // namespace drelk
