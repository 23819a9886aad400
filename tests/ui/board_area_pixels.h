#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/point.h"
#include "platform/native_window.h"

namespace drelk::testing_support {

// What the window shows of a drawing panel, w x h from its corner, row by
// row as 0x00BBGGRR (the pixels the canvas reads one at a time, all at once).
std::vector<std::uint32_t> PanelPixels(std::uintptr_t panel, int width, int height);
// What the window shows of the drawing board's client area.
std::vector<std::uint32_t> BoardAreaPixels(WindowHandle board);

// How the board area differed from a full repaint, which it shows afterwards.
struct RepaintDifference {
  std::vector<std::uint32_t> shown;
  std::vector<std::uint32_t> full;
  int count = 0;
  PixelRect box;  // of the differing pixels, both corners included
  std::string Where() const;
};
RepaintDifference DifferenceFromFullRepaint(WindowHandle board);

}  // namespace drelk::testing_support
