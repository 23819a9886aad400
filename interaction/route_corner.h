#pragma once
// The corner of a two-leg route, shared by the track and copper-pour tools.

#include "core/point.h"

namespace drelk {

// The 45-degree route from start to end: side 1 puts the axis-parallel leg
// first, side 2 the diagonal leg. A side of 0 counts as 1; any other side
// leaves corner as it was.
void RouteCornerPoint(const Point& start, const Point& end, Point& corner, int side);

// The orthogonal route: side 1 (or 0) goes horizontally first, any other side
// vertically first.
void OrthogonalCornerPoint(const Point& start, const Point& end, Point& corner, int side);

// The other of the two corner sides, as Space and Backspace turn the corner over.
inline int OtherCornerSide(int side) { return side == 1 ? 2 : 1; }

// The route mode after `mode`: 1 straight, 2 45-degree, 3 orthogonal, then 1 again.
inline int NextRouteMode(int mode) { return mode + 1 > 3 ? 1 : mode + 1; }

}  // namespace drelk
