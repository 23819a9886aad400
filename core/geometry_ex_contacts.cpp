// Contacts of a wide segment with vias, arcs and pads.
#include "core/geometry_ex.h"

#include <cmath>

#include "elements/primitive/arc_record.h"
#include "elements/primitive/pad_record.h"
#include "elements/primitive/via_record.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;
constexpr int kMultiLayer = 34;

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
  const double w = segment.width + arc.width + clearance;
  // The arc's centre must be within reach of the segment at all.
  if (!PointOnWideSegment(segment.start, segment.end, arc.centre, w + arc.radius)) return 0;
  if (PointNearArc(arc.startAngle, arc.endAngle, arc.startPoint, arc.endPoint, arc.radius,
                   arc.centre, segment.start, w)) {
    return 1;
  }
  return PointNearArc(arc.startAngle, arc.endAngle, arc.startPoint, arc.endPoint, arc.radius,
                      arc.centre, segment.end, w);
}

int GeometryEx::PadTouchesWideSegment(const LineSegment& segment, const PadRecord& pad,
                                      const Point& position, double clearance) const {
  if (pad.layer != kMultiLayer && pad.layer != segment.layer) return 0;
  const double xSize = pad.mid.xSize;
  const double ySize = pad.mid.ySize;

  if (pad.mid.shape == "1") {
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
