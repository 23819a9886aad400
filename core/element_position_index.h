#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/element.h"
#include "core/element_changes.h"
#include "core/point.h"

namespace drelk {

class BoardDocument;
class Element;

// Where the elements of a board's layer lists lie, sorted into a coarse grid,
// so that the few elements meeting some rectangles are found without reading
// every element of a large board. It follows the board as it changes: an
// element added, or whose bounds were set anew (moved, edited, undone), is a
// candidate wherever it is asked for until its layer is sorted again; an
// element hidden or shown stays where it lay; elements taken out of a list
// are dropped from it; a list mostly replaced is sorted again.
// Asked again on an unchanged board, it reads the list's addresses and the
// candidates' liveness, no other element.
class ElementPositionIndex {
 public:
  // Ascending indices into the layer's list: every live element whose
  // drawing reaches into one of the regions (as Element::ReachesIntoRect
  // tells; every element that meets one is among them), maybe a few more
  // live ones, no others.
  const std::vector<std::uint32_t>& Candidates(const BoardDocument& board, int layer,
                                               const std::vector<Bounds>& regions);
  // Every layer is taken again when next asked for.
  void Clear();

 private:
  struct Grid {
    bool taken = false;
    // The list's elements by address, as last seen.
    std::vector<const Element*> seen;
    double left = 0;
    double bottom = 0;
    double cellWidth = 1;
    double cellHeight = 1;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> cellStart;  // columns * rows + 1 offsets into items
    std::vector<std::uint32_t> items;
    std::vector<std::uint32_t> everywhere;  // too large, or bounds that fit no cell
    // Added since, or with bounds set since: candidates for every region.
    std::vector<std::uint32_t> anywhere;
    // `seen` sorted by address, made when a change is first looked up, and
    // made again after elements went from between others.
    std::vector<std::pair<const Element*, std::uint32_t>> byAddress;
  };
  static void Take(const BoardDocument& board, int layer, Grid& grid);
  // Brings the grid up to the layer's list as it is now.
  static void Follow(const BoardDocument& board, int layer, Grid& grid);
  // Drops from the grid the elements seen that are no longer in the list
  // from `from` on; false when too few of them are left.
  static bool DropGone(const ElementList& elements, std::size_t from, Grid& grid);
  // Files the elements whose bounds were set since the last look under
  // `anywhere` of the layers holding them.
  void TakeChanges();

  ElementChangeWatch changes_;
  std::vector<const Element*> changed_;
  std::vector<Grid> grids_;
  std::vector<std::uint64_t> marks_;
  std::vector<std::uint32_t> found_;
};

// The index of gBoard that region repaints, pan strips and snapping ask.
ElementPositionIndex& BoardElementPositions();

}  // namespace drelk
