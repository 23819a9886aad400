#pragma once

#include <vector>

#include "core/point.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/scan_line_stretch.h"

namespace drelk {

class BoardDocument;

// The other nets' pours a pour's hatch keeps clear of. Each is judged by its
// outline and settings alone, never by its hatch, so no pour's hatch depends
// on when the others' were made. A pour that holds the hatched one (whose
// island it is: within it, edges shared at most) keeps the hatch off its
// edges only; any other keeps it out of its whole area with the clearance
// round it, hatched or not, so of two overlapping pours neither fills the
// overlap, nor either of two with the same outline.
class PourKeepOuts {
 public:
  // spanWidth: the width of the hatch tracks; region: the box they lie in.
  void Build(const BoardDocument& board, const CopperPour& hatched, double spanWidth, const Bounds& region);
  // gaps := the stretches between from and to along the scan line at
  // `across` (the x of a vertical line, the y of a horizontal one) where a
  // hatch track would come too near another net's pour; sorted, merged.
  void Gaps(double across, double from, double to, bool vertical, std::vector<ScanGap>& gaps) const;
  bool empty() const { return keepOuts_.empty(); }

 private:
  struct Edge {
    Point a;
    Point b;
    double radius;  // how near a hatch track's centre may not come; 0: no copper of its own here
  };
  struct KeepOut {
    std::vector<Edge> edges;
    bool area = true;  // its inside too, not its edges alone
    Bounds reach;      // of the edges grown by their radius
  };
  std::vector<KeepOut> keepOuts_;
};

// Whether the hatch of `hatched` keeps clear of `other`: another live pour of
// another net, with copper where that hatch lies, near enough to meet it.
bool PourHatchKeepsClearOf(const CopperPour& hatched, const CopperPour& other);

}  // namespace drelk
