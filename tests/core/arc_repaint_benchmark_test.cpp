// Timings of the full repaint of a board of many arcs drawn one pixel wide
// (the whole board in view) and in outline mode, against as many tracks and
// against the empty board; run by hand:
//   tests_core --gtest_also_run_disabled_tests --gtest_filter='ArcRepaintBenchmark.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"
#include "platform/frame_window.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/benchmark_timing.h"

namespace drelk {
namespace {

constexpr int kArcBenchWidth = 1920;
constexpr int kArcBenchHeight = 1080;
constexpr int kArcBenchRuns = 7;
constexpr int kArcBenchCount = 20000;
// The board the elements are spread over, in mil; in view it takes 1800
// pixels of the width, 0.09 pixel a mil, so an arc 8 to 12 mil wide is drawn
// one pixel wide.
constexpr double kArcBenchBoardWidth = 20000.0;
constexpr double kArcBenchBoardHeight = 13333.0;
// How many times the repaint of as many tracks the arcs may take: an arc is
// a curve cut into many short lines, a track one line.
constexpr double kOnePixelLimit = 40.0;
constexpr double kOutlineLimit = 400.0;

// FNV-1a of the output canvas: the same figure from two versions of the code
// means the same pixels.
std::uint64_t OutputChecksum() {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint8_t byte : gOutputCanvas.GetPixelBytes()) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// `count` arcs on layers 1, 16, 17 and 2 in turn, the same on every run:
// centres over the board and a tenth of it beyond each edge, radii spread
// evenly on a log scale from 2 mil (a pixel or less on screen) to 30000 mil
// (a circle wider than the view), sweeps from 20 degrees to a whole circle.
// Many of the larger ones reach past the edges of the view.
void AddScatteredArcs(int count) {
  const int layers[] = {1, 16, 17, 2};
  std::uint32_t seed = 54321;
  auto unit = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
  };
  for (int i = 0; i < count; ++i) {
    const Point centre{kArcBenchBoardWidth * (1.2 * unit() - 0.1), kArcBenchBoardHeight * (1.2 * unit() - 0.1)};
    const double radius = 2.0 * std::pow(15000.0, unit());
    const double start = 360.0 * unit();
    const double sweep = 20.0 + 340.0 * unit();
    Arc arc;
    ASSERT_EQ(arc.SetUp(centre, 8.0 + i % 5, layers[i % 4], radius, start, std::fmod(start + sweep, 360.0)), 1);
    arc.SetId(gBoard.NextElementId());
    gBoard.layers[layers[i % 4] - 1].elements.push_back(arc.Copy());
  }
}

struct BoardFigures {
  double empty = 0.0;
  double tracks = 0.0;
  double arcs = 0.0;
  std::uint64_t arcChecksum = 0;
};

class ArcRepaintBenchmark : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = test::OpenBenchmarkBoard(kArcBenchWidth, kArcBenchHeight);
    gSettings.grid.shown = 0;
    gViewPixelsPerInch = 300.0;
    gViewZoom = 0.3;
    const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
    gViewOrigin = Point{60.0, kArcBenchBoardHeight * scale + 60.0};
  }
  void TearDown() override { test::ReleaseDrawingBoard(frame_); }

  // Full repaints of the empty board, the tracks and the arcs in turns, so
  // that every median sees the same load of the machine; each board is kept
  // aside and swapped into the layers for its repaint.
  BoardFigures MeasureInTurns() {
    const std::size_t layerCount = gBoard.layers.size();
    std::vector<ElementList> empty(layerCount);
    std::vector<ElementList> tracks(layerCount);
    std::vector<ElementList> arcs(layerCount);
    auto swapIn = [&](std::vector<ElementList>& board) {
      for (std::size_t i = 0; i < layerCount; ++i) std::swap(board[i], gBoard.layers[i].elements);
    };
    test::AddScatteredTracks(kArcBenchCount, Point{0.0, 0.0}, kArcBenchBoardWidth, kArcBenchBoardHeight);
    swapIn(tracks);
    AddScatteredArcs(kArcBenchCount);
    swapIn(arcs);
    const PixelRect whole{0, 0, kArcBenchWidth, kArcBenchHeight};
    auto full = [&] { RepaintView(0, whole); };
    auto time = [&](std::vector<ElementList>& board) {
      swapIn(board);
      const double ms = test::MedianMs(1, full);
      swapIn(board);
      return ms;
    };
    std::vector<double> emptyRuns, trackRuns, arcRuns;
    for (int run = 0; run < kArcBenchRuns; ++run) {
      emptyRuns.push_back(time(empty));
      trackRuns.push_back(time(tracks));
      arcRuns.push_back(time(arcs));
    }
    auto median = [](std::vector<double>& runs) {
      std::sort(runs.begin(), runs.end());
      return runs[runs.size() / 2];
    };
    BoardFigures figures{median(emptyRuns), median(trackRuns), median(arcRuns), 0};
    swapIn(arcs);
    full();
    figures.arcChecksum = OutputChecksum();
    swapIn(arcs);
    return figures;
  }

  // The figures with their ratios; the arcs should stay within `arcLimit`
  // times the tracks.
  static void Print(const char* title, const BoardFigures& f, double arcLimit) {
    auto line = [](const char* name, double ms, double against, const char* limitText) {
      std::printf("  %-46s %8.2f ms  ratio %6.3f  (%s)\n", name, ms, ms / against, limitText);
    };
    std::printf("repaint %dx%d, %s, %d elements in view, median of %d runs\n", kArcBenchWidth, kArcBenchHeight,
                title, kArcBenchCount, kArcBenchRuns);
    std::printf("  %-46s %8.2f ms\n", "empty board", f.empty);
    line("tracks (to empty board)", f.tracks, f.empty, "for reference");
    char limitText[32];
    std::snprintf(limitText, sizeof limitText, "at most %.0f", arcLimit);
    line("arcs (to tracks)", f.arcs, f.tracks, limitText);
    line("arcs (to empty board)", f.arcs, f.empty, "for reference");
    std::printf("  checksum of the arcs' repaint: %016llx\n", static_cast<unsigned long long>(f.arcChecksum));
  }

  std::unique_ptr<FrameWindow> frame_;
};

// At this zoom every arc is drawn one pixel wide.
TEST_F(ArcRepaintBenchmark, DISABLED_OnePixelArcsAgainstTracks) {
  const BoardFigures figures = MeasureInTurns();
  Print("elements one pixel wide", figures, kOnePixelLimit);
  EXPECT_LE(figures.arcs, figures.tracks * kOnePixelLimit);
}

// Every arc drawn as the one-pixel outline of its stroke.
TEST_F(ArcRepaintBenchmark, DISABLED_ArcOutlinesAgainstTrackOutlines) {
  gSettings.display.trackOutline = 1;
  gSettings.display.arcOutline = 1;
  const BoardFigures figures = MeasureInTurns();
  Print("outline mode", figures, kOutlineLimit);
  EXPECT_LE(figures.arcs, figures.tracks * kOutlineLimit);
}

}  // namespace
}  // namespace drelk
