/*
 * Finds the part of one scan line that a thick segment or a convex polygon covers, and joins such
 * parts into a sorted list. Both stretch functions turn points into along and across coordinates,
 * so the same formulas serve vertical and horizontal lines, then widen one lo..hi range piece by
 * piece. Nothing is kept between calls, and out is written only when a stretch exists.
 */
#include "elements/composite/scan_line_stretch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drelk {

namespace {

constexpr double kStretchTolerance = 1e-7;

// Along and across the scan line: a vertical line runs along y.
double AlongLine(const Point& p, bool vertical) { return vertical ? p.y : p.x; }
double AcrossLine(const Point& p, bool vertical) { return vertical ? p.x : p.y; }

}  // namespace

bool CapsuleStretch(const Point& a, const Point& b, double radius, double c, bool vertical, ScanGap& out) {
  const double u1 = AlongLine(a, vertical), v1 = AcrossLine(a, vertical);
  const double u2 = AlongLine(b, vertical), v2 = AcrossLine(b, vertical);
  double lo = 0.0, hi = 0.0;
  bool any = false;
  // An inverted range means that piece misses the line. One range can hold the union because a
  // capsule is convex: for ends at 0 and 10, radius 1 and the line on the axis, the pieces -1..1,
  // 9..11 and 0..10 give -1..11.
  auto take = [&](double from, double to) {
    if (from > to) return;
    lo = any ? std::min(lo, from) : from;
    hi = any ? std::max(hi, to) : to;
    any = true;
  };
  // The round ends.
  for (const auto& [u, v] : {std::pair{u1, v1}, std::pair{u2, v2}}) {
    const double d = c - v;
    if (std::fabs(d) <= radius) {
      const double h = std::sqrt(radius * radius - d * d);
      take(u - h, u + h);
    }
  }
  // The straight sides: the foot on the segment, no farther than radius.
  const double du = u2 - u1, dv = v2 - v1;
  const double length2 = du * du + dv * dv;
  const double length = std::sqrt(length2);
  if (length > kStretchTolerance) {
    const double dc = c - v1;
    if (std::fabs(dv) <= kStretchTolerance) {
      if (std::fabs(dc) <= radius) take(std::min(u1, u2), std::max(u1, u2));
    } else {
      // |du * dc - dv * (u - u1)| <= radius * length
      double from = u1 + (du * dc - radius * length) / dv;
      double to = u1 + (du * dc + radius * length) / dv;
      if (from > to) std::swap(from, to);
      // 0 <= (u - u1) * du + dc * dv <= length2
      if (std::fabs(du) > kStretchTolerance) {
        // Past these limits the foot leaves the segment and only the round ends count. From (0,0)
        // to (10,10) with radius √2 and a horizontal line at 5, the sides give 3..7 and the limits
        // -5..15, so 3..7 stays.
        double s0 = u1 + (0.0 - dc * dv) / du;
        double s1 = u1 + (length2 - dc * dv) / du;
        if (s0 > s1) std::swap(s0, s1);
        from = std::max(from, s0);
        to = std::min(to, s1);
        take(from, to);
      } else {
        // With du near zero the foot is the same all along the line, so one fraction decides for
        // the whole stretch without dividing by du.
        const double s = dc * dv / length2;
        if (s >= 0.0 && s <= 1.0) take(from, to);
      }
    }
  }
  if (!any) return false;
  out = {lo, hi};
  return true;
}

bool ConvexStretch(const std::vector<Point>& corners, double c, bool vertical, ScanGap& out) {
  double lo = 0.0, hi = 0.0;
  bool any = false;
  auto take = [&](double u) {
    lo = any ? std::min(lo, u) : u;
    hi = any ? std::max(hi, u) : u;
    any = true;
  };
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % corners.size()];
    const double v1 = AcrossLine(a, vertical), v2 = AcrossLine(b, vertical);
    const double u1 = AlongLine(a, vertical), u2 = AlongLine(b, vertical);
    if (std::fabs(v2 - v1) <= kStretchTolerance) {
      // An edge along the line: all of it lies on the line or none.
      if (std::fabs(c - v1) <= kStretchTolerance) {
        take(u1);
        take(u2);
      }
      continue;
    }
    // A corner on the line is taken by both its edges, which does not change the range.
    if (c < std::min(v1, v2) || c > std::max(v1, v2)) continue;
    take(u1 + (c - v1) * (u2 - u1) / (v2 - v1));
  }
  if (!any) return false;
  out = {lo, hi};
  return true;
}

void MergeGaps(std::vector<ScanGap>& gaps) {
  if (gaps.empty()) return;
  std::sort(gaps.begin(), gaps.end(), [](const ScanGap& x, const ScanGap& y) { return x.from < y.from; });
  std::size_t kept = 0;
  for (const ScanGap& gap : gaps) {
    if (kept > 0 && gap.from <= gaps[kept - 1].to) {
      // The max keeps a gap that encloses the next one: 0..10 followed by 2..3 stays 0..10.
      gaps[kept - 1].to = std::max(gaps[kept - 1].to, gap.to);
    } else {
      gaps[kept++] = gap;
    }
  }
  gaps.resize(kept);
}

}  // namespace drelk
