#include "core/element_drawing_helpers.h"

namespace drelk {

std::uint32_t ColorToArgb(std::uint32_t colour, int alpha, bool useAlpha) {
  const std::uint32_t red = colour & 0xFFu;
  const std::uint32_t green = (colour >> 8) & 0xFFu;
  const std::uint32_t blue = (colour >> 16) & 0xFFu;
  const std::uint32_t top = useAlpha ? (static_cast<std::uint32_t>(alpha) & 0xFFu) : 0xFFu;
  return (top << 24) | (red << 16) | (green << 8) | blue;
}

}  // namespace drelk
