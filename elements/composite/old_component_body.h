#pragma once
// The fixed-layout component body of board files 1.0 and 2.0: [int16 side]
// [originX][originY][rotation][int16 designatorShown][int16 commentShown]
// [32 pattern bytes][64-byte designator field][64-byte comment field], then
// child entries of an int16 type and a fixed-size body to the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "elements/composite/text_element_record.h"
#include "elements/element_records.h"

namespace drelk {

struct OldComponentBody {
  static constexpr std::size_t kPatternSize = 32;
  // int16 type 7 and int32 length, when the whole record is given.
  static constexpr std::size_t kWholeRecordHead = 6;

  std::int32_t side = 0;  // int16 as stored
  double originX = 0.0;
  double originY = 0.0;
  double rotation = 0.0;
  std::int32_t designatorShown = 0;  // int16 as stored; 1 is shown
  std::int32_t commentShown = 0;
  std::string pattern;  // GBK bytes, up to the first zero byte
  OldTextBody designator;
  OldTextBody comment;
  std::vector<ElementRecordEntry> children;  // bodies of the layout's sizes

  // Reads the body, or the whole record when it starts with 07 00. Bytes
  // missing at the end read as zeros. false when a child's type has no
  // fixed body (also the 0 a body without children reads): the children
  // before it are read.
  static bool Read(std::string_view bytes, OldRecordLayout layout, OldComponentBody& out);
};

}  // namespace drelk
