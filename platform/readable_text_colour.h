#pragma once

#include <cmath>
#include <cstdint>

namespace drelk {

// Whether text on this COLORREF (0x00BBGGRR) background reads better white
// than black: the one of the two with the higher contrast ratio against the
// background's relative luminance. Lightness (the mean of the largest and
// smallest channel) calls pure blue half light, and black text on it is
// barely readable; luminance weighs the channels as the eye does.
inline bool TextReadsBetterWhite(std::uint32_t colour) {
  auto linear = [](std::uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(colour) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour >> 16);
  // Contrast with white, (1 + 0.05) / (L + 0.05), against that with black,
  // (L + 0.05) / 0.05.
  return 1.05 / (luminance + 0.05) > (luminance + 0.05) / 0.05;
}

}  // namespace drelk
