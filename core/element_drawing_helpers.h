#pragma once

#include <cstdint>

namespace drelk {

// A COLORREF (0x00BBGGRR) as the ARGB value GDI+ takes: red and blue swapped,
// the top byte the low byte of alpha when useAlpha, else opaque.
std::uint32_t ColorToArgb(std::uint32_t colour, int alpha, bool useAlpha);

}  // namespace drelk
