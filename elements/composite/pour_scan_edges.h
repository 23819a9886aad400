#pragma once

#include <cstdint>
#include <vector>

#include "elements/composite/copper_pour.h"

namespace drelk {

// The outline edges one scan pass can meet, kept as the pass moves: the
// edges are sorted once by where their extent along the scan axis begins,
// so each scan line looks only at the edges it crosses. An edge's extent is
// half open, as the crossing rule takes it: a scan position p meets the edge
// when p - lo >= -tol and p - hi < -tol.
class PourScanEdges {
 public:
  // vertical: the pass runs along x ascending; else along y descending.
  PourScanEdges(const TrackList& outline, bool vertical, double tolerance);
  // The edges that meet the scan line at position, in outline order.
  // Positions must follow the pass's direction.
  const std::vector<std::uint32_t>& At(double position);

 private:
  struct Extent {
    double lo;
    double hi;
  };
  bool Entered(const Extent& extent, double position) const;
  bool Left(const Extent& extent, double position) const;

  bool vertical_;
  double tolerance_;
  std::vector<Extent> extents_;
  std::vector<std::uint32_t> entering_;  // in the order the pass reaches them
  std::size_t next_ = 0;
  std::vector<std::uint32_t> active_;  // ascending
};

}  // namespace drelk
