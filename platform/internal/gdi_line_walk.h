#pragma once

// Only the GDI-style platform files include this header: the one-pixel line
// walk, clipped to a box before it starts.

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace drelk {

namespace line_walk {

// Smallest integer not below a / b, for b > 0.
inline std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

}  // namespace line_walk

// Visits the pixels of the line from (x0, y0) towards (x1, y1), end pixel
// left out, that lie inside `box`, in walking order, each with its step index
// along the whole line. The pixels are those of the plain Bresenham walk
// from the start; the walk only jumps over the steps that cannot reach the
// box, so a line millions of pixels long costs what its visible part costs.
// Coordinates must stay within +-1e8 (the callers clamp them). Returns the
// number of steps of the whole line.
template <typename Visit>
std::int64_t WalkLine(int x0, int y0, int x1, int y1, const QRect& box, Visit&& visit) {
  using line_walk::CeilDiv;
  const std::int64_t adx = std::abs(static_cast<std::int64_t>(x1) - x0);
  const std::int64_t ady = std::abs(static_cast<std::int64_t>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  const std::int64_t length = std::max(adx, ady);
  if (length == 0 || box.isEmpty()) return length;
  // Which way each step goes depends on the line's slope pixel by pixel, so
  // it is chosen without branches: a branch would be mispredicted at every
  // other pixel of a slanted line.
  std::int64_t x = x0;
  std::int64_t y = y0;
  std::int64_t error = adx - ady;
  auto step = [&] {
    const std::int64_t twice = 2 * error;
    const std::int64_t stepX = twice >= -ady;
    const std::int64_t stepY = twice <= adx;
    error += stepY * adx - stepX * ady;
    x += stepX * sx;
    y += stepY * sy;
  };
  const auto inBox = [&box](int px, int py) {
    return px >= box.left() && px <= box.right() && py >= box.top() && py <= box.bottom();
  };
  if (inBox(x0, y0) && inBox(x1, y1)) {
    // The walk never leaves the box of its two ends: most lines of a
    // repaint lie wholly inside the canvas and need neither the jump nor a
    // test per pixel.
    for (std::int64_t n = 0; n < length; ++n) {
      visit(static_cast<int>(x), static_cast<int>(y), n);
      step();
    }
    return length;
  }
  const bool xMajor = adx >= ady;
  const std::int64_t major = xMajor ? adx : ady;
  const std::int64_t minor = xMajor ? ady : adx;
  const std::int64_t majorStart = xMajor ? x0 : y0;
  const std::int64_t minorStart = xMajor ? y0 : x0;
  const int majorSign = xMajor ? sx : sy;
  const int minorSign = xMajor ? sy : sx;
  const std::int64_t majorLow = xMajor ? box.left() : box.top();
  const std::int64_t majorHigh = xMajor ? box.right() : box.bottom();
  const std::int64_t minorLow = xMajor ? box.top() : box.left();
  const std::int64_t minorHigh = xMajor ? box.bottom() : box.right();

  // Along the major axis step n is at start + sign * n.
  std::int64_t first = majorSign > 0 ? majorLow - majorStart : majorStart - majorHigh;
  std::int64_t last = majorSign > 0 ? majorHigh - majorStart : majorStart - majorLow;
  // Along the minor axis step n has moved m(n) = floor((2 minor n + major) / (2 major)) pixels.
  std::int64_t mLow = minorSign > 0 ? minorLow - minorStart : minorStart - minorHigh;
  std::int64_t mHigh = minorSign > 0 ? minorHigh - minorStart : minorStart - minorLow;
  mLow = std::max<std::int64_t>(mLow, 0);
  mHigh = std::min(mHigh, minor);
  if (mLow > mHigh) return length;
  if (minor > 0) {
    // m(n) >= M from n = ceil((2 major M - major) / (2 minor)); m(n) <= M up to
    // n = ceil((2 major M + major) / (2 minor)) - 1.
    first = std::max(first, CeilDiv(2 * major * mLow - major, 2 * minor));
    last = std::min(last, CeilDiv(2 * major * mHigh + major, 2 * minor) - 1);
  }
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, length - 1);
  if (first > last) return length;

  // The walk's state at step `first`, then the walk itself.
  const std::int64_t moved = (2 * minor * first + major) / (2 * major);
  if (xMajor) {
    x = x0 + sx * first;
    y = y0 + sy * moved;
    error = adx - ady - first * ady + moved * adx;
  } else {
    y = y0 + sy * first;
    x = x0 + sx * moved;
    error = adx - ady + first * adx - moved * ady;
  }
  const std::uint64_t boxWidth = static_cast<std::uint64_t>(box.right() - box.left());
  const std::uint64_t boxHeight = static_cast<std::uint64_t>(box.bottom() - box.top());
  for (std::int64_t n = first; n <= last; ++n) {
    if (static_cast<std::uint64_t>(x - box.left()) <= boxWidth &&
        static_cast<std::uint64_t>(y - box.top()) <= boxHeight) {
      visit(static_cast<int>(x), static_cast<int>(y), n);
    }
    step();
  }
  return length;
}

}  // namespace drelk
