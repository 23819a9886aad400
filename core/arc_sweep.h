#pragma once

#include <cstdint>

namespace drelk {

// An angle in degrees as the direction it names, in 0 up to 360: files may
// write -30 for 330, or 390 for 30. Within the tolerance of a full turn it
// is 0.
double FoldDegrees(double degrees);

// The directions an arc covers, counter-clockwise from its start angle to
// its end angle, each angle read as its direction whatever turn it is
// written in: an end angle at 0 runs to the full turn, and a start and end
// naming the same direction are a whole circle.
struct ArcSweep {
  ArcSweep(double startAngle, double endAngle);
  // Whether a direction (degrees, in any turn) lies in the sweep.
  bool HoldsDegrees(double degrees) const;

  double start = 0.0;  // 0 up to 360
  double span = 0.0;   // counter-clockwise from start; 360 for a whole circle
  bool whole = false;
};

// Whether two angles a file holds in whole steps (stepsPerDegree a degree)
// read back as the arc that covers drawn: a reader makes equal angles the
// whole circle and reads each angle as its direction, so the start must name
// the drawn start's direction and the span the drawn span, each to within
// what a step tells.
bool SteppedAnglesReadBackAs(std::int32_t start, std::int32_t end, double stepsPerDegree, const ArcSweep& drawn);

}  // namespace drelk
