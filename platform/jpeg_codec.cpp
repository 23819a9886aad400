#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <libexif/exif-data.h>

#include "platform/internal/picture_codecs.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

// libjpeg reports errors by calling back; we jump out instead of letting it
// exit, and treat every warning (a truncated file is one) as a failure too.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level) {
  if (level < 0) JpegErrorExit(info);
}

void JpegOutputMessage(j_common_ptr) {}

// The resolution of IFD 0 of an EXIF block (XResolution, YResolution in
// ResolutionUnit: 2 inch, the default, or 3 centimetre); false when it
// gives none.
bool ExifResolution(const JOCTET* data, unsigned length, double* dpi_x, double* dpi_y) {
  ExifData* exif = exif_data_new();
  if (exif == nullptr) return false;
  // As the file stands: the library would otherwise fill in the mandatory
  // tags, a resolution of 72 among them.
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif, data, length);
  const ExifByteOrder order = exif_data_get_byte_order(exif);
  ExifContent* ifd0 = exif->ifd[EXIF_IFD_0];
  auto rational = [&](ExifTag tag, double* out) {
    ExifEntry* entry = ifd0 != nullptr ? exif_content_get_entry(ifd0, tag) : nullptr;
    if (entry == nullptr || entry->format != EXIF_FORMAT_RATIONAL || entry->size < 8) return false;
    const ExifRational value = exif_get_rational(entry->data, order);
    if (value.numerator == 0 || value.denominator == 0) return false;
    *out = static_cast<double>(value.numerator) / value.denominator;
    return true;
  };
  double scale = 1.0;
  if (ExifEntry* unit = ifd0 != nullptr ? exif_content_get_entry(ifd0, EXIF_TAG_RESOLUTION_UNIT) : nullptr;
      unit != nullptr && unit->format == EXIF_FORMAT_SHORT && unit->size >= 2) {
    const ExifShort code = exif_get_short(unit->data, order);
    scale = code == 3 ? 2.54 : code == 2 ? 1.0 : 0.0;
  }
  double x = 0.0;
  double y = 0.0;
  const bool found = scale > 0.0 && rational(EXIF_TAG_X_RESOLUTION, &x);
  if (found) {
    *dpi_x = x * scale;
    *dpi_y = rational(EXIF_TAG_Y_RESOLUTION, &y) ? y * scale : *dpi_x;
  }
  exif_data_unref(exif);
  return found;
}

// A JFIF density in dots per inch or centimetre; else the resolution of an
// EXIF block (scanners and cameras often write JFIF with only an aspect
// ratio beside it); else 96, and false: the file records none.
bool JpegResolution(const jpeg_decompress_struct& info, double* dpi_x, double* dpi_y) {
  *dpi_x = *dpi_y = 96.0;
  if (info.saw_JFIF_marker && (info.density_unit == 1 || info.density_unit == 2) && info.X_density != 0 &&
      info.Y_density != 0) {
    const double scale = info.density_unit == 2 ? 2.54 : 1.0;
    *dpi_x = info.X_density * scale;
    *dpi_y = info.Y_density * scale;
    return true;
  }
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6 &&
        std::memcmp(marker->data, "Exif\0\0", 6) == 0 &&
        ExifResolution(marker->data, marker->data_length, dpi_x, dpi_y)) {
      return true;
    }
  }
  return false;
}

// Whether the file holds an end-of-picture marker after the first scan's
// start: in the coded pixels 0xFF is always followed by 0 or a restart
// marker, so a file cut short has none there (an EXIF thumbnail's marker lies
// before the scan). Read backwards from the end, where a whole file has it.
bool EndsAfter(std::FILE* file, long scan) {
  if (scan < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
  long end = std::ftell(file);
  unsigned char chunk[4096 + 1];
  while (end - scan >= 2) {
    const long start = std::max(scan, end - 4096);
    const std::size_t length = static_cast<std::size_t>(end - start);
    if (std::fseek(file, start, SEEK_SET) != 0 || std::fread(chunk, 1, length, file) != length) return false;
    for (std::size_t i = length - 1; i > 0; --i) {
      if (chunk[i - 1] == 0xFF && chunk[i] == 0xD9) return true;
    }
    // The pair may straddle two chunks: keep the first byte of this one.
    end = start + 1;
    if (start == scan) break;
  }
  return false;
}

// Each 8 x 8 block takes at least one bit of a Huffman-coded file and a
// small fraction of one of an arithmetic-coded file: a header claiming more
// blocks than a file of that size can hold is damaged.
bool BlocksFit(const jpeg_decompress_struct& info, std::uint64_t fileSize) {
  const std::uint64_t blocks =
      (std::uint64_t{info.image_width} + 7) / 8 * ((std::uint64_t{info.image_height} + 7) / 8);
  return blocks <= (info.arith_code ? 1024u : 8u) * fileSize;
}

void UseOurErrorManager(jpeg_decompress_struct& info, JpegErrorManager& errors) {
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegErrorExit;
  errors.base.emit_message = JpegEmitMessage;
  errors.base.output_message = JpegOutputMessage;
}

}  // namespace

GpStatus DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedPicture* picture) {
  if (size < 4) return kGpUnknownImageFormat;
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  UseOurErrorManager(info, errors);
  // Everything that must survive the jump lives in `picture` or before setjmp.
  QImage* pixels = &picture->pixels;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    *pixels = QImage();
    return kGpGenericError;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // Grey and colour pictures come out of libjpeg straight in the held byte
  // order (B, G, R, 0xFF), so a scan of hundreds of megapixels is not
  // converted pixel by pixel after the decode.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  if (const GpStatus fits = CheckPictureCanBeHeld(info.image_width, info.image_height); fits != kGpOk) {
    jpeg_destroy_decompress(&info);
    return fits;
  }
  // Refused before its pixels are allocated, so memory stays a bounded
  // multiple of the file size.
  if (!BlocksFit(info, size)) {
    jpeg_destroy_decompress(&info);
    return kGpGenericError;
  }
  GpStatus held = AllocatePicturePixels(info.image_width, info.image_height, false, pixels);
  if (held != kGpOk) {
    jpeg_destroy_decompress(&info);
    return held;
  }
  jpeg_start_decompress(&info);
  if (!cmyk) {
    constexpr int kRowsAtOnce = 16;
    JSAMPROW rows[kRowsAtOnce];
    while (info.output_scanline < info.output_height) {
      if (picture->Cancelled()) {
        jpeg_destroy_decompress(&info);
        *pixels = QImage();
        return kGpAborted;
      }
      const unsigned first = info.output_scanline;
      const unsigned count = std::min<unsigned>(kRowsAtOnce, info.output_height - first);
      for (unsigned i = 0; i < count; ++i) rows[i] = pixels->scanLine(static_cast<int>(first + i));
      jpeg_read_scanlines(&info, rows, count);
    }
  } else {
    // Rows come from libjpeg's own pool, which a jump out frees with the rest.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    // Adobe CMYK pictures store the inks inverted.
    bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
      int y = static_cast<int>(info.output_scanline);
      jpeg_read_scanlines(&info, row, 1);
      auto* out = reinterpret_cast<QRgb*>(pixels->scanLine(y));
      for (unsigned x = 0; x < info.output_width; ++x) {
        const JSAMPLE* p = row[0] + static_cast<std::size_t>(x) * info.output_components;
        int c = p[0], m = p[1], yy = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
        out[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
      }
    }
  }
  JpegResolution(info, &picture->dpiX, &picture->dpiY);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  picture->pixelFormat = kGpPixelFormat24bppRgb;
  picture->format = kGpImageFormatJpeg;
  return kGpOk;
}

bool ReadJpegHeader(std::FILE* file, PictureFileInfo* header) {
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  UseOurErrorManager(info, errors);
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  // The markers before the first frame only: no pixel is decoded.
  jpeg_read_header(&info, TRUE);
  header->width = info.image_width;
  header->height = info.image_height;
  header->resolutionRecorded = JpegResolution(info, &header->dpiX, &header->dpiY);
  const long scan = std::ftell(file) - static_cast<long>(info.src->bytes_in_buffer);
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  const bool fits = size >= 0 && BlocksFit(info, static_cast<std::uint64_t>(size));
  jpeg_destroy_decompress(&info);
  header->whole = fits && EndsAfter(file, scan);
  return header->width > 0 && header->height > 0;
}

bool EncodeJpeg(const QImage& source, int quality, double dpi_x, double dpi_y, std::vector<std::uint8_t>* out) {
  QImage pixels = source.convertToFormat(QImage::Format_RGB32);
  jpeg_compress_struct info;
  JpegErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegErrorExit;
  errors.base.output_message = JpegOutputMessage;
  unsigned long length = 0;
  unsigned char* dest_buffer = nullptr;
  if (setjmp(errors.jump) != 0) {
    // The output buffer may have been moved by libjpeg; writing to memory
    // does not fail in practice, so it is left rather than freed twice.
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &dest_buffer, &length);
  info.image_width = static_cast<JDIMENSION>(pixels.width());
  info.image_height = static_cast<JDIMENSION>(pixels.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.write_JFIF_header = TRUE;
  info.density_unit = 1;
  info.X_density = static_cast<UINT16>(RoundToInt32(dpi_x));
  info.Y_density = static_cast<UINT16>(RoundToInt32(dpi_y));
  jpeg_start_compress(&info, TRUE);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.image_width * 3, 1);
  while (info.next_scanline < info.image_height) {
    const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(static_cast<int>(info.next_scanline)));
    for (int x = 0; x < pixels.width(); ++x) {
      row[0][x * 3] = static_cast<JSAMPLE>(qRed(in[x]));
      row[0][x * 3 + 1] = static_cast<JSAMPLE>(qGreen(in[x]));
      row[0][x * 3 + 2] = static_cast<JSAMPLE>(qBlue(in[x]));
    }
    jpeg_write_scanlines(&info, row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  out->assign(dest_buffer, dest_buffer + length);
  std::free(dest_buffer);
  return true;
}

}  // namespace drelk
