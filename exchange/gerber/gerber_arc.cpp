/*
 * Turns a Gerber arc, given by its ends and a centre offset, into a centre, radius and signed
 * sweep, and then into points. ResolveGerberArc chooses the centre by quadrant mode and returns
 * the path that FlattenGerberArc walks in equal angle steps. GerberArcAxisPoints starts from a
 * known centre instead; both routes take their turn from Sweep, so they agree on direction and
 * full circles.
 */
#include "exchange/gerber/gerber_arc.h"

#include <algorithm>
#include <cmath>

namespace drelk {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kChordTolerance = 0.5;  // mil
constexpr int kMaxChords = 720;

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool SamePoint(const Point& a, const Point& b) { return Distance(a, b) < 1e-6; }

// The sweep from `from` to `to` about `centre` in the given direction;
// `whole` makes coinciding ends a full turn rather than none.
double Sweep(const Point& from, const Point& to, const Point& centre, bool clockwise, bool whole) {
  // Equal ends give equal angles, which cannot tell a full turn from none, so the caller decides.
  if (SamePoint(from, to)) return whole ? (clockwise ? -2.0 * kPi : 2.0 * kPi) : 0.0;
  const double a0 = std::atan2(from.y - centre.y, from.x - centre.x);
  const double a1 = std::atan2(to.y - centre.y, to.x - centre.x);
  // The raw difference can be a turn off: counter-clockwise from 170 to -170 degrees gives -340,
  // and adding one turn makes it 20.
  double sweep = a1 - a0;
  if (clockwise) {
    while (sweep >= 0.0) sweep -= 2.0 * kPi;
  } else {
    while (sweep <= 0.0) sweep += 2.0 * kPi;
  }
  return sweep;
}

GerberArcPath Path(const Point& from, const Point& to, const Point& centre, double sweep) {
  GerberArcPath arc;
  arc.from = from;
  arc.to = to;
  arc.centre = centre;
  arc.radius = Distance(from, centre);
  arc.startAngle = std::atan2(from.y - centre.y, from.x - centre.x);
  arc.sweep = sweep;
  return arc;
}

// Of the four centres the unsigned offsets allow, the one that puts both
// ends on one circle with at most a quarter turn between them.
GerberArcPath SingleQuadrant(const Point& from, const Point& to, const Point& offset, bool clockwise) {
  GerberArcPath best;
  double bestMismatch = -1.0;
  for (const double sx : {1.0, -1.0}) {
    for (const double sy : {1.0, -1.0}) {
      const Point centre{from.x + sx * std::fabs(offset.x), from.y + sy * std::fabs(offset.y)};
      const double sweep = Sweep(from, to, centre, clockwise, false);
      double mismatch = std::fabs(Distance(from, centre) - Distance(to, centre));
      // The penalty ranks longer turns last without ruling them out, so some path is always
      // returned. Counter-clockwise from (10,0) to (0,10) with offset (10,0), centre (20,0) misses
      // by about 12.36, while (0,0) has equal radii and a quarter turn, and wins.
      if (std::fabs(sweep) > kPi / 2.0 + 1e-3) mismatch += 1e12;
      if (bestMismatch < 0.0 || mismatch < bestMismatch) {
        bestMismatch = mismatch;
        best = Path(from, to, centre, sweep);
      }
    }
  }
  return best;
}

}  // namespace

GerberArcPath ResolveGerberArc(const Point& from, const Point& to, const Point& offset, bool clockwise,
                               GerberQuadrant quadrant) {
  const Point signedCentre{from.x + offset.x, from.y + offset.y};
  if (quadrant == GerberQuadrant::kMulti)
    return Path(from, to, signedCentre, Sweep(from, to, signedCentre, clockwise, true));
  if (quadrant == GerberQuadrant::kUnknown) {
    const double r0 = Distance(from, signedCentre);
    const double r1 = Distance(to, signedCentre);
    // The radii may differ by half a mil or a thousandth of the radius, whichever is larger.
    // Coinciding ends always pass and make a full circle.
    if (std::fabs(r0 - r1) <= std::max(0.5, r0 * 1e-3))
      return Path(from, to, signedCentre, Sweep(from, to, signedCentre, clockwise, true));
  }
  return SingleQuadrant(from, to, offset, clockwise);
}

void GerberArcAxisPoints(const Point& from, const Point& to, const Point& centre, bool clockwise,
                         std::vector<Point>& points) {
  const double radius = Distance(from, centre);
  // Counter-clockwise from `start` over `sweep`.
  const Point& start = clockwise ? to : from;
  // A clockwise arc covers the same points as the counter-clockwise one with its ends swapped.
  const double sweep = std::fabs(Sweep(start, clockwise ? from : to, centre, false, true));
  const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
  for (int k = 0; k < 4; ++k) {
    double delta = std::fmod(k * kPi / 2.0 - a0, 2.0 * kPi);
    if (delta < 0.0) delta += 2.0 * kPi;
    // The slack keeps an axis point that falls exactly on the arc's end despite rounding.
    if (delta <= sweep + 1e-12)
      points.push_back({centre.x + radius * std::cos(k * kPi / 2.0), centre.y + radius * std::sin(k * kPi / 2.0)});
  }
}

void FlattenGerberArc(const GerberArcPath& arc, std::vector<Point>& points) {
  int chords = 1;
  // Smaller arcs stay one chord; under a quarter mil the acos argument would fall below -1.
  if (arc.radius > kChordTolerance) {
    const double step = 2.0 * std::acos(1.0 - kChordTolerance / arc.radius);
    // At radius 100 the step is about 0.2 radians, so a full circle takes 32 chords. The floor
    // avoids dividing by zero when a huge radius rounds the step to nothing.
    const double wanted = std::ceil(std::fabs(arc.sweep) / std::max(step, 1e-6));
    chords = wanted >= 1.0 ? static_cast<int>(std::min<double>(wanted, kMaxChords)) : 1;
  }
  for (int k = 1; k < chords; ++k) {
    const double angle = arc.startAngle + arc.sweep * k / chords;
    points.push_back({arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)});
  }
  // The given end is added as it stands, so rounding or unequal radii leave no gap before the next
  // segment.
  points.push_back(arc.to);
}

}  // namespace drelk
