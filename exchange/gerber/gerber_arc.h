#pragma once
// Circular interpolation: where the centre of a Gerber arc lies in single- or
// multi-quadrant mode, and the arc as a chain of points for region contours.

#include <vector>

#include "core/point.h"

namespace drelk {

// kUnknown: neither G74 nor G75 was given; the offsets are taken as signed
// when they fit, else as a single-quadrant arc's.
enum class GerberQuadrant { kUnknown, kSingle, kMulti };

struct GerberArcPath {
  Point from;
  Point to;
  Point centre;
  double radius = 0.0;
  double startAngle = 0.0;  // radians
  double sweep = 0.0;       // radians, negative clockwise; 2 pi for a whole circle
};

GerberArcPath ResolveGerberArc(const Point& from, const Point& to, const Point& offset, bool clockwise,
                               GerberQuadrant quadrant);

// Appends the points where the arc from `from` to `to` about `centre` runs
// furthest along an axis (right, top, left, bottom) and passes there; ends
// that coincide make a whole circle.
void GerberArcAxisPoints(const Point& from, const Point& to, const Point& centre, bool clockwise,
                         std::vector<Point>& points);

// Appends the points after `from` up to and including `to`, no chord further
// than half a mil from the arc.
void FlattenGerberArc(const GerberArcPath& arc, std::vector<Point>& points);

}  // namespace drelk
