#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/board_document.h"
#include "elements/element_records.h"
#include "elements/record_body_fit.h"
#include "files/board_file_cursor.h"
#include "files/board_file_format.h"
#include "files/board_file_read_state.h"
#include "files/board_file_reading.h"

namespace drelk {

namespace {

using namespace board_file;

// The element records of the element section; a component (7) is read on
// its own, any other type byte stands alone.
bool IsElementRecord(int type) {
  constexpr std::array kTypes = {RecordType::kTrack, RecordType::kPad,  RecordType::kArc,
                                 RecordType::kVia,   RecordType::kText, RecordType::kFill,
                                 RecordType::kCopperPour};
  return std::find(kTypes.begin(), kTypes.end(), static_cast<RecordType>(type)) != kTypes.end();
}

}  // namespace

void BoardDocument::ReadBoardFileV3(int file, int markModified) {
  BoardFileCursor in = BoardFileCursor::FromFile(file, kHeaderSize);
  // Nets first, so that every element read finds the name of its net.
  const Section nets = ReadNetSection(*this, in);

  // An element given a net the net block has not (or one it cannot carry)
  // is read without it; the writer keeps no such net.
  const NetsNotTaken netsLost;
  const Section section = FindSection(in, kElementEntry);
  while (RecordHeadLeft(in, section)) {
    const int type = in.Byte();
    if (type == static_cast<int>(RecordType::kComponent)) {
      const std::int32_t length = in.Int32();
      Component& component = AppendReadComponent(*this);
      // A component it cannot read stays in the list, not live (reported).
      const bool readWhole = component.FromBytes(in.Bytes(length));
      GiveReadComponentId(*this, component, readWhole);
    } else if (IsElementRecord(type)) {
      const std::int32_t length = in.Int32();
      const std::string_view body = in.Bytes(length);
      // A type byte flipped to another type reads the body as that type,
      // which may take what it needs of a longer body and drop the rest.
      if (!RecordBodyFitsType(type, body)) SetBoardFileReadIncomplete(*this, true);
      AddReadElement(*this, ElementFromRecordBody(type, body));
    } else {
      // The writer puts nothing between records: a byte of no known type is
      // a damaged record, skipped a byte at a time.
      SetBoardFileReadIncomplete(*this, true);
    }
  }
  CheckSectionReadToItsEnd(*this, in, section);
  if (netsLost.Count() != 0) SetBoardFileReadIncomplete(*this, true);

  const Section underlays = ReadUnderlaySection(*this, in);
  CheckSectionsFillTheFile(*this, in, section, underlays, nets);
  if (in.RanShort()) SetBoardFileReadIncomplete(*this, true);
  if (markModified != 0) modified = 1;
}

}  // namespace drelk
