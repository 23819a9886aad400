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
#include "tests/support/benchmark_timing.h"

namespace drelk {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRuns = 15;
constexpr int kTracks = 50000;

TEST(PanBenchmark, DISABLED_PanStepAgainstFullRepaint) {
  auto frame = test::OpenBenchmarkBoard(kWidth, kHeight);
  gSettings.cursor.step = 1.0;
  InitBoardFlags(gBoard);

  // 50,000 tracks over 20000 x 11000 mil on four layers, all in view.
  const double boardWidth = 20000.0;
  const double boardHeight = 11000.0;
  test::AddScatteredTracks(kTracks, Point{1000.0, 1000.0}, boardWidth, boardHeight);
  gViewPixelsPerInch = 1200.0;
  gViewZoom = 1800.0 * 1000.0 / (gViewPixelsPerInch * (boardWidth + 2000.0));
  const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
  gViewOrigin = Point{-500.0 * scale, (boardHeight + 1500.0) * scale};

  const double full = test::MedianMs(kRuns, [] { RepaintView(0, PixelRect{}); });

  gCommandController = CommandController{};
  InitCommandController();
  ASSERT_EQ(gCommandController.StartPan(PixelPoint{900, 500}), 1);
  int run = 0;
  // Steps of 24 pixels to and fro, diagonally, so the view stays put.
  const double pan = test::MedianMs(kRuns, [&run] {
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
