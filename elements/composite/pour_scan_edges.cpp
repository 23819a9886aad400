#include "elements/composite/pour_scan_edges.h"

#include <algorithm>
#include <cmath>

namespace drelk {

PourScanEdges::PourScanEdges(const TrackList& outline, bool vertical, double tolerance)
    : vertical_(vertical), tolerance_(tolerance) {
  extents_.reserve(outline.size());
  entering_.reserve(outline.size());
  for (std::uint32_t i = 0; i < outline.size(); ++i) {
    const Point a = outline[i]->GetPoint(1);
    const Point b = outline[i]->GetPoint(2);
    const double u1 = vertical ? a.x : a.y;
    const double u2 = vertical ? b.x : b.y;
    extents_.push_back({std::min(u1, u2), std::max(u1, u2)});
    // An edge with an extent that is not a number meets no scan line.
    if (!std::isnan(u1) && !std::isnan(u2)) entering_.push_back(i);
  }
  // Upwards a pass reaches the low ends first, downwards the high ends.
  if (vertical) {
    std::stable_sort(entering_.begin(), entering_.end(),
                     [this](std::uint32_t p, std::uint32_t q) { return extents_[p].lo < extents_[q].lo; });
  } else {
    std::stable_sort(entering_.begin(), entering_.end(),
                     [this](std::uint32_t p, std::uint32_t q) { return extents_[p].hi > extents_[q].hi; });
  }
}

bool PourScanEdges::Entered(const Extent& extent, double position) const {
  return vertical_ ? position - extent.lo >= -tolerance_ : position - extent.hi < -tolerance_;
}

// Once left, an edge stays behind the pass.
bool PourScanEdges::Left(const Extent& extent, double position) const {
  return vertical_ ? !(position - extent.hi < -tolerance_) : !(position - extent.lo >= -tolerance_);
}

const std::vector<std::uint32_t>& PourScanEdges::At(double position) {
  const std::size_t before = active_.size();
  while (next_ < entering_.size() && Entered(extents_[entering_[next_]], position)) {
    active_.push_back(entering_[next_++]);
  }
  if (active_.size() != before) {
    std::sort(active_.begin() + static_cast<std::ptrdiff_t>(before), active_.end());
    std::inplace_merge(active_.begin(), active_.begin() + static_cast<std::ptrdiff_t>(before), active_.end());
  }
  // Sorted entering order makes every entered edge one whose entry holds.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [&](std::uint32_t i) { return Left(extents_[i], position); }),
                active_.end());
  return active_;
}

}  // namespace drelk
