#pragma once
// What the benchmarks (disabled tests run by hand) share: the median of
// repeated timings, and a large board shown at a given size.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "platform/frame_window.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk::test {

// The median wall-clock time in milliseconds of `runs` runs of step;
// prepare, when given, runs untimed before each.
inline double MedianMs(int runs, const std::function<void()>& step, const std::function<void()>& prepare = {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (prepare) prepare();
    const auto start = std::chrono::steady_clock::now();
    step();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A shown drawing board of width x height with the six canvases made at that
// size whatever the (offscreen) screen measures, the settings at their
// defaults with the underlay shown and a 100-mil grid, and an empty board
// with layer 1 current. Release it with ReleaseDrawingBoard.
inline std::unique_ptr<FrameWindow> OpenBenchmarkBoard(int width, int height) {
  auto frame = std::make_unique<FrameWindow>();
  frame->Show();
  frame->Resize(width, height);
  gDrawingWindowHandle = frame->drawingBoardHandle();
  GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
  CreateDrawingSurfaces(gDrawingWindowHandle);
  for (GraphicsCanvas* canvas :
       {&gOutputCanvas, &gElementCanvas, &gCursorCanvas, &gBackgroundCanvas, &gComposeCanvas, &gScratchCanvas}) {
    canvas->Release();
    canvas->CreateForWindow(gDrawingWindowHandle, width, height);
  }
  gSettings = SettingsRecord{};
  gSettings.display.underlayVisible = 1;
  gSettings.grid = GridSettings{100.0f, 1, 1};
  ResetBoardForDrawing();
  gCurrentLayer = 1;
  return frame;
}

// `count` short tracks 8 to 12 mil wide at random places of the box from
// `corner` of width x height mil, on layers 1, 16, 17 and 2 in turn; the
// same tracks on every run.
inline void AddScatteredTracks(int count, Point corner, double width, double height) {
  const int layers[] = {1, 16, 17, 2};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < count; ++i) {
    const Point a{corner.x + width * next() / 65536.0, corner.y + height * next() / 65536.0};
    const Point b{a.x + (static_cast<double>(next()) - 32768.0) / 200.0,
                  a.y + (static_cast<double>(next()) - 32768.0) / 200.0};
    Track track;
    ASSERT_EQ(track.SetUp(a, b, 8.0 + i % 5, layers[i % 4]), 1);
    track.SetId(gBoard.NextElementId());
    gBoard.layers[layers[i % 4] - 1].elements.push_back(track.Copy());
  }
}

}  // namespace drelk::test
