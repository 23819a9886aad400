/*
 * Reduces an aperture to the pads or polygons that one flash of it leaves, and answers geometric
 * questions about the result. Simple apertures map straight to one pad. For a macro, each
 * primitive first becomes a part, exposed or clearing; then a single pad is tried for all of them
 * by sampling, and only if that fails are the exposed parts handed on one by one. Part order
 * matters until then, because a later part paints over or clears an earlier one. Offsets and
 * outlines are relative to the flash point, and the containment test and the extent read the same
 * pad description the conversion writes.
 */
#include "exchange/gerber/gerber_flash_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/point_in_polygon.h"
#include "exchange/gerber/gerber_importer.h"

namespace drelk {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Samples per side when a macro's parts are matched against one pad.
constexpr int kSamples = 32;
// A single pad stands for a macro when it differs from the macro's copper in
// at most this share of the area they cover together (a rounded rectangle
// with the usual quarter radius is within it).
constexpr double kFitTolerance = 0.08;
// Bounds the points taken from one outline primitive, whatever count it declares.
constexpr std::size_t kMaxOutlinePoints = 100000;
// Bounds the outline corners of all parts together, since every sample of the fit is tested
// against every part.
constexpr std::size_t kMaxFitCorners = 1000;

// Turns counter-clockwise about the origin, which for macro primitives is the flash point: (10, 0)
// by 90 degrees gives (0, 10).
Point Rotate(const Point& p, double degrees) {
  const double t = degrees * kPi / 180.0;
  const double c = std::cos(t);
  const double s = std::sin(t);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Brings an angle into 0 up to but not including 360: -45 becomes 315. Values a rounding error
// short of 360 become 0, so that a full turn reads as no turn.
double FoldDegrees(double degrees) {
  double folded = std::fmod(degrees, 360.0);
  if (folded < 0.0) folded += 360.0;
  if (folded >= 360.0 - 1e-9) folded = 0.0;
  return folded;
}

// A pad turned by a quarter is the same pad with its sizes swapped, and a
// half turn changes nothing: such pads stand upright.
GerberPadShape Upright(GerberPadShape pad) {
  // Needs a rotation that is not negative, which PadAt provides. A 100 by 40 pad at 270 degrees
  // leaves 90 here and becomes 40 by 100 at 0; at 30 degrees it is returned as it came.
  const double half = std::fmod(pad.rotation, 180.0);
  if (std::fabs(half - 90.0) < 1e-6) {
    std::swap(pad.xSize, pad.ySize);
    pad.rotation = 0.0;
  } else if (half < 1e-6 || half > 180.0 - 1e-6) {
    pad.rotation = 0.0;
  }
  return pad;
}

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

GerberPadShape PadAt(const Point& offset, double x, double y, const char* shape, double rotation) {
  GerberPadShape pad;
  pad.offset = offset;
  pad.xSize = x;
  pad.ySize = y;
  pad.shape = shape;
  pad.rotation = FoldDegrees(rotation);
  return pad;
}

// A regular polygon of n corners on a circle of diameter d, the first corner
// at `rotation`: eight corners make an octagon pad, four a turned square,
// others the round pad between the polygon's inner and outer circles.
bool IsRoundedPolygon(int n) { return n != 4 && n != 8; }

// Pad sizes are measured across the flats while d runs across the corners, hence the cosine: d =
// 100 gives an octagon 92.4 wide and a square of side 70.7. An unturned octagon pad has its first
// corner at 22.5 degrees and a square at 45, so that much is taken off the rotation. Six corners
// give a circle of (100 + 86.6) / 2 = 93.3; fewer than three keep d itself.
GerberPadShape RegularPolygonPad(const Point& centre, int n, double d, double rotation) {
  if (n == 8) return PadAt(centre, d * std::cos(kPi / 8.0), d * std::cos(kPi / 8.0), "3", rotation - 22.5);
  if (n == 4) return PadAt(centre, d / std::sqrt(2.0), d / std::sqrt(2.0), "2", rotation - 45.0);
  const double round = n >= 3 ? d * (1.0 + std::cos(kPi / n)) / 2.0 : d;
  return PadAt(centre, round, round, "1", 0.0);
}

// An outline: a rectangle or regular octagon becomes that pad, anything
// else a polygon.
GerberPadShape OutlinePad(std::vector<Point> points) {
  const std::size_t n = points.size();
  Point centre{0.0, 0.0};
  // The mean of the corners is the true centre only for symmetric outlines, which are the only
  // ones that go on to use it.
  for (const Point& p : points) centre = {centre.x + p.x / n, centre.y + p.y / n};
  const auto edge = [&](std::size_t k) { return Distance(points[k], points[(k + 1) % n]); };
  if (n == 4) {
    bool square = true;
    for (std::size_t k = 0; k < 4; ++k) {
      const Point& a = points[k];
      const Point& b = points[(k + 1) % 4];
      const Point& c = points[(k + 2) % 4];
      // Adjoining edges are perpendicular when their dot product is zero. The tolerance grows with
      // the edge lengths, so large and small rectangles are judged alike, and the added 1 keeps it
      // above zero for tiny ones.
      const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
      if (std::fabs(dot) > 1e-6 * (1.0 + edge(k) * edge((k + 1) % 4))) square = false;
    }
    if (square && edge(0) > 0.0 && edge(1) > 0.0) {
      // The first edge gives both the x size and the rotation, so the second edge is the y size.
      // An outline that starts along the y axis comes out at 90 degrees and is set upright by the
      // swap.
      const double angle = std::atan2(points[1].y - points[0].y, points[1].x - points[0].x) * 180.0 / kPi;
      return Upright(PadAt(centre, edge(0), edge(1), "2", angle));
    }
  }
  if (n == 8) {
    bool regular = true;
    const double side = edge(0);
    const double radius = Distance(points[0], centre);
    for (std::size_t k = 0; k < 8; ++k) {
      // Equal edges alone would also let a squashed octagon through, so the corners must lie on
      // one circle as well, both within one percent.
      if (std::fabs(edge(k) - side) > side * 0.01 || std::fabs(Distance(points[k], centre) - radius) > radius * 0.01)
        regular = false;
    }
    if (regular && side > 0.0) {
      // The pad's octagon has its flats facing the axes.
      const Point mid{(points[0].x + points[1].x) / 2.0, (points[0].y + points[1].y) / 2.0};
      const double across = 2.0 * Distance(mid, centre);
      const double normal = std::atan2(mid.y - centre.y, mid.x - centre.x) * 180.0 / kPi;
      // An octagon looks the same after every 45 degrees, so only the remainder counts: a flat
      // facing 135 degrees gives rotation 0.
      return PadAt(centre, across, across, "3", std::fmod(FoldDegrees(normal), 45.0));
    }
  }
  GerberPadShape polygon;
  polygon.polygon = true;
  polygon.outline = std::move(points);
  return polygon;
}

// A parameter the primitive does not hold reads as 0, so a left-out rotation means no turn and a
// left-out size makes the primitive yield nothing.
double At(const GerberPrimitive& primitive, std::size_t index) {
  return index < primitive.values.size() ? primitive.values[index] : 0.0;
}

}  // namespace

// Values are width, start x and y, end x and y, rotation. Both ends are turned about the flash
// point before the angle is taken, so the pad's rotation already includes the primitive's: width
// 10 from (0, 0) to (100, 0) turned by 90 gives a 100 by 10 pad centred on (0, 50) at 90 degrees.
// Without length or width it returns false and leaves `out` alone.
bool GerberImporter::ImportVectorLine(const GerberPrimitive& p, GerberPadShape& out) {
  const double rotation = At(p, 5);
  const Point s = Rotate({At(p, 1), At(p, 2)}, rotation);
  const Point e = Rotate({At(p, 3), At(p, 4)}, rotation);
  const double length = Distance(s, e);
  const double width = std::fabs(At(p, 0));
  if (length <= 0.0 || width <= 0.0) return false;
  const double angle = std::atan2(e.y - s.y, e.x - s.x) * 180.0 / kPi;
  out = PadAt({(s.x + e.x) / 2.0, (s.y + e.y) / 2.0}, length, width, "2", angle);
  return true;
}

// Values are a declared count, the point pairs, then the rotation. The count leaves out the
// closing point, hence the + 1: a declared 4 with 12 values means 5 points, and the rotation is at
// index 11. A list that is too short yields the pairs it has, and a negative or huge count yields
// none, checked before the cast because converting such a double would be undefined.
bool GerberImporter::ImportOutline(const GerberPrimitive& p, GerberPadShape& out) {
  const double declared = At(p, 0);
  const std::size_t present = p.values.empty() ? 0 : (p.values.size() - 1) / 2;
  const std::size_t count = std::min(
      {present, kMaxOutlinePoints, declared >= 0.0 && declared < 1e9 ? static_cast<std::size_t>(declared) + 1 : 0});
  const double rotation = p.values.size() > 1 + 2 * count ? p.values[1 + 2 * count] : 0.0;
  std::vector<Point> points;
  for (std::size_t k = 0; k < count; ++k) {
    const Point q = Rotate({p.values[1 + 2 * k], p.values[2 + 2 * k]}, rotation);
    // Repeated points would form edges of no length and spoil the corner count by which rectangles
    // and octagons are recognised; the closing point is dropped below for the same reason.
    if (points.empty() || Distance(points.back(), q) > 1e-9) points.push_back(q);
  }
  if (points.size() > 1 && Distance(points.front(), points.back()) <= 1e-9) points.pop_back();
  if (points.size() < 3) return false;
  out = OutlinePad(std::move(points));
  return true;
}

namespace {

// kNothing is a known primitive without area, which is passed over silently; kUnknown is a code
// not handled here, which is counted.
enum class PartResult { kPart, kNothing, kUnknown };

// `approximated`: a thermal or moiré given as a round pad; `rounded`: a
// polygon given as one.
PartResult PartOfPrimitive(const GerberPrimitive& p, GerberPadShape& out, bool& approximated, bool& rounded) {
  approximated = false;
  rounded = false;
  switch (p.code) {
    case 1: {
      const double d = std::fabs(At(p, 0));
      if (d <= 0.0) return PartResult::kNothing;
      out = PadAt(Rotate({At(p, 1), At(p, 2)}, At(p, 3)), d, d, "1", 0.0);
      return PartResult::kPart;
    }
    case 2:
    case 20: return GerberImporter::ImportVectorLine(p, out) ? PartResult::kPart : PartResult::kNothing;
    case 21:
    case 22: {
      const double w = std::fabs(At(p, 0));
      const double h = std::fabs(At(p, 1));
      if (w <= 0.0 || h <= 0.0) return PartResult::kNothing;
      Point centre{At(p, 2), At(p, 3)};
      // Code 22 gives the lower left corner instead of the centre. It has to be moved by half the
      // size before the turn, as the sides are still along the axes only then.
      if (p.code == 22) centre = {centre.x + w / 2.0, centre.y + h / 2.0};
      out = PadAt(Rotate(centre, At(p, 4)), w, h, "2", At(p, 4));
      return PartResult::kPart;
    }
    case 4: return GerberImporter::ImportOutline(p, out) ? PartResult::kPart : PartResult::kNothing;
    case 5: {
      const double d = std::fabs(At(p, 3));
      if (d <= 0.0) return PartResult::kNothing;
      const double rotation = At(p, 4);
      // Clamped before the cast, because a double outside the range of int has no defined
      // conversion.
      const int corners = static_cast<int>(std::clamp(At(p, 0), 0.0, 1000.0));
      out = RegularPolygonPad(Rotate({At(p, 1), At(p, 2)}, rotation), corners, d, rotation);
      rounded = IsRoundedPolygon(corners);
      return PartResult::kPart;
    }
    case 6:
    case 7: {
      const double d = std::fabs(At(p, 2));
      if (d <= 0.0) return PartResult::kNothing;
      out = PadAt(Rotate({At(p, 0), At(p, 1)}, At(p, p.code == 6 ? 8 : 5)), d, d, "1", 0.0);
      approximated = true;
      return PartResult::kPart;
    }
    default:
      return PartResult::kUnknown;
  }
}

// The corners (or, for a round pad, the four extreme points of its circle
// or of its oblong's ends) a pad reaches, relative to the flash point.
std::vector<Point> ReachPoints(const GerberPadShape& pad) {
  if (pad.polygon) return pad.outline;
  std::vector<Point> points;
  const double w = pad.xSize / 2.0;
  const double h = pad.ySize / 2.0;
  if (pad.shape == "1") {
    // An oblong is two half circles joined by a straight part: 100 by 40 has r = 20 and end
    // centres at 30 and -30, so it reaches 50 along x. With equal sizes both ends fall on the
    // centre.
    const double r = std::min(w, h);
    const Point ends[2] = {Rotate({w > h ? w - r : 0.0, h > w ? h - r : 0.0}, pad.rotation),
                           Rotate({w > h ? r - w : 0.0, h > w ? r - h : 0.0}, pad.rotation)};
    for (const Point& e : ends)
      for (const Point& d : {Point{r, 0.0}, Point{-r, 0.0}, Point{0.0, r}, Point{0.0, -r}})
        points.push_back({pad.offset.x + e.x + d.x, pad.offset.y + e.y + d.y});
    return points;
  }
  for (const Point& corner : {Point{w, h}, Point{-w, h}, Point{-w, -h}, Point{w, -h}}) {
    const Point turned = Rotate(corner, pad.rotation);
    points.push_back({pad.offset.x + turned.x, pad.offset.y + turned.y});
  }
  return points;
}

// For a pad this is the area of its box, whatever its shape; for a polygon it is the shoelace sum,
// made absolute so that the direction of the outline does not matter. It serves to pick the
// largest part, where a rough figure will do.
double PadArea(const GerberPadShape& pad) {
  if (pad.polygon) {
    double twice = 0.0;
    for (std::size_t k = 0; k < pad.outline.size(); ++k) {
      const Point& a = pad.outline[k];
      const Point& b = pad.outline[(k + 1) % pad.outline.size()];
      twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
  }
  return pad.xSize * pad.ySize;
}

// A polygon has no rotation of its own, so its longest edge sets the frame; of equally long edges
// the first one wins.
double FrameAngle(const GerberPadShape& pad) {
  if (!pad.polygon) return pad.rotation;
  double longest = -1.0;
  double angle = 0.0;
  for (std::size_t k = 0; k < pad.outline.size(); ++k) {
    const Point& a = pad.outline[k];
    const Point& b = pad.outline[(k + 1) % pad.outline.size()];
    if (Distance(a, b) > longest) {
      longest = Distance(a, b);
      angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / kPi;
    }
  }
  return angle;
}

// A part that is not exposed removes the copper of the parts before it, but not of those after it.
struct Part {
  GerberPadShape pad;
  bool exposed;
};

// One pad for all the parts when one of the three pad shapes, laid over the
// box of the copper, differs from it little enough. Parts with long outlines
// are no pad shape and would make the sampling slow.
bool FitOnePad(const std::vector<Part>& parts, GerberPadShape& out) {
  std::size_t corners = 0;
  for (const Part& part : parts) corners += part.pad.outline.size();
  if (corners > kMaxFitCorners) return false;
  const Part* largest = nullptr;
  for (const Part& part : parts)
    if (part.exposed && (!largest || PadArea(part.pad) > PadArea(largest->pad))) largest = &part;
  if (!largest) return false;
  // The box is laid along the largest exposed part, so that a macro drawn at an angle is not
  // measured by a much bigger upright box.
  const double angle = FrameAngle(largest->pad);
  Point lo{1e300, 1e300};
  Point hi{-1e300, -1e300};
  for (const Part& part : parts) {
    if (!part.exposed) continue;
    for (const Point& p : ReachPoints(part.pad)) {
      // The reach is gathered in the turned frame; the centre is turned back afterwards because
      // pad offsets are in the flash's own directions.
      const Point q = Rotate(p, -angle);
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
  }
  if (!(hi.x > lo.x && hi.y > lo.y)) return false;
  const Point centre = Rotate({(lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0}, angle);
  GerberPadShape candidates[3] = {PadAt(centre, hi.x - lo.x, hi.y - lo.y, "2", angle),
                                  PadAt(centre, hi.x - lo.x, hi.y - lo.y, "1", angle),
                                  PadAt(centre, hi.x - lo.x, hi.y - lo.y, "3", angle)};
  int differing[3] = {0, 0, 0};
  int together[3] = {0, 0, 0};
  for (int i = 0; i < kSamples; ++i) {
    for (int j = 0; j < kSamples; ++j) {
      // Samples sit in the middle of 32 by 32 equal cells of the box, so none falls on its edge.
      const Point local{lo.x + (hi.x - lo.x) * (i + 0.5) / kSamples, lo.y + (hi.y - lo.y) * (j + 0.5) / kSamples};
      const Point p = Rotate(local, angle);
      bool copper = false;
      for (const Part& part : parts)
        if (GerberPadContains(part.pad, {p.x - part.pad.offset.x, p.y - part.pad.offset.y})) copper = part.exposed;
      for (int k = 0; k < 3; ++k) {
        const bool pad = GerberPadContains(candidates[k], {p.x - centre.x, p.y - centre.y});
        if (pad != copper) ++differing[k];
        if (pad || copper) ++together[k];
      }
    }
  }
  int best = -1;
  double bestShare = kFitTolerance;
  for (int k = 0; k < 3; ++k) {
    // The share is taken of the area either one covers. A 100 by 100 square with corners of radius
    // 25 lacks about 536 of 10000, a share near 0.054, and passes as a rectangle. When nothing was
    // covered the share is 1, which fails and avoids dividing by zero.
    const double share = together[k] > 0 ? static_cast<double>(differing[k]) / together[k] : 1.0;
    // With equal shares the later candidate wins, so the order of the array matters: rectangle,
    // round, octagon.
    if (share <= bestShare) {
      bestShare = share;
      best = k;
    }
  }
  if (best < 0) return false;
  out = Upright(candidates[best]);
  return true;
}

GerberFlashShape MacroShape(const GerberAperture& aperture) {
  GerberFlashShape shape;
  std::vector<Part> parts;
  std::size_t approximated = 0;
  std::size_t rounded = 0;
  for (const GerberPrimitive& primitive : aperture.primitives) {
    GerberPadShape pad;
    bool approx = false;
    bool round = false;
    const PartResult result = PartOfPrimitive(primitive, pad, approx, round);
    if (result == PartResult::kUnknown) ++shape.unknown;
    if (result != PartResult::kPart) continue;
    if (approx && primitive.exposed) ++approximated;
    if (round && primitive.exposed) ++rounded;
    parts.push_back({std::move(pad), primitive.exposed});
  }
  const std::size_t exposed =
      static_cast<std::size_t>(std::count_if(parts.begin(), parts.end(), [](const Part& p) { return p.exposed; }));
  GerberPadShape one;
  // A lone exposed part is exact and needs no fit. With a clearing part beside it the fit must
  // run, as the clearing may change the shape.
  if (exposed == 1 && parts.size() == 1) {
    shape.parts.push_back(parts.front().pad);
  } else if (exposed >= 1 && FitOnePad(parts, one)) {
    shape.parts.push_back(std::move(one));
  } else {
    // Clearing parts are counted as lost only here, since a successful fit has already weighed
    // them. A macro with no exposed part also ends here and gives no parts at all.
    for (Part& part : parts) {
      if (part.exposed)
        shape.parts.push_back(std::move(part.pad));
      else
        ++shape.cleared;
    }
  }
  // Each primitive given as a round pad is one the user is told of.
  shape.approximated = shape.parts.empty() ? 0 : approximated;
  shape.roundedPolygons = shape.parts.empty() ? 0 : rounded;
  return shape;
}

}  // namespace

bool GerberPadContains(const GerberPadShape& pad, const Point& point) {
  if (pad.polygon) return pad.outline.size() >= 3 && PointInPolygon(pad.outline, point);
  // Turning the point back puts it in the pad's own frame, and the absolute values then fold the
  // four quadrants into one.
  const Point local = Rotate(point, -pad.rotation);
  const double w = pad.xSize / 2.0;
  const double h = pad.ySize / 2.0;
  const double u = std::fabs(local.x);
  const double v = std::fabs(local.y);
  if (pad.shape == "1") {
    const double r = std::min(w, h);
    // The distance is measured from the nearest point of the oblong's middle line, so the straight
    // part adds nothing: on a 100 by 40 pad (45, 0) has du = 15 and lies within r = 20.
    const double du = std::max(0.0, u - (w - r));
    const double dv = std::max(0.0, v - (h - r));
    return du * du + dv * dv <= r * r;
  }
  if (u > w || v > h) return false;
  // Each corner is cut by a quarter of the smaller size: on a 100 by 100 pad (50, 25) is just on
  // the pad and (50, 26) is off it.
  if (pad.shape == "3") return (w - u) + (h - v) >= std::min(w, h) / 2.0;
  return true;
}

GerberFlashShape ShapeOfGerberAperture(const GerberAperture& aperture) {
  if (aperture.kind == GerberApertureKind::kMacro) return MacroShape(aperture);
  GerberFlashShape shape;
  GerberPadShape pad;
  switch (aperture.kind) {
    case GerberApertureKind::kCircle: pad = PadAt({}, aperture.xSize, aperture.xSize, "1", 0.0); break;
    case GerberApertureKind::kRectangle: pad = PadAt({}, aperture.xSize, aperture.ySize, "2", 0.0); break;
    case GerberApertureKind::kObround: pad = PadAt({}, aperture.xSize, aperture.ySize, "1", 0.0); break;
    default: pad = RegularPolygonPad({}, aperture.vertices, aperture.xSize, aperture.rotation); break;
  }
  // An aperture without size gives a shape with no parts, so callers must be ready for an empty
  // list.
  if (pad.xSize <= 0.0 || pad.ySize <= 0.0) return shape;
  // A hole must be narrower than the pad's smaller side; otherwise the pad keeps none.
  if (aperture.hole > 0.0 && aperture.hole < std::min(pad.xSize, pad.ySize)) pad.hole = aperture.hole;
  shape.parts.push_back(std::move(pad));
  if (aperture.kind == GerberApertureKind::kPolygon && IsRoundedPolygon(aperture.vertices)) shape.roundedPolygons = 1;
  return shape;
}

// The smaller side of the contour's box decides: 3000 by 800 gets 2, 1500 by 1200 gets 4. An empty
// contour gets the fine width.
double GerberPolygonEdgeWidth(const std::vector<Point>& contour) {
  if (contour.empty()) return 2.0;
  Point lo = contour.front();
  Point hi = contour.front();
  for (const Point& p : contour) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const double smaller = std::min(hi.x - lo.x, hi.y - lo.y);
  return smaller >= 1000.0 ? 4.0 : 2.0;
}

// Starts from the flash point, so the box always includes it and a shape without parts gives a box
// of no size. Polygon edges are drawn centred on the outline and reach half their width beyond it.
GerberExtent GerberFlashExtent(const GerberFlashShape& shape) {
  GerberExtent extent{{0.0, 0.0}, {0.0, 0.0}};
  for (const GerberPadShape& pad : shape.parts) {
    const double reach = pad.polygon ? GerberPolygonEdgeWidth(pad.outline) / 2.0 : 0.0;
    for (const Point& p : ReachPoints(pad)) {
      extent.lo = {std::min(extent.lo.x, p.x - reach), std::min(extent.lo.y, p.y - reach)};
      extent.hi = {std::max(extent.hi.x, p.x + reach), std::max(extent.hi.y, p.y + reach)};
    }
  }
  return extent;
}

}  // namespace drelk
