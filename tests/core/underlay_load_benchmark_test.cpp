// Loading a large scan as the underlay, against a bare libjpeg decode of the
// same file, and the memory the load needs beyond the decoded picture; run by
// hand:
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

#include <jpeglib.h>
#include <malloc.h>

#include "tests/support/process_temp_dir.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/picture_writer.h"

namespace drelk {
namespace {

constexpr int kPictureWidth = 12000;
constexpr int kPictureHeight = 9000;
constexpr int kRuns = 5;

// The file decoded by libjpeg alone into one RGB buffer.
std::size_t BareDecode(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
  std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[stride * info.output_height]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.get() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return stride * info.output_height;
}

std::int64_t StatusKib(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      std::int64_t kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

// A scan-like picture: a light greenish board with darker traces and grain.
void PaintScanRow(int y, std::vector<std::uint8_t>& row) {
  std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(y + 1);
  for (int x = 0; x < kPictureWidth; ++x) {
    seed = seed * 1103515245u + 12345u;
    const int grain = static_cast<int>((seed >> 16) & 15);
    const bool trace = (x / 40 + y / 300) % 7 == 0 || (y % 500) < 12;
    const int base = trace ? 120 : 200;
    row[x * 3] = static_cast<std::uint8_t>(base - 30 + grain);
    row[x * 3 + 1] = static_cast<std::uint8_t>(base + grain);
    row[x * 3 + 2] = static_cast<std::uint8_t>(base - 50 + grain);
  }
}

class UnderlayLoadBenchmark : public test::DrawingBoardTest {};

TEST_F(UnderlayLoadBenchmark, DISABLED_LargeJpegAgainstBareDecode) {
  const std::filesystem::path folder = std::filesystem::path(test::ProcessTempDir()) / "drelk_underlay_bench";
  std::filesystem::create_directories(folder);
  const std::string picture = (folder / "scan_12000x9000_300dpi.jpg").string();
  ASSERT_TRUE(test::WriteJpegRows(picture, kPictureWidth, kPictureHeight, 300, 90, PaintScanRow));
  gPictureResolutions = {picture};
  gBoard.layers[0].underlayFile = picture;
  gCurrentLayer = 1;

  const double bare = test::MedianMs(kRuns, [&] { BareDecode(picture); });
  const double load = test::MedianMs(kRuns, [&] {
    ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
    ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);
  });

  // Peak resident memory of one load from an empty underlay, above what
  // the decoded picture itself takes.
  gUnderlayImage.Dispose();
  // Freed heap the allocator kept would hide the load's own needs.
  malloc_trim(0);
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
  }
  const std::int64_t before = StatusKib("VmRSS:");
  ASSERT_LE(StatusKib("VmHWM:") - before, 1024) << "the peak was not reset";
  ASSERT_TRUE(LoadUnderlayImageOfCurrentLayer(true));
  const std::int64_t peak = StatusKib("VmHWM:");
  const std::int64_t after = StatusKib("VmRSS:");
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
  gUnderlayImage.Dispose();
  std::filesystem::remove(picture);
}

}  // namespace
}  // namespace drelk
