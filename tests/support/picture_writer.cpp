/*
 * Writes pictures to disk one row at a time: both writers have the caller's painter fill a single
 * reused row buffer and pass it on before the next row is painted. The JPEG goes through libjpeg
 * from the top row down, while the BMP follows hand-built headers from the bottom row up. A
 * painter must therefore work from the `y` it is given, not from a running count.
 */
#include "tests/support/picture_writer.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <jpeglib.h>

namespace drelk::test {

namespace {

// Puts the lowest byte first whatever the host's byte order: 54 in 4 bytes becomes 36 00 00 00 in
// hex.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string BmpHeaders(std::int32_t width, std::int32_t height, int pixelsPerMetre) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 + 3 = 18, masked down to 16.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 3 + 3) & ~3ull;
  // Only the size drops the sign of the height; the header field keeps it, since a negative height
  // marks a top-down BMP.
  const auto dataSize = static_cast<std::uint32_t>(stride * static_cast<std::uint64_t>(height < 0 ? -height : height));
  std::string header = "BM";
  PutLe(header, 54 + dataSize, 4);
  PutLe(header, 0, 4);
  PutLe(header, 54, 4);
  PutLe(header, 40, 4);
  PutLe(header, static_cast<std::uint32_t>(width), 4);
  PutLe(header, static_cast<std::uint32_t>(height), 4);
  PutLe(header, 1, 2);
  PutLe(header, 24, 2);
  PutLe(header, 0, 4);
  PutLe(header, dataSize, 4);
  PutLe(header, static_cast<std::uint32_t>(pixelsPerMetre), 4);
  PutLe(header, static_cast<std::uint32_t>(pixelsPerMetre), 4);
  PutLe(header, 0, 4);
  PutLe(header, 0, 4);
  return header;
}

}  // namespace

bool WriteJpegRows(const std::string& path, int width, int height, int dpi, int quality, const RowPainter& paint) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads in_color_space, so that must be set already; it also resets quality and density, so
  // those are set after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.write_JFIF_header = TRUE;
  info.density_unit = dpi > 0 ? 1 : 0;
  info.X_density = static_cast<UINT16>(dpi > 0 ? dpi : 1);
  info.Y_density = static_cast<UINT16>(dpi > 0 ? dpi : 1);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which makes it the loop's counter.
  while (info.next_scanline < info.image_height) {
    paint(static_cast<int>(info.next_scanline), row);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

bool WriteBmpRows(const std::string& path, int width, int height, int pixelsPerMetre, const RowPainter& paint) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::string header = BmpHeaders(width, height, pixelsPerMetre);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  std::vector<std::uint8_t> padded(stride, 0);
  for (int y = height - 1; y >= 0; --y) {
    paint(y, row);
    // Only the front is overwritten, so the padding bytes keep their zeros.
    std::copy(row.begin(), row.end(), padded.begin());
    out.write(reinterpret_cast<const char*>(padded.data()), static_cast<std::streamsize>(stride));
  }
  return static_cast<bool>(out);
}

std::string BmpHeaderOnly(std::int32_t width, std::int32_t height) { return BmpHeaders(width, height, 11811); }

}  // namespace drelk::test
