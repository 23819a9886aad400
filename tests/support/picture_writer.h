#pragma once

// Large test pictures written row by row, so a test of a scan of hundreds of
// megapixels does not need the scan in memory to make it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drelk::test {

// Fills one row: `row` holds width x 3 bytes, R, G, B for the JPEG and
// B, G, R for the BMP (the files' own order).
using RowPainter = std::function<void(int y, std::vector<std::uint8_t>& row)>;

// A baseline colour JPEG with a JFIF density of `dpi` dots per inch; with
// `dpi` 0 the JFIF header gives only the aspect ratio 1:1 (no unit), as many
// tools write a picture whose resolution they do not know.
bool WriteJpegRows(const std::string& path, int width, int height, int dpi, int quality, const RowPainter& paint);
// A bottom-up 24-bit BMP with `pixelsPerMetre` in both directions.
bool WriteBmpRows(const std::string& path, int width, int height, int pixelsPerMetre, const RowPainter& paint);
// Only the headers of a 24-bit BMP of that size: no pixel rows.
std::string BmpHeaderOnly(std::int32_t width, std::int32_t height);

}  // namespace drelk::test
