/*
 * Copies a window's back buffer into packed colours and measures how the picture on show differs
 * from a full repaint. The comparison reads the pixels, repaints the whole view, reads them again
 * and gathers the differences into a count and a box. The repaint replaces what was there, so a
 * second call in a row no longer sees the first picture.
 */
#include "tests/ui/board_area_pixels.h"

#include <algorithm>
#include <sstream>

#include <QImage>

#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "platform/internal/window_surface.h"

namespace drelk::testing_support {

std::vector<std::uint32_t> PanelPixels(std::uintptr_t panel, int width, int height) {
  // Pixels read from the buffer have a zero top byte, so this filler marks places the buffer does
  // not cover and differs even from white, 0x00FFFFFF.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
  const QImage* buffer = WindowBackBuffer(static_cast<WindowHandle>(panel));
  if (buffer == nullptr) return pixels;
  const int w = std::min(width, buffer->width());
  const int h = std::min(height, buffer->height());
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(buffer->constScanLine(y));
    std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    // Red goes in the lowest byte: red 0x10, green 0x20, blue 0x30 give 0x00302010.
    for (int x = 0; x < w; ++x)
      out[x] = static_cast<std::uint32_t>(qRed(line[x])) | (static_cast<std::uint32_t>(qGreen(line[x])) << 8) |
               (static_cast<std::uint32_t>(qBlue(line[x])) << 16);
  }
  return pixels;
}

std::vector<std::uint32_t> BoardAreaPixels(WindowHandle board) {
  return PanelPixels(board, gViewClientWidth, gViewClientHeight);
}

std::string RepaintDifference::Where() const {
  std::ostringstream text;
  text << "from (" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
  return text.str();
}

RepaintDifference DifferenceFromFullRepaint(WindowHandle board) {
  RepaintDifference difference;
  difference.shown = BoardAreaPixels(board);
  RepaintView(0, PixelRect{});
  difference.full = BoardAreaPixels(board);
  PixelRect& box = difference.box;
  // Starts inside out so that the first differing pixel sets all four edges; with a count of 0 it
  // stays so. Right and bottom are inclusive.
  box = PixelRect{gViewClientWidth, gViewClientHeight, -1, -1};
  for (std::size_t n = 0; n < difference.shown.size(); ++n) {
    if (difference.shown[n] == difference.full[n]) continue;
    ++difference.count;
    const int x = static_cast<int>(n) % gViewClientWidth;
    const int y = static_cast<int>(n) / gViewClientWidth;
    box = PixelRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
  }
  return difference;
}

}  // namespace drelk::testing_support
