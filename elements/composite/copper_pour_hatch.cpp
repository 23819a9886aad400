#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/copper_obstacle_index.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/hatch_clearance_gaps.h"
#include "elements/composite/pour_keep_outs.h"
#include "elements/composite/pour_scan_edges.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
// The room the hatch leaves between its copper and other copper.
constexpr double kCutClearance = 10.0;
// The contact tests of tracks, arcs, vias, fills, texts and oblong pads count
// half the clearance they are given, those of the other pads all of it: at
// twice the room each finds whatever lies within the room.
constexpr double kNearClearance = 2.0 * kCutClearance;
// Copper nearer than the room by less than this leaves the hatch whole: a
// line grazing a round end would otherwise be cut by a gap whose width
// swings with the last digits of that end's place.
constexpr double kGrazing = 1e-3;
// What a piece between gaps must not touch: the contact tests' own measure,
// less twice the grazing, as a piece ends right on the edge of a pad's room.
constexpr double kContactClearance = 10.0 - 2.0 * kGrazing;

// The next scan position on the whole-mil grid. Truncation alone stalls for
// a spacing below 1 mil, so every step moves at least 1 mil.
bool NextScanPosition(double& position, double spacing, int direction) {
  double next = std::trunc(position + direction * spacing);
  if (direction > 0 ? !(next > position) : !(next < position)) next = position + direction;
  // Beyond the precision of a double even a whole mil does not move.
  if (direction > 0 ? !(next > position) : !(next < position)) return false;
  position = next;
  return true;
}

}  // namespace

void CopperPour::RebuildFill() {
  hatch.clear();
  const Bounds box = GetOutlineBox();
  switch (properties.fillMode) {
    case kPourFillBoth:
      HatchVertical(properties.hatchSpacing, box);
      HatchHorizontal(properties.hatchSpacing, box);
      break;
    case kPourFillHorizontal:
      HatchHorizontal(properties.hatchSpacing, box);
      break;
    case kPourFillVertical:
      HatchVertical(properties.hatchSpacing, box);
      break;
    default:
      break;
  }
  for (auto& track : hatch) track->SetNetById(GetNetId());
}

void CopperPour::SortCrossings(const std::vector<Point>& in, std::vector<Point>& out, int axis) {
  out.clear();
  if (axis != 0 && axis != 1) return;
  // Insertion keeps points that lie within the tolerance in their input order.
  for (const Point& p : in) {
    auto it = out.begin();
    for (; it != out.end(); ++it) {
      if (axis == 0 ? it->x - p.x > kTol : p.y - it->y > kTol) break;
    }
    out.insert(it, p);
  }
}

void CopperPour::ScanLineSpans(const LineCoefficients& scan, double position, PourScanEdges& edges,
                               ScanLineBuffers& buffers, int vertical) const {
  std::vector<Point>& crossings = buffers.crossings;
  crossings.clear();
  buffers.spans.clear();
  // Only the edges whose extent holds the scan position, in outline order.
  for (const std::uint32_t index : edges.At(position)) {
    const Track& edge = *outline[index];
    const Point a = edge.GetPoint(1);
    const Point b = edge.GetPoint(2);
    // A vertex on the scan line belongs to the edge that leaves it upwards
    // along the scan axis (half-open extents): a corner the outline passes
    // through counts once, a peak not at all or twice, whatever the edge order.
    const double u1 = vertical ? a.x : a.y;
    const double u2 = vertical ? b.x : b.y;
    const double lo = std::min(u1, u2);
    const double hi = std::max(u1, u2);
    if (!(position - lo >= -kTol && position - hi < -kTol)) continue;
    Point p;
    if (!geometry.LineIntersection(scan, edge.GetLineCoefficients(), &p)) continue;
    if (!geometry.PointNearSegment(p, a, b, edge.GetWidth())) continue;
    crossings.push_back(p);
  }
  if (crossings.size() > 3) {
    SortCrossings(crossings, buffers.sorted, vertical ? 1 : 0);
    crossings.swap(buffers.sorted);
  }
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) buffers.spans.emplace_back(crossings[i], crossings[i + 1]);
}

namespace {

// Lays the spans of both passes over the board's copper: a span is first
// cut where it would come too near another net's pour, then around every
// other copper it touches (of another net or of none), with the pour's
// clearance, so each pass keeps what lies between and shorts nothing.
// Copper of the pour's own net is run over.
class SpanLayer {
 public:
  SpanLayer(const CopperPour& pour, const Bounds& box, TrackList& hatch)
      : width_(pour.properties.trackWidth), layer_(pour.GetLayer()), net_(pour.GetNetId()), netName_(pour.netName),
        hatch_(hatch) {
    // Spans are tested with the pour's own net: its own copper is no
    // obstacle, copper without a net is.
    obstacles_.Build(gBoard, layer_, net_, box);
    keepOuts_.Build(gBoard, pour, width_, box);
  }

  void Lay(const Point& p, const Point& q, bool vertical) {
    if (keepOuts_.empty()) {
      LayPiece(p, q, vertical);
      return;
    }
    keepOuts_.Gaps(vertical ? p.x : p.y, Along(p, vertical), Along(q, vertical), vertical, gaps_);
    LayBetween(p, q, vertical, gaps_, &SpanLayer::LayPiece);
  }

 private:
  static double Along(const Point& point, bool vertical) { return vertical ? point.y : point.x; }
  static Point At(const Point& on, double u, bool vertical) { return vertical ? Point{on.x, u} : Point{u, on.y}; }

  // Hands each stretch of p-q outside the gaps (sorted, merged) to lay, from
  // the low end up.
  void LayBetween(const Point& p, const Point& q, bool vertical, const std::vector<ScanGap>& gaps,
                  void (SpanLayer::*lay)(const Point&, const Point&, bool)) {
    if (gaps.empty()) {
      (this->*lay)(p, q, vertical);
      return;
    }
    const bool reversed = Along(p, vertical) > Along(q, vertical);
    const Point low = reversed ? q : p;
    const Point high = reversed ? p : q;
    double from = Along(low, vertical);
    const double end = Along(high, vertical);
    for (const ScanGap& gap : gaps) {
      const double to = std::min(gap.from, end);
      if (from < to - kTol) (this->*lay)(At(low, from, vertical), At(low, to, vertical), vertical);
      from = std::max(from, gap.to);
    }
    if (from < end - kTol) (this->*lay)(At(low, from, vertical), high, vertical);
  }

  void LayPiece(const Point& p, const Point& q, bool vertical) {
    if (!Touches(p, q, kNearClearance)) {
      AddPiece(p, q);
      return;
    }
    // The gaps of everything it touches, each wide enough that no piece
    // between them touches it again; a gap the copper only grazes (none
    // where it keeps a hair less room) goes.
    const double across = vertical ? p.x : p.y;
    const double reach = width_ / 2.0 + kCutClearance;
    std::vector<ScanGap> gaps;
    std::vector<ScanGap> deep;
    for (const Element* copper : touching_) {
      AddClearanceGaps(*copper, layer_, across, vertical, reach, gaps);
      AddClearanceGaps(*copper, layer_, across, vertical, reach - kGrazing, deep);
    }
    MergeGaps(gaps);
    MergeGaps(deep);
    std::size_t kept = 0;
    std::size_t next = 0;
    for (const ScanGap& gap : gaps) {
      while (next < deep.size() && deep[next].to < gap.from) ++next;
      if (next < deep.size() && deep[next].from <= gap.to) gaps[kept++] = gap;
    }
    gaps.resize(kept);
    LayBetween(p, q, vertical, gaps, &SpanLayer::LayClearPiece);
  }

  // A piece between gaps; one a gap left touching after all (a shape its
  // element's contact test sees larger than its copper) goes.
  void LayClearPiece(const Point& p, const Point& q, bool) {
    if (!Touches(p, q, kContactClearance)) AddPiece(p, q);
  }

  bool Touches(const Point& p, const Point& q, double clearance) {
    probe_.Clear();
    // A piece set-up refuses is no copper.
    if (!probe_.SetUp(p, q, width_, layer_)) return false;
    probe_.netId = net_;
    probe_.netName = netName_;
    // The net is only lent for the contact test.
    return obstacles_.Query(probe_, clearance, touching_);
  }

  void AddPiece(const Point& from, const Point& to) {
    // The hatch gets its net through the net setter, which keeps net 0 off
    // layers 1..16.
    auto piece = std::make_unique<Track>();
    if (piece->SetUp(from, to, width_, layer_)) hatch_.push_back(std::move(piece));
  }

  double width_;
  int layer_;
  std::int32_t net_;
  std::string netName_;
  TrackList& hatch_;
  CopperObstacleIndex obstacles_;
  PourKeepOuts keepOuts_;
  std::vector<ScanGap> gaps_;
  std::vector<const Element*> touching_;
  Track probe_;
};

}  // namespace

void CopperPour::HatchVertical(double spacing, const Bounds& box) {
  if (!HatchSpacingLaysHatch(spacing)) return;
  SpanLayer layer(*this, box, hatch);
  PourScanEdges edges(outline, true, kTol);
  ScanLineBuffers buffers;
  double x = std::trunc(box.min.x);
  while (NextScanPosition(x, spacing, 1) && x - box.max.x < -kTol) {
    LineCoefficients scan;
    scan.a = box.min.y - box.max.y;
    scan.b = -0.0;
    scan.c = -scan.a * x;
    ScanLineSpans(scan, x, edges, buffers, 1);
    for (const auto& [p, q] : buffers.spans) layer.Lay(p, q, true);
  }
}

void CopperPour::HatchHorizontal(double spacing, const Bounds& box) {
  if (!HatchSpacingLaysHatch(spacing)) return;
  SpanLayer layer(*this, box, hatch);
  PourScanEdges edges(outline, false, kTol);
  ScanLineBuffers buffers;
  double y = std::trunc(box.max.y);
  while (NextScanPosition(y, spacing, -1) && y - box.min.y > kTol) {
    LineCoefficients scan;
    scan.a = 0.0;
    scan.b = box.max.x - box.min.x;
    scan.c = (box.min.x - box.max.x) * y;
    ScanLineSpans(scan, y, edges, buffers, 0);
    for (const auto& [p, q] : buffers.spans) layer.Lay(p, q, false);
  }
}

}  // namespace drelk
