// The cost of one pan step against a full repaint on a large board; run by hand:
//   tests_interaction --gtest_also_run_disabled_tests --gtest_filter='PanBenchmark.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "interaction/command_controller.h"
#include "interaction/pan_view.h"
#include "platform/frame_window.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRuns = 15;
constexpr int kTracks = 50000;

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

TEST(PanBenchmark, DISABLED_PanStepAgainstFullRepaint) {
  auto frame = std::make_unique<FrameWindow>();
  frame->Show();
  frame->Resize(kWidth, kHeight);
  gDrawingWindowHandle = frame->drawingBoardHandle();
  GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
  CreateDrawingSurfaces(gDrawingWindowHandle);
  for (GraphicsCanvas* canvas :
       {&gOutputCanvas, &gElementCanvas, &gCursorCanvas, &gBackgroundCanvas, &gComposeCanvas, &gScratchCanvas}) {
    canvas->Release();
    canvas->CreateForWindow(gDrawingWindowHandle, kWidth, kHeight);
  }
  gSettings = SettingsRecord{};
  gSettings.display.underlayVisible = 1;
  gSettings.grid = GridSettings{100.0f, 1, 1};
  gSettings.cursor.step = 1.0;
  test::ResetBoardForDrawing();
  InitBoardFlags(gBoard);
  gCurrentLayer = 1;

  // 50,000 tracks over 20000 x 11000 mil on four layers, all in view.
  const double boardWidth = 20000.0;
  const double boardHeight = 11000.0;
  const int layers[] = {1, 16, 17, 2};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < kTracks; ++i) {
    const Point a{1000.0 + boardWidth * next() / 65536.0, 1000.0 + boardHeight * next() / 65536.0};
    const Point b{a.x + (static_cast<double>(next()) - 32768.0) / 200.0,
                  a.y + (static_cast<double>(next()) - 32768.0) / 200.0};
    Track track;
    ASSERT_EQ(track.SetUp(a, b, 8.0 + i % 5, layers[i % 4]), 1);
    track.SetId(gBoard.NextElementId());
    gBoard.layers[layers[i % 4] - 1].elements.push_back(track.Copy());
  }
  gViewPixelsPerInch = 1200.0;
  gViewZoom = 1800.0 * 1000.0 / (gViewPixelsPerInch * (boardWidth + 2000.0));
  const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
  gViewOrigin = Point{-500.0 * scale, (boardHeight + 1500.0) * scale};

  const double full = MedianMs([] { RepaintView(0, PixelRect{}); });

  gCommandController = CommandController{};
  InitCommandController();
  ASSERT_EQ(gCommandController.StartPan(PixelPoint{900, 500}), 1);
  int run = 0;
  // Steps of 24 pixels to and fro, diagonally, so the view stays put.
  const double pan = MedianMs([&run] {
    const int d = (run++ % 2 == 0) ? 24 : 0;
    gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{900 + d, 500 - d}, std::nullopt, 0);
  });
  gCommandController.CloseCommand(0, 0, kPanCommand, 1);

  std::printf("1920x1080, %d tracks, median of %d runs (ms)\n", kTracks, kRuns);
  std::printf("  full repaint: %8.2f\n", full);
  std::printf("  pan step:     %8.2f  (%.3f of a full repaint)\n", pan, pan / full);
  EXPECT_LE(pan, full / 4.0);

  gCommandController = CommandController{};
  ClearPanAnchor();
  test::ReleaseDrawingBoard(frame);
}

}  // namespace
}  // namespace drelk
