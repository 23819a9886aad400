#pragma once

#include "core/length_input.h"

namespace drelk {

// What a key that thins a size leaves: the keys stop where the property boxes
// stop, so no key makes a size that no box would take back. Every tool key and
// every edit key of a dragged element sizes through these.

inline constexpr double kKeySizeTolerance = 1e-7;

// A size an element needs to be there at all (a width, a land, a text's
// height): at least kSmallestSizeInput. A size already at or below that (read
// from an old file) stays as it is: thinning never makes it larger.
inline double ThinnedSize(double size, double step) {
  if (size - kSmallestSizeInput <= kKeySizeTolerance) return size;
  const double thinner = size - step;
  return thinner - kSmallestSizeInput <= kKeySizeTolerance ? kSmallestSizeInput : thinner;
}

// A size for which 0 means none (a hole): 0 once it falls below what a box
// takes as a size.
inline double ThinnedSizeOrNone(double size, double step) {
  const double thinner = size - step;
  return thinner - kSmallestSizeInput < -kKeySizeTolerance ? 0.0 : thinner;
}

// A land around a hole (a pad's size, a via's diameter) made smaller: thinned
// as a size, and shrinking to its hole at most, so the drill never cuts
// through the copper. A land already inside its hole (from an old file)
// stays: thinning never makes it larger.
inline double ThinnedToHole(double size, double step, double hole) {
  const double thinner = ThinnedSize(size, step);
  if (hole - thinner <= kKeySizeTolerance) return thinner;
  return hole - size > kKeySizeTolerance ? size : hole;
}

// A hole made larger (a via's, a pad's): it grows to its land at most.
inline double WidenedToLand(double hole, double step, double land) {
  const double wider = hole + step;
  return wider - land > kKeySizeTolerance ? land : wider;
}

}  // namespace drelk
