#pragma once

// Only the GDI-style platform files include this header.

#include <QPainterPath>

namespace drelk {

// The area a wide pen with round caps and joins covers along `path` (pixel
// index coordinates), as a path of polygons in fill coordinates. It is worked
// out near the origin and moved into place on a 1/64-pixel grid, so a figure
// moved by whole pixels covers the same pixels moved along: a view panned by
// whole pixels then matches the same view drawn afresh.
QPainterPath WidePenArea(const QPainterPath& path, int width);

}  // namespace drelk
