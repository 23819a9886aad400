#include "interaction/pan_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/element_bands.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/command_controller.h"
#include "interaction/track_tool.h"
#include "platform/parallel_ranges.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/core/every_kind_board.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/picture_writer.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {
namespace {

// 1.2 pixels per mil; the cursor step of 10 mil is 12 pixels.
class PanViewTest : public test::DrawingBoardTest {
 protected:
  void SetUp() override {
    test::DrawingBoardTest::SetUp();
    gViewPixelsPerInch = 1200.0;
    gViewZoom = 1.0;
    gSettings.cursor.step = 10.0;
    InitBoardFlags(gBoard);
    gCommandController = CommandController{};
    InitCommandController();
  }
  void TearDown() override {
    gCommandController = CommandController{};
    ClearPanAnchor();
    test::DrawingBoardTest::TearDown();
  }

  static std::vector<std::uint32_t> PixelsOf(GraphicsCanvas& canvas, int width = kWidth, int height = kHeight) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(canvas.ReadPixel(x, y));
    return pixels;
  }
  static std::vector<std::uint32_t> ElementPixels() { return PixelsOf(gElementCanvas); }
  // What the drawing board's window shows.
  static std::vector<std::uint32_t> WindowPixels(int width = kWidth, int height = kHeight) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(gOutputCanvas.ReadWindowPixel(x, y));
    return pixels;
  }
  static int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int count = 0;
    for (std::size_t n = 0; n < a.size(); ++n) count += a[n] != b[n] ? 1 : 0;
    return count;
  }
  // A 50 mil grid, the origin marker and six tracks across the middle of the view.
  static void PutGridOriginAndSixTracks() {
    gSettings.grid = GridSettings{50.0f, 1, 1};
    gSettings.originMarkerShown = 1;
    gDrawingOrigin = Point{1150, 1150};
    for (int x = 0; x < 6; ++x) test::AddBoardTrack(Point{960.0 + 80 * x, 960}, Point{1000.0 + 80 * x, 1400});
  }
  // A full repaint, then one pan gesture from (300, 200) by the pointer travel.
  static void RepaintAndPan(PixelPoint travel) {
    RepaintView(0, PixelRect{});
    const PixelPoint start{300, 200};
    ASSERT_EQ(gCommandController.StartPan(start), 1);
    gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{start.x + travel.x, start.y + travel.y},
                                         std::nullopt, 0);
    gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  }
  // Pans the view by the pointer travel and compares the element picture it
  // leaves with one drawn from scratch at the same view.
  void PanAndCompare(PixelPoint travel) {
    ASSERT_NO_FATAL_FAILURE(RepaintAndPan(travel));
    const std::vector<std::uint32_t> panned = ElementPixels();
    RepaintView(0, PixelRect{});
    EXPECT_EQ(Differences(panned, ElementPixels()), 0);
  }
};

TEST_F(PanViewTest, ADiagonalStepRedrawsTheLeftAndBottomStrips) {
  gViewOrigin = Point{-1200.0, 1600.0};  // board x 1000 at the left, y 1000 at the bottom
  test::AddBoardTrack(Point{1100, 1100}, Point{1200, 1150});  // stays in view
  test::AddBoardTrack(Point{992, 1100}, Point{992, 1200});    // comes in at the left
  test::AddBoardTrack(Point{1100, 992}, Point{1200, 992});    // comes in at the bottom
  PanAndCompare(PixelPoint{12, -12});
  EXPECT_EQ(gViewOrigin.x, -1188.0);
  EXPECT_EQ(gViewOrigin.y, 1588.0);
  // The strips hold the tracks that came in.
  EXPECT_NE(gElementCanvas.ReadPixel(2, 150), 0u);
  EXPECT_NE(gElementCanvas.ReadPixel(200, 397), 0u);
}

TEST_F(PanViewTest, AtTheEdgeOfBoardSpaceTheRedrawFollowsTheClampedShift) {
  gViewOrigin = Point{0.0, 1600.0};  // board x 0 at the left edge
  test::AddBoardTrack(Point{50, 1100}, Point{150, 1150});
  test::AddBoardTrack(Point{200, 992}, Point{300, 992});
  PanAndCompare(PixelPoint{24, -12});
  EXPECT_EQ(gViewOrigin.x, 0.0);
  EXPECT_EQ(gViewOrigin.y, 1588.0);
}

// The picture the board shows after a pan step (moved along, strips composed
// again) against the one a full repaint at the same view shows, in every
// direction and with a grid, the origin marker and see-through display.
TEST_F(PanViewTest, TheShownPictureAfterAStepIsTheFullRepaintsInEveryDirection) {
  PutGridOriginAndSixTracks();
  for (int transparent : {0, 1}) {
    gSettings.transparentDisplay = transparent;
    gSettings.transparency = 128;
    for (const PixelPoint travel : {PixelPoint{12, -12}, PixelPoint{-24, 12}, PixelPoint{36, 0}, PixelPoint{0, -24},
                                    PixelPoint{-12, -36}, PixelPoint{24, 24}, PixelPoint{1200, 0}}) {
      SCOPED_TRACE(testing::Message() << "travel " << travel.x << "," << travel.y << " transparent " << transparent);
      gViewOrigin = Point{-1200.0, 1600.0};
      ASSERT_NO_FATAL_FAILURE(RepaintAndPan(travel));
      const std::vector<std::uint32_t> elements = ElementPixels();
      const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
      RepaintView(0, PixelRect{});
      EXPECT_EQ(Differences(elements, ElementPixels()), 0);
      EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
    }
  }
}

// A full repaint leaves out grid lines lying right on the left or top edge;
// a step that moves a line there from inside the view must take it off, in
// the first step of a gesture and in later ones that move the output along.
TEST_F(PanViewTest, AGridLineMovedOntoTheLeftOrTopEdgeShowsAsInAFullRepaint) {
  gSettings.grid = GridSettings{50.0f, 1, 1};
  gDrawingOrigin = Point{1150, 1150};
  test::AddBoardTrack(Point{1100, 1100}, Point{1200, 1150});
  struct Case {
    const char* name;
    Point origin;  // a grid line on the left edge, or on the top one
    PixelPoint there;
    bool oneGesture;
  };
  const Case cases[] = {
      {"left, two gestures", {-1200.0, 1600.0}, {12, 0}, false},
      {"left, one gesture", {-1200.0, 1600.0}, {12, 0}, true},
      {"top, two gestures", {-1188.0, 1620.0}, {0, 12}, false},
      {"top, one gesture", {-1188.0, 1620.0}, {0, 12}, true},
      {"both, one gesture", {-1200.0, 1620.0}, {12, 12}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gViewOrigin = c.origin;
    RepaintView(0, PixelRect{});
    const std::vector<std::uint32_t> before = PixelsOf(gOutputCanvas);
    PixelPoint pointer{300, 200};
    ASSERT_EQ(gCommandController.StartPan(pointer), 1);
    for (int sign : {1, -1}) {
      pointer = PixelPoint{pointer.x + sign * c.there.x, pointer.y + sign * c.there.y};
      gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
      if (!c.oneGesture && sign == 1) {
        gCommandController.CloseCommand(0, 0, kPanCommand, 1);
        ASSERT_EQ(gCommandController.StartPan(pointer), 1);
      }
    }
    gCommandController.CloseCommand(0, 0, kPanCommand, 1);
    ASSERT_EQ(gViewOrigin.x, c.origin.x);
    ASSERT_EQ(gViewOrigin.y, c.origin.y);
    EXPECT_EQ(Differences(before, PixelsOf(gOutputCanvas)), 0);
    EXPECT_EQ(Differences(before, WindowPixels()), 0);
  }
}

// A grid crossing (or the board space's right edge) put a fraction of a pixel
// inside an edge of the window, at views whose origin and scale are not whole
// (as a scan's resolution leaves them): a step that moves it there from
// inside shows what a full repaint draws, on the last column and row too.
TEST_F(PanViewTest, AGridLineNearAnEdgeAtAViewBetweenPixelsShowsAsInAFullRepaint) {
  constexpr double kInside = 2e-4;  // within single precision of the edge at these scales
  struct Case {
    const char* name;
    double ppi;
    double zoom;
    float grid;
    int type;
    Point crossing;  // board point of a grid crossing, or of the board space's right edge
    double atX;      // where it lies on the screen after the step
    double atY;
    PixelPoint shift;
  };
  const Case cases[] = {
      {"bottom, a scan's scale", 299.99939, 1.0, 100.0f, 1, {50000, 49400}, 300.5, kHeight - kInside, {14, 34}},
      {"right, a scan's scale", 299.99939, 1.0, 50.0f, 1, {50350, 50000}, kWidth - kInside, 200.25, {20, 0}},
      {"bottom right, dots", 1200.0, 1.37, 25.0f, 0, {50025, 49975}, kWidth - kInside, kHeight - kInside, {7, 9}},
      {"bottom right, far zoom", 1200.0, 300.0, 0.5f, 1, {50000, 50000}, kWidth - 0.5, kHeight - 0.5, {31, 5}},
      {"top left, steps back", 299.99939, 1.0, 100.0f, 1, {50000, 50000}, kInside, kInside, {-11, -13}},
      {"board space's right edge", 299.99939, 1.0, 100.0f, 1, {kBoardSpaceExtent, 50000}, kWidth - 0.3, 200.5,
       {10, 3}},
  };
  gSettings.cursor.step = 0.0;  // the view follows the pointer pixel by pixel
  gSettings.originMarkerShown = 0;
  gDrawingOrigin = Point{50000, 50000};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSettings.grid = GridSettings{c.grid, c.type, 1};
    gViewPixelsPerInch = c.ppi;
    gViewZoom = c.zoom;
    const double scale = c.ppi / 1000.0 * c.zoom;
    const Point panned{c.atX - c.crossing.x * scale, c.atY + c.crossing.y * scale};
    gViewOrigin = Point{panned.x - c.shift.x, panned.y - c.shift.y};
    RepaintView(0, PixelRect{});
    const PixelPoint start{300, 200};
    ASSERT_EQ(gCommandController.StartPan(start), 1);
    gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{start.x + c.shift.x, start.y + c.shift.y},
                                         std::nullopt, 0);
    gCommandController.CloseCommand(0, 0, kPanCommand, 1);
    ASSERT_NEAR(gViewOrigin.x, panned.x, 1e-6);
    ASSERT_NEAR(gViewOrigin.y, panned.y, 1e-6);
    const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
    RepaintView(0, PixelRect{});
    EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
  }
}

// A scan under the current layer is moved along with the view rather than
// drawn again; what the board shows must not tell the difference, also where
// the picture starts left of and above the window and the scale is not whole.
TEST_F(PanViewTest, AnUnderlayPictureShowsAsInAFullRepaintAfterEverySteps) {
  const std::string picture = test::ProcessTempDir() + "/pan_scan_300dpi.bmp";
  ASSERT_TRUE(test::WriteBmpRows(picture, 900, 700, 11811, [](int y, std::vector<std::uint8_t>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>((i * 37 + y * 11) ^ (y * i));
  }));
  gPictureResolutions = {picture};
  gBoard.layers[gCurrentLayer - 1].underlayFile = picture;
  gBoard.layers[gCurrentLayer - 1].underlayPosition = Point{900.0, 2400.0};
  ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
  ASSERT_EQ(gUnderlayImage.GetWidth(), 900);
  gSettings.grid = GridSettings{50.0f, 1, 1};
  for (int x = 0; x < 6; ++x) test::AddBoardTrack(Point{960.0 + 80 * x, 960}, Point{1000.0 + 80 * x, 1400});
  gViewPixelsPerInch = 300.0;
  gViewZoom = 1.37;
  gViewOrigin = Point{-400.0, 1100.0};  // the picture's corner at (-30, 113)
  RepaintView(0, PixelRect{});
  const PixelPoint start{300, 200};
  ASSERT_EQ(gCommandController.StartPan(start), 1);
  PixelPoint pointer = start;
  for (const PixelPoint travel : {PixelPoint{13, -9}, PixelPoint{-40, 17}, PixelPoint{25, 0}, PixelPoint{0, -31},
                                  PixelPoint{-9, -44}, PixelPoint{36, 36}, PixelPoint{700, 0}, PixelPoint{-690, 5}}) {
    pointer = PixelPoint{pointer.x + travel.x, pointer.y + travel.y};
    SCOPED_TRACE(testing::Message() << "pointer " << pointer.x << "," << pointer.y);
    gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
    const std::vector<std::uint32_t> background = PixelsOf(gBackgroundCanvas);
    const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
    const Point panned = gViewOrigin;
    RepaintView(0, PixelRect{});
    ASSERT_EQ(gViewOrigin.x, panned.x);
    ASSERT_EQ(gViewOrigin.y, panned.y);
    EXPECT_EQ(Differences(background, PixelsOf(gBackgroundCanvas)), 0);
    EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
  }
  gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  std::filesystem::remove(picture);
}

// From the second step of a gesture on, the output moves along by itself and
// the compose canvas catches up only when read: after several steps the
// output, the output composed again from the compose canvas, and a full
// repaint all agree, with the origin marker, a grid, see-through display and
// a picked element's marks.
TEST_F(PanViewTest, SeveralStepsOfOneGestureShowWhatAFullRepaintShows) {
  PutGridOriginAndSixTracks();
  for (int round : {0, 1, 2}) {
    const int transparent = round == 1 ? 1 : 0;
    SCOPED_TRACE(testing::Message() << "transparent " << transparent << (round == 2 ? ", picked" : ""));
    if (round == 2) {
      gBoard.pickedElement = gBoard.layers[0].elements.back()->Copy();
      gBoard.pickedValid = 1;
    }
    gSettings.transparentDisplay = transparent;
    gSettings.transparency = 128;
    gViewOrigin = Point{-1200.0, 1600.0};
    RepaintView(0, PixelRect{});
    PixelPoint pointer{300, 200};
    ASSERT_EQ(gCommandController.StartPan(pointer), 1);
    for (const PixelPoint travel : {PixelPoint{12, -12}, PixelPoint{-24, 12}, PixelPoint{36, 0}, PixelPoint{0, -24},
                                    PixelPoint{-12, -36}, PixelPoint{24, 24}}) {
      pointer = PixelPoint{pointer.x + travel.x, pointer.y + travel.y};
      gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
    }
    gCommandController.CloseCommand(0, 0, kPanCommand, 1);
    const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
    ComposeOutputCanvas(false);
    EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
    RepaintView(0, PixelRect{});
    EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
  }
  gBoard.pickedValid = 0;
  gBoard.pickedElement.reset();
}

// After a gesture without a picture the background is behind outside the last
// strips, the compose canvas may be behind, and the window shares the output's
// pixels. Whatever comes next (a region repaint, the grid drawn again, the
// output composed again, a zoom, a pick, a tool's preview) must leave the
// output and the window as it leaves them at the same view without the pan.
TEST_F(PanViewTest, WhatComesAfterAGestureShowsAsWithoutThePan) {
  PutGridOriginAndSixTracks();
  TrackTool tool;
  struct After {
    const char* name;
    std::function<void()> run;
  };
  const After actions[] = {
      {"region repaint", [] { DrawObjectsInRegion(1, PixelRect{200, 150, 320, 260}, std::nullopt); }},
      {"grid drawn again", [] { RedrawGridCanvas(1); }},
      {"output composed again",
       [] {
         ComposeOutputCanvas(false);
         RefreshCursor();
       }},
      {"zoom",
       [] {
         gViewZoom = 2.0;
         RepaintView(0, PixelRect{});
       }},
      {"pick", [] { gBoard.PickAndEditAt(Point{1120.0, 1180.0}, 0); }},
      {"tool preview",
       [&tool] {
         ASSERT_EQ(tool.Start("绘线段"), 1);
         gSettings.cursor.commandActive = 1;
         for (const Point p : {Point{1010.0, 1100.0}, Point{1150.0, 1250.0}}) {
           gSettings.cursor.position = p;
           tool.OnMouseMove(0);
         }
       }},
  };
  const auto tidy = [&tool] {
    gViewZoom = 1.0;
    gBoard.pickedValid = 0;
    gBoard.pickedElement.reset();
    gSettings.cursor.commandActive = 0;
    tool = TrackTool();
  };
  for (const After& action : actions) {
    for (int steps : {1, 3}) {
      SCOPED_TRACE(testing::Message() << action.name << " after " << steps << " steps");
      gViewOrigin = Point{-1200.0, 1600.0};
      RepaintView(0, PixelRect{});
      PixelPoint pointer{300, 200};
      ASSERT_EQ(gCommandController.StartPan(pointer), 1);
      const PixelPoint travels[] = {PixelPoint{12, -12}, PixelPoint{-24, 36}, PixelPoint{36, 0}};
      for (int n = 0; n < steps; ++n) {
        pointer = PixelPoint{pointer.x + travels[n].x, pointer.y + travels[n].y};
        gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
      }
      gCommandController.CloseCommand(0, 0, kPanCommand, 1);
      const Point panned = gViewOrigin;
      action.run();
      const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
      const std::vector<std::uint32_t> window = WindowPixels();
      tidy();
      gViewOrigin = panned;
      RepaintView(0, PixelRect{});
      action.run();
      EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
      EXPECT_EQ(Differences(window, WindowPixels()), 0);
      tidy();
    }
  }
}

// The first step of a gesture moves the output along as the later steps do
// when it still holds only what the gesture before, or a full repaint, composed
// there. Anything drawn on it in between (by GDI, by GDI+, by a tool's
// preview) is not moved along: the step shows what a full repaint shows.
TEST_F(PanViewTest, TheNextGesturesFirstStepLeavesOutWhatWasDrawnOnTheOutputMeanwhile) {
  PutGridOriginAndSixTracks();
  TrackTool tool;
  struct Between {
    const char* name;
    std::function<void()> run;
  };
  const Between cases[] = {
      {"nothing", [] {}},
      {"a GDI rectangle on the output",
       [] {
         gFillBrush.CreateSolid(0x00FF00);
         gOutputCanvas.FillRectangle(gFillBrush, 100, 80, 60, 40);
       }},
      {"a GDI+ rectangle on the output",
       [] {
         GdiplusSolidBrush brush;
         brush.Create(0xFFFF00FFu);
         gOutputCanvas.GdiplusFillRectangle(brush, 140, 100, 50, 30);
       }},
      {"a tool's preview",
       [&tool] {
         ASSERT_EQ(tool.Start("绘线段"), 1);
         for (const Point p : {Point{1010.0, 1100.0}, Point{1150.0, 1250.0}}) {
           gSettings.cursor.position = p;
           tool.OnMouseMove(0);
         }
         tool = TrackTool();
       }},
      {"the output presented whole", [] { NoteWholeOutputPresent(); }},
      {"a full repaint", [] { RepaintView(0, PixelRect{}); }},
      {"a GDI rectangle after a full repaint",
       [] {
         RepaintView(0, PixelRect{});
         gFillBrush.CreateSolid(0x00FF00);
         gOutputCanvas.FillRectangle(gFillBrush, 100, 80, 60, 40);
       }},
  };
  for (const Between& between : cases) {
    for (const PixelPoint second : {PixelPoint{-12, 24}, PixelPoint{24, 0}}) {
      SCOPED_TRACE(testing::Message() << between.name << ", second gesture " << second.x << "," << second.y);
      gViewOrigin = Point{-1200.0, 1600.0};
      RepaintView(0, PixelRect{});
      PixelPoint pointer{300, 200};
      ASSERT_EQ(gCommandController.StartPan(pointer), 1);
      for (const PixelPoint travel : {PixelPoint{12, -12}, PixelPoint{-24, 36}}) {
        pointer = PixelPoint{pointer.x + travel.x, pointer.y + travel.y};
        gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
      }
      gCommandController.CloseCommand(0, 0, kPanCommand, 1);
      between.run();
      ASSERT_EQ(gCommandController.StartPan(pointer), 1);
      gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{pointer.x + second.x, pointer.y + second.y},
                                           std::nullopt, 0);
      const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
      const std::vector<std::uint32_t> window = WindowPixels();
      gCommandController.CloseCommand(0, 0, kPanCommand, 1);
      RepaintView(0, PixelRect{});
      EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
      EXPECT_EQ(Differences(window, WindowPixels()), 0);
    }
  }
}

// The window shows every step of a gesture as a full repaint at that view
// shows it, also when the window changes size in the middle of the gesture
// (the board is then drawn whole at the new size, as the main window does).
TEST_F(PanViewTest, EveryStepShowsInTheWindowAsAFullRepaintEvenAcrossAResize) {
  PutGridOriginAndSixTracks();
  gViewOrigin = Point{-1200.0, 1600.0};
  RepaintView(0, PixelRect{});
  PixelPoint pointer{300, 200};
  ASSERT_EQ(gCommandController.StartPan(pointer), 1);
  struct Step {
    PixelPoint travel;
    int width, height;  // the window's size during the step
  };
  const Step steps[] = {{{12, -12}, kWidth, kHeight},  {{-24, 12}, kWidth, kHeight}, {{36, 0}, kWidth, kHeight},
                        {{0, -24}, kWidth - 90, kHeight - 70}, {{-12, -36}, kWidth - 90, kHeight - 70},
                        {{24, 24}, kWidth, kHeight},   {{12, 0}, kWidth, kHeight}};
  struct Seen {
    Point view;
    int width, height;
    std::vector<std::uint32_t> shown, window;
  };
  std::vector<Seen> seen;
  const auto resize = [this](int width, int height) {
    frame_->Resize(width, height);
    GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
    RepaintView(0, PixelRect{});
  };
  for (const Step& step : steps) {
    if (step.width != gViewClientWidth) resize(step.width, step.height);
    ASSERT_EQ(gViewClientWidth, step.width);
    pointer = PixelPoint{pointer.x + step.travel.x, pointer.y + step.travel.y};
    gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
    seen.push_back({gViewOrigin, step.width, step.height, PixelsOf(gOutputCanvas, step.width, step.height),
                    WindowPixels(step.width, step.height)});
  }
  gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  for (std::size_t n = 0; n < seen.size(); ++n) {
    SCOPED_TRACE(testing::Message() << "step " << n + 1);
    const Seen& s = seen[n];
    if (s.width != gViewClientWidth) resize(s.width, s.height);
    gViewOrigin = s.view;
    RepaintView(0, PixelRect{});
    EXPECT_EQ(Differences(s.shown, PixelsOf(gOutputCanvas, s.width, s.height)), 0);
    EXPECT_EQ(Differences(s.window, WindowPixels(s.width, s.height)), 0);
  }
  resize(kWidth, kHeight);
}

// Tall strips are drawn in bands of rows on several threads: every kind of
// element, selected ones and long tracks crossing the bands come out as one
// thread draws them.
TEST_F(PanViewTest, StripsDrawnInBandsMatchOneThreadAndAFullRepaint) {
  if (ParallelParts() < 2) GTEST_SKIP() << "one core: the strips never split";
  test::FillBoardAroundTheCentre();
  test::AddScatteredTracks(3000, {test::kCentre.x - 3000.0, test::kCentre.y - 2000.0}, 6000.0, 4000.0);
  int n = 0;
  for (BoardLayer& layer : gBoard.layers) {
    for (auto& element : layer.elements) {
      if (++n % 7 == 0) element->SetSelected(1, 1);
    }
  }
  // 0.2 pixels a mil: the tracks cover the whole window and every strip.
  gViewZoom = 0.2 * 1000.0 / gViewPixelsPerInch;
  const Point start{kWidth / 2.0 - test::kCentre.x * 0.2, kHeight / 2.0 + test::kCentre.y * 0.2};
  std::vector<std::uint32_t> byOneThread;
  for (bool bands : {false, true}) {
    SCOPED_TRACE(bands ? "bands" : "one thread");
    SetElementBandsEnabled(bands);
    gViewOrigin = start;
    RepaintView(0, PixelRect{});
    PixelPoint pointer{300, 200};
    ASSERT_EQ(gCommandController.StartPan(pointer), 1);
    for (const PixelPoint travel : {PixelPoint{48, -36}, PixelPoint{-60, 24}, PixelPoint{0, 72}, PixelPoint{-36, 0}}) {
      pointer = PixelPoint{pointer.x + travel.x, pointer.y + travel.y};
      gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
    }
    gCommandController.CloseCommand(0, 0, kPanCommand, 1);
    const std::vector<std::uint32_t> panned = ElementPixels();
    if (!bands) byOneThread = panned;
    EXPECT_EQ(Differences(panned, byOneThread), 0);
    RepaintView(0, PixelRect{});
    EXPECT_EQ(Differences(panned, ElementPixels()), 0);
    // The window is full of elements, so are the strips.
    EXPECT_GT(std::count_if(panned.begin(), panned.end(), [](std::uint32_t p) { return p != 0; }), 10000);
  }
  SetElementBandsEnabled(true);
}

// The strips of one gesture find the elements by where they lay at its first
// step; an element added between two steps, and one brought back (as an undo
// does, with a repaint), still come into view with the next step.
TEST_F(PanViewTest, ElementsAddedOrRestoredBetweenStepsComeInWithTheNextStrip) {
  gViewOrigin = Point{-1200.0, 1600.0};  // board x 1000 at the left, y 1000 to 1333 in view
  for (int x = 0; x < 6; ++x) test::AddBoardTrack(Point{1020.0 + 80 * x, 1010}, Point{1060.0 + 80 * x, 1300});
  Track& restored = test::AddBoardTrack(Point{973, 1050}, Point{973, 1150});
  restored.MarkCleared();
  RepaintView(0, PixelRect{});
  ASSERT_EQ(gCommandController.StartPan(PixelPoint{300, 200}), 1);
  // Each step brings 10 mil in at the left.
  gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{312, 200}, std::nullopt, 0);
  test::AddBoardTrack(Point{984, 1200}, Point{984, 1300});
  gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{324, 200}, std::nullopt, 0);
  restored.UnmarkCleared();
  RepaintView(0, PixelRect{});
  gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{336, 200}, std::nullopt, 0);
  gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  const std::vector<std::uint32_t> elements = ElementPixels();
  const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
  // Board x 973 and 984 now lie 3.6 and 16.8 pixels from the left edge.
  EXPECT_NE(gElementCanvas.ReadPixel(4, 280), 0u);
  EXPECT_NE(gElementCanvas.ReadPixel(17, 90), 0u);
  RepaintView(0, PixelRect{});
  EXPECT_EQ(Differences(elements, ElementPixels()), 0);
  EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
}

// From the second step of a gesture the background and element canvases stay
// behind the view and the strips are drawn aside. Something in the middle of
// the gesture - an element drawn on the element canvas (as adding one draws
// it), or the output presented whole by another drawer, so that the next step
// moves the canvases again - brings them up to the view first, so everything
// lands where it belongs.
TEST_F(PanViewTest, WhatComesInTheMiddleOfAGestureFindsTheCanvasesAtTheView) {
  gSettings.grid = GridSettings{50.0f, 1, 1};
  // Long tracks across the view both ways, so every strip holds some.
  for (int n = 0; n < 8; ++n) {
    test::AddBoardTrack(Point{900.0, 1010.0 + 45 * n}, Point{1500.0, 1030.0 + 45 * n});
    test::AddBoardTrack(Point{990.0 + 70 * n, 990.0}, Point{1010.0 + 70 * n, 1340.0});
  }
  struct Between {
    const char* name;
    void (*run)();
  };
  const Between cases[] = {
      {"an element added", [] { test::AddBoardTrack(Point{1100, 1100}, Point{1300, 1200}); }},
      {"the output presented whole", [] { NoteWholeOutputPresent(); }},
  };
  for (const Between& between : cases) {
    SCOPED_TRACE(between.name);
    gViewOrigin = Point{-1200.0, 1600.0};
    RepaintView(0, PixelRect{});
    PixelPoint pointer{300, 200};
    ASSERT_EQ(gCommandController.StartPan(pointer), 1);
    for (const PixelPoint travel : {PixelPoint{24, -12}, PixelPoint{-12, 36}, PixelPoint{36, 24}}) {
      pointer = PixelPoint{pointer.x + travel.x, pointer.y + travel.y};
      gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
    }
    between.run();
    gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{pointer.x - 12, pointer.y}, std::nullopt, 0);
    gCommandController.CloseCommand(0, 0, kPanCommand, 1);
    const std::vector<std::uint32_t> elements = ElementPixels();
    const std::vector<std::uint32_t> shown = PixelsOf(gOutputCanvas);
    RepaintView(0, PixelRect{});
    EXPECT_EQ(Differences(elements, ElementPixels()), 0);
    EXPECT_EQ(Differences(shown, PixelsOf(gOutputCanvas)), 0);
  }
}

// Canvases made anew in the middle of a gesture hold nothing a pan left the
// old ones to catch up on: its end draws nothing on them.
TEST_F(PanViewTest, CanvasesMadeAnewInTheMiddleOfAGestureGetNothingOfIt) {
  for (int n = 0; n < 8; ++n) test::AddBoardTrack(Point{990.0 + 70 * n, 990.0}, Point{1010.0 + 70 * n, 1340.0});
  gViewOrigin = Point{-1200.0, 1600.0};
  RepaintView(0, PixelRect{});
  PixelPoint pointer{300, 200};
  ASSERT_EQ(gCommandController.StartPan(pointer), 1);
  for (const PixelPoint travel : {PixelPoint{24, -12}, PixelPoint{-36, 24}, PixelPoint{-36, 24}}) {
    pointer = PixelPoint{pointer.x + travel.x, pointer.y + travel.y};
    gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
  }
  ReleaseDrawingSurfaces();
  CreateDrawingSurfaces(gDrawingWindowHandle);
  gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  const std::vector<std::uint32_t> elements = ElementPixels();
  EXPECT_EQ(std::count_if(elements.begin(), elements.end(), [](std::uint32_t p) { return p != 0; }), 0);
}

// The drawing board laid out at another size in the middle of a gesture
// without a repaint (as while it is hidden): the element canvas left behind
// at the old size is drawn whole at the new one when it catches up.
TEST_F(PanViewTest, AnElementCanvasLeftBehindCatchesUpAtANewClientSize) {
  gViewOrigin = Point{-1200.0, 1600.0};
  for (int x = 0; x < 9; ++x) test::AddBoardTrack(Point{1020.0 + 80 * x, 1010}, Point{1060.0 + 80 * x, 1300});
  RepaintView(0, PixelRect{});
  PixelPoint pointer{300, 200};
  ASSERT_EQ(gCommandController.StartPan(pointer), 1);
  for (const PixelPoint travel : {PixelPoint{24, -12}, PixelPoint{-12, 36}}) {
    pointer = PixelPoint{pointer.x + travel.x, pointer.y + travel.y};
    gCommandController.DispatchMouseMove(kPanCommand, pointer, std::nullopt, 0);
  }
  frame_->Resize(kWidth + 100, kHeight + 50);
  GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
  ASSERT_EQ(gViewClientWidth, kWidth + 100);
  ForgetPanSteps();
  const std::vector<std::uint32_t> elements = PixelsOf(gElementCanvas, kWidth + 100, kHeight + 50);
  gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  RepaintView(0, PixelRect{});
  EXPECT_EQ(Differences(elements, PixelsOf(gElementCanvas, kWidth + 100, kHeight + 50)), 0);
  frame_->Resize(kWidth, kHeight);
  GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
}

TEST_F(PanViewTest, TravelBelowOneStepAddsUpUntilItMakesOne) {
  gViewOrigin = Point{-6000.0, 6000.0};
  SetPanAnchor(PixelPoint{100, 100});
  PixelPoint shift;
  EXPECT_EQ(PanViewToPointer(PixelPoint{89, 100}, shift), 0);  // -11: rounds toward zero
  EXPECT_EQ(PanViewToPointer(PixelPoint{100, 125}, shift), 4);
  EXPECT_EQ(shift.y, 24);
  EXPECT_EQ(gPanAnchor.y, 124);
  EXPECT_EQ(PanViewToPointer(PixelPoint{90, 90}, shift), 3);  // x -10 (none), y -34 (2 steps)
  EXPECT_EQ(shift.x, 0);
  EXPECT_EQ(shift.y, -24);
  ClearPanAnchor();
  EXPECT_EQ(PanViewToPointer(PixelPoint{500, 500}, shift), 0);
}

// A view between two pixels (as a zoom about the pointer leaves it) moves by
// whole pixels, and its picture with it; only the edge of the board space,
// put on the window's edge, stops it by part of a pixel: then it is drawn
// whole.
TEST_F(PanViewTest, AViewBetweenTwoPixelsMovesByWholePixelsUnlessTheEdgeOfTheBoardSpaceStopsIt) {
  PixelPoint shift;
  // -12.7 - 24 comes back as a move of -24.000000000000004.
  gViewOrigin = Point{-12.7, 6000.7};
  SetPanAnchor(PixelPoint{100, 100});
  EXPECT_EQ(PanViewToPointer(PixelPoint{76, 124}, shift), 6);
  EXPECT_EQ(shift.x, -24);
  EXPECT_EQ(shift.y, 24);
  ClearPanAnchor();
  gViewOrigin = Point{-5.3, 6000.7};
  SetPanAnchor(PixelPoint{100, 100});
  EXPECT_EQ(PanViewToPointer(PixelPoint{124, 100}, shift), kPanStepByPartOfAPixel);
  EXPECT_EQ(gViewOrigin.x, 0.0);
  ClearPanAnchor();
}

TEST_F(PanViewTest, AScreenRectangleBecomesBoardMil) {
  gViewOrigin = Point{-120.0, 480.0};
  const Bounds b = ScreenRectToBoardRect(PixelRect{0, 0, 120, 240});
  EXPECT_DOUBLE_EQ(b.min.x, 100.0);
  EXPECT_DOUBLE_EQ(b.max.x, 200.0);
  EXPECT_DOUBLE_EQ(b.min.y, 200.0);
  EXPECT_DOUBLE_EQ(b.max.y, 400.0);
  EXPECT_DOUBLE_EQ(b.size.x, 100.0);
  EXPECT_DOUBLE_EQ(b.size.y, 200.0);
}

}  // namespace
}  // namespace drelk
