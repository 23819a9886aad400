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
  span = (end <= kTol ? 360.0 : end) - start;
  if (span < -kTol) span += 360.0;
}

bool ArcSweep::HoldsDegrees(double degrees) const {
  double a = FoldDegrees(degrees) - start;
  if (a < -kTol) a += 360.0;
  return a >= -kTol && a - span <= kTol;
}

}  // namespace drelk
