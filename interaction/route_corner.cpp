#include "interaction/track_tool.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

struct Quadrant {
  bool holds;
  double sx;
  double sy;
};

}  // namespace

void TrackTool::RouteCornerPoint(const Point& start, const Point& end, Point& corner, int side) {
  if (side == 0) side = 1;
  if (side != 1 && side != 2) return;
  const double dx = end.x - start.x;
  const double dy = end.y - start.y;
  // Every quadrant that holds is tried in turn: on an axis a later one may
  // replace a shallow result, by no more than the tolerance.
  const Quadrant quadrants[4] = {
      {dx >= -kTol && dy >= -kTol, 1.0, 1.0},
      {dx <= kTol && dy >= -kTol, -1.0, 1.0},
      {dx <= kTol && dy <= kTol, -1.0, -1.0},
      {dx >= -kTol && dy <= kTol, 1.0, -1.0},
  };
  for (const Quadrant& q : quadrants) {
    if (!q.holds) continue;
    const double ax = q.sx * dx;
    const double ay = q.sy * dy;
    const bool steep = ay >= ax - kTol;  // an exact diagonal counts as steep
    if (side == 1) {
      corner = steep ? Point{start.x, end.y - q.sy * ax} : Point{end.x - q.sx * ay, start.y};
    } else {
      corner = steep ? Point{end.x, start.y + q.sy * ax} : Point{start.x + q.sx * ay, end.y};
    }
    if (steep) return;
  }
}

void TrackTool::OrthogonalCornerPoint(const Point& start, const Point& end, Point& corner, int side) {
  if (side == 0) side = 1;
  corner = side == 1 ? Point{end.x, start.y} : Point{start.x, end.y};
}

}  // namespace drelk
