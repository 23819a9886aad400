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

}  // namespace

void ElementPositionIndex::Clear() { grids_.clear(); }

void ElementPositionIndex::Take(const BoardDocument& board, int layer, Grid& grid) {
  const ElementList& elements = board.layers[static_cast<std::size_t>(layer) - 1].elements;
  grid = Grid{};
  grid.taken = true;
  grid.listSize = elements.size();
  // The area the live elements cover, inverted and empty boxes left out.
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  std::size_t placed = 0;
  for (const auto& element : elements) {
    const Bounds& b = element->bounds;
    if (!element->IsLive() || !Finite(b) || b.min.x > b.max.x || b.min.y > b.max.y) continue;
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
    const Bounds& b = element.bounds;
    if (!Finite(b) || b.min.x > b.max.x || b.min.y > b.max.y) return false;
    span = spanOf(b);
    return (span.c1 - span.c0 + 1) * (span.r1 - span.r0 + 1) <= kMostCellsPerElement;
  };
  for (std::uint32_t i = 0; i < elements.size(); ++i) {
    const Element& element = *elements[i];
    if (!element.IsLive()) continue;
    Span span{};
    if (!inCells(element, span)) {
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
    const Element& element = *elements[i];
    Span span{};
    if (!element.IsLive() || !inCells(element, span)) continue;
    for (int r = span.r0; r <= span.r1; ++r)
      for (int c = span.c0; c <= span.c1; ++c) grid.items[counts[static_cast<std::size_t>(r) * side + c]++] = i;
  }
}

const std::vector<std::uint32_t>& ElementPositionIndex::Candidates(const BoardDocument& board, int layer,
                                                                   const std::vector<Bounds>& regions) {
  found_.clear();
  if (layer < 1 || layer > kLayerCount) return found_;
  if (grids_.size() < static_cast<std::size_t>(kLayerCount)) grids_.resize(kLayerCount);
  Grid& grid = grids_[static_cast<std::size_t>(layer) - 1];
  if (!grid.taken || grid.listSize != board.layers[static_cast<std::size_t>(layer) - 1].elements.size()) {
    Take(board, layer, grid);
  }
  // Elements found in several cells are marked once; reading the marks in
  // order gives the list order the drawing keeps.
  marks_.assign((grid.listSize + 63) / 64, 0);
  const auto mark = [this](std::uint32_t i) { marks_[i / 64] |= std::uint64_t{1} << (i % 64); };
  for (std::uint32_t i : grid.everywhere) mark(i);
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
      found_.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    }
  }
  return found_;
}

}  // namespace drelk
