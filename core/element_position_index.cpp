#include "core/element_position_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/board_document.h"

namespace drelk {

namespace {

// An element spanning more cells than this is listed once, as lying everywhere.
constexpr int kMostCellsPerElement = 64;
// About this many elements share a cell.
constexpr double kElementsPerCell = 4.0;
constexpr int kMostCellsPerSide = 256;

bool Finite(const Bounds& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

// The cell of a coordinate, clamped to the grid.
int CellOf(double value, double origin, double cellSize, int cells) {
  const double at = std::floor((value - origin) / cellSize);
  if (!(at > 0.0)) return 0;
  if (at >= cells - 1) return cells - 1;
  return static_cast<int>(at);
}

// Past this many elements filed as lying anywhere (beside a tenth of the
// list), the layer is sorted into cells again.
constexpr std::size_t kMostAnywhere = 256;

bool Placeable(const Bounds& b) { return Finite(b) && b.min.x <= b.max.x && b.min.y <= b.max.y; }

}  // namespace

void ElementPositionIndex::Clear() { grids_.clear(); }

void ElementPositionIndex::Take(const BoardDocument& board, int layer, Grid& grid) {
  const ElementList& elements = board.layers[static_cast<std::size_t>(layer) - 1].elements;
  grid = Grid{};
  grid.taken = true;
  grid.seen.reserve(elements.size());
  for (const auto& element : elements) grid.seen.push_back(element.get());
  // Hidden elements are placed too: shown again in place, they are found
  // where they lie.
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  std::size_t placed = 0;
  for (const auto& element : elements) {
    const Bounds b = element->DrawnBounds();
    if (!Placeable(b)) continue;
    left = placed == 0 ? b.min.x : std::min(left, b.min.x);
    bottom = placed == 0 ? b.min.y : std::min(bottom, b.min.y);
    right = placed == 0 ? b.max.x : std::max(right, b.max.x);
    top = placed == 0 ? b.max.y : std::max(top, b.max.y);
    ++placed;
  }
  const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(placed / kElementsPerCell))), 1, kMostCellsPerSide);
  grid.left = left;
  grid.bottom = bottom;
  grid.columns = side;
  grid.rows = side;
  grid.cellWidth = right - left > 0 ? (right - left) / side : 1.0;
  grid.cellHeight = top - bottom > 0 ? (top - bottom) / side : 1.0;
  struct Span {
    int c0, c1, r0, r1;
  };
  const auto spanOf = [&grid](const Bounds& b) {
    return Span{CellOf(b.min.x, grid.left, grid.cellWidth, grid.columns),
                CellOf(b.max.x, grid.left, grid.cellWidth, grid.columns),
                CellOf(b.min.y, grid.bottom, grid.cellHeight, grid.rows),
                CellOf(b.max.y, grid.bottom, grid.cellHeight, grid.rows)};
  };
  // Which elements go into cells: counted first, then placed.
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(side) * side + 1, 0);
  const auto inCells = [&](const Element& element, Span& span) {
    // Filed where its drawing reaches, labels included.
    const Bounds b = element.DrawnBounds();
    if (!Placeable(b)) return false;
    span = spanOf(b);
    return (span.c1 - span.c0 + 1) * (span.r1 - span.r0 + 1) <= kMostCellsPerElement;
  };
  for (std::uint32_t i = 0; i < elements.size(); ++i) {
    Span span{};
    if (!inCells(*elements[i], span)) {
      grid.everywhere.push_back(i);
      continue;
    }
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c) ++counts[static_cast<std::size_t>(r) * side + c + 1];
  }
  for (std::size_t n = 1; n < counts.size(); ++n) counts[n] += counts[n - 1];
  grid.cellStart = counts;
  grid.items.resize(counts.back());
  for (std::uint32_t i = 0; i < elements.size(); ++i) {
    Span span{};
    if (!inCells(*elements[i], span)) continue;
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c) grid.items[counts[static_cast<std::size_t>(r) * side + c]++] = i;
  }
}

bool ElementPositionIndex::DropGone(const ElementList& elements, std::size_t from, Grid& grid) {
  // What is left of the elements seen, in their order: elements taken out of
  // the list leave the others in order, and what follows the last of them is
  // new (put in between or added) and filed as lying anywhere.
  constexpr std::uint32_t kGone = ~std::uint32_t{0};
  std::vector<std::uint32_t> now(grid.seen.size(), kGone);
  for (std::size_t j = 0; j < from; ++j) now[j] = static_cast<std::uint32_t>(j);
  std::size_t i = from;
  for (std::size_t j = from; j < grid.seen.size(); ++j) {
    if (i < elements.size() && elements[i].get() == grid.seen[j]) now[j] = static_cast<std::uint32_t>(i++);
  }
  // A list mostly replaced is sorted again.
  if (2 * i < grid.seen.size()) return false;
  grid.seen.resize(i);
  for (std::size_t k = from; k < i; ++k) grid.seen[k] = elements[k].get();
  // Only elements at the end went: indices past the list are passed over
  // when asked, and those that come to lie there again are new.
  if (i == from) return true;
  std::vector<std::uint32_t> cellStart(grid.cellStart.size(), 0);
  std::size_t kept = 0;
  for (std::size_t cell = 0; cell + 1 < grid.cellStart.size(); ++cell) {
    cellStart[cell] = static_cast<std::uint32_t>(kept);
    for (std::size_t n = grid.cellStart[cell]; n < grid.cellStart[cell + 1]; ++n) {
      const std::uint32_t item = grid.items[n];
      if (item < now.size() && now[item] != kGone) grid.items[kept++] = now[item];
    }
  }
  cellStart.back() = static_cast<std::uint32_t>(kept);
  grid.cellStart = std::move(cellStart);
  grid.items.resize(kept);
  for (std::vector<std::uint32_t>* list : {&grid.everywhere, &grid.anywhere}) {
    std::size_t keptHere = 0;
    for (const std::uint32_t item : *list) {
      if (item < now.size() && now[item] != kGone) (*list)[keptHere++] = now[item];
    }
    list->resize(keptHere);
  }
  grid.byAddress.clear();
  return true;
}

void ElementPositionIndex::Follow(const BoardDocument& board, int layer, Grid& grid) {
  const ElementList& elements = board.layers[static_cast<std::size_t>(layer) - 1].elements;
  if (!grid.taken) {
    Take(board, layer, grid);
    return;
  }
  // Elements are added at the end of a list; taken out anywhere; anything
  // else (put in between, the list refilled) shows in the addresses.
  const std::size_t common = std::min(elements.size(), grid.seen.size());
  std::size_t same = 0;
  while (same < common && elements[same].get() == grid.seen[same]) ++same;
  if (same < grid.seen.size() && !DropGone(elements, same, grid)) {
    Take(board, layer, grid);
    return;
  }
  for (std::size_t i = grid.seen.size(); i < elements.size(); ++i) {
    grid.seen.push_back(elements[i].get());
    grid.anywhere.push_back(static_cast<std::uint32_t>(i));
  }
  if (grid.anywhere.size() > kMostAnywhere + grid.seen.size() / 10) Take(board, layer, grid);
}

void ElementPositionIndex::TakeChanges() {
  changed_.clear();
  if (!changes_.TakeChanged(changed_)) {
    // Too many to follow one by one: every layer is taken again.
    for (Grid& grid : grids_) grid.taken = false;
    return;
  }
  if (changed_.empty()) return;
  for (Grid& grid : grids_) {
    if (!grid.taken) continue;
    // Made once after the layer was sorted or lost elements: what was added
    // after it lies anywhere already.
    if (grid.byAddress.empty()) {
      grid.byAddress.reserve(grid.seen.size());
      for (std::uint32_t i = 0; i < grid.seen.size(); ++i) grid.byAddress.emplace_back(grid.seen[i], i);
      std::sort(grid.byAddress.begin(), grid.byAddress.end());
    }
    // Others may be no element of this list at all.
    for (const Element* element : changed_) {
      auto at = std::lower_bound(grid.byAddress.begin(), grid.byAddress.end(),
                                 std::pair<const Element*, std::uint32_t>{element, 0});
      for (; at != grid.byAddress.end() && at->first == element; ++at) grid.anywhere.push_back(at->second);
    }
  }
}

const std::vector<std::uint32_t>& ElementPositionIndex::Candidates(const BoardDocument& board, int layer,
                                                                   const std::vector<Bounds>& regions) {
  found_.clear();
  if (layer < 1 || layer > kLayerCount) return found_;
  if (grids_.size() < static_cast<std::size_t>(kLayerCount)) grids_.resize(kLayerCount);
  TakeChanges();
  Grid& grid = grids_[static_cast<std::size_t>(layer) - 1];
  Follow(board, layer, grid);
  const ElementList& elements = board.layers[static_cast<std::size_t>(layer) - 1].elements;
  // Elements found in several cells are marked once; reading the marks in
  // order gives the list order the drawing keeps.
  marks_.assign((elements.size() + 63) / 64, 0);
  // Indices past the list are those of elements gone from its end.
  const std::size_t count = elements.size();
  const auto mark = [this, count](std::uint32_t i) {
    if (i < count) marks_[i / 64] |= std::uint64_t{1} << (i % 64);
  };
  for (std::uint32_t i : grid.everywhere) mark(i);
  for (std::uint32_t i : grid.anywhere) mark(i);
  for (const Bounds& region : regions) {
    int c0 = 0;
    int c1 = grid.columns - 1;
    int r0 = 0;
    int r1 = grid.rows - 1;
    // A region that is not a plain box of numbers is taken to be everywhere.
    if (Finite(region)) {
      c0 = CellOf(std::min(region.min.x, region.max.x), grid.left, grid.cellWidth, grid.columns);
      c1 = CellOf(std::max(region.min.x, region.max.x), grid.left, grid.cellWidth, grid.columns);
      r0 = CellOf(std::min(region.min.y, region.max.y), grid.bottom, grid.cellHeight, grid.rows);
      r1 = CellOf(std::max(region.min.y, region.max.y), grid.bottom, grid.cellHeight, grid.rows);
    }
    for (int r = r0; r <= r1; ++r) {
      const std::size_t first = grid.cellStart[static_cast<std::size_t>(r) * grid.columns + c0];
      const std::size_t last = grid.cellStart[static_cast<std::size_t>(r) * grid.columns + c1 + 1];
      for (std::size_t n = first; n < last; ++n) mark(grid.items[n]);
    }
  }
  for (std::size_t word = 0; word < marks_.size(); ++word) {
    for (std::uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1) {
      const auto i = static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      if (elements[i]->IsLive()) found_.push_back(i);
    }
  }
  return found_;
}

ElementPositionIndex& BoardElementPositions() {
  static ElementPositionIndex index;
  return index;
}

}  // namespace drelk
