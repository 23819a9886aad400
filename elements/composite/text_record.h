#pragma once

#include <cstdint>
#include <string>

#include "core/point.h"

namespace drelk {

struct TrueTypeFontRecord {
  std::string fontName;
  std::int32_t bold = 0;
  std::int32_t italic = 0;
};

struct InvertedRectRecord {
  double border = 0.0;
  std::int32_t useRectangle = 0;
  double width = 0.0;
  double height = 0.0;
  std::int32_t justify = 0;
  double offset = 0.0;
};

// Every property of a text; the same record holds the defaults of new texts
// and the designator and comment settings of components.
struct TextRecord {
  std::int32_t fontKind = 0;  // 1 DEFAULT, 2 SANSSERIF, 3 SERIF
  std::string text;           // UTF-8 here; laid out from its GBK bytes
  Point position;
  double strokeWidth = 0.0;  // mil
  double height = 0.0;       // mil
  std::int32_t layer = 0;
  double rotation = 0.0;  // degrees
  std::int32_t mirror = 0;
  std::int32_t useTrueType = 0;
  TrueTypeFontRecord trueTypeFont;
  std::int32_t inverted = 0;
  InvertedRectRecord invertedRect;
};

}  // namespace drelk
