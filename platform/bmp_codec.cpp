/*
 * Reads Windows bitmap headers, decodes and encodes bitmaps, and picks a decoder for picture data
 * by its first bytes. DecodePicture passes bitmap data to DecodeBmp, which parses the header, has
 * the size judged and then gives the pixels to DecodeBmpRows or to Qt. ReadBmpFileHeader answers
 * from an open file without decoding any pixels. Both paths rely on ReadBmpHeader for the field
 * offsets.
 */
#include <QBuffer>
#include <QImageReader>
#include <cstdio>
#include <cstring>

#include "platform/internal/bmp_header.h"
#include "platform/internal/picture_codecs.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  // The top byte is widened before its shift, because a byte of 0x80 or more shifted by 24 does
  // not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

// Checks only that the fields lie inside the data; the "BM" mark and the values themselves are
// left to the callers. The old form has no compression, resolution or colour count, so those
// fields keep what the caller's BmpHeader started with.
bool ReadBmpHeader(const std::uint8_t* data, std::size_t size, BmpHeader* header) {
  // File header (14) and at least the old 12-byte info header.
  if (size < 26) return false;
  header->headerSize = ReadU32(data + 14);
  header->pixelOffset = ReadU32(data + 10);
  // Info headers shorter than 40 bytes are read as the old form, with 16-bit width and height.
  if (header->headerSize < 40) {
    header->width = ReadU16(data + 18);
    header->height = ReadU16(data + 20);
    header->bits = ReadU16(data + 24);
    return true;
  }
  if (size < 54) return false;
  header->width = static_cast<std::int32_t>(ReadU32(data + 18));
  // Held in 64 bits so that negating the smallest 32-bit value cannot overflow. A height of -10
  // means ten rows stored from the top, and is kept as 10 with topDown set.
  const std::int64_t height = static_cast<std::int32_t>(ReadU32(data + 22));
  header->topDown = height < 0;
  header->height = height < 0 ? -height : height;
  header->bits = ReadU16(data + 28);
  header->compression = ReadU32(data + 30);
  header->pixelsPerMetreX = static_cast<std::int32_t>(ReadU32(data + 38));
  header->pixelsPerMetreY = static_cast<std::int32_t>(ReadU32(data + 42));
  header->coloursUsed = ReadU32(data + 46);
  return true;
}

namespace {

// An inch is 0.0254 metres: 3780 pixels per metre give 96.012 dpi. Zero and negative values count
// as not recorded and give 96.
double PixelsPerMetreToDpi(std::int32_t pixels_per_metre) {
  return pixels_per_metre > 0 ? pixels_per_metre * 0.0254 : 96.0;
}

}  // namespace

// Reads from the current position, so the file must stand at its start, and leaves it at its end
// once the size has been measured. When the width or height is not positive the result is false
// although the fields are already filled.
bool ReadBmpFileHeader(std::FILE* file, PictureFileInfo* header) {
  // File header and the largest info header fields read.
  std::uint8_t bytes[64];
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
  if (got < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  BmpHeader bmp;
  if (size < 0 || !ReadBmpHeader(bytes, got, &bmp) || bmp.pixelOffset > static_cast<unsigned long>(size)) return false;
  header->width = bmp.width;
  header->height = bmp.height;
  header->dpiX = PixelsPerMetreToDpi(bmp.pixelsPerMetreX);
  header->dpiY = PixelsPerMetreToDpi(bmp.pixelsPerMetreY);
  header->resolutionRecorded = bmp.pixelsPerMetreX > 0;
  // Rows of uncompressed and bit-mask pictures have a known length; run
  // lengths need at least one byte.
  const bool rows = bmp.compression == 0 || bmp.compression == 3 || bmp.compression == 6;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 *
  // 4 gives 16 bytes.
  const std::int64_t stride = (bmp.width * bmp.bits + 31) / 32 * 4;
  const std::int64_t pixels = rows ? stride * bmp.height : 1;
  // A file cut short still gets its header reported; only this flag tells that pixel bytes are
  // missing.
  header->whole = size - static_cast<std::int64_t>(bmp.pixelOffset) >= pixels;
  return header->width > 0 && header->height > 0;
}

namespace {

// Run-length pictures, which scans never are, go through Qt's reader.
GpStatus DecodeBmpWithQt(const std::uint8_t* data, std::size_t size, QImage* pixels, bool* has_alpha) {
  // The array refers to the caller's bytes without copying them, so they must stay alive until the
  // read below is done.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // Whether the picture can be held was decided from its header already.
  QImageReader::setAllocationLimit(0);
  QImageReader reader(&buffer, "BMP");
  QImage image;
  if (!reader.read(&image)) return kGpGenericError;
  *has_alpha = image.hasAlphaChannel();
  *pixels = image.convertToFormat(*has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // A conversion that yields a null image is reported as lack of memory.
  return pixels->isNull() ? kGpOutOfMemory : kGpOk;
}

}  // namespace

// Data without the "BM" mark is an unknown format; data with the mark but a broken header or a
// pixel offset past the end is a generic error.
GpStatus DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture* picture) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return kGpUnknownImageFormat;
  BmpHeader header;
  if (!ReadBmpHeader(data, size, &header) || header.pixelOffset > size) return kGpGenericError;
  // Whether the picture can be held is told by its header, before anything
  // is allocated.
  const GpStatus fits = CheckPictureCanBeHeld(header.width, header.height);
  if (fits != kGpOk) return fits;
  bool has_alpha = false;
  // Compression 0 means plain rows, 3 and 6 rows with bit masks. Everything else, such as the run
  // lengths 1 and 2, goes to Qt.
  const bool rows = header.compression == 0 || header.compression == 3 || header.compression == 6;
  const GpStatus status = rows ? DecodeBmpRows(data, size, header, &picture->pixels, &has_alpha)
                               : DecodeBmpWithQt(data, size, &picture->pixels, &has_alpha);
  if (status != kGpOk) {
    // Drops a partly filled image, so that a failure leaves no pixels behind.
    picture->pixels = QImage();
    return status;
  }
  // Records the depth of the file, not of the decoded image: an 8-bit picture is reported as
  // indexed although its pixels have been looked up already.
  switch (header.bits) {
    case 1: picture->pixelFormat = 0x30101; break;
    case 4: picture->pixelFormat = 0x30402; break;
    case 8: picture->pixelFormat = kGpPixelFormat8bppIndexed; break;
    case 16: picture->pixelFormat = kGpPixelFormat16bppRgb555; break;
    case 32: picture->pixelFormat = has_alpha ? kGpPixelFormat32bppArgb : kGpPixelFormat32bppRgb; break;
    default: picture->pixelFormat = kGpPixelFormat24bppRgb; break;
  }
  picture->dpiX = PixelsPerMetreToDpi(header.pixelsPerMetreX);
  picture->dpiY = PixelsPerMetreToDpi(header.pixelsPerMetreY);
  picture->format = kGpImageFormatBmp;
  return kGpOk;
}

bool EncodeBmp(const QImage& source, bool has_alpha, double dpi_x, double dpi_y, std::vector<std::uint8_t>* out) {
  // 32-bit rows when there is alpha to keep, else 24-bit ones; bottom-up.
  QImage pixels = source.convertToFormat(has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  std::uint32_t width = static_cast<std::uint32_t>(pixels.width());
  std::uint32_t height = static_cast<std::uint32_t>(pixels.height());
  std::uint32_t bpp = has_alpha ? 32 : 24;
  // Pads to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and are stored in 12.
  std::uint32_t row_bytes = ((width * bpp + 31) / 32) * 4;
  std::uint32_t image_size = row_bytes * height;
  out->clear();
  out->reserve(54 + image_size);
  out->push_back('B');
  out->push_back('M');
  PutU32(*out, 54 + image_size);
  PutU32(*out, 0);
  PutU32(*out, 54);
  PutU32(*out, 40);
  PutU32(*out, width);
  // A positive height declares the rows bottom-up, so it must agree with the loop below, which
  // starts at the last row.
  PutU32(*out, height);
  PutU16(*out, 1);
  PutU16(*out, static_cast<std::uint16_t>(bpp));
  PutU32(*out, 0);
  PutU32(*out, image_size);
  // The reverse of PixelsPerMetreToDpi, rounded: 96 dpi become 3780, which reads back as 96.012.
  PutU32(*out, static_cast<std::uint32_t>(RoundToInt32(dpi_x / 0.0254)));
  PutU32(*out, static_cast<std::uint32_t>(RoundToInt32(dpi_y / 0.0254)));
  PutU32(*out, 0);
  PutU32(*out, 0);
  // The test comes before the decrement, so the unsigned counter visits row 0 and stops without
  // wrapping.
  for (std::uint32_t row = height; row-- > 0;) {
    const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(static_cast<int>(row)));
    std::size_t start = out->size();
    for (std::uint32_t x = 0; x < width; ++x) {
      out->push_back(static_cast<std::uint8_t>(qBlue(in[x])));
      out->push_back(static_cast<std::uint8_t>(qGreen(in[x])));
      out->push_back(static_cast<std::uint8_t>(qRed(in[x])));
      if (has_alpha) out->push_back(static_cast<std::uint8_t>(qAlpha(in[x])));
    }
    // Fills the row up to its padded length with zeros.
    out->resize(start + row_bytes, 0);
  }
  return true;
}

// Sorts by the leading bytes alone; the size test comes first because two bytes are read at once.
GpStatus DecodePicture(const std::uint8_t* data, std::size_t size, DecodedPicture* picture) {
  if (data == nullptr || size < 2) return kGpUnknownImageFormat;
  if (data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size, picture);
  if (size >= 8 && data[0] == 0x89 && data[1] == 'P') return DecodePng(data, size, picture);
  if (data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, picture);
  return kGpUnknownImageFormat;
}

}  // namespace drelk
