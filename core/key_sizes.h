#pragma once

#include "core/length_input.h"

namespace drelk {

// What a key that thins a size leaves: the keys stop where the property boxes
// stop, so no key makes a size that no box would take back.

// A size an element needs to be there at all (a width, a land, a text's
// height): at least kSmallestSizeInput. A size already at or below that (read
// from an old file) stays as it is: thinning never makes it larger.
inline double ThinnedSize(double size, double step) {
  constexpr double kTolerance = 1e-7;
  if (size - kSmallestSizeInput <= kTolerance) return size;
  const double thinner = size - step;
  return thinner - kSmallestSizeInput <= kTolerance ? kSmallestSizeInput : thinner;
}

// A size for which 0 means none (a hole): 0 once it falls below what a box
// takes as a size.
inline double ThinnedSizeOrNone(double size, double step) {
  constexpr double kTolerance = 1e-7;
  const double thinner = size - step;
  return thinner - kSmallestSizeInput < -kTolerance ? 0.0 : thinner;
}

}  // namespace drelk
