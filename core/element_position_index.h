#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/point.h"

namespace drelk {

class BoardDocument;

// Where the live elements of the board's layer lists lie, sorted into a coarse
// grid, so that the few elements meeting some thin rectangles are found
// without reading every element of a large board. It is a snapshot: a layer
// whose list has grown since is taken again, but elements moved, resized or
// deleted and undeleted in place go unnoticed, so whoever holds one clears it
// whenever the board may have changed.
class ElementPositionIndex {
 public:
  // Ascending indices into the layer's list: every element that was live and
  // met one of the regions (as Element::OverlapsRect tells) when the layer
  // was taken, and maybe a few more.
  const std::vector<std::uint32_t>& Candidates(const BoardDocument& board, int layer,
                                               const std::vector<Bounds>& regions);
  void Clear();

 private:
  struct Grid {
    bool taken = false;
    std::size_t listSize = 0;
    double left = 0;
    double bottom = 0;
    double cellWidth = 1;
    double cellHeight = 1;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> cellStart;  // columns * rows + 1 offsets into items
    std::vector<std::uint32_t> items;
    std::vector<std::uint32_t> everywhere;  // too large, or bounds that fit no cell
  };
  static void Take(const BoardDocument& board, int layer, Grid& grid);

  std::vector<Grid> grids_;
  std::vector<std::uint64_t> marks_;
  std::vector<std::uint32_t> found_;
};

}  // namespace drelk
