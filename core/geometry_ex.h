#pragma once

#include <memory>

#include "core/geometry.h"
#include "core/line_segment.h"
#include "core/point.h"

namespace drelk {

struct ViaRecord;
struct ArcRecord;
struct PadRecord;

// Geometry plus the hit and clearance tests of the element family: points on
// wide segments and arcs, contacts between wide segments, vias, arcs and pads,
// and box tests. Stateless; every element owns one.
class GeometryEx : public Geometry {
 public:
  std::unique_ptr<Geometry> Copy() const override;

  // 1 when the end nearer to p lies strictly within tolerance; ties go to a.
  virtual int NearestSegmentEnd(const Point& a, const Point& b, const Point& p, float tolerance,
                                Point* out = nullptr) const;
  // 1 when p lies on a-b drawn with width (round ends included).
  virtual int PointOnWideSegment(const Point& a, const Point& b, const Point& p, double width,
                                 Point* out = nullptr) const;
  // 1 when the foot from p lies on a-b within tolerance; the foot is always written.
  virtual int PointNearSegment(const Point& p, const Point& a, const Point& b, double tolerance,
                               Point* out = nullptr) const;
  // 1 when the boxes overlap or touch (sizes as stored).
  virtual int CentredRectsOverlap(const Bounds& a, const Bounds& b) const;
  virtual int BoxInsideBox(const Bounds& box, const Bounds& outer) const;
  virtual int BoxInsideOrOverlaps(const Bounds& a, const Bounds& b) const;
  // 1 when p lies on the arc drawn with width; angles in degrees, counter-clockwise.
  virtual int PointNearArc(double startAngle, double endAngle, const Point& startPoint,
                           const Point& endPoint, double radius, const Point& centre,
                           const Point& p, double width) const;
  virtual int LinesParallel(const LineCoefficients& a, const LineCoefficients& b,
                            int coincidentCounts = 0) const;
  virtual int SegmentTouchesBox(const LineSegment& segment, const Bounds& box) const;
  // Tracks are parallel when their angles (degrees 0..360) differ by 0 or 180,
  // within 0.001 degree; no wrap-around at 360.
  template <class TrackT>
  int TracksParallel(const TrackT& a, const TrackT& b) const {
    return TrackAnglesParallel(a.GetAngle(), b.GetAngle());
  }
  virtual int TrackAnglesParallel(double angleA, double angleB) const;
  virtual int PointInBox(const Point& p, const Bounds& box) const;
  // 1 when segments a1-a2 and b1-b2 cross or touch.
  virtual int SegmentsIntersect(const Point& a1, const Point& a2, const Point& b1,
                                const Point& b2) const;
  virtual int Reserved(double v1, double v2, double v3, double v4, double v5) const;
  virtual int WideSegmentsTouch(const LineSegment& a, const LineSegment& b,
                                double clearance) const;
  virtual int WideSegmentTouchesCircle(const LineSegment& segment, const ViaRecord& via,
                                       double clearance) const;
  virtual int WideSegmentTouchesArc(const LineSegment& segment, const ArcRecord& arc,
                                    double clearance) const;
  virtual int PadTouchesWideSegment(const LineSegment& segment, const PadRecord& pad,
                                    const Point& position, double clearance) const;
};

}  // namespace drelk
