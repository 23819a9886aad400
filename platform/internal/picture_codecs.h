#pragma once

// Only platform code includes this header: decoding and encoding of the
// picture formats, each with its resolution in dots per inch.

#include <QImage>
#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdiplus_image.h"
#include "platform/picture_file_header.h"

namespace drelk {

struct DecodedPicture {
  QImage pixels;
  std::int32_t pixelFormat = kGpPixelFormat24bppRgb;
  GpGuid format;
  double dpiX = 96.0;
  double dpiY = 96.0;
  // Set from another thread, it ends a decode early with kGpAborted.
  const std::atomic<bool>* cancel = nullptr;
  bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
};


// The 32-bit pixels a picture of that size is held in (RGB32, or ARGB32 with
// alpha), or kGpOutOfMemory when it cannot be held: dimensions the format
// cannot address, more than the system has, or a failed allocation.
GpStatus AllocatePicturePixels(std::int64_t width, std::int64_t height, bool has_alpha, QImage* pixels);
// The same test without allocating: kGpOk when such pixels can be held.
GpStatus CheckPictureCanBeHeld(std::int64_t width, std::int64_t height);

// Each returns kGpOk or the failure; a damaged or truncated file fails, a
// picture too large to hold gives kGpOutOfMemory.
GpStatus DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedPicture* picture);
GpStatus DecodePng(const std::uint8_t* data, std::size_t size, DecodedPicture* picture);
GpStatus DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture* picture);
// The headers of an open file from its start; false when it is no picture of
// that format or its header is damaged. The resolution is the one decoding
// gives.
bool ReadJpegHeader(std::FILE* file, PictureFileInfo* header);
bool ReadPngHeader(std::FILE* file, PictureFileInfo* header);
bool ReadBmpFileHeader(std::FILE* file, PictureFileInfo* header);
// The whole file read once and decoded; kGpFileNotFound when it cannot be
// opened. The name is the file's own bytes, whatever encoding they are in.
GpStatus DecodePictureFile(const std::string& name, DecodedPicture* picture);
// What the system can still give: free memory plus free swap, in bytes; -1
// when it cannot be told.
std::int64_t AvailableMemoryBytes();
// Picks the decoder by the file's signature.
GpStatus DecodePicture(const std::uint8_t* data, std::size_t size, DecodedPicture* picture);

// `pixels` in a 32-bit format; `has_alpha` keeps the alpha channel where the
// format can hold it.
bool EncodeBmp(const QImage& pixels, bool has_alpha, double dpi_x, double dpi_y, std::vector<std::uint8_t>* out);
bool EncodeJpeg(const QImage& pixels, int quality, double dpi_x, double dpi_y, std::vector<std::uint8_t>* out);
bool EncodePng(const QImage& pixels, bool has_alpha, double dpi_x, double dpi_y, std::vector<std::uint8_t>* out);

}  // namespace drelk
