/*
 * Tests positions against the board file's range, for elements by a trial write whose bytes are
 * discarded.
 */
#include "core/board_file_holds.h"

#include "core/binary_record.h"

namespace drelk {

bool BoardFileHolds(const Element& element) {
  // Must exist before ToBytes runs, so that it counts that write's clips.
  const ValuesRecordClips clipped;
  element.ToBytes(Point{}, nullptr, 0);
  return clipped.Count() == 0;
}

bool BoardFileHoldsScanAt(const Point& position) {
  return RecordKeepsValue(position.x) && RecordKeepsValue(position.y);
}

}  // namespace drelk
