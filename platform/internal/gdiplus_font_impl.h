#pragma once

// Only platform code includes this header: what stands behind a GpFont and a
// GpStringFormat.

#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/gdiplus_types.h"

namespace drelk {

struct GpFont {
  QString name;      // the family name the font was asked for
  QString qtFamily;  // the installed family Qt draws it with
  float emSize = 0;
  std::int32_t style = 0;  // 1 bold, 2 italic, 4 underline, 8 strikeout
  std::int32_t unit = 0;   // 0 world, 2 pixel, 3 point, 4 inch, 5 document, 6 millimetre
};

struct GpStringFormat {
  std::int32_t flags = 0;
  std::int32_t language = 0;
  std::int32_t alignment = 0;      // 0 near, 1 centre, 2 far
  std::int32_t lineAlignment = 0;
  std::int32_t trimming = 1;       // character
  std::int32_t hotkeyPrefix = 0;
  float firstTabOffset = 0;
  std::vector<float> tabStops;
  std::int32_t digitLanguage = 0;
  std::int32_t digitMethod = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
};

// The em size in device pixels at the given resolution.
double FontEmPixels(const GpFont& font, double dpi);

// A QFont of the font at `pixels` em size for a device of `device_dpi`.
QFont QtFontOf(const GpFont& font, double pixels, double device_dpi);

}  // namespace drelk
