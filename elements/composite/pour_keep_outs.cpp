#include "elements/composite/pour_keep_outs.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/point_in_polygon.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
// The room between copper edges, as the hatch's gap round a round pad leaves it.
constexpr double kCutClearance = 10.0;
// Past the contact test's own rounding, so a track ending at a gap touches nothing.
constexpr double kGapSlack = 1e-3;
constexpr int kKeepOutLayer = 28;
// The coarsest step the files keep a pour's corners at: the Protel 2.80 file
// writes thousandths of a mil (the board file and PCB ASCII files finer).
constexpr double kStoredStep = 1e-3;
// How far a corner drawn on another pour's edge may lie off it once read
// back: the corner and the edge's ends each rounded by up to half a step on
// either axis.
constexpr double kRoundedOff = 2.0 * kStoredStep;

// Copper on `layer` meets hatch on the hatched layer.
bool Reaches(int layer, int hatchedLayer) {
  return layer == hatchedLayer || layer == kMultiLayer || layer == kKeepOutLayer;
}

// Along and across the scan line: a vertical line runs along y.
double Along(const Point& p, bool vertical) { return vertical ? p.y : p.x; }
double Across(const Point& p, bool vertical) { return vertical ? p.x : p.y; }

bool BoxesMeet(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

Bounds BoxOf(const Point& a, const Point& b, double grow) {
  Bounds box;
  box.min = {std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow};
  box.max = {std::max(a.x, b.x) + grow, std::max(a.y, b.y) + grow};
  box.size = {box.max.x - box.min.x, box.max.y - box.min.y};
  return box;
}

void Widen(Bounds& box, const Bounds& more, bool first) {
  if (first) {
    box = more;
    return;
  }
  box.min = {std::min(box.min.x, more.min.x), std::min(box.min.y, more.min.y)};
  box.max = {std::max(box.max.x, more.max.x), std::max(box.max.y, more.max.y)};
  box.size = {box.max.x - box.min.x, box.max.y - box.min.y};
}

double Cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Segments that cross each other at a point inside both, each one's ends
// lying more than `off` to either side of the other's line.
bool SegmentsCross(const Point& a, const Point& b, const Point& c, const Point& d, double off) {
  if (!BoxesMeet(BoxOf(a, b, kTol), BoxOf(c, d, kTol))) return false;
  const double ab = std::hypot(b.x - a.x, b.y - a.y), cd = std::hypot(d.x - c.x, d.y - c.y);
  if (ab <= kTol || cd <= kTol) return false;
  const double d1 = Cross(c, d, a) / cd, d2 = Cross(c, d, b) / cd;
  const double d3 = Cross(a, b, c) / ab, d4 = Cross(a, b, d) / ab;
  return ((d1 > off && d2 < -off) || (d1 < -off && d2 > off)) && ((d3 > off && d4 < -off) || (d3 < -off && d4 > off));
}

std::vector<std::pair<Point, Point>> LiveEdges(const CopperPour& pour) {
  std::vector<std::pair<Point, Point>> edges;
  for (const auto& edge : pour.outline)
    if (edge->IsLive()) edges.emplace_back(edge->GetPoint(1), edge->GetPoint(2));
  return edges;
}

// Whether inner's outline lies within outer's, on its edges at most, as far
// as the files' rounding tells: a corner drawn on an edge may have come back
// from a file a rounding step beside it.
bool Within(const std::vector<std::pair<Point, Point>>& inner, const std::vector<std::pair<Point, Point>>& outer) {
  if (outer.size() < 3 || inner.empty()) return false;
  std::vector<Point> corners;
  for (const auto& edge : outer) corners.push_back(edge.first);
  auto inOrOn = [&](const Point& p) {
    for (const auto& [a, b] : outer)
      if (DistanceToSegment(p, a, b) <= kRoundedOff) return true;
    return PointInPolygon(corners, p);
  };
  for (const auto& [a, b] : inner) {
    if (!inOrOn(a) || !inOrOn({(a.x + b.x) / 2.0, (a.y + b.y) / 2.0})) return false;
    for (const auto& [c, d] : outer)
      if (SegmentsCross(a, b, c, d, kRoundedOff)) return false;
  }
  return true;
}

// Whether inner is an island of outer: within it, and not the same area.
bool IslandOf(const CopperPour& inner, const CopperPour& outer) {
  const auto innerEdges = LiveEdges(inner);
  const auto outerEdges = LiveEdges(outer);
  return Within(innerEdges, outerEdges) && !Within(outerEdges, innerEdges);
}

const CopperPour* AsPour(const Element* element) {
  if (!element || element->ref.kind != ElementKind::kCopperPour) return nullptr;
  return dynamic_cast<const CopperPour*>(element);
}

// The copper of other that hatch of `spanWidth` on `layer` and of `net`
// keeps clear of, its inside left to the caller; false when none. Its hatch
// is taken at its settings' width, as it is or will be made.
bool KeepOutOf(const CopperPour& other, int layer, std::int32_t net, double spanWidth, std::vector<Point>* a,
               std::vector<Point>* b, std::vector<double>& radii, bool& area, Bounds& reach) {
  radii.clear();
  if (layer < 1 || layer > kLastCopperLayer) return false;
  if (!other.IsLive() || other.GetNetId() == net) return false;
  area = Reaches(other.GetLayer(), layer);
  const double hatchWidth = area ? std::max(other.properties.trackWidth, 0.0) : 0.0;
  bool any = area;
  bool first = true;
  for (const auto& edge : other.outline) {
    if (!edge->IsLive()) continue;
    const double width = Reaches(edge->GetLayer(), layer) ? edge->GetWidth() : 0.0;
    any = any || width > 0.0;
    const double copper = std::max(width, hatchWidth);
    const double radius = copper > 0.0 ? (spanWidth + copper) / 2.0 + kCutClearance + kGapSlack : 0.0;
    radii.push_back(radius);
    if (a) a->push_back(edge->GetPoint(1));
    if (b) b->push_back(edge->GetPoint(2));
    Widen(reach, BoxOf(edge->GetPoint(1), edge->GetPoint(2), radius), first);
    first = false;
  }
  return any && !first;
}

// A box sure to hold what other keeps a hatch of spanWidth from, without
// visiting its edges: its bounds hold every edge as drawn, and an edge the
// dialog widened since has the hatch width.
bool MayReach(const CopperPour& other, double spanWidth, const Bounds& region) {
  const double grow = (spanWidth + std::max(other.properties.trackWidth, 0.0)) / 2.0 + kCutClearance + 1.0;
  Bounds box = other.bounds;
  box.min = {box.min.x - grow, box.min.y - grow};
  box.max = {box.max.x + grow, box.max.y + grow};
  return BoxesMeet(box, region);
}

}  // namespace

void PourKeepOuts::Build(const BoardDocument& board, const CopperPour& hatched, double spanWidth,
                         const Bounds& region) {
  keepOuts_.clear();
  std::vector<Point> a, b;
  std::vector<double> radii;
  for (const BoardLayer& searched : board.layers) {
    for (const auto& element : searched.elements) {
      const CopperPour* other = AsPour(element.get());
      if (!other || other == &hatched || !MayReach(*other, spanWidth, region)) continue;
      a.clear();
      b.clear();
      KeepOut keepOut;
      if (!KeepOutOf(*other, hatched.GetLayer(), hatched.GetNetId(), spanWidth, &a, &b, radii, keepOut.area,
                     keepOut.reach) ||
          !BoxesMeet(keepOut.reach, region))
        continue;
      // An island keeps its hatch inside the pour that holds it.
      if (keepOut.area && IslandOf(hatched, *other)) keepOut.area = false;
      for (std::size_t i = 0; i < radii.size(); ++i) keepOut.edges.push_back({a[i], b[i], radii[i]});
      keepOuts_.push_back(std::move(keepOut));
    }
  }
}

void PourKeepOuts::Gaps(double across, double from, double to, bool vertical, std::vector<ScanGap>& gaps) const {
  gaps.clear();
  if (from > to) std::swap(from, to);
  std::vector<double> crossings;
  for (const KeepOut& keepOut : keepOuts_) {
    const double lo = vertical ? keepOut.reach.min.x : keepOut.reach.min.y;
    const double hi = vertical ? keepOut.reach.max.x : keepOut.reach.max.y;
    const double alongLo = vertical ? keepOut.reach.min.y : keepOut.reach.min.x;
    const double alongHi = vertical ? keepOut.reach.max.y : keepOut.reach.max.x;
    if (across < lo || across > hi || to < alongLo || from > alongHi) continue;
    if (keepOut.area) {
      // Its inside, paired as the hatch pairs its own crossings; a corner on
      // the line belongs to the edge leaving it upwards, as there.
      crossings.clear();
      for (const Edge& edge : keepOut.edges) {
        const double v1 = Across(edge.a, vertical), v2 = Across(edge.b, vertical);
        if (!(across >= std::min(v1, v2) && across < std::max(v1, v2))) continue;
        const double u1 = Along(edge.a, vertical), u2 = Along(edge.b, vertical);
        crossings.push_back(u1 + (across - v1) * (u2 - u1) / (v2 - v1));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) gaps.push_back({crossings[i], crossings[i + 1]});
    }
    ScanGap stretch{};
    for (const Edge& edge : keepOut.edges)
      if (edge.radius > 0.0 && CapsuleStretch(edge.a, edge.b, edge.radius, across, vertical, stretch))
        gaps.push_back(stretch);
  }
  if (gaps.empty()) return;
  std::sort(gaps.begin(), gaps.end(), [](const ScanGap& x, const ScanGap& y) { return x.from < y.from; });
  std::size_t kept = 0;
  for (const ScanGap& gap : gaps) {
    if (gap.to < from || gap.from > to) continue;
    if (kept > 0 && gap.from <= gaps[kept - 1].to) {
      gaps[kept - 1].to = std::max(gaps[kept - 1].to, gap.to);
    } else {
      gaps[kept++] = gap;
    }
  }
  gaps.resize(kept);
}

bool PourHatchKeepsClearOf(const CopperPour& hatched, const CopperPour& other) {
  const Bounds region = hatched.GetOutlineBox();
  if (&hatched == &other || !hatched.IsLive() || !MayReach(other, hatched.properties.trackWidth, region))
    return false;
  std::vector<double> radii;
  bool area = false;
  Bounds reach;
  if (!KeepOutOf(other, hatched.GetLayer(), hatched.GetNetId(), hatched.properties.trackWidth, nullptr, nullptr,
                 radii, area, reach))
    return false;
  return BoxesMeet(reach, region);
}

}  // namespace drelk
