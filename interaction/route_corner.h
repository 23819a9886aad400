#pragma once
// The route modes and corner sides of a two-leg route, shared by the track
// and copper-pour tools (the corners themselves: TrackTool::RouteCornerPoint
// and TrackTool::OrthogonalCornerPoint).

namespace drelk {

// The other of the two corner sides, as Space and Backspace turn the corner over.
inline int OtherCornerSide(int side) { return side == 1 ? 2 : 1; }

// The route mode after `mode`: 1 straight, 2 45-degree, 3 orthogonal, then 1 again.
inline int NextRouteMode(int mode) { return mode + 1 > 3 ? 1 : mode + 1; }

}  // namespace drelk
