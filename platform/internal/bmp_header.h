#pragma once

// Only platform code includes this header: the fields of a BMP file's
// headers that decoding needs.

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/gdiplus_types.h"

namespace drelk {

struct BmpHeader {
  std::uint32_t headerSize = 0;  // of the info header: 12 (old form), 40 or more
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; topDown tells the row order
  bool topDown = false;
  std::uint16_t bits = 0;
  std::uint32_t compression = 0;  // 0 none, 1 and 2 run lengths, 3 and 6 bit masks
  std::uint32_t pixelOffset = 0;
  std::uint32_t coloursUsed = 0;
  std::int32_t pixelsPerMetreX = 0;
  std::int32_t pixelsPerMetreY = 0;
};

// False when the headers are cut short.
bool ReadBmpHeader(const std::uint8_t* data, std::size_t size, BmpHeader* header);
// Uncompressed and bit-mask pictures of 1, 4, 8, 16, 24 and 32 bits, decoded
// row by row into the held 32-bit pixels; `hasAlpha` tells which format.
GpStatus DecodeBmpRows(const std::uint8_t* data, std::size_t size, const BmpHeader& header, QImage* pixels,
                       bool* hasAlpha);

}  // namespace drelk
