#pragma once
// The binary record of a component (type 7): [type][int32 length][int32 side]
// [originX][originY][rotation][u8 designatorShown][u8 commentShown]
// [int32 patternLength][pattern bytes][designator TextElementRecord]
// [comment TextElementRecord][one element record per child]; lengths, angles
// and coordinates as int32 of value x 10000, children absolute.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/composite/text_element_record.h"
#include "elements/element_records.h"

namespace drelk {

struct ComponentRecord {
  enum class ReadResult {
    kWhole,
    kHeadBroken,   // a whole record whose length runs past the bytes: nothing read
    kTextsBroken,  // cut short before its children, or a text record of a length no
                   // text has: the fields and texts read
    kChildBroken,  // a child of another type, of a length its type does not have,
                   // or cut short: the children before it read
  };

  std::int32_t side = 0;
  double originX = 0.0;  // absolute board mil
  double originY = 0.0;
  double rotation = 0.0;    // degrees
  int designatorShown = 0;  // the byte as stored; 1 is shown
  int commentShown = 0;
  std::string pattern;  // GBK bytes, up to the first zero byte
  // A text that is not live is not written; a read record always has both.
  std::optional<TextElementRecord> designator;
  std::optional<TextElementRecord> comment;
  std::vector<ElementRecordEntry> children;

  // Reads a whole record (first byte 7) or what follows its length. Bytes
  // missing inside a field read as zeros; the result says how far the
  // record was whole.
  static ReadResult Read(std::string_view bytes, ComponentRecord& out);
  // The whole record; outLength, when given, receives its size.
  std::string ToBytes(int* outLength = nullptr) const;
};

}  // namespace drelk
