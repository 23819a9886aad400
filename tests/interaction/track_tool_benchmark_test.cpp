// Cost of a mouse move with the track tool open against a full repaint, on a
// board of 50,000 tracks; run by hand:
//   tests_interaction --gtest_also_run_disabled_tests --gtest_filter='TrackToolBenchmark.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
#include "interaction/track_tool.h"
#include "platform/frame_window.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRuns = 15;
constexpr int kElements = 50000;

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

TEST(TrackToolBenchmark, DISABLED_MoveAgainstFullRepaint) {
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
  gViewClientWidth = kWidth;
  gViewClientHeight = kHeight;
  gSettings = SettingsRecord{};
  gSettings.display.underlayVisible = 1;
  gSettings.grid = GridSettings{100.0f, 1, 1};
  gSettings.unit = "mil";
  gSettings.snap.enabled = 1;
  gSettings.snap.distance = 10.0;
  gSettings.elementDefaults.lineWidth = 10.0;
  gSettings.elementDefaults.cornerMode = 2;
  gSettings.cursor.commandActive = 1;
  test::ResetBoardForDrawing();
  gCurrentLayer = 1;

  // 50,000 tracks over 20,000 x 11,000 mil on four layers, all in view.
  const int layers[] = {1, 16, 17, 2};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < kElements; ++i) {
    const Point a{20000.0 * next() / 65536.0, 11000.0 * next() / 65536.0};
    const Point b{a.x + (static_cast<double>(next()) - 32768.0) / 200.0,
                  a.y + (static_cast<double>(next()) - 32768.0) / 200.0};
    Track track;
    ASSERT_EQ(track.SetUp(a, b, 8.0 + i % 5, layers[i % 4]), 1);
    track.SetId(gBoard.NextElementId());
    gBoard.layers[layers[i % 4] - 1].elements.push_back(track.Copy());
  }
  gViewPixelsPerInch = 1200.0;
  gViewZoom = kWidth * 1000.0 / (gViewPixelsPerInch * 21000.0);
  const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
  gViewOrigin = Point{500.0 * scale, 11500.0 * scale};
  gBoard.LockInsert();

  const double repaint = MedianMs([] { RepaintView(0, PixelRect{}); });

  TrackTool tool;
  ASSERT_EQ(tool.Start("绘线段"), 1);
  gSettings.cursor.position = Point{5000, 5000};
  tool.OnMouseMove(0);
  tool.OnClick();
  for (Point p : {Point{7000, 5500}, Point{9000, 6500}, Point{9000, 6500}}) {
    gSettings.cursor.position = p;
    tool.OnMouseMove(0);
    tool.OnClick();
  }
  // A move as the controller makes it: the board's snap, then the tool.
  int step = 0;
  const double move = MedianMs([&] {
    gSettings.cursor.position = Point{12000.0 + 10.0 * (++step % 7), 8000.0};
    SnapResult snap;
    int preferred = 0;
    gSettings.snap.snapped =
        gBoard.FindSnapPointChecked(CurrentLayer(), gSettings.cursor.position, gSettings.snap.distance, snap,
                                    preferred);
    tool.OnMouseMove(0);
  });

  std::printf("50000 tracks at 1920x1080, median of %d runs (ms)\n", kRuns);
  std::printf("  full repaint:               %8.2f\n", repaint);
  std::printf("  move with the track tool:   %8.2f  (%.3f of a repaint)\n", move, move / repaint);
  EXPECT_LE(move, repaint / 10.0);

  ReleaseDrawingSurfaces();
  gBoard.ClearBoard();
  gDrawingWindowHandle = 0;
  gViewClientWidth = gViewClientHeight = 0;
}

}  // namespace
}  // namespace drelk
