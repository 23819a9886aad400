/*
 * Finds the copper of other nets that a track comes too close to. Build filters the board's
 * elements and enters each one in every grid cell its box covers; Query looks up the cells under
 * the track's grown box, then runs a box test and the exact contact test. The entries hold bare
 * element pointers and copies of their boxes, so the index must be built again once an element is
 * moved or deleted. Query writes the stamps, so two threads must not query one index at once.
 */
#include "core/copper_obstacle_index.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/point_in_polygon.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr double kSlack = 1e-6;  // wider than the box test's tolerance
constexpr int kMaxCellsPerAxis = 64;
constexpr int kKeepOutLayer = 28;

bool IsFillOrText(const Element& element) {
  return element.ref.kind == ElementKind::kFill || element.ref.kind == ElementKind::kText;
}

// The kinds that carry copper a span can touch. Fills and texts are copper
// only on the layer they lie on, not through the multi-layer or keep-out.
bool CanTouch(const Element& element, int spanLayer) {
  const std::string& kind = element.ref.kind;
  if (IsFillOrText(element)) return element.GetLayer() == spanLayer;
  return kind == ElementKind::kTrack || kind == ElementKind::kArc || kind == ElementKind::kPad ||
         kind == ElementKind::kVia;
}

// The span against a turned rectangle: an end inside it, or a side of it
// within the span's half width and half the clearance (the rule of two
// tracks, a side having no width of its own).
int WideSegmentTouchesPolygon(const GeometryEx& geometry, const LineSegment& segment,
                              const std::vector<Point>& corners, double clearance) {
  // Fewer than three corners enclose nothing and count as no contact.
  if (corners.size() < 3) return 0;
  // This catches a span lying wholly inside the rectangle, which may be too far from every side
  // for the loop below to notice.
  if (PointInPolygon(corners, segment.start) || PointInPolygon(corners, segment.end)) return 1;
  LineSegment side;
  side.layer = segment.layer;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    side.start = corners[i];
    // The remainder closes the outline: with four corners the last side runs from corner 3 back to
    // corner 0.
    side.end = corners[(i + 1) % corners.size()];
    if (geometry.WideSegmentsTouch(segment, side, clearance)) return 1;
  }
  return 0;
}

int TextTouchesWideSegment(const Text& text, const LineSegment& segment, double clearance) {
  const GeometryEx& geometry = text.geometry;
  // A TrueType text has no strokes here: its box stands for its copper.
  if (text.record.useTrueType) {
    const Bounds& box = text.bounds;
    // The corners must go round the box in order, since neighbours in the list are joined as
    // sides.
    const std::vector<Point> corners = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    return WideSegmentTouchesPolygon(geometry, segment, corners, clearance);
  }
  LineSegment stroke;
  stroke.layer = segment.layer;
  stroke.width = text.record.strokeWidth;
  for (const StrokeSegment& s : text.strokes) {
    stroke.start = s.start;
    stroke.end = s.end;
    if (geometry.WideSegmentsTouch(segment, stroke, clearance)) return 1;
  }
  return 0;
}

}  // namespace

bool CopperObstacleIndex::linearScan = false;

// Cleared elements and those of the track's own net give 0; the ids are compared as they stand, so
// two elements with net 0 also count as one net. Otherwise the kind picks the geometry test, and a
// kind not listed gives 0.
int TouchesTrackQuietly(Element& element, const Track& track, double clearance) {
  if (element.IsCleared()) return 0;
  if (track.GetNetId() == element.GetNetId()) return 0;
  const std::string& kind = element.ref.kind;
  const LineSegment segment = track.GetSegment();
  if (kind == ElementKind::kTrack) {
    return element.geometry.WideSegmentsTouch(segment, element.GetSegment(), clearance);
  }
  if (kind == ElementKind::kArc) {
    const auto* arc = dynamic_cast<const Arc*>(&element);
    return arc ? element.geometry.WideSegmentTouchesArc(segment, arc->GetArcRecord(), clearance) : 0;
  }
  if (kind == ElementKind::kPad) {
    const auto* pad = dynamic_cast<const Pad*>(&element);
    return pad ? element.geometry.PadTouchesWideSegment(segment, pad->record, pad->position, clearance)
               : 0;
  }
  if (kind == ElementKind::kVia) {
    const auto* via = dynamic_cast<const Via*>(&element);
    if (!via) return 0;
    const int layer = track.GetLayer();
    // A via is copper only from its start to its end layer: one from 2 to 5 is passed over by a
    // track on layer 1 and tested against one on layer 3. A track on layer kLayerCount skips this
    // check and is tested against any via.
    if (layer != kLayerCount && (layer < via->record.startLayer || layer > via->record.endLayer)) return 0;
    return element.geometry.WideSegmentTouchesCircle(segment, via->record, clearance);
  }
  if (kind == ElementKind::kFill) {
    const auto* fill = dynamic_cast<const Fill*>(&element);
    if (!fill) return 0;
    std::vector<Point> corners;
    fill->GetCorners(corners);
    return WideSegmentTouchesPolygon(element.geometry, segment, corners, clearance);
  }
  if (kind == ElementKind::kText) {
    const auto* text = dynamic_cast<const Text*>(&element);
    return text ? TextTouchesWideSegment(*text, segment, clearance) : 0;
  }
  return 0;
}

// The old content goes before the layer is checked, so a layer out of range leaves an empty index,
// for which Query returns false.
void CopperObstacleIndex::Build(const BoardDocument& board, int layer, std::int32_t net,
                                const Bounds& region) {
  entries_.clear();
  cells_.clear();
  stamps_.clear();
  stamp_ = 0;
  net_ = net;
  if (layer < 1 || layer > kLastCopperLayer) return;

  // Free elements and component children pass through the same filter. Dropping the net here only
  // saves work later, as the contact test compares the nets again.
  auto consider = [this, layer](Element& element, const Bounds& box) {
    if (element.IsCleared() || element.GetNetId() == net_ || !CanTouch(element, layer)) return;
    entries_.push_back(Entry{&element, box});
  };
  // The board asks the span's own layer, then 34, then 28.
  for (const int searched : {layer, kMultiLayer, kKeepOutLayer}) {
    for (const auto& element : board.layers[static_cast<std::size_t>(searched - 1)].elements) {
      if (element && element->IsLive()) consider(*element, element->bounds);
    }
  }
  for (const auto& component : board.components) {
    if (!component || !component->IsLive()) continue;
    for (const auto& child : component->children) {
      if (!child) continue;
      // Children count on the layers the board searches, like free elements.
      const int childLayer = child->GetLayer();
      // A child is judged by its own layer, not by that of its component.
      if (childLayer != layer && childLayer != kMultiLayer && childLayer != kKeepOutLayer) continue;
      consider(*child, child->bounds);
    }
  }
  // One stamp per entry, all 0; the first query uses 1, so no entry starts out as already
  // examined.
  stamps_.assign(entries_.size(), 0);
  if (entries_.empty()) return;

  // A square grid over the region; boxes outside it fall into the border cells.
  origin_ = region.min;
  // The lower limit of 1 keeps an empty region from giving a grid without size.
  const double w = std::max(region.size.x, 1.0);
  const double h = std::max(region.size.y, 1.0);
  // The longer side is split into 64 cells, none smaller than 1 mil. A region of 6400 by 1000
  // gives cells of 100, 65 columns and 11 rows; one of 30 by 20 gives cells of 1, 31 columns and
  // 21 rows.
  cellSize_ = std::max(std::max(w, h) / kMaxCellsPerAxis, 1.0);
  columns_ = std::clamp(TruncateToInt32(w / cellSize_) + 1, 1, kMaxCellsPerAxis + 1);
  rows_ = std::clamp(TruncateToInt32(h / cellSize_) + 1, 1, kMaxCellsPerAxis + 1);
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
  // An entry is listed in each cell its box covers, so a long track is found from any part of it.
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const Bounds& box = entries_[i].box;
    int x0, x1, y0, y1;
    CellRange(box.min.x, box.min.x + box.size.x, origin_.x, columns_, x0, x1);
    CellRange(box.min.y, box.min.y + box.size.y, origin_.y, rows_, y0, y1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)]
            .push_back(i);
      }
    }
  }
}

// Gives the first and last cell between two coordinates, in either order, limited to the grid.
// With origin 0, cells of 100 and 65 columns, 150 to 300 gives 1 to 3, -20 gives 0 and 9000 gives
// 64. Entries and probes are limited alike, so two that overlap outside the region still meet in a
// border cell.
void CopperObstacleIndex::CellRange(double lo, double hi, double origin, int count, int& first,
                                    int& last) const {
  auto cell = [&](double v) {
    const double c = std::floor((v - origin) / cellSize_);
    if (!(c > 0.0)) return 0;  // also NaN
    // Compared as a double, so that a value far outside is cut off before it is converted to an
    // integer.
    if (c >= count - 1) return count - 1;
    return TruncateToInt32(c);
  };
  first = cell(std::min(lo, hi) - kSlack);
  last = cell(std::max(lo, hi) + kSlack);
}

// The box test is cheap and spares most distant entries the exact one.
void CopperObstacleIndex::Examine(Entry& entry, const Track& span, const Bounds& probe, double clearance,
                                  std::vector<const Element*>& touching) {
  Element& element = *entry.element;
  if (!geometry_.CentredRectsOverlap(entry.box, probe)) return;
  if (TouchesTrackQuietly(element, span, clearance)) touching.push_back(&element);
}

bool CopperObstacleIndex::Query(const Track& span, double clearance, std::vector<const Element*>& touching) {
  touching.clear();
  if (entries_.empty()) return false;
  // The probe box already includes the clearance, so the entries' boxes are compared as they are.
  const Bounds probe = span.GetBoundsGrown(clearance);
  // Results come in build order here, but in cell order from the grid.
  if (linearScan) {
    for (Entry& entry : entries_) Examine(entry, span, probe, clearance, touching);
    return !touching.empty();
  }
  // When the counter wraps round to 0, old stamps could equal new ones; all are cleared and
  // counting restarts at 1.
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
  int x0, x1, y0, y1;
  CellRange(probe.min.x, probe.min.x + probe.size.x, origin_.x, columns_, x0, x1);
  CellRange(probe.min.y, probe.min.y + probe.size.y, origin_.y, rows_, y0, y1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const auto& cell =
          cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)];
      for (const std::uint32_t i : cell) {
        // An entry listed in several of the visited cells is examined once per query, so it cannot
        // appear twice in touching.
        if (stamps_[i] == stamp_) continue;
        stamps_[i] = stamp_;
        Examine(entries_[i], span, probe, clearance, touching);
      }
    }
  }
  return !touching.empty();
}

}  // namespace drelk
