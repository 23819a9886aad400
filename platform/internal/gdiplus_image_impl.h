#pragma once

// Only platform code includes this header: what stands behind a GpImage.

#include <QImage>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/gdiplus_image.h"
#include "platform/internal/picture_codecs.h"

namespace drelk {

struct GpPropertyValue {
  std::uint16_t type = 0;
  std::vector<std::uint8_t> value;
};

// A picture or bitmap: its pixels, the file format it came from and its
// resolution in dots per inch.
struct GpImage {
  QImage pixels;
  std::int32_t pixelFormat = kGpPixelFormat32bppArgb;
  GpGuid rawFormat = kGpImageFormatMemoryBmp;
  double dpiX = 96.0;
  double dpiY = 96.0;
  std::map<std::int32_t, GpPropertyValue> properties;
  std::uint32_t paletteFlags = 0;
  std::vector<std::uint32_t> palette;
  // An area handed out by a lock: copied out, written back on unlock when
  // the lock allowed writing.
  bool locked = false;
  std::vector<std::uint8_t> lockBuffer;
  GpRect lockArea;
  std::int32_t lockFlags = 0;
  std::int32_t lockFormat = 0;
};

// A new image holding the decoded picture's pixels (shared, not copied).
GpImage* ImageOfPicture(DecodedPicture picture);

// The pixels as 32-bit ARGB for drawing; with `area`, only that part.
QImage DrawablePixels(const GpImage& image);
QImage DrawablePixels(const GpImage& image, const QRect& area);

}  // namespace drelk
