#pragma once

#include <array>
#include <map>

#include "elements/composite/copper_pour.h"
#include "exchange/pcbascii/pcbdoc_records.h"

namespace drelk {

// The Track records a file links to one polygon, by their ends: the
// polygon's outline edges are among them, with their own widths.
class PcbDocLinkedTracks {
 public:
  void Add(const Point& a, const Point& b, double width);
  // The width of a linked track from a to b (either way round); 0 when none.
  double WidthOf(const Point& a, const Point& b) const;

 private:
  using Ends = std::array<long long, 4>;
  static Ends Key(const Point& a, const Point& b);
  std::map<Ends, double> widths_;
};

// Which of its hatch width and spacing a pour record gave as a length the
// board file would store as nothing, so that the pour took the default.
struct PcbDocPourDefaulted {
  bool width = false;
  bool spacing = false;
};

// Sets up an emptied pour from a Polygon or Region record: its outline of
// vertices VX0/VY0, VX1/VY1, ... on its layer, with its net and, where the
// record gives them, its hatch width, spacing and style. An edge that one of
// the linked tracks runs along takes that track's width, the others the
// hatch width. A width or spacing the board file would store as nothing is
// not taken (the default stays) and is told in defaulted. The pour is left
// unhatched (RebuildFill lays its hatch).
// 1 built; 0 fewer than three distinct vertices; -1 a layer the board has
// not; -2 an outline wider or taller than the board space.
int BuildPcbDocPour(const PcbDocFieldMap& fields, CopperPour& pour, const PcbDocLinkedTracks* linked = nullptr,
                    PcbDocPourDefaulted* defaulted = nullptr);

}  // namespace drelk
