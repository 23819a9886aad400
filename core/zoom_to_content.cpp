#include "core/zoom_to_content.h"

#include <algorithm>

#include "core/view_transform.h"
#include "core/zoom_to_box.h"

namespace drelk {

namespace {

// Of the content's larger side, added on each side: the content fills about
// nine tenths of the window across its fitting direction.
constexpr double kMarginShare = 0.05;

// Content that is a single point (a via or track of no size) has no side to
// take a share of; it is shown in a box this far round it, never left where
// the last view happened to be.
constexpr double kPointContentMargin = 100.0;

}  // namespace

void ZoomToContent(const Bounds& content) {
  const bool empty = content.size.x == kEmptyBoundsValue && content.size.y == kEmptyBoundsValue;
  if (empty) {
    gFittedContentBox = Bounds{};
    ZoomToBox(content);
    return;
  }
  // One margin for both directions, so that a long thin board (a single
  // track) gets room across it too.
  const double longerSide = std::max(content.size.x, content.size.y);
  const double margin = longerSide > 0 ? kMarginShare * longerSide : kPointContentMargin;
  Bounds box;
  box.min = {content.min.x - margin, content.min.y - margin};
  box.max = {content.max.x + margin, content.max.y + margin};
  box.size = {box.max.x - box.min.x, box.max.y - box.min.y};
  gFittedContentBox = box;
  ZoomToBox(box);
}

}  // namespace drelk
