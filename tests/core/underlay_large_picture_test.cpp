/*
 * Writes large pictures to disk row by row, loads them as the underlay of a layer and samples
 * single pixels of the drawn result. The first test sets the view so that the picture's
 * bottom-right corner lands inside the canvas, because a wrong offset or scale shows most at the
 * far end. The second test offers a file whose header claims an enormous size and checks that the
 * board and the shown picture survive the refusal. Both work through the global board, view and
 * underlay image, so the file name and position must be in the layer before a load is asked for.
 */
#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/process_temp_dir.h"
#include "platform/scripted_questions.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/picture_writer.h"

namespace drelk {
namespace {

class LargeUnderlayTest : public test::DrawingBoardTest {};

const std::string kSmallPicture = FixturesDir() + "/pictures/grey_24x16_300dpi.jpg";

std::string TempPath(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(test::ProcessTempDir()) / "drelk_large_underlay";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

// White, with a black 200-pixel square whose corner is 300 pixels in from
// the picture's bottom-right corner.
test::RowPainter SquareNearTheFarCorner(int width, int height) {
  // Width and height are captured by value because the painter runs after this function has
  // returned. A row holds three bytes per pixel: at width 7000 the black run covers pixels 6700 to
  // 6899, which is bytes 20100 up to 20700.
  return [width, height](int y, std::vector<std::uint8_t>& row) {
    std::fill(row.begin(), row.end(), 0xFF);
    if (y < height - 300 || y >= height - 100) return;
    std::fill(row.begin() + (width - 300) * 3, row.begin() + (width - 100) * 3, 0x00);
  };
}

// Each of the three low bytes is compared with a tolerance, since JPEG is lossy and white need not
// come back as exactly 0xFF.
bool IsWhite(std::uint32_t colour) {
  return (colour & 0xFF) > 0xE0 && ((colour >> 8) & 0xFF) > 0xE0 && ((colour >> 16) & 0xFF) > 0xE0;
}
bool IsDark(std::uint32_t colour) {
  return (colour & 0xFF) < 0x20 && ((colour >> 8) & 0xFF) < 0x20 && ((colour >> 16) & 0xFF) < 0x20;
}

TEST_F(LargeUnderlayTest, ScansOfAnySizeLoadAsUnderlaysAndShowAtTheirScale) {
  struct Case {
    const char* name;
    int width;
    int height;
    int dpi;
  };
  const Case cases[] = {{"scan_16000x16000_1000dpi.jpg", 16000, 16000, 1000}, {"scan_7000x5000_254dpi.bmp", 7000, 5000, 254}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempPath(c.name);
    const bool jpeg = std::string(c.name).ends_with(".jpg");
    const auto paint = SquareNearTheFarCorner(c.width, c.height);
    // BMP stores its resolution in whole pixels per metre, hence the conversion. 254 dpi gives
    // exactly 10000, so the resolution read back can be compared closely.
    ASSERT_TRUE(jpeg ? test::WriteJpegRows(path, c.width, c.height, c.dpi, 90, paint)
                     : test::WriteBmpRows(path, c.width, c.height, c.dpi * 10000 / 254, paint));
    gPictureResolutions = {path};
    gBoard.layers[0].underlayFile = path;
    const Point corner{1000.0, 40000.0};
    gBoard.layers[0].underlayPosition = corner;
    ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
    ASSERT_EQ(gUnderlayImage.GetWidth(), c.width);
    ASSERT_EQ(gUnderlayImage.GetHeight(), c.height);

    // Zoom 1 at the picture's resolution: one picture pixel per screen pixel.
    // Picture pixel (width - 400, height - 400) at the window's corner.
    gViewZoom = 1.0;
    gViewPixelsPerInch = gUnderlayImage.GetHorizontalResolution();
    ASSERT_NEAR(gViewPixelsPerInch, c.dpi, 1e-9);
    const double scale = gViewPixelsPerInch / 1000.0;
    // Screen x is origin plus scaled mil and screen y is origin minus scaled mil, so the signs
    // differ. For the BMP the scale is 0.254, giving an origin of (-6600 - 254, -4600 + 10160) =
    // (-6854, 5560).
    gViewOrigin = Point{-(c.width - 400) - corner.x * scale, -(c.height - 400) + corner.y * scale};
    ClearCanvasById(103);
    ASSERT_EQ(DrawUnderlayPicture(), 1);
    EXPECT_TRUE(IsWhite(gBackgroundCanvas.ReadPixel(50, 50)));
    // With 400 pixels of the picture left in each direction, the square covers screen pixels 100
    // to 299.
    EXPECT_TRUE(IsDark(gBackgroundCanvas.ReadPixel(110, 110)));
    EXPECT_TRUE(IsDark(gBackgroundCanvas.ReadPixel(290, 290)));
    EXPECT_TRUE(IsWhite(gBackgroundCanvas.ReadPixel(310, 200)));
    EXPECT_TRUE(IsWhite(gBackgroundCanvas.ReadPixel(399, 399)));
    // The picture ends where its last pixel does.
    EXPECT_EQ(gBackgroundCanvas.ReadPixel(400, 200), 0u);
    EXPECT_EQ(gBackgroundCanvas.ReadPixel(200, 400), 0u);
    gUnderlayImage.Dispose();
    std::filesystem::remove(path);
  }
}

TEST_F(LargeUnderlayTest, APictureTooLargeToHoldIsNamedAndLeavesTheBoardAsItWas) {
  const std::string huge = TempPath("huge_1000000x1000000.bmp");
  {
    // The inner block closes the stream, so the header is on disk before anything tries to load
    // it.
    std::ofstream out(huge, std::ios::binary);
    out << test::BmpHeaderOnly(1000000, 1000000);
  }
  gPictureResolutions = {kSmallPicture, huge};
  gBoard.layers[0].underlayFile = kSmallPicture;
  gBoard.layers[0].underlayPosition = Point{10.0, 20.0};
  ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
  ScriptedQuestions questions;
  // Only the first question gets a queued answer; the second one asked is the failure message
  // checked below.
  questions.QueueAnswer(kIdOk);  // replace the layer's picture
  EXPECT_EQ(gBoard.LoadLayerUnderlay(huge, 1), 0);
  ASSERT_EQ(questions.asked().size(), 2u);
  EXPECT_NE(questions.asked()[1].text.find(huge), std::string::npos);
  EXPECT_EQ(questions.asked()[1].caption, "载入底图失败");
  EXPECT_EQ(gBoard.layers[0].underlayFile, kSmallPicture);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.x, 10.0);
  EXPECT_EQ(gBoard.layers[0].underlayPosition.y, 20.0);
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 24);

  // A layer that already names such a picture shows none, and says why.
  gBoard.layers[15].underlayFile = huge;
  // Layer numbers start at 1 while the array starts at 0, so 16 means layers[15]. Unlike the
  // refused replacement above, this load leaves no picture shown, yet the layer keeps its file
  // name.
  gCurrentLayer = 16;
  EXPECT_FALSE(LoadUnderlayImageOfCurrentLayer(false));
  EXPECT_EQ(questions.asked().size(), 3u);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 0);
  EXPECT_EQ(gBoard.layers[15].underlayFile, huge);
  std::filesystem::remove(huge);
}

}  // namespace
}  // namespace drelk
