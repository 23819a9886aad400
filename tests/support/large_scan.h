#pragma once
// What the benchmarks of large scans share: a scan-like picture, the bare
// libjpeg decode the loads are measured against, and the process's resident
// and peak memory.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <malloc.h>

#include "platform/internal/large_memory.h"

namespace drelk::test {

// The file decoded by libjpeg alone into one RGB buffer from the ordinary
// allocator, or with `largeMemory` into huge-page memory as the program
// holds its pictures; the buffer's size.
inline std::size_t BareJpegDecode(const std::string& path, bool largeMemory = false) {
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
  const std::size_t bytes = stride * info.output_height;
  std::unique_ptr<std::uint8_t[]> ordinary;
  LargeBuffer large;
  std::uint8_t* pixels = nullptr;
  if (largeMemory && large.Allocate(bytes)) {
    pixels = large.data();
  } else {
    ordinary.reset(new std::uint8_t[bytes]);
    pixels = ordinary.get();
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return bytes;
}

// A value of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when missing.
inline std::int64_t StatusKib(const std::string& key) {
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

// Starts the peak (VmHWM) afresh at what is resident now; the resident KiB.
inline std::int64_t ResetPeakMemory() {
  // Freed heap the allocator kept would hide what follows.
  malloc_trim(0);
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
  }
  return StatusKib("VmRSS:");
}

// A scan-like row of `width` pixels: a light greenish board with darker
// traces and grain; `shift` moves the traces, so two scans differ.
inline void PaintScanRow(int width, int y, std::vector<std::uint8_t>& row, int shift = 0) {
  std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(y + 1);
  for (int x = 0; x < width; ++x) {
    seed = seed * 1103515245u + 12345u;
    const int grain = static_cast<int>((seed >> 16) & 15);
    const bool trace = ((x + shift) / 40 + y / 300) % 7 == 0 || (y % 500) < 12;
    const int base = trace ? 120 : 200;
    row[x * 3] = static_cast<std::uint8_t>(base - 30 + grain);
    row[x * 3 + 1] = static_cast<std::uint8_t>(base + grain);
    row[x * 3 + 2] = static_cast<std::uint8_t>(base - 50 + grain);
  }
}

}  // namespace drelk::test
