/*
 * Checks when underlay pictures are decoded and when a copy kept in memory is shown instead. Small
 * grey BMPs are written to a temporary folder and attached to layers; the tests then switch layers
 * and compare the growth of the decode count with the number expected. The grey level read back
 * from the canvas tells which picture, and which version of its file, is on show. Background
 * decoding, the memory budget and a failed load are covered too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawing_board_attachment.h"
#include "platform/kept_pictures.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/picture_writer.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {
namespace {

// Layers switched over pictures kept in memory: what is decoded, and when.
class KeptUnderlayTest : public test::DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    folder_ = std::filesystem::path(test::ProcessTempDir()) / "drelk_kept_underlays";
    std::filesystem::create_directories(folder_);
  }
  // Runs even when an ASSERT ends a test early, so the budget of two pictures that one test sets
  // does not stay for the next.
  void TearDown() override {
    SetKeptPicturesBudget(-1);
    DrawingBoardTest::TearDown();
  }

  // A width x 4 BMP of one grey level at 300 dpi.
  std::string Picture(const std::string& name, int width, std::uint8_t grey) {
    const std::string path = (folder_ / name).string();
    // 11811 pixels per metre is 300 dpi. Every byte of a row gets the same value, so the colour
    // channels are equal.
    EXPECT_TRUE(test::WriteBmpRows(path, width, 4, 11811, [grey](int, std::vector<std::uint8_t>& row) {
      std::fill(row.begin(), row.end(), grey);
    }));
    return path;
  }
  // Layer numbers count from 1, the array from 0. The path is listed in gPictureResolutions
  // because only listed pictures are loaded, and just once when layers share it.
  void Attach(int layer, const std::string& path) {
    gBoard.layers[layer - 1].underlayFile = path;
    gBoard.layers[layer - 1].underlayPosition = Point{1000.0, 2000.0};
    if (!HasPictureResolution(path)) gPictureResolutions.push_back(path);
  }
  // A running total, so each test takes its value first and checks the difference.
  static std::int64_t Decodes() { return GetKeptPicturesState().decodes; }
  // The grey level of the shown picture's first pixel.
  static int ShownGrey() {
    // Zoom 1 with view origin and picture both at 0 puts the picture's corner on pixel (0, 0).
    // This moves the view and the layer's underlay for the rest of the test. The low byte is
    // enough for a grey pixel; -1 means nothing was drawn.
    ClearCanvasById(103);
    gViewZoom = 1.0;
    gViewOrigin = Point{0.0, 0.0};
    gBoard.layers[gUnderlayImageLayer - 1].underlayPosition = Point{0.0, 0.0};
    if (DrawUnderlayPicture() != 1) return -1;
    return static_cast<int>(gBackgroundCanvas.ReadPixel(0, 0) & 0xFF);
  }

  std::filesystem::path folder_;
};

TEST_F(KeptUnderlayTest, SwitchingBackShowsTheKeptPictureUnlessItsFileChanged) {
  const std::string top = Picture("top.bmp", 8, 0x40);
  Attach(1, top);
  Attach(16, Picture("bottom.bmp", 8, 0x80));
  const std::int64_t start = Decodes();
  ASSERT_TRUE(SetCurrentLayer(1, true));
  ASSERT_TRUE(SetCurrentLayer(16, false));
  EXPECT_EQ(Decodes() - start, 2);
  ASSERT_TRUE(SetCurrentLayer(1, false));
  EXPECT_EQ(Decodes() - start, 2) << "shown again without touching its file";
  EXPECT_EQ(ShownGrey(), 0x40);

  // The same size, a later modification time: decoded again.
  Picture("top.bmp", 8, 0xC0);
  // Set explicitly, as a rewrite this soon might otherwise leave the same time stamp.
  std::filesystem::last_write_time(top, std::filesystem::last_write_time(top) + std::chrono::seconds(5));
  ASSERT_TRUE(SetCurrentLayer(16, false));
  ASSERT_TRUE(SetCurrentLayer(1, false));
  EXPECT_EQ(Decodes() - start, 3);
  EXPECT_EQ(ShownGrey(), 0xC0);

  // Another size, the same modification time: decoded again.
  const auto stamp = std::filesystem::last_write_time(top);
  Picture("top.bmp", 12, 0x20);
  std::filesystem::last_write_time(top, stamp);
  // Layer 1 is current already, so the load has to be forced.
  ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
  EXPECT_EQ(Decodes() - start, 4);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 12);
  EXPECT_EQ(ShownGrey(), 0x20);
}

TEST_F(KeptUnderlayTest, TheOtherLayersAreDecodedBehindOnceEachAndASwitchFindsThem) {
  const std::string shared = Picture("shared.bmp", 8, 0x30);
  Attach(1, Picture("top.bmp", 8, 0x40));
  Attach(16, Picture("bottom.bmp", 8, 0x80));
  Attach(17, shared);
  Attach(18, shared);
  Attach(21, Picture("unlisted.bmp", 8, 0x50));
  // Layer 21 keeps its file name but loses its listing, so the background pass has to skip it.
  ForgetPictureResolution(gBoard.layers[20].underlayFile);
  const std::int64_t start = Decodes();
  ASSERT_TRUE(SetCurrentLayer(1, true));
  KeepUnderlayPicturesInBackground();
  WaitForBackgroundPictures();
  EXPECT_EQ(Decodes() - start, 3) << "the shown one, the bottom one and the shared one once; no unlisted one";
  for (const int layer : {16, 17, 18, 1}) {
    ASSERT_TRUE(SetCurrentLayer(layer, false));
    EXPECT_EQ(gUnderlayImage.GetWidth(), 8) << layer;
  }
  EXPECT_EQ(Decodes() - start, 3);
}

TEST_F(KeptUnderlayTest, ASwitchToAPictureStillDecodingBehindDecodesItOnce) {
  Attach(1, Picture("top.bmp", 8, 0x40));
  Attach(16, Picture("bottom.bmp", 8, 0x80));
  const std::int64_t start = Decodes();
  ASSERT_TRUE(SetCurrentLayer(1, true));
  // Repeated because the switch may meet the background work at any stage. Each run forgets both
  // pictures and needs each once more: 1 + 20 * 2 = 41 decodes.
  for (int run = 0; run < 20; ++run) {
    ForgetKeptPictures();
    KeepUnderlayPicturesInBackground();
    // Taken over from the queue, or waited for: never decoded twice.
    ASSERT_TRUE(SetCurrentLayer(16, false));
    EXPECT_EQ(ShownGrey(), 0x80);
    WaitForBackgroundPictures();
    ASSERT_TRUE(SetCurrentLayer(1, false));
  }
  EXPECT_EQ(Decodes() - start, 1 + 20 * 2);
}

TEST_F(KeptUnderlayTest, TheLeastRecentlyShownPictureIsDroppedFirst) {
  Attach(1, Picture("a.bmp", 8, 0x40));
  Attach(16, Picture("b.bmp", 8, 0x80));
  Attach(17, Picture("c.bmp", 8, 0xC0));
  // Each picture takes 8 x 4 pixels of 4 bytes, 128 bytes, so 256 bytes hold two.
  SetKeptPicturesBudget(2 * 8 * 4 * 4);  // two of them
  const std::int64_t start = Decodes();
  ASSERT_TRUE(SetCurrentLayer(1, true));
  ASSERT_TRUE(SetCurrentLayer(16, false));
  ASSERT_TRUE(SetCurrentLayer(17, false));
  EXPECT_EQ(Decodes() - start, 3);
  EXPECT_EQ(GetKeptPicturesState().pictures, 2);
  // The third picture pushed out a.bmp, so b.bmp is still found here, while going back to layer 1
  // costs the fourth decode.
  ASSERT_TRUE(SetCurrentLayer(16, false));
  EXPECT_EQ(Decodes() - start, 3);
  ASSERT_TRUE(SetCurrentLayer(1, false));
  EXPECT_EQ(Decodes() - start, 4) << "layer 1's picture was the least recently shown";
  EXPECT_EQ(ShownGrey(), 0x40);
}

// A board named a picture too large to decode; the next board keeps its
// pictures as any board does.
TEST_F(KeptUnderlayTest, APictureTooLargeToDecodeLeavesTheNextBoardsPicturesKept) {
  const std::string huge = (folder_ / "huge.bmp").string();
  {
    // The block closes the file, so the header is on disk before the load. No pixel rows follow
    // it.
    std::ofstream out(huge, std::ios::binary);
    out << test::BmpHeaderOnly(1000000, 1000000);
  }
  GpImage* image = nullptr;
  EXPECT_NE(GpLoadKeptImageFromFile(huge, &image), kGpOk);
  test::ResetBoardForDrawing();

  Attach(1, Picture("top.bmp", 8, 0x40));
  Attach(16, Picture("bottom.bmp", 8, 0x80));
  const std::int64_t start = Decodes();
  ASSERT_TRUE(SetCurrentLayer(1, true));
  ASSERT_TRUE(SetCurrentLayer(16, false));
  ASSERT_TRUE(SetCurrentLayer(1, false));
  EXPECT_EQ(Decodes() - start, 2) << "switched back without decoding again";
  EXPECT_EQ(GetKeptPicturesState().pictures, 2);
}

}  // namespace
}  // namespace drelk
