#pragma once

#include <vector>

#include "core/point.h"

namespace drelk {

// A stretch of a scan line, from <= to, along the line.
struct ScanGap {
  double from;
  double to;
};

// The stretch of the scan line across = c (the x of a vertical line, the y
// of a horizontal one) that lies within radius of segment a-b: a capsule,
// so one stretch; false when none.
bool CapsuleStretch(const Point& a, const Point& b, double radius, double c, bool vertical, ScanGap& out);

// The stretch of the scan line across = c inside the convex polygon of the
// corners (in either turning order), its edges included; false when none.
bool ConvexStretch(const std::vector<Point>& corners, double c, bool vertical, ScanGap& out);

// gaps sorted by where they begin, overlapping and touching ones merged.
void MergeGaps(std::vector<ScanGap>& gaps);

}  // namespace drelk
