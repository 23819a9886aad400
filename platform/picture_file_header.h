#pragma once

#include <cstdint>
#include <string>

namespace drelk {

// A picture's size in pixels and its resolution in dots per inch, as its
// file's header gives them (JPEG: JFIF density, else EXIF resolution; PNG:
// pHYs; BMP: pixels per metre; none given: 96) - the values a decode of the
// file gives too. resolutionRecorded tells a file that records its
// resolution from one that records none (a JFIF aspect ratio, 0 pixels per
// metre), whose 96 is only the customary default.
struct PictureFileInfo {
  std::int64_t width = 0;
  std::int64_t height = 0;
  double dpiX = 96.0;
  double dpiY = 96.0;
  bool resolutionRecorded = false;
  // False when the file ends before its picture does (a copy or a download
  // cut short), or is far too small for the pixels its header claims: its
  // header reads, its pixels never decode.
  bool whole = true;
};

// Reads the header of a JPEG, PNG or BMP file without decoding its pixels,
// so a scan of hundreds of megapixels is measured in an instant. False when
// the file is missing or its header is no picture's. Whether the pixels
// decode is found out only when they are; a file cut short is told from its
// length and its end (`whole`) without decoding.
bool ReadPictureFileInfo(const std::string& path, PictureFileInfo* info);

}  // namespace drelk
