// Loading a large scan as the underlay, against a bare libjpeg decode of the
// same file, and the memory the load needs beyond the decoded picture; every
// load decodes, the kept pictures emptied before it. Run by hand:
//   tests_core --gtest_also_run_disabled_tests --gtest_filter='UnderlayLoadBenchmark.*'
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
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/large_scan.h"
#include "tests/support/picture_writer.h"
#include "platform/kept_pictures.h"

namespace drelk {
namespace {

constexpr int kPictureWidth = 12000;
constexpr int kPictureHeight = 9000;
constexpr int kRuns = 5;

void PaintScanRow(int y, std::vector<std::uint8_t>& row) { test::PaintScanRow(kPictureWidth, y, row); }

class UnderlayLoadBenchmark : public test::DrawingBoardTest {};

TEST_F(UnderlayLoadBenchmark, DISABLED_LargeJpegAgainstBareDecode) {
  const std::filesystem::path folder = std::filesystem::path(test::ProcessTempDir()) / "drelk_underlay_bench";
  std::filesystem::create_directories(folder);
  const std::string picture = (folder / "scan_12000x9000_300dpi.jpg").string();
  ASSERT_TRUE(test::WriteJpegRows(picture, kPictureWidth, kPictureHeight, 300, 90, PaintScanRow));
  gPictureResolutions = {picture};
  gBoard.layers[0].underlayFile = picture;
  gCurrentLayer = 1;

  // The picture shown and the kept one let go: the load below decodes.
  const auto forget = [] {
    gUnderlayImage.Dispose();
    ForgetKeptPictures();
  };
  const double bare = test::MedianMs(kRuns, [&] { test::BareJpegDecode(picture); });
  std::int64_t decodes = GetKeptPicturesState().decodes;
  const double load = test::MedianMs(
      kRuns,
      [&] {
        ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
        ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);
      },
      forget);
  ASSERT_EQ(GetKeptPicturesState().decodes - decodes, kRuns) << "a load took a kept picture";

  // Peak resident memory of one load from an empty underlay, above what
  // the decoded picture itself takes.
  forget();
  decodes = GetKeptPicturesState().decodes;
  const std::int64_t before = test::ResetPeakMemory();
  ASSERT_LE(test::StatusKib("VmHWM:") - before, 1024) << "the peak was not reset";
  ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
  ASSERT_EQ(GetKeptPicturesState().decodes - decodes, 1) << "the load took a kept picture";
  const std::int64_t peak = test::StatusKib("VmHWM:");
  const std::int64_t after = test::StatusKib("VmRSS:");
  const double decoded = static_cast<double>(kPictureWidth) * kPictureHeight * 4;
  const double above = static_cast<double>(peak - before) * 1024.0 - decoded;

  const double ratio = load / bare;
  const double memoryRatio = above / decoded;
  std::printf("file %.1f MB; bare libjpeg decode %.0f ms, underlay load %.0f ms: %.2f x\n",
              static_cast<double>(std::filesystem::file_size(picture)) / 1e6, bare, load, ratio);
  std::printf("resident before %.1f MB, peak %.1f MB, after %.1f MB\n", before / 1024.0, peak / 1024.0,
              after / 1024.0);
  std::printf("decoded picture %.0f MB; peak above it %.1f MB: %.3f x\n", decoded / 1e6, above / 1e6, memoryRatio);
  RecordProperty("load_over_bare_decode", std::to_string(ratio));
  RecordProperty("peak_above_decoded_over_decoded", std::to_string(memoryRatio));
  EXPECT_LE(ratio, 1.3);
  EXPECT_LE(memoryRatio, 0.5);
  forget();
  std::filesystem::remove(picture);
}

}  // namespace
}  // namespace drelk
