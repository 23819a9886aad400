#pragma once
// What a flash of an aperture puts on the board: one pad as a rule, the pad
// shape nearest to the aperture's copper; a macro whose parts no single pad
// covers gives one pad (or polygon) per part.

#include <cstddef>
#include <string>
#include <vector>

#include "core/point.h"
#include "exchange/gerber/gerber_records.h"

namespace drelk {

struct GerberPadShape {
  bool polygon = false;  // outline filled as a polygon element instead of a pad
  Point offset;          // centre relative to the flash point
  double xSize = 0.0;
  double ySize = 0.0;
  std::string shape = "1";  // "1" round or oblong, "2" rectangle, "3" octagon
  double rotation = 0.0;    // degrees, counter-clockwise
  double hole = 0.0;
  std::vector<Point> outline;  // polygon, relative to the flash point
};

struct GerberFlashShape {
  std::vector<GerberPadShape> parts;
  std::size_t approximated = 0;     // thermal and moiré primitives given as their outer circle
  std::size_t roundedPolygons = 0;  // regular polygons (apertures or primitives) given as a round pad
  std::size_t unknown = 0;       // primitives of no standard code
  std::size_t cleared = 0;       // parts of exposure off that no pad can leave out
};

GerberFlashShape ShapeOfGerberAperture(const GerberAperture& aperture);

// Whether the point (relative to the pad's centre) lies on the pad.
bool GerberPadContains(const GerberPadShape& pad, const Point& point);

// The width of the edges (and hatch step) of the polygon a contour becomes:
// the hatch is as wide as its step, so the fill is solid at any zoom; large
// polygons take a coarser step to stay few tracks.
double GerberPolygonEdgeWidth(const std::vector<Point>& contour);

// The box the copper of a flash covers, relative to the flash point, a
// polygon's edges included.
struct GerberExtent {
  Point lo;
  Point hi;
};
GerberExtent GerberFlashExtent(const GerberFlashShape& shape);

}  // namespace drelk
