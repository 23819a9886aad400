/*
 * Writes pictures to disk and asks Qt whether a modal widget is open. Colours come in as
 * 0x00BBGGRR, red in the lowest byte, and are taken apart into channels for each format. JPEG and
 * BMP are filled row by row through callbacks, PNG through a QImage; no state is kept between
 * calls.
 */
#include "tests/ui/random_walk/walk_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QImage>

#include "tests/support/picture_writer.h"

namespace drelk::testing_support {

bool WriteOneColourPicture(const std::string& path, PictureFormat format, int width, int height, int dpi,
                           std::uint32_t colour) {
  const int r = static_cast<int>(colour & 0xFF);
  const int g = static_cast<int>((colour >> 8) & 0xFF);
  const int b = static_cast<int>((colour >> 16) & 0xFF);
  switch (format) {
    case PictureFormat::kJpeg:
      return test::WriteJpegRows(path, width, height, dpi, 95, [&](int, std::vector<std::uint8_t>& row) {
        // The bound i + 2 stops before a tail shorter than a pixel: in a row of 8 bytes two pixels
        // are set and the last two bytes stay as they came.
        for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
          row[i] = static_cast<std::uint8_t>(r);
          row[i + 1] = static_cast<std::uint8_t>(g);
          row[i + 2] = static_cast<std::uint8_t>(b);
        }
      });
    case PictureFormat::kBmp:
      // Dots per metre: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780; 0 stays 0.
      return test::WriteBmpRows(path, width, height, static_cast<int>(std::lround(dpi / 0.0254)),
                                [&](int, std::vector<std::uint8_t>& row) {
                                  for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
                                    // BMP keeps blue first, the reverse of the JPEG rows.
                                    row[i] = static_cast<std::uint8_t>(b);
                                    row[i + 1] = static_cast<std::uint8_t>(g);
                                    row[i + 2] = static_cast<std::uint8_t>(r);
                                  }
                                });
    case PictureFormat::kPng: {
      QImage image(width, height, QImage::Format_RGB32);
      image.fill(QColor(r, g, b));
      if (dpi > 0) {
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
      }
      return image.save(QString::fromStdString(path), "PNG");
    }
  }
  return false;
}

void WritePixelsPng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The index is widened before multiplying, so it cannot overflow an int; pixels must hold
      // width * height entries.
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      image.setPixel(x, y, qRgb(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)));
    }
  image.save(QString::fromStdString(path), "PNG");
}

bool ModalWindowOpen() { return QApplication::activeModalWidget() != nullptr; }

}  // namespace drelk::testing_support
