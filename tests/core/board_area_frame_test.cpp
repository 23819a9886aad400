#include <gtest/gtest.h>

#include <string>

#include "core/board_document.h"
#include "core/board_move_drawing.h"
#include "core/canvases.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;

// A 600 x 400 drawing board showing board x 0..600, y 400..0 (one pixel per mil).
class AreaFrameTest : public test::DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    ShowBoardFrom(0.0, 400.0, 600.0);
    gSettings.grid.shown = 0;
    gBoard.rubberBandActive = 0;
    RepaintView(0, PixelRect{});
  }

  static Track& AddTrack(Point a, Point b) { return test::AddBoardTrack(a, b); }

  // A component with one pad at the origin and its designator 50 mil above.
  static Component& AddComponentAt(const std::string& designator, Point origin) {
    return test::AddBoardComponent(designator, origin,
                                   {.designatorRise = 50.0, .comment = false, .patternName = "P1"});
  }

  static void SpanFrame(Point first, Point second) {
    gBoard.BeginRubberBand(first, 0);
    gBoard.UpdateRubberBand(Point{(first.x + second.x) / 2, first.y});
    gBoard.UpdateRubberBand(second);
  }
};

TEST_F(AreaFrameTest, FrameIsTranslucentBlueWithADottedWhiteEdgeWhicheverCornerIsFixed) {
  for (const auto& [first, second] : {std::pair{Point{100, 300}, Point{300, 100}},
                                      std::pair{Point{300, 100}, Point{100, 300}}}) {
    SpanFrame(first, second);
    EXPECT_EQ(gBoard.rubberBandActive, 1);
    // Fill: blue at alpha 50 over the black board.
    const ColorRef inside = gOutputCanvas.ReadPixel(200, 200);
    EXPECT_EQ(inside & 0x00FFFF, 0u);
    EXPECT_NEAR(static_cast<int>(inside >> 16), 50, 2);
    EXPECT_EQ(gOutputCanvas.ReadPixel(350, 200), kBlack);
    // Edge: white dots with gaps between them.
    int white = 0;
    int other = 0;
    for (int x = 120; x < 280; ++x) (gOutputCanvas.ReadPixel(x, 100) == kWhite ? white : other)++;
    EXPECT_GT(white, 20);
    EXPECT_GT(other, 20);
  }
  // The shared pen is left solid.
  EXPECT_EQ(gGdiplusPen.GetDashStyle(), 0);

  // A corner list of another length draws nothing.
  ComposeOutputCanvas();
  DrawRubberBandFrame({PixelPoint{10, 10}});
  DrawRubberBandFrame({PixelPoint{10, 10}, PixelPoint{50, 50}, PixelPoint{90, 90}});
  EXPECT_EQ(gOutputCanvas.ReadPixel(30, 30), kBlack);

  // The next update recomposes the canvas first: the old frame is gone.
  SpanFrame(Point{100, 300}, Point{300, 100});
  gBoard.UpdateRubberBand(Point{150, 250});
  EXPECT_EQ(gOutputCanvas.ReadPixel(200, 200), kBlack);
}

TEST_F(AreaFrameTest, UpdateDoesNothingWithoutAFrame) {
  EXPECT_EQ(gBoard.UpdateRubberBand(Point{100, 100}), 0);
  gBoard.BeginRubberBand(Point{10, 10}, 1);
  EXPECT_EQ(gBoard.UpdateRubberBand(Point{100, 100}), 1);
  gBoard.ApplyAreaCommand(1);
  EXPECT_EQ(gBoard.rubberBandActive, 0);
  EXPECT_EQ(gBoard.UpdateRubberBand(Point{100, 100}), 0);
}

TEST_F(AreaFrameTest, UpwardFrameZoomsOutDownwardFrameFillsTheView) {
  const double zoom = gViewZoom;
  // Upwards: the first corner lies lower on the board.
  SpanFrame(Point{100, 100}, Point{250, 200});
  gBoard.ApplyAreaCommand(0, 1);
  EXPECT_LT(gViewZoom, zoom);
  EXPECT_EQ(gBoard.rubberBandActive, 0);

  ShowBoardFrom(0.0, 400.0, 600.0);
  SpanFrame(Point{100, 200}, Point{250, 100});
  gBoard.ApplyAreaCommand(0, 1);
  EXPECT_NEAR(gViewZoom, zoom * 4.0, 1e-6);  // 150 mil wide frame in a 600 mil view

  // A flat frame changes nothing but still ends.
  const double before = gViewZoom;
  const Point origin = gViewOrigin;
  SpanFrame(Point{100, 200}, Point{250, 200});
  gBoard.ApplyAreaCommand(0, 1);
  EXPECT_EQ(gViewZoom, before);
  EXPECT_EQ(gViewOrigin.x, origin.x);
  EXPECT_EQ(gBoard.rubberBandActive, 0);
}

TEST_F(AreaFrameTest, AreaCommandsSplitTheBoardAlikeAndTakeOnlyWholeComponents) {
  Track& in = AddTrack({120, 120}, {180, 120});
  Track& out = AddTrack({400, 300}, {500, 300});
  Track& across = AddTrack({150, 250}, {450, 250});  // partly inside
  Component& whole = AddComponentAt("U1", {150, 150});
  Component& partly = AddComponentAt("U2", {290, 150});  // pad sticks out
  const Point first{100, 100};
  const Point second{300, 260};

  struct Case {
    int outside;
    int deselect;
    int startSelected;
    bool in, out, across, whole, partly;
  };
  const Case cases[] = {
      {0, 0, 0, true, false, false, true, false},   // select inside
      {1, 0, 0, false, true, true, false, true},    // select outside
      {0, 1, 1, false, true, true, false, true},    // deselect inside
      {1, 1, 1, true, false, false, true, false},   // deselect outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outside * 2 + c.deselect);
    for (Track* t : {&in, &out, &across}) t->SetSelected(c.startSelected, 1);
    whole.SetPartsSelected(c.startSelected);
    partly.SetPartsSelected(c.startSelected);
    SpanFrame(first, second);
    gBoard.ApplyAreaCommand(0, 0, c.outside, c.deselect);
    EXPECT_EQ(in.IsSelected() != 0, c.in);
    EXPECT_EQ(out.IsSelected() != 0, c.out);
    EXPECT_EQ(across.IsSelected() != 0, c.across);
    EXPECT_EQ(whole.IsSelected() != 0, c.whole);
    EXPECT_EQ(partly.IsSelected() != 0, c.partly);
    EXPECT_EQ(gBoard.rubberBandActive, 0);
  }

  // Cancelling after updates leaves the selection and the view alone.
  in.SetSelected(0, 1);
  const double zoom = gViewZoom;
  SpanFrame(first, second);
  gBoard.ApplyAreaCommand(1, 0, 0, 0);
  SpanFrame(first, second);
  gBoard.ApplyAreaCommand(1, 1, 0, 0);
  EXPECT_EQ(in.IsSelected(), 0);
  EXPECT_EQ(gViewZoom, zoom);
  EXPECT_EQ(gBoard.rubberBandActive, 0);
}

}  // namespace
}  // namespace drelk
