#include "tests/support/fixtures_dir.h"
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing_board_attachment.h"
#include "core/layer_tabs_seam.h"
#include "graphics/gdi_brush.h"
#include "platform/scripted_questions.h"
#include "elements/primitive/track.h"
#include "tests/core/board_test_support.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

using test::DrawingBoardTest;

const std::string kPicture = FixturesDir() + "/pictures/grey_24x16_300dpi.jpg";
const std::string kOtherPicture = FixturesDir() + "/pictures/grey_16x8_118dpcm.jpg";
const std::string kFailureText =
    "提示：\r\n1、请确认图片格式是否为BMP或JPG标准格式；\r\n2、请确认图片文件是否存在；\r\n3、请确认图片分辨率是否与其他图片一致。";

// A scan whose resolution is a last bit off the view's, and a view at 600
// ppi where tracks on `layer` are whole pixels wide (27, 54, 81, 108): at the
// scan's scale some of them are a pixel narrower. Returns the scan.
std::string ScanOffTheViewsScaleUnderWholePixelTracks(int layer) {
  const std::string scan = FixturesDir() + "/pictures/rgb_5x3_11811ppm.bmp";
  gPictureResolutions.push_back(scan);
  gViewPixelsPerInch = 600.0;
  gViewZoom = 1.5;
  gViewOrigin = Point{-49600.0 * 0.9, 50300.0 * 0.9};
  for (int i = 1; i <= 4; ++i) {
    Track track;
    const double x = 49600.0 + i * 120.0;
    EXPECT_EQ(track.SetUp({x, 49900.0}, {x, 50250.0}, i * 30.0, layer), 1);
    gBoard.AddElement(track);
  }
  return scan;
}

class UnderlayTest : public DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    gPictureResolutions = {kPicture, kOtherPicture};
  }
};

TEST_F(UnderlayTest, PictureOfThreeHundredDpiAtZoomOneIsOnePixelPerPixel) {
  gBoard.layers[0].underlayFile = kPicture;
  gBoard.layers[0].underlayPosition = Point{1000.0, 2000.0};
  LoadUnderlayImageOfCurrentLayer(true);
  ASSERT_EQ(gUnderlayImageLayer, 1);
  ASSERT_EQ(gUnderlayImage.GetWidth(), 24);
  gViewPixelsPerInch = 300.0;
  gViewZoom = 1.0;
  gViewOrigin = Point{-1000.0 * 0.3 + 50, 2000.0 * 0.3 + 40};
  ClearCanvasById(103);
  EXPECT_EQ(DrawUnderlayPicture(), 1);
  EXPECT_NEAR(gViewPixelsPerInch, 300.0, 0.01);
  // The picture's top-left corner sits at its board position: now pixel (50, 40).
  const int x = ViewBoardToScreen(1000.0, 1);
  const int y = ViewBoardToScreen(2000.0, 2);
  EXPECT_NE(gBackgroundCanvas.ReadPixel(x, y), 0u);
  EXPECT_NE(gBackgroundCanvas.ReadPixel(x + 23, y + 15), 0u);
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(x + 24, y), 0u);
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(x, y + 16), 0u);
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(x - 1, y), 0u);

  // Hidden underlay: nothing drawn.
  gSettings.display.underlayVisible = 0;
  EXPECT_EQ(DrawUnderlayPicture(), 0);
}

// Drawn at a view of another resolution, the picture sets the view's scale
// to its own; the zoom makes up for it, so no board point leaves its pixel.
// Taken from every layer, the picture is drawn no more and sets nothing.
TEST_F(UnderlayTest, APictureSetsTheScaleWithoutMovingTheBoardAndARemovedOneIsDrawnNowhere) {
  gBoard.layers[0].underlayFile = kPicture;
  gBoard.layers[0].underlayPosition = Point{1000.0, 2000.0};
  LoadUnderlayImageOfCurrentLayer(true);
  gViewPixelsPerInch = 600.0;
  gViewZoom = 0.25;
  gViewOrigin = Point{37.0, 450.0};
  const PixelPoint pixels[] = {{0, 0}, {640, 480}, {-3000, 7000}};
  const auto boardPoints = [&] {
    std::vector<Point> points;
    for (const PixelPoint& p : pixels) points.push_back(Point{ViewScreenToBoard(p.x, 1), ViewScreenToBoard(p.y, 2)});
    return points;
  };
  const auto expectSame = [](const std::vector<Point>& before, const std::vector<Point>& after, const char* when) {
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-6) << when << " " << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-6) << when << " " << i;
    }
  };
  const std::vector<Point> before = boardPoints();
  ClearCanvasById(103);
  EXPECT_EQ(DrawUnderlayPicture(), 1);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 300.0);
  expectSame(before, boardPoints(), "drawn");
  const int x = ViewBoardToScreen(1000.0, 1) + 1;
  const int y = ViewBoardToScreen(2000.0, 2) + 1;
  EXPECT_NE(gBackgroundCanvas.ReadPixel(x, y), 0u);

  gBoard.RemoveUnderlayPicture(kPicture);
  gViewPixelsPerInch = 600.0;
  gViewZoom = 0.25;
  EXPECT_FALSE(UnderlayPictureSetsTheScale());
  ClearCanvasById(103);
  EXPECT_EQ(DrawUnderlayPicture(), 0);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  expectSame(before, boardPoints(), "removed");
  EXPECT_EQ(gBackgroundCanvas.ReadPixel(x, y), 0u);
}

TEST_F(UnderlayTest, OnlyListedPicturesAreLoadedAndOnlyWhenTheLayerChanges) {
  gBoard.layers[0].underlayFile = kPicture;
  gPictureResolutions = {kOtherPicture};
  LoadUnderlayImageOfCurrentLayer(false);
  EXPECT_EQ(gUnderlayImageLayer, 1);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 0);

  gPictureResolutions = {kPicture};
  LoadUnderlayImageOfCurrentLayer(false);  // same layer, not forced: kept as is
  EXPECT_EQ(gUnderlayImage.GetWidth(), 0);
  LoadUnderlayImageOfCurrentLayer(true);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 24);
}

TEST_F(UnderlayTest, AttachingAPictureToALayer) {
  ScriptedQuestions questions;
  // Unknown path (differs only in case): refused with the message.
  std::string upper = kPicture;
  upper.replace(upper.size() - 3, 3, "JPG");
  EXPECT_EQ(gBoard.LoadLayerUnderlay(upper, 1), 0);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, kFailureText);
  EXPECT_EQ(questions.asked()[0].caption, "加入图片失败");
  EXPECT_EQ(questions.asked()[0].style, static_cast<unsigned>(kMbIconStop));
  EXPECT_EQ(gBoard.LoadLayerUnderlay(kPicture, 35), 0);
  EXPECT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(gBoard.modified, 0);

  // An empty layer: the default position, the picture loaded for the current layer.
  EXPECT_EQ(gBoard.LoadLayerUnderlay(kPicture, 1), 1);
  EXPECT_EQ(gBoard.layers[0].underlayFile, kPicture);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.x, 50000.0);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.y, 50000.0);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 24);
  EXPECT_EQ(gBoard.modified, 1);

  // Replacing asks; Cancel keeps the old picture, OK keeps the old position.
  gBoard.layers[0].underlayPosition = Point{10.0, 20.0};
  gBoard.modified = 0;
  questions.QueueAnswer(kIdCancel);
  EXPECT_EQ(gBoard.LoadLayerUnderlay(kOtherPicture, 1), 0);
  EXPECT_EQ(questions.asked().back().caption, "重要提示!!!");
  EXPECT_EQ(questions.asked().back().text, "本图层以有底图，如果你按下【确定】后，将会把原有的底图覆盖。");
  EXPECT_EQ(questions.asked().back().style, static_cast<unsigned>(kMbOkCancel | kMbIconQuestion));
  EXPECT_EQ(gBoard.layers[0].underlayFile, kPicture);
  EXPECT_EQ(gBoard.modified, 0);
  questions.QueueAnswer(kIdOk);
  EXPECT_EQ(gBoard.LoadLayerUnderlay(kOtherPicture, 1), 1);
  EXPECT_EQ(gBoard.layers[0].underlayFile, kOtherPicture);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.x, 10.0);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.y, 20.0);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 16);

  // The picture the layer names already replaces nothing: unasked, it stays
  // where it was aligned and the board is as it was.
  gBoard.modified = 0;
  gUnderlayImage.Dispose();
  const std::size_t asked = questions.asked().size();
  questions.QueueAnswer(kIdCancel);
  EXPECT_EQ(gBoard.LoadLayerUnderlay(kOtherPicture, 1), 1);
  EXPECT_EQ(questions.asked().size(), asked);
  EXPECT_EQ(gBoard.layers[0].underlayFile, kOtherPicture);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.x, 10.0);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.y, 20.0);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 16);
  EXPECT_EQ(gBoard.modified, 0);
}

// A scan whose resolution is not the view's sets the scale as it is first
// drawn; the zoom makes up for it only to the last bit, so lines that fell
// exactly on a pixel edge may land on the next pixel. Put under the current
// layer while it fits in the view (no zoom to show it whole), the elements
// must not stay where the old scale drew them.
TEST_F(UnderlayTest, APictureThatSetsTheScaleShowsWhatAFullRepaintGives) {
  const std::string scan = ScanOffTheViewsScaleUnderWholePixelTracks(1);
  RepaintView(0, PixelRect{});
  const std::vector<std::uint8_t> before = gOutputCanvas.GetPixelBytes();

  ASSERT_EQ(gBoard.LoadLayerUnderlay(scan, 1), 1);
  ASSERT_NE(gViewPixelsPerInch, 600.0);
  const std::vector<std::uint8_t> shown = gOutputCanvas.GetPixelBytes();
  EXPECT_TRUE(shown != before) << "the scan is not on show";
  RepaintView(0, PixelRect{});
  EXPECT_TRUE(shown == gOutputCanvas.GetPixelBytes()) << "the view differs from a full repaint";
}

TEST_F(UnderlayTest, MovingTheCurrentPictureMarksTheBoardModified) {
  EXPECT_FALSE(gBoard.MoveCurrentUnderlay({5.0, 5.0}));
  EXPECT_EQ(gBoard.modified, 0);
  gBoard.layers[0].underlayFile = kPicture;
  gBoard.layers[0].underlayPosition = Point{100.0, 200.0};
  EXPECT_TRUE(gBoard.MoveCurrentUnderlay({5.0, -7.5}));
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, 105.0);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).y, 192.5);
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_EQ(gBoard.GetCurrentUnderlayFile(), kPicture);
}

TEST_F(UnderlayTest, RemovingAPictureClearsEveryLayerThatUsesIt) {
  gBoard.layers[0].underlayFile = kPicture;
  gBoard.layers[15].underlayFile = kPicture;
  gBoard.layers[15].underlayPosition = Point{3.0, 4.0};
  gBoard.layers[1].underlayFile = kOtherPicture;
  gBoard.RemoveUnderlayPicture(kPicture);
  EXPECT_EQ(gBoard.layers[0].underlayFile, "");
  EXPECT_EQ(gBoard.layers[15].underlayFile, "");
  EXPECT_EQ(gBoard.layers[15].underlayPosition.x, 3.0);
  EXPECT_EQ(gBoard.layers[1].underlayFile, kOtherPicture);
  EXPECT_EQ(gPictureResolutions, std::vector<std::string>{kOtherPicture});
  EXPECT_EQ(gBoard.modified, 1);
}

TEST_F(UnderlayTest, StatusText) {
  EXPECT_EQ(gBoard.GetUnderlayStatusText(), "底图所在层：" + LayerName(1) + "【底图未锁】");
  gSettings.underlayLocked = 1;
  EXPECT_EQ(gBoard.GetUnderlayStatusText(), "底图所在层：" + LayerName(1) + "【底图已锁】");
  gSettings.display.underlayVisible = 0;
  EXPECT_EQ(gBoard.GetUnderlayStatusText(), "底图被隐藏");
}

TEST_F(UnderlayTest, ContentBoundsTakeLiveElementsAndTheCurrentPicture) {
  Bounds empty = gBoard.GetContentBounds();
  EXPECT_EQ(empty.min.x, 999999.0);
  EXPECT_EQ(empty.max.x, 0.0);
  EXPECT_EQ(empty.size.x, 999999.0);

  test::LoggingElement track("t", "FT", 1, {{95, 95}, {205, 105}, {110, 10}});
  gBoard.AddElement(track);
  test::LoggingElement hidden("h", "FT", 2, {{-50, -50}, {10, 10}, {60, 60}});
  gBoard.AddElement(hidden);
  gBoard.layers[1].elements.back()->cleared = 1;
  Bounds box = gBoard.GetContentBounds();
  EXPECT_EQ(box.min.x, 95.0);
  EXPECT_EQ(box.min.y, 95.0);
  EXPECT_EQ(box.max.x, 205.0);
  EXPECT_EQ(box.size.y, 10.0);

  // A 24 x 16 picture at 300 pixels per inch: 80 x 53.3 mil below its corner.
  gBoard.layers[0].underlayFile = kPicture;
  gBoard.layers[0].underlayPosition = Point{1000.0, 5000.0};
  LoadUnderlayImageOfCurrentLayer(true);
  gViewPixelsPerInch = 300.0;
  box = gBoard.GetContentBounds();
  EXPECT_EQ(box.max.x, 1080.0);
  EXPECT_EQ(box.max.y, 5000.0);
  EXPECT_EQ(box.min.x, 95.0);
}

TEST_F(UnderlayTest, SelectionBoundsOnlyAboveTheLimit) {
  for (int i = 0; i < 3; ++i) {
    test::LoggingElement e("e", "FT", 1, {{10.0 * i, -5.0}, {10.0 * i + 5, 5.0}, {5, 10}});
    gBoard.AddElement(e);
    gBoard.layers[0].elements.back()->selected = 1;
  }
  Bounds box = gBoard.GetSelectionBounds(3);
  EXPECT_EQ(box.max.x, 0.0);
  EXPECT_EQ(box.size.x, 0.0);
  box = gBoard.GetSelectionBounds(2);
  EXPECT_EQ(box.min.x, 0.0);
  EXPECT_EQ(box.min.y, -5.0);
  EXPECT_EQ(box.max.x, 25.0);
  EXPECT_EQ(box.size.x, 25.0);
}

class LayerSwitchTest : public UnderlayTest {
 protected:
  void SetUp() override {
    UnderlayTest::SetUp();
    previous_ = InstallLayerTabsRebuilder([this] { ++tabRebuilds_; });
    gBoard.layers[15].underlayFile = kPicture;  // layer 16 (bottom) has a picture
    gCurrentLayer = 1;
  }
  void TearDown() override {
    InstallLayerTabsRebuilder(previous_);
    UnderlayTest::TearDown();
  }
  std::function<void()> previous_;
  int tabRebuilds_ = 0;
};

TEST_F(LayerSwitchTest, Refusals) {
  struct Case {
    int layer;
    bool force;
  };
  gLayerTable[4].inUse = 0;  // MidLayer4
  for (const Case c : {Case{0, true}, Case{35, true}, Case{1, false}, Case{5, false}}) {
    SCOPED_TRACE(c.layer);
    EXPECT_FALSE(SetCurrentLayer(c.layer, c.force));
    EXPECT_EQ(gCurrentLayer, 1);
  }
  EXPECT_EQ(tabRebuilds_, 0);
  EXPECT_TRUE(SetCurrentLayer(1, true));
  EXPECT_EQ(tabRebuilds_, 1);
}

TEST_F(LayerSwitchTest, AHiddenLayerInUseBecomesVisibleAndCurrent) {
  ASSERT_EQ(IsLayerVisible(21), 0);
  ASSERT_EQ(gLayerTable[20].inUse, 1);
  EXPECT_TRUE(SetCurrentLayer(21, false));
  EXPECT_EQ(gCurrentLayer, 21);
  EXPECT_NE(IsLayerVisible(21), 0);
  EXPECT_EQ(tabRebuilds_, 1);
}

TEST_F(LayerSwitchTest, LoadsTheLayersPictureUnlessLocked) {
  EXPECT_TRUE(SetCurrentLayer(16, false));
  EXPECT_EQ(gUnderlayImageLayer, 16);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 24);
  EXPECT_TRUE(SetCurrentLayer(1, false));
  EXPECT_EQ(gUnderlayImageLayer, 1);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 0);

  gSettings.underlayLocked = 1;
  gBoard.layers[0].underlayFile = kOtherPicture;
  LoadUnderlayImageOfCurrentLayer(true);
  EXPECT_TRUE(SetCurrentLayer(16, false));
  EXPECT_EQ(gUnderlayImageLayer, 1);  // still the previous layer's picture
  EXPECT_EQ(gUnderlayImage.GetWidth(), 16);
}

// A layer whose scan sets another scale: the elements of every layer, not
// only of the two switched between, are drawn at it.
TEST_F(LayerSwitchTest, ToALayerWhoseScanSetsTheScaleShowsWhatAFullRepaintGives) {
  gBoard.layers[15].underlayFile = ScanOffTheViewsScaleUnderWholePixelTracks(17);
  RepaintView(0, PixelRect{});

  ASSERT_TRUE(SetCurrentLayer(16, false));
  ASSERT_NE(gViewPixelsPerInch, 600.0);
  const std::vector<std::uint8_t> shown = gOutputCanvas.GetPixelBytes();
  RepaintView(0, PixelRect{});
  EXPECT_TRUE(shown == gOutputCanvas.GetPixelBytes()) << "the view differs from a full repaint";
}

TEST_F(LayerSwitchTest, RedrawsOnlyWhatTheSwitchChanges) {
  ShowBoardFrom(47000.0, 53000.0, 5999.0);
  // Already at the scale of layer 16's picture, which sets none.
  gViewZoom *= gViewPixelsPerInch / 300.0;
  gViewPixelsPerInch = 300.0;
  gSettings.originMarkerShown = 0;
  gFillBrush.CreateSolid(0x00C000);
  // Something already on the element canvas stays; a full repaint clears it.
  ClearCanvasById(101);
  gElementCanvas.FillRectangle(gFillBrush, 5, 5, 3, 3);
  EXPECT_TRUE(SetCurrentLayer(16, false));
  EXPECT_EQ(gOutputCanvas.ReadPixel(6, 6), 0x00C000u);
  EXPECT_EQ(gOutputCanvas.ReadWindowPixel(6, 6), 0x00C000u);

  gSettings.display.singleLayer = 1;
  EXPECT_TRUE(SetCurrentLayer(1, false));
  EXPECT_NE(gOutputCanvas.ReadPixel(6, 6), 0x00C000u);
}

}  // namespace
}  // namespace drelk
