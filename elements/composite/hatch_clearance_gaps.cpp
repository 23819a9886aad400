#include "elements/composite/hatch_clearance_gaps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/arc_sweep.h"
#include "core/element_kind.h"
#include "core/geometry_ex.h"
#include "core/layer_table.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"

namespace drelk {

namespace {

constexpr double kGapTolerance = 1e-7;
constexpr double kPi = 3.14159265358979323846;

void AddCapsule(const Point& a, const Point& b, double radius, double c, bool vertical,
                std::vector<ScanGap>& gaps) {
  ScanGap gap{};
  if (CapsuleStretch(a, b, radius, c, vertical, gap)) gaps.push_back(gap);
}

void AddConvex(const std::vector<Point>& corners, double c, bool vertical, std::vector<ScanGap>& gaps) {
  ScanGap gap{};
  if (ConvexStretch(corners, c, vertical, gap)) gaps.push_back(gap);
}

// A convex polygon grown by radius: its inside and a capsule along each side.
// The grown shape is convex too, so its stretch is one from the lowest to the
// highest of theirs.
void AddGrownConvex(const std::vector<Point>& corners, double radius, double c, bool vertical,
                    std::vector<ScanGap>& gaps) {
  std::vector<ScanGap> parts;
  AddConvex(corners, c, vertical, parts);
  for (std::size_t i = 0; i < corners.size(); ++i)
    AddCapsule(corners[i], corners[(i + 1) % corners.size()], radius, c, vertical, parts);
  if (parts.empty()) return;
  ScanGap hull = parts.front();
  for (const ScanGap& part : parts) {
    hull.from = std::min(hull.from, part.from);
    hull.to = std::max(hull.to, part.to);
  }
  gaps.push_back(hull);
}

// Within radius of an arc: the ring about its circle where the direction
// from the centre lies in its sweep, and the discs about its ends. Along the
// line the direction turns one way, so the rays of the sweep's two ends (and
// the centre's foot, where the line runs through the centre) split it into
// stretches wholly in or out of the sweep.
void AddArc(const ArcRecord& arc, double radius, double c, bool vertical, std::vector<ScanGap>& gaps) {
  const ArcSweep sweep(arc.startAngle, arc.endAngle);
  const double r = std::fabs(arc.radius);
  // The ends where the folded sweep puts them: an arc written in another
  // turn is the same copper and gets the same gaps to the last bit.
  if (!sweep.whole) {
    for (const double degrees : {sweep.start, sweep.start + sweep.span}) {
      const double t = degrees * kPi / 180.0;
      const Point end{arc.centre.x + r * std::cos(t), arc.centre.y + r * std::sin(t)};
      AddCapsule(end, end, radius, c, vertical, gaps);
    }
  }
  const double uc = vertical ? arc.centre.y : arc.centre.x;
  const double d = c - (vertical ? arc.centre.x : arc.centre.y);
  const double outer = (r + radius) * (r + radius) - d * d;
  if (outer < 0.0) return;
  const double ho = std::sqrt(outer);
  std::vector<ScanGap> ring;
  const double inner = r > radius ? (r - radius) * (r - radius) - d * d : -1.0;
  if (inner > 0.0) {
    const double hi = std::sqrt(inner);
    ring.push_back({uc - ho, uc - hi});
    ring.push_back({uc + hi, uc + ho});
  } else {
    ring.push_back({uc - ho, uc + ho});
  }
  if (sweep.whole) {
    gaps.insert(gaps.end(), ring.begin(), ring.end());
    return;
  }
  std::vector<double> splits = {uc};
  for (const double degrees : {sweep.start, sweep.start + sweep.span}) {
    const double t = degrees * kPi / 180.0;
    const double along = vertical ? std::sin(t) : std::cos(t);
    const double toward = vertical ? std::cos(t) : std::sin(t);
    if (std::fabs(toward) <= kGapTolerance || d / toward < 0.0) continue;
    splits.push_back(uc + along * d / toward);
  }
  std::sort(splits.begin(), splits.end());
  auto holds = [&](double u) {
    const double x = vertical ? c : u, y = vertical ? u : c;
    return sweep.HoldsDegrees(std::atan2(y - arc.centre.y, x - arc.centre.x) * 180.0 / kPi);
  };
  for (const ScanGap& part : ring) {
    double from = part.from;
    for (std::size_t i = 0; i <= splits.size(); ++i) {
      const double to = i < splits.size() ? std::clamp(splits[i], part.from, part.to) : part.to;
      if (to > from && holds((from + to) / 2.0)) gaps.push_back({from, to});
      from = std::max(from, to);
    }
  }
}

// A land as the contact test sees it: round and oblong lands as capsules,
// the others as their box grown square by reach, in the pad's own frame.
void AddLand(const Pad& pad, const PadLayerShape& land, double reach, double c, bool vertical,
             std::vector<ScanGap>& gaps) {
  const double x = land.xSize, y = land.ySize;
  if (!(x > 0.0) || !(y > 0.0)) return;
  const Point& at = pad.position;
  const double turn = pad.record.rotation;
  const GeometryEx& geometry = pad.shapeGeometry;
  auto turned = [&](const Point& p) { return std::fabs(turn) > kGapTolerance ? geometry.RotatePoints(p, turn, at) : p; };
  if (land.shape == "1") {
    const double half = std::fabs(x - y) / 2.0;
    const Point a = turned(x > y ? Point{at.x - half, at.y} : Point{at.x, at.y - half});
    const Point b = turned(x > y ? Point{at.x + half, at.y} : Point{at.x, at.y + half});
    AddCapsule(a, b, std::min(x, y) / 2.0 + reach, c, vertical, gaps);
    return;
  }
  std::vector<Point> corners = PadShapeCorners(at, x + 2.0 * reach, y + 2.0 * reach, false);
  for (Point& corner : corners) corner = turned(corner);
  AddConvex(corners, c, vertical, gaps);
}

}  // namespace

void AddClearanceGaps(const Element& element, int layer, double c, bool vertical, double reach,
                      std::vector<ScanGap>& gaps) {
  const std::string& kind = element.ref.kind;
  if (kind == ElementKind::kTrack) {
    const LineSegment segment = element.GetSegment();
    AddCapsule(segment.start, segment.end, segment.width / 2.0 + reach, c, vertical, gaps);
  } else if (kind == ElementKind::kArc) {
    if (const auto* arc = dynamic_cast<const Arc*>(&element)) {
      const ArcRecord record = arc->GetArcRecord();
      AddArc(record, record.width / 2.0 + reach, c, vertical, gaps);
    }
  } else if (kind == ElementKind::kVia) {
    if (const auto* via = dynamic_cast<const Via*>(&element))
      AddCapsule(via->record.centre, via->record.centre, via->record.diameter / 2.0 + reach, c, vertical, gaps);
  } else if (kind == ElementKind::kPad) {
    if (const auto* pad = dynamic_cast<const Pad*>(&element)) {
      // The land the contact test measures, and a multi-layer pad's top or
      // bottom land where the hatch lies on that side.
      const PadRecord& record = pad->record;
      AddLand(*pad, record.mid, reach, c, vertical, gaps);
      if (record.multiLayer != 0 && layer == 1) AddLand(*pad, record.top, reach, c, vertical, gaps);
      if (record.multiLayer != 0 && layer == kLastCopperLayer) AddLand(*pad, record.bottom, reach, c, vertical, gaps);
    }
  } else if (kind == ElementKind::kFill) {
    if (const auto* fill = dynamic_cast<const Fill*>(&element)) {
      std::vector<Point> corners;
      fill->GetCorners(corners);
      AddGrownConvex(corners, reach, c, vertical, gaps);
    }
  } else if (kind == ElementKind::kText) {
    if (const auto* text = dynamic_cast<const Text*>(&element)) {
      if (text->record.useTrueType) {
        const Bounds& box = text->bounds;
        AddGrownConvex({box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}}, reach, c, vertical,
                       gaps);
      } else {
        for (const StrokeSegment& stroke : text->strokes)
          AddCapsule(stroke.start, stroke.end, std::max(stroke.width, text->record.strokeWidth) / 2.0 + reach, c,
                     vertical, gaps);
      }
    }
  }
}

}  // namespace drelk
