#pragma once

#include <QPainterPath>
#include <QRegion>

#include "platform/gdiplus_types.h"

namespace drelk {

// A region is an area in world coordinates kept as a filled painter path.
// An infinite region is flagged and stands for the square the graphics
// library itself uses for "everything"; an empty region has an empty path.
struct GpRegion {
  QPainterPath area;
  bool infinite = false;
};

// Side and corner of the square that an infinite region covers.
inline constexpr double kInfiniteRegionOrigin = -4194304.0;
inline constexpr double kInfiniteRegionSize = 8388608.0;

// The region's area as a painter path, the infinite one included; use it to
// fill or to clip by a region.
QPainterPath RegionPainterPath(const GpRegion& region);

// The region rounded to whole pixels.
QRegion RegionPixels(const GpRegion& region);

}  // namespace drelk
