#pragma once

#include <QPainterPath>
#include <cstdint>
#include <vector>

#include "platform/gdiplus_types.h"

namespace drelk {

// Point types of a path, as the path data lists them.
enum : std::uint8_t {
  kPathPointStart = 0,
  kPathPointLine = 1,
  kPathPointBezier = 3,
  kPathPointTypeMask = 0x07,
  kPathPointDashMode = 0x10,
  kPathPointMarker = 0x20,
  kPathPointCloseSubpath = 0x80,
};

// A path keeps its points and point types itself (so that path data, markers
// and reversal come out as stored); drawing, filling and hit tests go through
// the QPainterPath made from it.
struct GpPath {
  std::vector<GpPointF> points;
  std::vector<std::uint8_t> types;
  int fillMode = 0;  // 0 alternate, 1 winding
  bool startNewFigure = true;
};

// The path as Qt draws it, with its fill rule.
QPainterPath ToPainterPath(const GpPath& path);

// Replaces the path's points and types with those of a painter path (curves
// stay cubic Bezier segments); the fill mode is kept.
void AssignFromPainterPath(GpPath& path, const QPainterPath& painter_path);

}  // namespace drelk
