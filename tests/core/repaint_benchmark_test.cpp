// Timings of the repaint of a large board; run by hand:
//   tests_core --gtest_also_run_disabled_tests --gtest_filter='RepaintBenchmark.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "platform/frame_window.h"
#include "tests/core/board_test_support.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;
constexpr int kRuns = 7;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A grey 24-bit BMP of 300 dpi (11811 pixels per metre).
void WriteGreyBmp(const std::string& path, int width, int height) {
  const std::uint32_t stride = (width * 3 + 3) & ~3u;
  const std::uint32_t dataSize = stride * height;
  std::string header;
  header += "BM";
  PutLe(header, 54 + dataSize, 4);
  PutLe(header, 0, 4);
  PutLe(header, 54, 4);
  PutLe(header, 40, 4);
  PutLe(header, width, 4);
  PutLe(header, height, 4);
  PutLe(header, 1, 2);
  PutLe(header, 24, 2);
  PutLe(header, 0, 4);
  PutLe(header, dataSize, 4);
  PutLe(header, 11811, 4);
  PutLe(header, 11811, 4);
  PutLe(header, 0, 4);
  PutLe(header, 0, 4);
  std::ofstream out(path, std::ios::binary);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::string row(stride, static_cast<char>(0x80));
  for (int y = 0; y < height; ++y) out.write(row.data(), static_cast<std::streamsize>(row.size()));
}

double MedianMs(const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    step();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// FNV-1a of the output canvas, to see that a change left the picture alone.
std::uint64_t Checksum() {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint8_t byte : gOutputCanvas.GetPixelBytes()) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

class RepaintBenchmark : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = std::make_unique<FrameWindow>();
    frame_->Show();
    frame_->Resize(kWidth, kHeight);
    gDrawingWindowHandle = frame_->drawingBoardHandle();
    GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
    CreateDrawingSurfaces(gDrawingWindowHandle);
    // At the benchmark's size whatever the (offscreen) screen measures.
    for (GraphicsCanvas* canvas :
         {&gOutputCanvas, &gElementCanvas, &gCursorCanvas, &gBackgroundCanvas, &gComposeCanvas, &gScratchCanvas}) {
      canvas->Release();
      canvas->CreateForWindow(gDrawingWindowHandle, kWidth, kHeight);
    }
    gSettings = SettingsRecord{};
    gSettings.display.underlayVisible = 1;
    gSettings.grid = GridSettings{100.0f, 1, 1};
    test::ResetBoardForDrawing();
    gCurrentLayer = 1;
  }
  void TearDown() override { test::ReleaseDrawingBoard(frame_); }

  std::unique_ptr<FrameWindow> frame_;
};

TEST_F(RepaintBenchmark, DISABLED_FullAndRegionRepaint) {
  ASSERT_EQ(gViewClientWidth, kWidth);
  ASSERT_EQ(gViewClientHeight, kHeight);
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "drelk_repaint_bench";
  std::filesystem::create_directories(folder);
  const std::string picture = (folder / "grey_6000x4000_300dpi.bmp").string();
  WriteGreyBmp(picture, kPictureWidth, kPictureHeight);
  gPictureResolutions = {picture};
  // The picture covers 20000 x 13333 mil from (0, 13333) down.
  const double boardWidth = kPictureWidth * 1000.0 / 300.0;
  const double boardHeight = kPictureHeight * 1000.0 / 300.0;
  gBoard.layers[0].underlayFile = picture;
  gBoard.layers[0].underlayPosition = Point{0.0, boardHeight};

  // The whole picture in view: 300 dpi, the picture's width on 1800 pixels.
  auto wholeView = [&] {
    gViewPixelsPerInch = 300.0;
    gViewZoom = 1800.0 / kPictureWidth;
    const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
    gViewOrigin = Point{40.0, boardHeight * scale + 20.0};
  };
  // A tenth of the picture's width in view.
  auto closeView = [&] {
    gViewPixelsPerInch = 300.0;
    gViewZoom = 10.0 * 1800.0 / kPictureWidth;
    const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
    gViewOrigin = Point{-boardWidth * 0.45 * scale, boardHeight * 0.55 * scale};
  };
  const PixelRect whole{0, 0, kWidth, kHeight};

  LoadUnderlayImageOfCurrentLayer(true);
  ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);
  wholeView();
  const double emptyWhole = MedianMs([&] { RepaintView(0, whole); });
  closeView();
  const double emptyClose = MedianMs([&] { RepaintView(0, whole); });

  // 20,000 tracks spread over the picture on four layers, in a fixed pattern.
  const int layers[] = {1, 16, 17, 2};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < 20000; ++i) {
    const Point a{boardWidth * next() / 65536.0, boardHeight * next() / 65536.0};
    const Point b{a.x + (static_cast<double>(next()) - 32768.0) / 100.0,
                  a.y + (static_cast<double>(next()) - 32768.0) / 100.0};
    Track track;
    ASSERT_EQ(track.SetUp(a, b, 8.0 + i % 5, layers[i % 4]), 1);
    track.SetId(gBoard.NextElementId());
    gBoard.layers[layers[i % 4] - 1].elements.push_back(track.Copy());
  }

  wholeView();
  const double fullWhole = MedianMs([&] { RepaintView(0, whole); });
  closeView();
  const double fullClose = MedianMs([&] { RepaintView(0, whole); });

  // Where a full repaint with the whole picture in view goes.
  wholeView();
  const double background = MedianMs([&] {
    ClearCanvasById(103);
    DrawBackground(gSettings.grid.size, gSettings.grid.type);
  });
  const double elements = MedianMs([&] {
    ClearCanvasById(101);
    const Bounds visible = GetVisibleBoardRect();
    for (int layer = 1; layer <= kLayerCount; ++layer) gBoard.DrawElementsInRegion(visible, layer);
  });
  const double present = MedianMs([] { PresentCanvases(); });

  // One track changes: the region of its old and new place is redrawn.
  wholeView();
  Track& changed = dynamic_cast<Track&>(*gBoard.layers[0].elements.back());
  const double regionWhole = MedianMs([&] {
    const PixelRect rect = changed.GetRepaintRect();
    DrawObjectsInRegion(1, rect, std::nullopt);
  });

  std::printf("repaint 1920x1080, median of %d runs (ms)\n", kRuns);
  std::printf("  empty board, whole picture in view: %8.2f\n", emptyWhole);
  std::printf("  empty board, close view:            %8.2f\n", emptyClose);
  std::printf("  20000 tracks, whole picture in view:%8.2f\n", fullWhole);
  std::printf("  20000 tracks, close view:           %8.2f\n", fullClose);
  std::printf("  region repaint after one track:     %8.2f\n", regionWhole);
  std::printf("  of which: background %.2f, elements %.2f, compose and present %.2f\n", background, elements,
              present);
  RepaintView(0, whole);
  std::printf("  checksum of the output canvas: %016llx\n", static_cast<unsigned long long>(Checksum()));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace drelk
