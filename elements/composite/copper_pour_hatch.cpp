#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/copper_obstacle_index.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/pour_keep_outs.h"
#include "elements/composite/pour_scan_edges.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
constexpr double kContactClearance = 10.0;
constexpr double kCutClearance = 10.0;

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
// cut where it would come too near another net's pour; each piece of its own
// net (or touching nothing) is laid whole, one touching copper it must keep
// clear of is cut around round pads or dropped when anything else blocks it.
// The vertical pass takes the same rule as the horizontal one, so no pass
// shorts what it covers.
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
    auto along = [vertical](const Point& point) { return vertical ? point.y : point.x; };
    auto at = [vertical](const Point& on, double u) { return vertical ? Point{on.x, u} : Point{u, on.y}; };
    keepOuts_.Gaps(vertical ? p.x : p.y, along(p), along(q), vertical, gaps_);
    if (gaps_.empty()) {
      LayPiece(p, q, vertical);
      return;
    }
    const bool reversed = along(p) > along(q);
    const Point low = reversed ? q : p;
    const Point high = reversed ? p : q;
    double from = along(low);
    for (const ScanGap& gap : gaps_) {
      if (from < gap.from - kTol) LayPiece(at(low, from), at(low, gap.from), vertical);
      from = std::max(from, gap.to);
    }
    if (from < along(high) - kTol) LayPiece(at(low, from), high, vertical);
  }

 private:
  void LayPiece(const Point& p, const Point& q, bool vertical) {
    // Made where it will stay: most spans touch nothing and go to the hatch
    // whole.
    auto span = std::make_unique<Track>();
    if (!span->SetUp(p, q, width_, layer_)) return;
    span->netId = net_;
    span->netName = netName_;
    const int contact = obstacles_.Query(*span, kContactClearance, width_ / 2.0 + kCutClearance, cuts_);
    if (contact == CopperObstacleIndex::kNoContact) {
      // The net was only lent for the contact test; the hatch gets its net
      // through the net setter, which keeps net 0 off layers 1..16.
      span->netId = 0;
      span->netName.clear();
      hatch_.push_back(std::move(span));
      return;
    }
    // Only round pads can be cut around; a span touching anything else goes.
    if (contact == CopperObstacleIndex::kCuttable) Cut(*span, vertical);
  }

  // The span minus the union of the gaps, in pieces from its low end up.
  void Cut(const Track& span, bool vertical) {
    auto along = [vertical](const Point& point) { return vertical ? point.y : point.x; };
    auto at = [vertical](const Point& on, double u) { return vertical ? Point{on.x, u} : Point{u, on.y}; };
    const Point a = span.GetPoint(1);
    const Point b = span.GetPoint(2);
    const bool reversed = along(a) > along(b) + kTol;
    const Point low = reversed ? b : a;
    const Point high = reversed ? a : b;
    // A pad's cut is the chord around the foot of its centre on the span's
    // line, whatever direction the span runs.
    struct Gap {
      double from;
      double to;
    };
    std::vector<Gap> gaps;
    for (const PadCrossings& cut : cuts_) {
      const double half = (cut.right.x - cut.left.x) / 2.0;
      gaps.push_back({along(cut.foot) - half, along(cut.foot) + half});
    }
    std::stable_sort(gaps.begin(), gaps.end(), [](const Gap& u, const Gap& v) { return u.from < v.from - kTol; });
    double from = along(low);
    const double end = along(high);
    for (const Gap& gap : gaps) {
      const double to = std::min(gap.from, end);
      if (from < to - kTol) AddPiece(at(low, from), at(low, to));
      if (gap.to > from) from = gap.to;
    }
    if (from < end - kTol) AddPiece(at(low, from), high);
  }

  void AddPiece(const Point& from, const Point& to) {
    piece_.Clear();
    if (piece_.SetUp(from, to, width_, layer_)) hatch_.push_back(std::make_unique<Track>(piece_));
    piece_.Clear();
  }

  double width_;
  int layer_;
  std::int32_t net_;
  std::string netName_;
  TrackList& hatch_;
  CopperObstacleIndex obstacles_;
  PourKeepOuts keepOuts_;
  std::vector<ScanGap> gaps_;
  std::vector<PadCrossings> cuts_;
  Track piece_;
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
