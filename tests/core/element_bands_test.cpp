#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/element_bands.h"
#include "platform/parallel_ranges.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/core/every_kind_board.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/picture_writer.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {
namespace {

using test::kCentre;

class ElementBandsTest : public test::DrawingBoardTest {
 protected:
  void TearDown() override {
    SetElementBandsEnabled(true);
    test::DrawingBoardTest::TearDown();
  }

  // Every kind twice, a component, selected elements, a TrueType text, wide
  // and one-pixel tracks crossing the bands, and a picture under part of it;
  // repainted once, which takes the picture's resolution for the view.
  static void BuildBoard() {
    test::FillBoardAroundTheCentre();
    test::AddScatteredTracks(3000, {kCentre.x - 3000.0, kCentre.y - 2000.0}, 6000.0, 4000.0);
    TextRecord trueType = test::StrokeText("Board 7", 300, 20, 1);
    trueType.useTrueType = 1;
    trueType.trueTypeFont.fontName = "Arial";
    test::AddToBoard([&] {
      Text text;
      EXPECT_EQ(text.SetUp({kCentre.x - 1200.0, kCentre.y + 900.0}, trueType), 1);
      return text.Copy();
    }());
    int n = 0;
    for (BoardLayer& layer : gBoard.layers) {
      for (auto& element : layer.elements) {
        if (++n % 7 == 0) element->SetSelected(1, 1);
      }
    }
    const std::string picture = (std::filesystem::path(test::ProcessTempDir()) / "bands_picture.bmp").string();
    ASSERT_TRUE(test::WriteBmpRows(picture, 900, 700, 11811, [](int y, std::vector<std::uint8_t>& row) {
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>((y * 7 + i * 3) & 0xFF);
    }));
    gPictureResolutions = {picture};
    gBoard.layers[0].underlayFile = picture;
    gBoard.layers[0].underlayPosition = Point{kCentre.x - 2500.0, kCentre.y + 1500.0};
    gCurrentLayer = 1;
    ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
    RepaintView(0, PixelRect{});  // takes the picture's resolution for the view
  }

  // The element canvas and the output canvas after a full repaint.
  static std::vector<std::uint8_t> FullRepaintPixels() {
    RepaintView(0, PixelRect{0, 0, gViewClientWidth, gViewClientHeight});
    std::vector<std::uint8_t> pixels = gElementCanvas.GetPixelBytes();
    const std::vector<std::uint8_t> output = gOutputCanvas.GetPixelBytes();
    pixels.insert(pixels.end(), output.begin(), output.end());
    return pixels;
  }
};

// A view of `pixelsPerMil` pixels a mil at the picture's resolution, with the
// board point `focus` at the client pixel (fx, fy).
struct View {
  const char* name;
  double pixelsPerMil;
  Point focus;
  double fx;
  double fy;
  // Non-zero: the view's pixels per inch before the repaint, which the
  // picture then sets to its own resolution before the elements are drawn,
  // the zoom making up for it.
  double viewPixelsPerInch = 0.0;
};

TEST_F(ElementBandsTest, BandsDrawWhatOneThreadDrawsInEveryView) {
  if (ParallelParts() < 2) GTEST_SKIP() << "one core: the repaint never splits";
  ASSERT_NO_FATAL_FAILURE(BuildBoard());
  const double ppi = gViewPixelsPerInch;

  const View views[] = {
      {"the whole board part", 0.08, kCentre, kWidth / 2.0, kHeight / 2.0},
      {"picture partly in view", 0.3, {kCentre.x - 2500.0, kCentre.y + 1500.0}, 150.0, 120.0},
      {"close on the component", 2.0, {kCentre.x + 250.0, kCentre.y - 150.0}, kWidth / 2.0, kHeight / 2.0},
      {"zoom 300 inside a track", 360.0, {kCentre.x - 160.0, kCentre.y - 80.0}, kWidth / 2.0, kHeight / 2.0},
      {"far out", 0.002, kCentre, kWidth / 2.0, kHeight / 2.0},
      {"picture sets the scale", 0.08, kCentre, kWidth / 2.0, kHeight / 2.0, 4 * ppi},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    const auto setView = [&] {
      gViewPixelsPerInch = view.viewPixelsPerInch != 0.0 ? view.viewPixelsPerInch : ppi;
      gViewZoom = view.pixelsPerMil * 1000.0 / gViewPixelsPerInch;
      gViewOrigin = Point{view.fx - view.focus.x * view.pixelsPerMil, view.fy + view.focus.y * view.pixelsPerMil};
    };
    setView();
    SetElementBandsEnabled(false);
    const std::vector<std::uint8_t> one = FullRepaintPixels();
    setView();
    SetElementBandsEnabled(true);
    const std::vector<std::uint8_t> bands = FullRepaintPixels();
    EXPECT_EQ(gViewPixelsPerInch, ppi);
    EXPECT_NEAR(gViewPixelsPerInch * gViewZoom / 1000.0, view.pixelsPerMil, 1e-9) << "the board stayed in place";
    EXPECT_TRUE(one == bands) << "bands differ from one thread";
    // Drawn again at the scale the picture set: the same, so the first
    // repaint drew its elements at that scale too.
    if (view.viewPixelsPerInch != 0.0) {
      EXPECT_TRUE(FullRepaintPixels() == bands) << "drawn at the scale before";
    }
    const std::vector<std::uint8_t> elements = gElementCanvas.GetPixelBytes();
    EXPECT_GT(std::count_if(elements.begin(), elements.end(), [](std::uint8_t b) { return b != 0; }), 100)
        << "nothing drawn";
  }
}


TEST_F(ElementBandsTest, ARegionRepaintWithTheWalkSharedDrawsWhatOneThreadDraws) {
  if (ParallelParts() < 2) GTEST_SKIP() << "one core: the walk is never shared";
  ASSERT_NO_FATAL_FAILURE(BuildBoard());
  // Enough elements for the walk to be shared (65,536).
  test::AddScatteredTracks(63000, {kCentre.x - 3000.0, kCentre.y - 2000.0}, 6000.0, 4000.0);
  const double ppi = gViewPixelsPerInch;
  gViewZoom = 0.3 * 1000.0 / ppi;
  gViewOrigin = Point{kWidth / 2.0 - kCentre.x * 0.3, kHeight / 2.0 + kCentre.y * 0.3};
  // Across the component, over scattered tracks, down the whole left edge,
  // and reaching past the client area.
  const PixelRect rects[] = {{kWidth / 2 - 40, kHeight / 2 - 30, kWidth / 2 + 90, kHeight / 2 + 60},
                             {10, 10, 200, 150},
                             {0, 0, 60, kHeight},
                             {kWidth - 50, kHeight - 40, kWidth + 30, kHeight + 30}};
  for (const PixelRect& rect : rects) {
    SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top << " " << rect.right << "," << rect.bottom);
    auto regionPixels = [&](bool shared) {
      SetElementBandsEnabled(shared);
      RepaintView(0, PixelRect{});
      // A dark spot the region repaint must draw over again.
      gFillBrush.CreateSolid(0x123456);
      gElementCanvas.FillRectangle(gFillBrush, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
      DrawObjectsInRegion(1, rect, std::nullopt);
      std::vector<std::uint8_t> pixels = gElementCanvas.GetPixelBytes();
      const std::vector<std::uint8_t> output = gOutputCanvas.GetPixelBytes();
      pixels.insert(pixels.end(), output.begin(), output.end());
      return pixels;
    };
    const std::vector<std::uint8_t> one = regionPixels(false);
    const std::vector<std::uint8_t> shared = regionPixels(true);
    EXPECT_TRUE(one == shared) << "a shared walk differs from one thread";
  }
}

}  // namespace
}  // namespace drelk
