#pragma once

// Only platform code includes this header: what stands behind a GpPen and a
// GpBrush.

#include <QColor>
#include <QPen>
#include <QTransform>
#include <cstdint>
#include <vector>

#include "platform/gdiplus_types.h"

namespace drelk {

struct GpBrush {
  std::uint32_t argb = 0;
};

struct GpPen {
  std::uint32_t argb = 0;
  float width = 0;
  std::int32_t unit = 0;
  std::int32_t startCap = 0;
  std::int32_t endCap = 0;
  std::int32_t dashCap = 0;
  std::int32_t lineJoin = 0;
  float miterLimit = 10.0f;
  std::int32_t alignment = 0;
  QTransform transform;
  std::int32_t dashStyle = 0;
  float dashOffset = 0;
  std::vector<float> dashPattern;  // only for the custom style (5)
  std::vector<float> compound;
  std::int32_t fillType = 0;       // 0: solid colour
};

QColor ColorOfArgb(std::uint32_t argb);

// The dash lengths of a style in pen widths; empty for a solid pen.
std::vector<float> DashPatternOfPen(const GpPen& pen);

// The pen as QPainter draws it; `pixelsPerUnit` turns the pen's width into
// device pixels.
QPen QtPenOf(const GpPen& pen, double pixelsPerUnit);

}  // namespace drelk
