#pragma once
// The body of a footprint in a library file: its children's element records
// one after the other, coordinates relative to the footprint origin, with no
// header, count or terminator.
//
// FootprintBody (current libraries): records [type][int32 length][body].
// OldFootprintBody (older libraries): entries [int16 type][fixed-size body]
// of the board file 1.0 sizes.

#include <string>
#include <string_view>
#include <vector>

#include "elements/element_records.h"

namespace drelk {

struct FootprintBody {
  std::vector<ElementRecordEntry> records;

  // Reads the records front to back, at least one. false at a record whose
  // type is no footprint child, whose head or body runs past the end of the
  // bytes, whose body does not fit its type (RecordBodyFitsType) or whose
  // element names a layer outside 1..34 (a via one outside the copper layers
  // 1..16): the records before it are read.
  static bool Read(std::string_view bytes, FootprintBody& out);
  std::string ToBytes() const;
};

struct OldFootprintBody {
  std::vector<ElementRecordEntry> entries;

  // The same for the older entries, each of the fixed size of its type.
  static bool Read(std::string_view bytes, OldFootprintBody& out);
};

// Whether a record type may stand in a footprint body: track, pad, arc, via,
// text or fill.
bool IsFootprintRecordType(int type);

// Whether a body of the current form (or of the older one) reads whole, so a
// component can be rebuilt from it without losing its parts.
bool FootprintBodyReadsWhole(std::string_view bytes, bool currentForm);

// Whether a body's records end where its length says: each record's head
// and its stated (current form) or its type's fixed (older form) length lie
// within the bytes and the last ends at their end. A body that does not
// frame so was cut, or its entry's length or offset is damaged.
bool FootprintBodyFramesWhole(std::string_view bytes, bool currentForm);

// What the readers say of a body that does not read whole.
inline constexpr const char* kFootprintBodyDamaged = "文件格试不正确，或文件被损坏！0A";
inline constexpr const char* kOldFootprintBodyDamaged = "文件格试不正确，或文件被损坏！";

}  // namespace drelk
