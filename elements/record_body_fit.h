#pragma once

#include <string_view>

namespace drelk {

// Whether a body (the bytes behind a record's type byte and length) has the
// length an element of recordType writes: 28 bytes for a track or via, 32 for
// an arc, 36 for a fill, 60 plus the name for a pad, 30 plus the string for a
// text, and for a copper pour 40 plus its child records, which must be track
// or arc records filling the outline and hatch parts exactly. A type byte
// flipped to another type reads the body as that type; its length rarely
// fits. false for a component (its reader checks its own record) and for
// any type without an element record.
bool RecordBodyFitsType(int recordType, std::string_view body);

}  // namespace drelk
