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
#include "tests/support/benchmark_timing.h"

namespace drelk {
namespace {

// Times a full repaint of a crowded board, then mouse moves with a track run in progress, and
// compares the two medians. The board, view, settings and drawing surfaces are shared globals, so
// they are set up before the first repaint, and the tool starts only after that baseline is taken.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRuns = 15;
constexpr int kElements = 50000;

TEST(TrackToolBenchmark, DISABLED_MoveAgainstFullRepaint) {
  auto frame = test::OpenBenchmarkBoard(kWidth, kHeight);
  gViewClientWidth = kWidth;
  gViewClientHeight = kHeight;
  gSettings.unit = "mil";
  gSettings.snap.enabled = 1;
  gSettings.snap.distance = 10.0;
  gSettings.elementDefaults.lineWidth = 10.0;
  gSettings.elementDefaults.cornerMode = 2;
  gSettings.cursor.commandActive = 1;

  // 50,000 tracks over 20,000 x 11,000 mil on four layers, all in view.
  test::AddScatteredTracks(kElements, Point{0.0, 0.0}, 20000.0, 11000.0);
  gViewPixelsPerInch = 1200.0;
  // Fits 21000 mil to the client width: the zoom is about 0.076 and the scale 1920 / 21000, about
  // 0.091 pixels a mil. The origin is in pixels, so 500 mil puts a margin of about 46 pixels left
  // of the tracks.
  gViewZoom = kWidth * 1000.0 / (gViewPixelsPerInch * 21000.0);
  const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
  gViewOrigin = Point{500.0 * scale, 11500.0 * scale};
  gBoard.LockInsert();

  const double repaint = test::MedianMs(kRuns, [] { RepaintView(0, PixelRect{}); });

  TrackTool tool;
  ASSERT_EQ(tool.Start("绘线段"), 1);
  gSettings.cursor.position = Point{5000, 5000};
  tool.OnMouseMove(0);
  tool.OnClick();
  // Clicks keep legs of the run, so the timed moves also carry kept segments.
  for (Point p : {Point{7000, 5500}, Point{9000, 6500}, Point{9000, 6500}}) {
    gSettings.cursor.position = p;
    tool.OnMouseMove(0);
    tool.OnClick();
  }
  // A move as the controller makes it: the board's snap, then the tool.
  int step = 0;
  const double move = test::MedianMs(kRuns, [&] {
    // The x cycles through 12010 to 12060 and then 12000, so no move repeats the point before it.
    gSettings.cursor.position = Point{12000.0 + 10.0 * (++step % 7), 8000.0};
    SnapHit snap;
    int preferred = 0;
    gSettings.snap.snapped =
        gBoard.FindSnapPointChecked(CurrentLayer(), gSettings.cursor.position, gSettings.snap.distance, snap,
                                    preferred);
    tool.OnMouseMove(0);
  });

  std::printf("50000 tracks at 1920x1080, median of %d runs (ms)\n", kRuns);
  std::printf("  full repaint:               %8.2f\n", repaint);
  std::printf("  move with the track tool:   %8.2f  (%.3f of a repaint, at most 0.05)\n", move, move / repaint);
  // A ratio holds on fast and slow machines alike: a 100 ms repaint allows 5 ms a move. EXPECT
  // lets the cleanup below run even on failure.
  EXPECT_LE(move, repaint * 0.05);

  ReleaseDrawingSurfaces();
  gBoard.ClearBoard();
  gDrawingWindowHandle = 0;
  gViewClientWidth = gViewClientHeight = 0;
}

}  // namespace
}  // namespace drelk
