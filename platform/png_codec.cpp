#include <csetjmp>
#include <cstdint>
#include <cstring>

#include <png.h>

#include "platform/internal/picture_codecs.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

struct PngSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->size - source->position < length) png_error(png, "truncated");
  std::memcpy(out, source->data + source->position, length);
  source->position += length;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

void SilentWarning(png_structp, png_const_charp) {}

// Failures end in our setjmp, without a message on the console.
[[noreturn]] void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// pHYs in pixels per metre; none, or one giving only an aspect ratio: 96,
// and false: the file records none.
bool PngResolution(png_structp png, png_infop info, double* dpi_x, double* dpi_y) {
  png_uint_32 res_x = 0, res_y = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &res_x, &res_y, &unit) != 0 && unit == PNG_RESOLUTION_METER && res_x > 0 &&
      res_y > 0) {
    *dpi_x = res_x * 0.0254;
    *dpi_y = res_y * 0.0254;
    return true;
  }
  return false;
}

// The stored rows before any expansion, each with its filter byte.
std::uint64_t StoredBytes(png_structp png, png_infop info) {
  const std::uint64_t width = png_get_image_width(png, info);
  const std::uint64_t height = png_get_image_height(png, info);
  return ((width * png_get_channels(png, info) * png_get_bit_depth(png, info) + 7) / 8 + 1) * height;
}

// Deflate packs at most 1032 bytes into one: a header claiming more rows
// than a file of that size can hold is damaged.
bool StoredRowsFit(std::uint64_t stored, std::uint64_t fileSize) { return stored <= 1032 * (fileSize + 1); }

std::uint32_t BigEndian32(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Whether the chunks, walked from the signature on, reach the IEND chunk
// (length 0, type, CRC) before the file ends. What follows it (a line end,
// padding some tools add) is no part of the picture.
bool HasEndChunk(std::FILE* file) {
  static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  long at = 8;
  for (;;) {
    unsigned char chunk[12] = {};
    if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(chunk, 1, 8, file) != 8) return false;
    if (std::memcmp(chunk + 4, kEnd + 4, 4) == 0)
      return std::fread(chunk + 8, 1, 4, file) == 4 && std::memcmp(chunk, kEnd, 12) == 0;
    // Length, type, data and CRC; a length past 2^31 - 1 is no chunk's.
    const std::uint32_t length = BigEndian32(chunk);
    if (length > 0x7FFFFFFFu) return false;
    at += 12 + static_cast<long>(length);
  }
}

}  // namespace

bool ReadPngHeader(std::FILE* file, PictureFileInfo* header) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  // The chunks before the first image data, pHYs among them.
  png_read_info(png, info);
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  header->resolutionRecorded = PngResolution(png, info, &header->dpiX, &header->dpiY);
  const std::uint64_t stored = StoredBytes(png, info);
  png_destroy_read_struct(&png, &info, nullptr);
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  header->whole = size >= 0 && StoredRowsFit(stored, static_cast<std::uint64_t>(size)) && HasEndChunk(file);
  return header->width > 0 && header->height > 0;
}

GpStatus DecodePng(const std::uint8_t* data, std::size_t size, DecodedPicture* picture) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return kGpUnknownImageFormat;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (png == nullptr) return kGpOutOfMemory;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return kGpOutOfMemory;
  }
  PngSource source{data, size, 0};
  QImage* pixels = &picture->pixels;
  // Row pointers are kept by the picture's own memory, not by locals that a
  // jump out of libpng would skip.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    *pixels = QImage();
    return kGpGenericError;
  }
  png_set_read_fn(png, &source, ReadFromMemory);
  // Whether a picture can be held is decided by its memory, not by libpng's
  // default cap of a million pixels a side.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  const std::uint64_t stored_bytes = StoredBytes(png, info);
  int colour_type = png_get_color_type(png, info);
  bool has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (const GpStatus fits = CheckPictureCanBeHeld(width, height); fits != kGpOk) {
    png_destroy_read_struct(&png, &info, nullptr);
    return fits;
  }
  // Refused before its pixels are allocated, so memory stays a bounded
  // multiple of the file size.
  if (!StoredRowsFit(stored_bytes, size)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kGpGenericError;
  }
  if (AllocatePicturePixels(width, height, has_alpha, pixels) != kGpOk) {
    png_destroy_read_struct(&png, &info, nullptr);
    return kGpOutOfMemory;
  }
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      if (picture->Cancelled()) {
        png_destroy_read_struct(&png, &info, nullptr);
        *pixels = QImage();
        return kGpAborted;
      }
      png_read_row(png, pixels->scanLine(static_cast<int>(y)), nullptr);
    }
  }
  png_read_end(png, nullptr);
  PngResolution(png, info, &picture->dpiX, &picture->dpiY);
  png_destroy_read_struct(&png, &info, nullptr);
  picture->pixelFormat = has_alpha ? kGpPixelFormat32bppArgb : kGpPixelFormat24bppRgb;
  picture->format = kGpImageFormatPng;
  return kGpOk;
}

bool EncodePng(const QImage& source, bool has_alpha, double dpi_x, double dpi_y, std::vector<std::uint8_t>* out) {
  QImage pixels = source.convertToFormat(has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, WriteToVector, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()), static_cast<png_uint_32>(pixels.height()), 8,
               has_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, static_cast<png_uint_32>(RoundToInt32(dpi_x / 0.0254)),
               static_cast<png_uint_32>(RoundToInt32(dpi_y / 0.0254)), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_set_bgr(png);
  if (!has_alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < pixels.height(); ++y) png_write_row(png, pixels.constScanLine(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace drelk
