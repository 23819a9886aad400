#include <algorithm>
#include <string>

#include "core/element_drawing_helpers.h"
#include "elements/primitive/track.h"
#include "graphics/gdi_brush.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

using test::DrawingBoardTest;

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kGridLine = 0x808080;
constexpr ColorRef kGridDot = 0xFFFF00;

TEST(ColorToArgbTest, SwapsRedAndBlueAndTakesTheAlphaOnlyWhenAsked) {
  EXPECT_EQ(ColorToArgb(0x0000FF, 0, false), 0xFFFF0000u);
  EXPECT_EQ(ColorToArgb(0x123456, 0x80, true), 0x80563412u);
  EXPECT_EQ(ColorToArgb(0x123456, 0x180, true), 0x80563412u);
  EXPECT_EQ(ColorToArgb(0x123456, 0x80, false), 0xFF563412u);
}

using RepaintPipelineTest = DrawingBoardTest;

TEST_F(RepaintPipelineTest, GridOnlyBelowSixtyStepsAcrossTheView) {
  struct Case {
    double widthMils;
    int type;
    int drawn;
  };
  for (const Case c : {Case{5999.0, 1, 1}, Case{6000.0, 1, 0}, Case{5999.0, 0, 1}, Case{6000.0, 0, 0}}) {
    SCOPED_TRACE(c.widthMils);
    ShowBoardFrom(47000.0, 53000.0, c.widthMils);
    ClearCanvasById(103);
    EXPECT_EQ(DrawBackground(100.0f, c.type), c.drawn);
    // The grid passes through the drawing origin (50000, 50000).
    const int gx = ViewBoardToScreen(50000.0, 1);
    const int gy = ViewBoardToScreen(50000.0, 2);
    const int between = ViewBoardToScreen(50050.0, 2);
    if (c.type == 1) {
      EXPECT_EQ(gBackgroundCanvas.ReadPixel(gx, between), c.drawn ? kGridLine : kBlack);
      EXPECT_EQ(gBackgroundCanvas.ReadPixel(gx + 3, gy), c.drawn ? kGridLine : kBlack);
    } else {
      EXPECT_EQ(gBackgroundCanvas.ReadPixel(gx, gy), c.drawn ? kGridDot : kBlack);
      EXPECT_EQ(gBackgroundCanvas.ReadPixel(gx, between), kBlack);
    }
  }
}

TEST_F(RepaintPipelineTest, FrameOfTheBoardSpaceAndNothingWhenTheGridIsHidden) {
  ShowBoardFrom(-1000.0, 4000.0, 5999.0);
  const PixelPoint corner = ViewPointToScreen({0.0, 0.0});
  ClearCanvasById(103);
  // Grid type 2 draws no grid over the frame.
  EXPECT_EQ(DrawBackground(100.0f, 2), 0);
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(corner.x, corner.y - 50), kWhite);  // left edge
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(corner.x + 50, corner.y), kWhite);  // bottom edge
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(corner.x - 5, corner.y - 50), kBlack);

  // Only the element, background and scratch canvases are cleared by id.
  EXPECT_EQ(ClearCanvasById(102), 0);
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(corner.x, corner.y - 50), kWhite);

  gSettings.grid.shown = 0;
  EXPECT_EQ(ClearCanvasById(103), 1);
  EXPECT_EQ(DrawBackground(100.0f, 1), 0);
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(corner.x, corner.y - 50), kBlack);
}

TEST_F(RepaintPipelineTest, GridPositionsAreTheVisibleOnesEvenForATinyStep) {
  // Drawing origin far right of the view: only positions inside it are listed.
  ShowBoardFrom(20000.0, 53000.0, 5000.0);
  std::vector<float> xs;
  ListGridPositionsX(xs, 100.0f, 1);
  ASSERT_FALSE(xs.empty());
  const double left = ViewScreenToBoard(0, 1);
  const double right = ViewScreenToBoard(kWidth, 1);
  for (float x : xs) {
    EXPECT_GT(x, left);
    EXPECT_LT(x, right);
  }
  // 20000 and 25000 lie on the view's edges and are left out.
  EXPECT_EQ(xs.size(), 49u);

  // A step below the float spacing at 50000 mil never moved the old walk.
  gViewPixelsPerInch = 1200.0;
  gViewZoom = 300.0;
  const PixelPoint centre{kWidth / 2, kHeight / 2};
  gViewOrigin = Point{centre.x - 50000.0 * 360.0, centre.y + 50000.0 * 360.0};
  ListGridPositionsX(xs, 0.001f, 1);
  std::vector<float> ys;
  ListGridPositionsY(ys, 0.001f, 1);
  EXPECT_FALSE(xs.empty());
  EXPECT_FALSE(ys.empty());
  ListGridPositionsX(xs, 0.0f, 1);
  EXPECT_TRUE(xs.empty());
  ListGridPositionsX(xs, 100.0f, 0);
  EXPECT_TRUE(xs.empty());
}

TEST_F(RepaintPipelineTest, OriginMarkerIsACircleWithTwoDiagonals) {
  ShowBoardFrom(49000.0, 51000.0, 5000.0);
  gSettings.originMarkerShown = 1;
  gComposeCanvas.Clear();
  ComposeOutputCanvas(true);
  const PixelPoint p = ViewPointToScreen(gDrawingOrigin);
  EXPECT_EQ(gOutputCanvas.ReadPixel(p.x - 18, p.y), kWhite);
  EXPECT_EQ(gOutputCanvas.ReadPixel(p.x, p.y - 18), kWhite);
  EXPECT_EQ(gOutputCanvas.ReadPixel(p.x - 15, p.y - 15), kWhite);
  EXPECT_EQ(gOutputCanvas.ReadPixel(p.x + 15, p.y - 15), kWhite);
  EXPECT_EQ(gOutputCanvas.ReadPixel(p.x + 5, p.y), kBlack);
  EXPECT_EQ(gOutputCanvas.ReadPixel(p.x - 25, p.y), kBlack);

  gSettings.originMarkerShown = 0;
  ComposeOutputCanvas(true);
  EXPECT_EQ(gOutputCanvas.ReadPixel(p.x - 18, p.y), kBlack);
}

TEST_F(RepaintPipelineTest, ElementsOverTheBackgroundWithBlackAsTheKey) {
  ShowBoardFrom(47000.0, 53000.0, 5999.0);
  gSettings.originMarkerShown = 0;
  ClearCanvasById(103);
  ClearCanvasById(101);
  DrawBackground(100.0f, 1);
  gFillBrush.CreateSolid(0x0000C0);
  gElementCanvas.FillRectangle(gFillBrush, 100, 100, 200, 100);
  PresentCanvases();
  const int gx = ViewBoardToScreen(50000.0, 1);
  EXPECT_EQ(gOutputCanvas.ReadPixel(150, 150), 0x0000C0u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(gx, 350), kGridLine);
  const std::vector<std::uint8_t> opaque = gOutputCanvas.GetPixelBytes();

  // Fully opaque blending gives the same picture.
  gSettings.transparentDisplay = 1;
  gSettings.transparency = 255;
  PresentCanvases();
  EXPECT_TRUE(gOutputCanvas.GetPixelBytes() == opaque);

  // Half transparent: the element shows at half strength, the grid unchanged.
  gSettings.transparency = 128;
  PresentCanvases();
  ASSERT_EQ(gBackgroundCanvas.ReadPixel(155, 155), kBlack);
  const ColorRef blended = gOutputCanvas.ReadPixel(155, 155);
  EXPECT_NEAR(static_cast<int>(blended & 0xFF), 0x60, 2);
  EXPECT_EQ(gOutputCanvas.ReadPixel(gx, 350), kGridLine);
}

class CursorTest : public DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    gOutputCanvas.Clear();
    gOutputCanvas.PresentToWindow(0, 0, kWidth, kHeight);
  }
  // The window's pixel as the drawing board shows it.
  static ColorRef Shown(int x, int y) { return gOutputCanvas.ReadWindowPixel(x, y); }
};

TEST_F(CursorTest, StylesOfTheCross) {
  const PixelPoint p{300, 200};
  gSettings.cursor.style = 0;
  EXPECT_TRUE(DrawCursor(p));
  for (const PixelPoint on : {PixelPoint{281, 200}, PixelPoint{319, 200}, PixelPoint{300, 181}, PixelPoint{300, 219}})
    EXPECT_EQ(gCursorCanvas.ReadPixel(on.x, on.y), kWhite) << on.x << "," << on.y;
  for (const PixelPoint off : {PixelPoint{279, 200}, PixelPoint{321, 200}, PixelPoint{300, 179}, PixelPoint{300, 221}})
    EXPECT_EQ(gCursorCanvas.ReadPixel(off.x, off.y), kBlack) << off.x << "," << off.y;
  EXPECT_EQ(Shown(290, 200), kWhite);

  gSettings.cursor.style = 1;
  EXPECT_TRUE(DrawCursor(p));
  const int dx = gCursorCanvas.GetWidth() / 4;
  const int dy = gCursorCanvas.GetHeight() / 4;
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x - dx + 1, p.y), kWhite);
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x - dx - 1, p.y), kBlack);
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x, p.y + dy - 1), kWhite);
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x, p.y + dy + 1), kBlack);

  gSettings.cursor.style = 2;
  EXPECT_TRUE(DrawCursor(p));
  EXPECT_EQ(gCursorCanvas.ReadPixel(1, p.y), kWhite);
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x, kHeight - 1), kWhite);
}

TEST_F(CursorTest, StyleThreePresentsNothing) {
  gSettings.cursor.style = 3;
  EXPECT_FALSE(DrawCursor({300, 200}));
  EXPECT_EQ(Shown(290, 200), kBlack);
}

TEST_F(CursorTest, SnapOctagonInXorAndTheLabelOpaqueAboveRight) {
  gFillBrush.CreateSolid(0x808080);
  gOutputCanvas.FillRectangle(gFillBrush, 0, 0, kWidth, kHeight);
  gSettings.cursor.style = 0;
  gSettings.snap.snapped = 1;
  gSettings.snap.snapTarget = "PAD";
  const PixelPoint p{200, 200};
  ASSERT_TRUE(DrawCursor(p));
  constexpr ColorRef kInverse = 0x7F7F7F;
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x - 10, p.y - 3), kInverse);  // octagon's left side
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x + 3, p.y + 10), kInverse);  // and its bottom
  // Where the cross meets the octagon, the second XOR restores the pixel.
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x - 10, p.y), 0x808080u);
  EXPECT_EQ(gCursorCanvas.ReadPixel(p.x - 25, p.y), 0x808080u);
  // The label: opaque white, right of the cursor column and ending 5 pixels
  // above the cursor row; nothing of it elsewhere.
  int whiteInLabel = 0;
  int whiteElsewhere = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (gCursorCanvas.ReadPixel(x, y) != kWhite) continue;
      if (x >= p.x + 5 && y < p.y - 5 && y > p.y - 40)
        ++whiteInLabel;
      else
        ++whiteElsewhere;
    }
  }
  EXPECT_GT(whiteInLabel, 10);
  EXPECT_EQ(whiteElsewhere, 0);
}

TEST_F(CursorTest, WithoutACommandTheOutputIsShownAndTheCursorCanvasUntouched) {
  gFillBrush.CreateSolid(0x00C000);
  gOutputCanvas.FillRectangle(gFillBrush, 10, 10, 20, 20);
  gCursorCanvas.Clear();
  gSettings.cursor.commandActive = 0;
  EXPECT_TRUE(RefreshCursor());
  EXPECT_EQ(Shown(15, 15), 0x00C000u);
  EXPECT_EQ(gCursorCanvas.ReadPixel(15, 15), kBlack);

  gSettings.cursor.commandActive = 1;
  gSettings.cursor.style = 0;
  ShowBoardFrom(0.0, 10000.0, 5000.0);
  gSettings.cursor.position = Point{1000.0, 9000.0};
  EXPECT_TRUE(RefreshCursor());
  const PixelPoint p = ViewPointToScreen(gSettings.cursor.position);
  EXPECT_EQ(Shown(p.x + 10, p.y), kWhite);
}

}  // namespace
}  // namespace drelk

namespace drelk {
namespace {

std::vector<std::uint8_t> ElementCanvasAfterFullRepaint() {
  RepaintView(0, PixelRect{0, 0, gViewClientWidth, gViewClientHeight});
  return gElementCanvas.GetPixelBytes();
}

TEST_F(RepaintPipelineTest, RegionRepaintGivesThePictureOfAFullRepaint) {
  ShowBoardFrom(47000.0, 53000.0, 6000.0);  // 0.1 pixel per mil
  gSettings.grid.shown = 0;
  auto add = [](Point a, Point b, int layer) -> Element& {
    Track track;
    EXPECT_EQ(track.SetUp(a, b, 60.0, layer), 1);
    track.SetId(gBoard.NextElementId());
    gBoard.layers[layer - 1].elements.push_back(track.Copy());
    return *gBoard.layers[layer - 1].elements.back();
  };
  // A long bottom-layer track through the region, a top-layer track over it
  // far from the region, and the small track that goes away.
  add({48000.0, 50000.0}, {52000.0, 50000.0}, 16);
  add({51500.0, 49000.0}, {51500.0, 51000.0}, 1);
  Element& gone = add({49000.0, 49900.0}, {49000.0, 50100.0}, 1);
  // A track wholly outside the region leaves its pixels as they were.
  add({47500.0, 52000.0}, {48500.0, 52000.0}, 1);
  const std::vector<std::uint8_t> before = ElementCanvasAfterFullRepaint();
  ASSERT_NE(gElementCanvas.ReadPixel(ViewBoardToScreen(51500.0, 1), ViewBoardToScreen(50000.0, 2)), kBlack);

  const PixelRect rect = gone.MarkCleared();
  DrawObjectsInRegion(1, rect, std::nullopt);
  const std::vector<std::uint8_t> region = gElementCanvas.GetPixelBytes();
  EXPECT_NE(region, before);  // the track is gone
  EXPECT_EQ(region, ElementCanvasAfterFullRepaint());
}

// The element canvas's pixels in the view's client area: the canvas reaches past it.
std::vector<ColorRef> ClientPixels() {
  std::vector<ColorRef> client;
  for (int y = 0; y < gViewClientHeight; ++y) {
    for (int x = 0; x < gViewClientWidth; ++x) client.push_back(gElementCanvas.ReadPixel(x, y));
  }
  return client;
}

// A track whose bounds end on the view's left or top edge, or a fraction of a
// pixel short of it, still lights the edge's pixels (the right and bottom edges
// are exclusive): the full repaint draws it as a repaint of the whole window as
// a region does.
TEST_F(RepaintPipelineTest, AFullRepaintDrawsTracksThatReachTheViewsEdgesAsARegionRepaintDoes) {
  ShowBoardFrom(47000.0, 53000.0, 6000.0);  // 0.1 pixel per mil: the view is 47000..53000 x 49000..53000
  gSettings.grid.shown = 0;
  constexpr double kHalfWidth = 30.0;
  struct Case {
    const char* edge;
    Point a;
    Point b;
  };
  for (const double shortBy : {0.0, 2.0, 4.0}) {  // mils; 10 mils are a pixel
    const double left = 47000.0 - kHalfWidth - shortBy;
    const double top = 53000.0 + kHalfWidth + shortBy;
    for (const Case c : {Case{"left", {left, 50000.0}, {left, 52000.0}}, Case{"top", {48000.0, top}, {52000.0, top}}}) {
      SCOPED_TRACE(std::string(c.edge) + " edge, short by " + std::to_string(shortBy));
      for (auto& layer : gBoard.layers) layer.elements.clear();
      Track track;
      ASSERT_EQ(track.SetUp(c.a, c.b, 2 * kHalfWidth, 1), 1);
      track.SetId(gBoard.NextElementId());
      gBoard.layers[0].elements.push_back(track.Copy());

      ClearCanvasById(101);
      DrawObjectsInRegion(1, PixelRect{0, 0, gViewClientWidth, gViewClientHeight}, std::nullopt);
      const std::vector<ColorRef> region = ClientPixels();
      ASSERT_TRUE(std::any_of(region.begin(), region.end(), [](ColorRef c) { return c != kBlack; }));
      ElementCanvasAfterFullRepaint();
      EXPECT_TRUE(ClientPixels() == region);
    }
  }
}

}  // namespace
}  // namespace drelk
