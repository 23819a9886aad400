#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/element.h"
#include "elements/primitive/record_input.h"

// Makes element objects from the binary element records of board files,
// footprint bodies, component children and the internal clipboard.
namespace drelk {

// One element record of a component or footprint body: its type and the
// bytes of its body (those behind the length, or the fixed-size body of the
// older forms).
struct ElementRecordEntry {
  int type = 0;
  std::string body;

  // Splits a whole record as an element's ToBytes writes it; false for an
  // empty one (an element that is not live) or a damaged head.
  static bool FromRecord(std::string_view record, ElementRecordEntry& out);
  // The whole record: type byte, int32 length of the body, body.
  std::string ToBytes() const;
};

// A new element of the class of recordType (5 track, 9 pad, 1 arc, 2 via,
// 3 fill, 6 text, 7 component, 8 copper pour) read from the record's body
// (the bytes after the type byte and the length). nullptr for a type without
// an element class or a fill whose rectangle is empty. The element keeps
// id 0 and whatever layer the record holds: the caller gives the id and drops
// an element on a layer outside 1..34.
std::unique_ptr<Element> ElementFromRecordBody(int recordType, std::string_view body);

// The same from a whole record (type byte, int32 length, body); nullptr also
// when the length is negative or runs past the bytes given.
std::unique_ptr<Element> ElementFromRecord(std::string_view record);

// A new element from a fixed-size body of a board file of version 1.0 or 2.0
// (types 5, 9, 1, 2, 6 and 3; the 2-byte type itself not included). layout
// names the file's version; kBySize tells it from the byte count. nullptr as
// above.
std::unique_ptr<Element> ElementFromOldRecordBody(int recordType, std::string_view body,
                                                  OldRecordLayout layout);

// The fixed body size of an element of a board file of version 1.0 or 2.0
// (and of old component children and old footprint bodies, which use the 1.0
// sizes); 0 for a type without such a body. kBySize counts as version 2.0.
std::size_t OldRecordBodySize(int recordType, OldRecordLayout layout);

}  // namespace drelk
