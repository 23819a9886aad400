#include "exchange/pcbascii/pcbdoc_pour.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/pour_properties.h"
#include "elements/primitive/exchange_record_fields.h"
#include "platform/number_text.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

bool SamePoint(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance;
}

constexpr double kPi = 3.14159265358979323846;
// An arc of the outline becomes chords of at most this many degrees.
constexpr double kArcStepDegrees = 10.0;

struct OutlineVertex {
  Point point;
  bool arc = false;  // the edge to the next vertex is an arc about centre
  Point centre;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
};

Point OnCircle(const OutlineVertex& v, double degrees) {
  const double radians = degrees * kPi / 180.0;
  return {v.centre.x + v.radius * std::cos(radians), v.centre.y + v.radius * std::sin(radians)};
}

bool Near(const Point& a, const Point& b, double distance) {
  return std::fabs(a.x - b.x) <= distance && std::fabs(a.y - b.y) <= distance;
}

// The points between from and to along v's arc, when the arc joins them
// (counter-clockwise from its start angle to its end angle, walked either
// way); nothing when it does not, so the edge stays a straight one.
void AppendArcPoints(const OutlineVertex& v, const Point& from, const Point& to, std::vector<Point>& out) {
  const bool finite = std::isfinite(v.radius) && std::isfinite(v.centre.x) && std::isfinite(v.centre.y) &&
                      std::isfinite(v.startAngle) && std::isfinite(v.endAngle);
  if (!v.arc || !finite || !(v.radius > kTolerance)) return;
  const double slack = std::max(1.0, v.radius * 0.01);
  const Point start = OnCircle(v, v.startAngle);
  const Point end = OnCircle(v, v.endAngle);
  if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) return;
  bool forwards = true;
  if (Near(start, from, slack) && Near(end, to, slack)) {
    forwards = true;
  } else if (Near(end, from, slack) && Near(start, to, slack)) {
    forwards = false;
  } else {
    return;
  }
  double sweep = std::fmod(v.endAngle - v.startAngle, 360.0);
  if (sweep <= kTolerance) sweep += 360.0;
  const int steps = static_cast<int>(std::ceil(sweep / kArcStepDegrees));
  for (int i = 1; i < steps; ++i) {
    const double along = forwards ? i : steps - i;
    out.push_back(OnCircle(v, v.startAngle + sweep * along / steps));
  }
}

// The outline's corners in order, arcs as chords, without repeats and
// without the closing copy of the first.
std::vector<Point> OutlineVertices(const PcbDocFieldMap& fields) {
  std::vector<OutlineVertex> vertices;
  for (int n = 0;; ++n) {
    std::string_view x;
    std::string_view y;
    const std::string index = std::to_string(n);
    if (!fields.Find("VX" + index, x) || !fields.Find("VY" + index, y)) break;
    OutlineVertex v;
    v.point = {PcbDocLength(x), PcbDocLength(y)};
    if (!std::isfinite(v.point.x) || !std::isfinite(v.point.y)) continue;
    v.arc = ParseLeadingNumber(fields.Value("KIND" + index)) == 1;
    v.centre = {PcbDocLength(fields.Value("CX" + index)), PcbDocLength(fields.Value("CY" + index))};
    v.radius = PcbDocLength(fields.Value("R" + index));
    v.startAngle = PcbDocNumber(fields.Value("SA" + index));
    v.endAngle = PcbDocNumber(fields.Value("EA" + index));
    vertices.push_back(v);
  }
  std::vector<Point> points;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Point& p = vertices[i].point;
    if (points.empty() || !SamePoint(points.back(), p)) points.push_back(p);
    const Point& next = vertices[(i + 1) % vertices.size()].point;
    AppendArcPoints(vertices[i], p, next, points);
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

void PcbDocLinkedTracks::Add(const Point& a, const Point& b, double width) {
  if (std::isfinite(width) && width > 0.0) widths_[Key(a, b)] = width;
}

double PcbDocLinkedTracks::WidthOf(const Point& a, const Point& b) const {
  const auto it = widths_.find(Key(a, b));
  return it == widths_.end() ? 0.0 : it->second;
}

PcbDocLinkedTracks::Ends PcbDocLinkedTracks::Key(const Point& a, const Point& b) {
  // To a thousandth of a mil, finer than the file writes; either way round.
  auto at = [](double v) { return std::isfinite(v) ? std::llround(std::clamp(v, -1e12, 1e12) * 1000.0) : 0LL; };
  Ends ends = {at(a.x), at(a.y), at(b.x), at(b.y)};
  if (std::make_pair(ends[2], ends[3]) < std::make_pair(ends[0], ends[1])) ends = {ends[2], ends[3], ends[0], ends[1]};
  return ends;
}

int BuildPcbDocPour(const PcbDocFieldMap& fields, CopperPour& pour, const PcbDocLinkedTracks* linked,
                    PcbDocPourDefaulted* defaulted) {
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
  // A width or spacing the board file would store as nothing is refused as
  // the pour dialog refuses it: the pour keeps the default.
  if (fields.Find("TRACKWIDTH", value)) {
    const double width = PcbDocLength(value);
    if (HatchWidthSurvivesBoardFile(width))
      settings.trackWidth = width;
    else if (defaulted != nullptr)
      defaulted->width = true;
  }
  if (fields.Find("GRIDSIZE", value)) {
    const double spacing = PcbDocLength(value);
    if (HatchSpacingSurvivesBoardFile(spacing))
      settings.hatchSpacing = spacing;
    else if (defaulted != nullptr)
      defaulted->spacing = true;
  }
  settings.fillMode = FillModeOfHatchStyle(fields.Value("HATCHSTYLE"), settings.fillMode);
  if (fields.Find("REMOVEDEAD", value)) settings.removeDeadCopper = ParseProtelBool(value);
  const double width = settings.trackWidth > 0 ? settings.trackWidth : 1.0;

  std::vector<Track> edges;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % points.size()];
    const double own = linked ? linked->WidthOf(a, b) : 0.0;
    Track edge;
    if (edge.SetUp(a, b, own > 0.0 ? own : width, layer) != 0) edges.push_back(edge);
  }
  // Left unhatched: the importer hatches every pour once all of them are on
  // the board, so that each keeps clear of the others whatever their order.
  PourProperties unfilled = settings;
  unfilled.fillMode = kPourFillNone;
  if (pour.SetUp(edges, unfilled, layer) == 0) return 0;
  pour.properties.fillMode = settings.fillMode;
  // Only copper carries a net.
  if (layer <= kLastCopperLayer && fields.Find("NET", value)) {
    ApplyPcbDocNet(pour, value);
    if (pour.GetNetId() != 0) pour.ApplyNetToOutline();
  }
  return 1;
}

}  // namespace drelk
