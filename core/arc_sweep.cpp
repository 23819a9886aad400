/*
 * Folds angles to directions and measures the counter-clockwise sweep between two of them, with
 * one tolerance throughout so that rounding does not split a direction in two.
 */
#include "core/arc_sweep.h"

#include <cmath>

#include "core/geometry.h"

namespace drelk {

namespace {
constexpr double kTol = kGeometryTolerance;
}  // namespace

double FoldDegrees(double degrees) {
  double folded = std::fmod(degrees, 360.0);
  if (folded < 0.0) folded += 360.0;
  // A value a hair below 360 names the same direction as 0.
  if (folded - 360.0 >= -kTol) folded = 0.0;
  return folded;
}

ArcSweep::ArcSweep(double startAngle, double endAngle) {
  start = FoldDegrees(startAngle);
  const double end = FoldDegrees(endAngle);
  whole = std::fabs(end - start) <= kTol;
  if (whole) {
    span = 360.0;
    return;
  }
  // From 270 to 0 the end counts as 360, giving 90; from 350 to 10 the difference is -340, giving
  // 20.
  span = (end <= kTol ? 360.0 : end) - start;
  if (span < -kTol) span += 360.0;
}

bool ArcSweep::HoldsDegrees(double degrees) const {
  double a = FoldDegrees(degrees) - start;
  if (a < -kTol) a += 360.0;
  return a >= -kTol && a - span <= kTol;
}

bool SteppedAnglesReadBackAs(std::int32_t start, std::int32_t end, double stepsPerDegree, const ArcSweep& drawn) {
  if (start == end) return drawn.whole;
  const ArcSweep read(start / stepsPerDegree, end / stepsPerDegree);
  if (read.whole || drawn.whole) return read.whole == drawn.whole;
  double turn = std::fabs(read.start - drawn.start);
  // Starts at 359 and 1 differ by 358, but are only 2 degrees apart around the circle.
  turn = std::fmin(turn, 360.0 - turn);
  const double step = 1.0 / stepsPerDegree;
  return turn <= step / 2.0 + kTol && std::fabs(read.span - drawn.span) <= step + kTol;
}

}  // namespace drelk
