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

#include "tests/support/process_temp_dir.h"
#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "platform/frame_window.h"
#include "tests/core/board_test_support.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/benchmark_timing.h"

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

// One figure with its ratio to the figure it is measured against and the
// ratio it should stay within.
void PrintFigure(const char* name, double ms, double against, const char* limitText) {
  std::printf("  %-46s %8.2f ms  ratio %6.3f  (%s)\n", name, ms, ms / against, limitText);
}

// A track of the benchmark's kind, added to the board; returns the board's copy.
Track& AddTrack(const Point& a, const Point& b, double width, int layer) {
  Track track;
  EXPECT_EQ(track.SetUp(a, b, width, layer), 1);
  track.SetId(gBoard.NextElementId());
  gBoard.layers[layer - 1].elements.push_back(track.Copy());
  return static_cast<Track&>(*gBoard.layers[layer - 1].elements.back());
}

// Takes the last element of a layer off the board again.
void DropLast(int layer) { gBoard.layers[layer - 1].elements.pop_back(); }

// FNV-1a of the output canvas, to see that a change left the picture alone.
std::uint64_t Checksum() {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint8_t byte : gOutputCanvas.GetPixelBytes()) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

class RepaintBenchmark : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = test::OpenBenchmarkBoard(kWidth, kHeight);
  }
  void TearDown() override { test::ReleaseDrawingBoard(frame_); }

  std::unique_ptr<FrameWindow> frame_;
};

TEST_F(RepaintBenchmark, DISABLED_FullAndRegionRepaint) {
  ASSERT_EQ(gViewClientWidth, kWidth);
  ASSERT_EQ(gViewClientHeight, kHeight);
  const std::filesystem::path folder = std::filesystem::path(test::ProcessTempDir()) / "drelk_repaint_bench";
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
  // The lower-left corner of the board space (and of the picture) at the
  // lower-left of the window, at the given zoom.
  auto cornerView = [&](double zoom) {
    gViewPixelsPerInch = 300.0;
    gViewZoom = zoom;
    gViewOrigin = Point{0.0, static_cast<double>(kHeight)};
  };
  const PixelRect whole{0, 0, kWidth, kHeight};
  auto full = [&] { RepaintView(0, whole); };

  LoadUnderlayImageOfCurrentLayer(true);
  ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);

  // 20,000 tracks spread over the picture on four layers, in a fixed pattern.
  const int layers[] = {1, 16, 17, 2};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  auto addTracks = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const Point a{boardWidth * next() / 65536.0, boardHeight * next() / 65536.0};
      const Point b{a.x + (static_cast<double>(next()) - 32768.0) / 100.0,
                    a.y + (static_cast<double>(next()) - 32768.0) / 100.0};
      AddTrack(a, b, 8.0 + i % 5, layers[i % 4]);
    }
  };
  addTracks(20000);

  // The empty board and the board with its tracks repainted in turns, so that
  // both medians see the same load of the machine: the tracks are moved out
  // of the layers for the empty board and back again.
  std::vector<ElementList> held(gBoard.layers.size());
  auto swapTracks = [&] {
    for (std::size_t i = 0; i < held.size(); ++i) std::swap(held[i], gBoard.layers[i].elements);
  };
  auto inTurns = [&](double& empty, double& withTracks) {
    std::vector<double> emptyRuns;
    std::vector<double> trackRuns;
    for (int run = 0; run < kRuns; ++run) {
      swapTracks();
      emptyRuns.push_back(test::MedianMs(1, full));
      swapTracks();
      trackRuns.push_back(test::MedianMs(1, full));
    }
    std::sort(emptyRuns.begin(), emptyRuns.end());
    std::sort(trackRuns.begin(), trackRuns.end());
    empty = emptyRuns[kRuns / 2];
    withTracks = trackRuns[kRuns / 2];
  };
  double emptyWhole = 0.0;
  double fullWhole = 0.0;
  wholeView();
  inTurns(emptyWhole, fullWhole);
  double emptyClose = 0.0;
  double fullClose = 0.0;
  closeView();
  inTurns(emptyClose, fullClose);

  // Where a full repaint with the whole picture in view goes.
  wholeView();
  const double background = test::MedianMs(kRuns, [&] {
    ClearCanvasById(103);
    DrawBackground(gSettings.grid.size, gSettings.grid.type);
  });
  const double elements = test::MedianMs(kRuns, [&] {
    ClearCanvasById(101);
    const Bounds visible = GetVisibleBoardRect();
    for (int layer = 1; layer <= kLayerCount; ++layer) gBoard.DrawElementsInRegion(visible, layer);
  });
  const double present = test::MedianMs(kRuns, [] { PresentCanvases(); });
  full();
  // Taken before anything else changes the board, so that it can be compared across versions.
  const std::uint64_t checksum = Checksum();

  // One element changes, the way the board's operations change it: only its
  // rectangle is repainted, old and new place for a move.
  const Point at{boardWidth * 0.4, boardHeight * 0.6};
  auto repaintRect = [](const PixelRect& rect) { DrawObjectsInRegion(1, rect, std::nullopt); };
  const std::size_t layerOneCount = gBoard.layers[0].elements.size();
  const double regionAdd = test::MedianMs(kRuns, 
      [&] { repaintRect(AddTrack(at, {at.x + 150.0, at.y + 90.0}, 10.0, 1).GetRepaintRect()); }, [&] {
        if (gBoard.layers[0].elements.size() > layerOneCount) DropLast(1);
      });
  DropLast(1);
  Track& moved = AddTrack(at, {at.x + 150.0, at.y + 90.0}, 10.0, 1);
  const double regionMove = test::MedianMs(kRuns, 
      [&] {
        // Moving clears the element and adds the moved copy.
        repaintRect(moved.MarkCleared());
        repaintRect(AddTrack({at.x + 60.0, at.y - 40.0}, {at.x + 210.0, at.y + 50.0}, 10.0, 1).GetRepaintRect());
      },
      [&] {
        if (gBoard.layers[0].elements.back().get() != &moved) {
          DropLast(1);
          moved.UnmarkCleared();
        }
      });
  DropLast(1);
  moved.UnmarkCleared();
  const ElementRef movedRef = moved.ref;
  const double regionDelete =
      test::MedianMs(kRuns, [&] { gBoard.ClearOrDeleteByRef(movedRef, 1); }, [&] { gBoard.UnclearByRef(movedRef); });
  gBoard.UnclearByRef(movedRef);

  // The corner of the board frame and of the picture at zoom 1 and at zoom
  // 300, with elements that reach far off the canvas at zoom 300: a wide
  // track across the picture, a large arc, a fill, a pad and a via.
  AddTrack({2.0, 2.0}, {19000.0, 12000.0}, 10.0, 1);
  Arc arc;
  ASSERT_EQ(arc.SetUp({3000.0, 3000.0}, 8.0, 16, 4240.0, 180.0, 270.0), 1);
  gBoard.AddElement(arc);
  Fill fill;
  ASSERT_EQ(fill.SetUp({1.0, 1.0}, {9000.0, 6.0}, 0.0, 2), 1);
  gBoard.AddElement(fill);
  Pad pad;
  ASSERT_EQ(pad.SetUp({6.0, 5.0}, 20.0, 1, 60.0, 60.0, "1", "1"), 1);
  gBoard.AddElement(pad);
  Via via;
  ASSERT_EQ(via.SetUp({14.0, 8.0}, ViaRecord{40.0, 20.0, 1, 16, {}}, 1), 1);
  gBoard.AddElement(via);
  cornerView(1.0);
  const double cornerZoom1 = test::MedianMs(kRuns, full);
  cornerView(300.0);
  const double cornerZoom300 = test::MedianMs(kRuns, full);

  // Ten times the tracks.
  addTracks(180000);
  wholeView();
  const double fullWhole200k = test::MedianMs(kRuns, full);
  full();
  const double regionDelete200k =
      test::MedianMs(kRuns, [&] { gBoard.ClearOrDeleteByRef(movedRef, 1); }, [&] { gBoard.UnclearByRef(movedRef); });

  std::printf("repaint %dx%d, median of %d runs\n", kWidth, kHeight, kRuns);
  std::printf("  %-46s %8.2f ms\n", "empty board, whole picture in view", emptyWhole);
  std::printf("  %-46s %8.2f ms\n", "empty board, close view", emptyClose);
  PrintFigure("20000 tracks, whole picture (to empty board)", fullWhole, emptyWhole, "at most 1.5");
  PrintFigure("20000 tracks, close view (to empty board)", fullClose, emptyClose, "at most 2.5");
  std::printf("    of which: background %.2f, elements %.2f, compose and present %.2f ms\n", background, elements,
              present);
  PrintFigure("region repaint, one track added (to full)", regionAdd, fullWhole, "at most 0.02");
  PrintFigure("region repaint, one track moved (to full)", regionMove, fullWhole, "at most 0.02");
  PrintFigure("region repaint, one track deleted (to full)", regionDelete, fullWhole, "at most 0.02");
  std::printf("  %-46s %8.2f ms\n", "board corner at zoom 1", cornerZoom1);
  PrintFigure("board corner at zoom 300 (to zoom 1)", cornerZoom300, cornerZoom1, "at most 1.5");
  PrintFigure("200000 tracks, whole picture (to 20000)", fullWhole200k, fullWhole, "at most 12");
  PrintFigure("200000 tracks, region, one deleted (to full)", regionDelete200k, fullWhole200k, "at most 0.01");
  std::printf("  checksum of the output canvas: %016llx\n", static_cast<unsigned long long>(checksum));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace drelk

namespace drelk {
namespace {

// 20,000 pads on the current layer, each 10 x 8 pixels on screen, named by
// the function.
void AddPadGrid(const std::function<std::string(int)>& name) {
  for (int i = 0; i < 20000; ++i) {
    Pad pad;
    const Point at{1000.0 + (i % 160) * 12.0, 1000.0 + (i / 160) * 8.6};
    ASSERT_EQ(pad.SetUp(at, 0.0, 1, 10.0, 8.0, "2", name(i)), 1);
    pad.SetId(gBoard.NextElementId());
    gBoard.layers[0].elements.push_back(pad.Copy());
  }
}

TEST_F(RepaintBenchmark, DISABLED_LabelledPadsAgainstPadsWithoutLabels) {
  gSettings.grid.shown = 0;
  // One mil per pixel: every pad is 10 x 8 pixels, its label up to 16 x 14.
  auto view = [] {
    gViewPixelsPerInch = 1000.0;
    gViewZoom = 1.0;
    gViewOrigin = Point{-995.0, 1000.0 + 125 * 8.6 + 2.0};
  };
  auto measure = [&](const std::function<std::string(int)>& name) {
    gBoard.ClearBoard();
    for (BoardLayer& layer : gBoard.layers) layer.elements.clear();
    AddPadGrid(name);
    view();
    return test::MedianMs(kRuns, [] { RepaintView(0, PixelRect{}); });
  };
  // Unnamed pads still draw their (empty) label; names of three bytes are
  // wider than twice the pad, so those pads draw no text at all.
  const double unnamed = measure([](int) { return std::string(); });
  const double textless = measure([](int i) { return std::to_string(i % 99 + 100); });
  const double labelled = measure([](int i) { return std::to_string(i % 99 + 1); });
  const std::uint64_t checksum = Checksum();
  std::printf("repaint %dx%d, 20000 pads in view, median of %d runs\n", kWidth, kHeight, kRuns);
  std::printf("  %-46s %8.2f ms\n", "pads without labels (unnamed)", unnamed);
  std::printf("  %-46s %8.2f ms\n", "pads whose labels are too wide to show", textless);
  PrintFigure("pads named 1..99 (to unnamed)", labelled, unnamed, "at most 1.5");
  PrintFigure("pads named 1..99 (to labels too wide)", labelled, textless, "at most 1.5");
  std::printf("  checksum of the output canvas: %016llx\n", static_cast<unsigned long long>(checksum));
  EXPECT_LE(labelled, unnamed * 1.5);
  EXPECT_LE(labelled, textless * 1.5);
}

}  // namespace
}  // namespace drelk
