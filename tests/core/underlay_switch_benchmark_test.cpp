// Switching between two layers, each with its own large scan, once both were
// shown: the switch (to the repaint shown) against one bare libjpeg decode of
// one scan, and the peak memory against both decoded pictures; run by hand:
//   tests_core --gtest_also_run_disabled_tests --gtest_filter='UnderlaySwitchBenchmark.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawing_board_attachment.h"
#include "core/picture_resolutions.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/large_scan.h"
#include "tests/support/picture_writer.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {
namespace {

constexpr int kPictureWidth = 12000;
constexpr int kPictureHeight = 9000;

TEST(UnderlaySwitchBenchmark, DISABLED_TwoLayersWithTheirOwnScans) {
  const std::filesystem::path folder = std::filesystem::path(test::ProcessTempDir()) / "drelk_underlay_switch";
  std::filesystem::create_directories(folder);
  const std::string top = (folder / "top_12000x9000.jpg").string();
  const std::string bottom = (folder / "bottom_12000x9000.jpg").string();
  // The shift of 0 or 17 gives the two scans different content.
  for (const auto& [path, traceShift] : {std::pair{top, 0}, std::pair{bottom, 17}}) {
    // Copied to a plain local because structured bindings cannot be captured by a lambda before
    // C++20.
    const int shift = traceShift;
    ASSERT_TRUE(test::WriteJpegRows(path, kPictureWidth, kPictureHeight, 300, 90,
                                    [shift](int y, std::vector<std::uint8_t>& row) {
                                      test::PaintScanRow(kPictureWidth, y, row, shift);
                                    }));
  }
  auto frame = test::OpenBenchmarkBoard(1920, 1080);
  gPictureResolutions = {top, bottom};
  gBoard.layers[0].underlayFile = top;
  gBoard.layers[15].underlayFile = bottom;
  for (BoardLayer* layer : {&gBoard.layers[0], &gBoard.layers[15]}) layer->underlayPosition = Point{1000.0, 31000.0};
  gViewZoom = 0.05;

  const double bare = test::MedianMs(3, [&] { test::BareJpegDecode(top); });

  // Taken after the bare decodes, so their buffers stay out of the peak, and before the first
  // load, so both layers' decodes count in it.
  const std::int64_t before = test::ResetPeakMemory();
  // Both shown once.
  ASSERT_TRUE(SetCurrentLayer(1, true));
  ASSERT_TRUE(SetCurrentLayer(16, false));
  ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);
  // Layer 16 is showing now, so starting with 1 makes the first timed call a real change; each
  // call then flips to the other layer.
  int next = 1;
  const double change = test::MedianMs(6, [&] {
    ASSERT_TRUE(SetCurrentLayer(next, false));
    next = next == 1 ? 16 : 1;
  });
  ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);
  const std::int64_t peak = test::StatusKib("VmHWM:");
  const double decoded = static_cast<double>(kPictureWidth) * kPictureHeight * 4;
  // The memory figures are in KiB, hence the 1024. One decoded scan takes 12000 x 9000 x 4 bytes =
  // 432 MB, so the divisor is 864 MB.
  const double peakRatio = static_cast<double>(peak - before) * 1024.0 / (2 * decoded);

  std::printf("bare libjpeg decode %.0f ms; layer switch %.1f ms: %.3f x\n", bare, change, change / bare);
  std::printf("resident before %.1f MB, peak %.1f MB; peak above before / both decoded pictures (%.0f MB): %.3f x\n",
              before / 1024.0, peak / 1024.0, 2 * decoded / 1e6, peakRatio);
  RecordProperty("switch_over_bare_decode", std::to_string(change / bare));
  RecordProperty("peak_over_both_decoded", std::to_string(peakRatio));
  // A switch that decoded its scan again would cost about as much as the bare decode and fail this
  // limit.
  EXPECT_LE(change / bare, 0.1);
  // Leaves about 86 MB beyond the two decoded pictures; a third full-size copy held alongside them
  // would bring the ratio to about 1.5.
  EXPECT_LE(peakRatio, 1.1);

  gUnderlayImage.Dispose();
  test::ReleaseDrawingBoard(frame);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace drelk
