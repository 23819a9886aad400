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
  // Answers of Query.
  enum Contact : int { kNoContact = 0, kCuttable = 1, kBlocked = -1 };

  // layer: the span's layer; net: the net the spans carry (copper of that net
  // is no obstacle); region: where spans will lie.
  void Build(const BoardDocument& board, int layer, std::int32_t net, const Bounds& region);
  // kNoContact; kCuttable with one cut per touching element (all round pads
  // that cut the span's line); kBlocked when something touching gives no cut.
  int Query(const Track& span, double clearance, double margin, std::vector<PadCrossings>& cuts);
  std::size_t size() const { return entries_.size(); }

  // Test every element for every span instead of asking the grid (benchmark).
  static bool linearScan;

 private:
  struct Entry {
    Element* element;
    int cuttable;  // a reference the board would ask for crossings
    Bounds box;    // where its copper lies
  };
  void CellRange(double lo, double hi, double origin, int count, int& first, int& last) const;
  int Examine(Entry& entry, const Track& span, const Bounds& probe, double clearance, double margin,
              std::vector<PadCrossings>& cuts, int& blocked);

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
