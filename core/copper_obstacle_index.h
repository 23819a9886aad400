#pragma once

#include <cstdint>
#include <vector>

#include "core/element.h"
#include "core/geometry_ex.h"
#include "core/point.h"

namespace drelk {

class BoardDocument;
class Track;

// The copper a hatch span of a pour may touch: the live elements of the
// span's layer, of layer 34 and of layer 28 and every component child, each
// as the board's contact query would see it (other pours are kept clear of
// by their outlines, elsewhere). Built once per hatch; the elements are found through a
// grid of their boxes, so a query costs what lies near the span, and nothing
// is drawn while testing.
class CopperObstacleIndex {
 public:
  // layer: the span's layer; net: the net the spans carry (copper of that net
  // is no obstacle); region: where spans will lie.
  void Build(const BoardDocument& board, int layer, std::int32_t net, const Bounds& region);
  // touching := the elements the span touches at the clearance; whether any.
  bool Query(const Track& span, double clearance, std::vector<const Element*>& touching);
  std::size_t size() const { return entries_.size(); }

  // Test every element for every span instead of asking the grid (benchmark).
  static bool linearScan;

 private:
  struct Entry {
    Element* element;
    Bounds box;    // where its copper lies
  };
  void CellRange(double lo, double hi, double origin, int count, int& first, int& last) const;
  void Examine(Entry& entry, const Track& span, const Bounds& probe, double clearance,
               std::vector<const Element*>& touching);

  std::vector<Entry> entries_;
  std::vector<std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
  Point origin_;
  double cellSize_ = 1.0;
  int columns_ = 0;
  int rows_ = 0;
  std::int32_t net_ = 0;
  GeometryEx geometry_;
};

// The contact test of element against a track, as element.CheckShortWith
// answers it, without drawing anything.
int TouchesTrackQuietly(Element& element, const Track& track, double clearance);

}  // namespace drelk
