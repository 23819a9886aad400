#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/copper_obstacle_index.h"
#include "elements/composite/copper_pour.h"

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

std::vector<std::pair<Point, Point>> CopperPour::ScanLineSpans(const LineCoefficients& scan, double position,
                                                                int vertical) const {
  std::vector<Point> crossings;
  for (const auto& edge : outline) {
    const Point a = edge->GetPoint(1);
    const Point b = edge->GetPoint(2);
    // A vertex on the scan line belongs to the edge that leaves it upwards
    // along the scan axis (half-open extents): a corner the outline passes
    // through counts once, a peak not at all or twice, whatever the edge order.
    const double u1 = vertical ? a.x : a.y;
    const double u2 = vertical ? b.x : b.y;
    const double lo = std::min(u1, u2);
    const double hi = std::max(u1, u2);
    if (!(position - lo >= -kTol && position - hi < -kTol)) continue;
    Point p;
    if (!geometry.LineIntersection(scan, edge->GetLineCoefficients(), &p)) continue;
    if (!geometry.PointNearSegment(p, a, b, edge->GetWidth())) continue;
    crossings.push_back(p);
  }
  if (crossings.size() > 3) {
    std::vector<Point> sorted;
    SortCrossings(crossings, sorted, vertical ? 1 : 0);
    crossings = std::move(sorted);
  }
  std::vector<std::pair<Point, Point>> spans;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) spans.emplace_back(crossings[i], crossings[i + 1]);
  return spans;
}

void CopperPour::HatchVertical(double spacing, const Bounds& box) {
  if (!(spacing > kTol)) return;
  double x = std::trunc(box.min.x);
  Track work;
  while (NextScanPosition(x, spacing, 1) && x - box.max.x < -kTol) {
    LineCoefficients scan;
    scan.a = box.min.y - box.max.y;
    scan.b = -0.0;
    scan.c = -scan.a * x;
    for (const auto& [p, q] : ScanLineSpans(scan, x, 1)) {
      work.Clear();
      if (work.SetUp(p, q, properties.trackWidth, GetLayer())) hatch.push_back(std::make_unique<Track>(work));
    }
  }
}

void CopperPour::HatchHorizontal(double spacing, const Bounds& box) {
  if (!(spacing > kTol)) return;
  const double width = properties.trackWidth;
  const int layer = GetLayer();
  // Spans are tested with the pour's own net: its own copper is no obstacle,
  // copper without a net is.
  CopperObstacleIndex obstacles;
  obstacles.Build(gBoard, layer, GetNetId(), box);
  std::vector<PadCrossings> cuts;
  Track span;
  Track piece;
  auto addPiece = [&](const Point& from, const Point& to) {
    piece.Clear();
    if (piece.SetUp(from, to, width, layer)) hatch.push_back(std::make_unique<Track>(piece));
    piece.Clear();
  };

  double y = std::trunc(box.max.y);
  while (NextScanPosition(y, spacing, -1) && y - box.min.y > kTol) {
    LineCoefficients scan;
    scan.a = 0.0;
    scan.b = box.max.x - box.min.x;
    scan.c = (box.min.x - box.max.x) * y;
    for (const auto& [p, q] : ScanLineSpans(scan, y, 0)) {
      span.Clear();
      if (!span.SetUp(p, q, width, layer)) continue;
      span.netId = GetNetId();
      span.netName = netName;
      const int contact = obstacles.Query(span, kContactClearance, width / 2.0 + kCutClearance, cuts);
      if (contact == CopperObstacleIndex::kNoContact) {
        // The net was only lent for the contact test; the hatch gets its net
        // through the net setter, which keeps net 0 off layers 1..16.
        auto whole = std::make_unique<Track>(span);
        whole->netId = 0;
        whole->netName.clear();
        hatch.push_back(std::move(whole));
        continue;
      }
      // Only round pads can be cut around; a span touching anything else goes.
      if (contact == CopperObstacleIndex::kBlocked) continue;

      const Point a = span.GetPoint(1);
      const Point b = span.GetPoint(2);
      const bool reversed = a.x > b.x + kTol;
      const Point low = reversed ? b : a;
      const Point high = reversed ? a : b;
      // The pieces are the span minus the union of the gaps.
      std::stable_sort(cuts.begin(), cuts.end(),
                       [](const PadCrossings& u, const PadCrossings& v) { return u.left.x < v.left.x - kTol; });
      Point from = low;
      for (const PadCrossings& cut : cuts) {
        const Point to = cut.left.x > high.x ? high : cut.left;
        if (from.x < to.x - kTol) addPiece(from, to);
        if (cut.right.x > from.x) from = cut.right;
      }
      if (from.x < high.x - kTol) addPiece(from, high);
    }
    span.Clear();
  }
  span.Clear();
}

}  // namespace drelk
