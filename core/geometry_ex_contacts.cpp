// Contacts of a wide segment with vias, arcs and pads.
#include "core/geometry_ex.h"

#include <algorithm>
#include <cmath>

#include "core/arc_sweep.h"
#include "core/element_kind.h"

#include "elements/primitive/arc_record.h"
#include "elements/primitive/pad_lands.h"
#include "elements/primitive/pad_record.h"
#include "elements/primitive/via_record.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;

// The point of segment a-b nearest to p.
Point NearestPointOnSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 <= 0.0) return a;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return Point{a.x + t * dx, a.y + t * dy};
}

// Whether the direction from the centre to p lies in the sweep.
bool SweepHolds(const ArcSweep& sweep, const Point& centre, const Point& p) {
  return sweep.HoldsDegrees(std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / kGeometryPi);
}

}  // namespace

int GeometryEx::WideSegmentTouchesCircle(const LineSegment& segment, const ViaRecord& via,
                                         double clearance) const {
  if (segment.layer < via.startLayer || segment.layer > via.endLayer) return 0;
  return PointOnWideSegment(segment.start, segment.end, via.centre,
                            segment.width + via.diameter + clearance);
}

int GeometryEx::WideSegmentTouchesArc(const LineSegment& segment, const ArcRecord& arc,
                                      double clearance) const {
  if (segment.layer != arc.layer) return 0;
  // As two tracks are measured: the centre lines within half of both widths
  // and half the clearance, so an arc keeps copper as far off as a track of
  // its width does.
  const double reach = (segment.width + arc.width + clearance) / 2.0;
  const Point& c = arc.centre;
  const double r = arc.radius;
  const Point& a = segment.start;
  const Point& b = segment.end;

  // Boxes first: most segments a pour asks about lie well off the circle.
  const double grow = r + reach + kTol;
  if (std::fmin(a.x, b.x) > c.x + grow || std::fmax(a.x, b.x) < c.x - grow ||
      std::fmin(a.y, b.y) > c.y + grow || std::fmax(a.y, b.y) < c.y - grow) {
    return 0;
  }
  // The segment's distances from the centre run from its nearest point to
  // its farther end; the ring of the circle within reach must lie between.
  const Point foot = NearestPointOnSegment(c, a, b);
  const double nearest = std::hypot(foot.x - c.x, foot.y - c.y);
  const double farthest =
      std::fmax(std::hypot(a.x - c.x, a.y - c.y), std::hypot(b.x - c.x, b.y - c.y));
  if (nearest - (r + reach) > kTol || (r - reach) - farthest > kTol) return 0;

  const ArcSweep sweep(arc.startAngle, arc.endAngle);
  if (sweep.whole) return 1;

  // Otherwise the nearest pair of points has an end of one of them, a point
  // where the segment crosses the circle, or the segment's point nearest the
  // centre with the arc's point in its direction.
  auto near = [reach](double distance) { return distance - reach <= kTol; };
  auto toArc = [&](const Point& p) {
    const double d = std::hypot(p.x - c.x, p.y - c.y);
    if (d > kTol && SweepHolds(sweep, c, p)) return std::fabs(d - r);
    if (d <= kTol) return r;  // every point of the arc is r away
    return std::fmin(std::hypot(p.x - arc.startPoint.x, p.y - arc.startPoint.y),
                     std::hypot(p.x - arc.endPoint.x, p.y - arc.endPoint.y));
  };
  if (near(toArc(a)) || near(toArc(b))) return 1;
  for (const Point* end : {&arc.startPoint, &arc.endPoint}) {
    const Point p = NearestPointOnSegment(*end, a, b);
    if (near(std::hypot(p.x - end->x, p.y - end->y))) return 1;
  }
  if (nearest > kTol && SweepHolds(sweep, c, foot) && near(std::fabs(nearest - r))) return 1;
  // Where the segment crosses the circle: |a + t (b - a) - c| = r, 0 <= t <= 1.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double qa = dx * dx + dy * dy;
  if (qa <= kTol) return 0;
  const double qb = 2.0 * (dx * (a.x - c.x) + dy * (a.y - c.y));
  const double qc = (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y) - r * r;
  const double discriminant = qb * qb - 4.0 * qa * qc;
  if (discriminant < 0.0) return 0;
  for (const double sign : {-1.0, 1.0}) {
    const double t = (-qb + sign * std::sqrt(discriminant)) / (2.0 * qa);
    if (t < 0.0 || t > 1.0) continue;
    if (SweepHolds(sweep, c, Point{a.x + t * dx, a.y + t * dy})) return 1;
  }
  return 0;
}

int GeometryEx::PadTouchesWideSegment(const LineSegment& segment, const PadRecord& pad,
                                      const Point& position, double clearance) const {
  if (pad.layer != kMultiLayer && pad.layer != segment.layer) return 0;
  // The land the pad shows on the segment's layer.
  const PadLayerShape* land = PadLandOnLayer(pad, segment.layer);
  if (land == nullptr) return 0;
  const double xSize = land->xSize;
  const double ySize = land->ySize;

  if (land->shape == "1") {
    if (std::fabs(xSize - ySize) <= kTol) {
      return PointOnWideSegment(segment.start, segment.end, position,
                                2.0 * (segment.width / 2.0 + ySize / 2.0 + clearance));
    }
    // An oblong pad is a wide segment along its longer axis.
    LineSegment core;
    core.layer = segment.layer;
    if (xSize > ySize + kTol) {
      core.start = Point{position.x - xSize / 2.0 + ySize / 2.0, position.y};
      core.end = Point{position.x + xSize / 2.0 - ySize / 2.0, position.y};
      core.width = ySize;
    } else {
      core.start = Point{position.x, position.y - ySize / 2.0 + xSize / 2.0};
      core.end = Point{position.x, position.y + ySize / 2.0 - xSize / 2.0};
      core.width = xSize;
    }
    if (std::fabs(pad.rotation) > kTol) {
      core.start = RotatePoints(core.start, pad.rotation, position);
      core.end = RotatePoints(core.end, pad.rotation, position);
    }
    return WideSegmentsTouch(segment, core, clearance);
  }

  // Box shapes: turn the segment into the pad's own frame instead of the pad.
  LineSegment copy = segment;
  if (std::fabs(pad.rotation) > kTol && std::fabs(pad.rotation - 360.0) > kTol) {
    copy.start = RotatePoints(segment.start, -pad.rotation, position);
    copy.end = RotatePoints(segment.end, -pad.rotation, position);
  }
  const double hw = segment.width / 2.0;
  Bounds box;
  box.min = Point{position.x - xSize / 2.0 - hw - clearance,
                  position.y - ySize / 2.0 - hw - clearance};
  box.max = Point{position.x + xSize / 2.0 + hw + clearance,
                  position.y + ySize / 2.0 + hw + clearance};
  box.size = Point{box.max.x - box.min.x, box.max.y - box.min.y};
  return SegmentTouchesBox(copy, box);
}

}  // namespace drelk
