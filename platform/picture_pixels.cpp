/*
 * Decides whether a decoded picture fits in memory before its pixels are allocated. The check
 * weighs four bytes a pixel against the system's available memory plus free swap, and against a
 * process-wide cap; the allocation repeats it, so a decoder may also ask earlier on its own.
 */
#include <QImage>
#include <climits>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/internal/large_memory.h"
#include "platform/internal/picture_codecs.h"
#include "platform/picture_memory.h"

namespace drelk {

namespace {

std::int64_t gPictureMemoryCap = -1;

}  // namespace

std::int64_t AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  if (!meminfo) return -1;
  std::int64_t available = -1;
  std::int64_t swap_free = 0;
  std::string key;
  std::int64_t kib = 0;
  std::string unit;
  // Takes a name and a number, then drops the rest of the line, so lines with and without a unit
  // both parse.
  while (meminfo >> key >> kib) {
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") available = kib * 1024;
    if (key == "SwapFree:") swap_free = kib * 1024;
  }
  // Without a MemAvailable line the answer is unknown (-1), even when swap was read.
  return available < 0 ? -1 : available + swap_free;
}

void LimitPictureMemory(std::int64_t bytes) { gPictureMemoryCap = bytes; }

GpStatus CheckPictureCanBeHeld(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return kGpGenericError;
  // A row of 32-bit pixels must stay addressable by int, as QImage needs.
  if (width > (INT_MAX - 31) / 32 || height > INT_MAX) return kGpOutOfMemory;
  // The limits above keep this under 2^59, so it cannot overflow; 10000 x 5000 pixels come to
  // 200,000,000 bytes.
  const std::int64_t bytes = width * height * 4;
  // Asked first, so a picture that cannot be held is not half decoded into
  // memory the system only promised.
  const std::int64_t available = AvailableMemoryBytes();
  // An unknown amount (-1) refuses nothing here; the cap below still applies.
  if (available >= 0 && bytes > available) return kGpOutOfMemory;
  if (gPictureMemoryCap >= 0 && bytes > gPictureMemoryCap) return kGpOutOfMemory;
  return kGpOk;
}

GpStatus AllocatePicturePixels(std::int64_t width, std::int64_t height, bool has_alpha, QImage* pixels) {
  *pixels = QImage();
  const GpStatus status = CheckPictureCanBeHeld(width, height);
  if (status != kGpOk) return status;
  *pixels = NewPicturePixels(static_cast<int>(width), static_cast<int>(height),
                             has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // The allocation can fail even after the check passed, which a null image shows.
  return pixels->isNull() ? kGpOutOfMemory : kGpOk;
}

}  // namespace drelk
