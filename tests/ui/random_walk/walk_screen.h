#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drelk::testing_support {

enum class PictureFormat { kJpeg, kPng, kBmp };

// A picture of one colour (0x00BBGGRR), so that it can be told on the screen;
// dpi 0 writes no resolution.
bool WriteOneColourPicture(const std::string& path, PictureFormat format, int width, int height, int dpi,
                           std::uint32_t colour);
// Writes pixels (0x00BBGGRR, row by row) as a PNG, for a person to look at.
void WritePixelsPng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height);
// Whether a modal window of the program is still open (a question nobody
// answered).
bool ModalWindowOpen();

}  // namespace drelk::testing_support
