#include "exchange/pcbascii/pcbdoc_pour.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/exchange_record_fields.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

bool SamePoint(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance;
}

// The outline's corners in order, without repeats and without the closing
// copy of the first. Arc vertices count by their end points.
std::vector<Point> OutlineVertices(const PcbDocFieldMap& fields) {
  std::vector<Point> points;
  for (int n = 0;; ++n) {
    std::string_view x;
    std::string_view y;
    const std::string index = std::to_string(n);
    if (!fields.Find("VX" + index, x) || !fields.Find("VY" + index, y)) break;
    const Point p{PcbDocLength(x), PcbDocLength(y)};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (points.empty() || !SamePoint(points.back(), p)) points.push_back(p);
  }
  while (points.size() > 1 && SamePoint(points.front(), points.back())) points.pop_back();
  return points;
}

std::int32_t FillModeOfHatchStyle(std::string_view style, std::int32_t fallback) {
  if (style == "Horizontal") return kPourFillHorizontal;
  if (style == "Vertical") return kPourFillVertical;
  if (style == "None") return kPourFillNone;
  if (style.empty()) return fallback;
  return kPourFillBoth;
}

}  // namespace

int BuildPcbDocPour(const PcbDocFieldMap& fields, CopperPour& pour) {
  const int layer = ParseProtelLayerName(fields.Value("LAYER"));
  if (layer < 1) return -1;
  const std::vector<Point> points = OutlineVertices(fields);
  if (points.size() < 3) return 0;
  // The hatch scans the outline's box mil by mil at least; an outline wider
  // than the whole board space is damage, not a pour.
  double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const Point& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (maxX - minX > kBoardSpaceExtent || maxY - minY > kBoardSpaceExtent) return -2;

  PourProperties settings = gSettings.elementDefaults.pour;
  std::string_view value;
  if (fields.Find("TRACKWIDTH", value) && PcbDocLength(value) > 0) settings.trackWidth = PcbDocLength(value);
  if (fields.Find("GRIDSIZE", value) && PcbDocLength(value) > 0) settings.hatchSpacing = PcbDocLength(value);
  settings.fillMode = FillModeOfHatchStyle(fields.Value("HATCHSTYLE"), settings.fillMode);
  const double width = settings.trackWidth > 0 ? settings.trackWidth : 1.0;

  std::vector<Track> edges;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Track edge;
    if (edge.SetUp(points[i], points[(i + 1) % points.size()], width, layer) != 0) edges.push_back(edge);
  }
  if (pour.SetUp(edges, settings, layer) == 0) return 0;
  if (fields.Find("NET", value)) {
    ApplyPcbDocNet(pour, value);
    if (pour.GetNetId() != 0) {
      pour.ApplyNetToOutline();
      pour.ApplyLayerAndWidth();
    }
  }
  return 1;
}

}  // namespace drelk
