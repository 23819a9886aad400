#include <cstdint>

#include "core/board_document.h"
#include "elements/element_records.h"
#include "files/board_file_cursor.h"
#include "files/board_file_format.h"
#include "files/board_file_read_state.h"
#include "files/board_file_reading.h"

namespace drelk {

using namespace board_file;

void BoardDocument::ReadBoardFileV2(int file, int markModified) {
  BoardFileCursor in = BoardFileCursor::FromFile(file, kHeaderSize);
  const Section nets = ReadNetSection(*this, in);

  constexpr OldRecordLayout kLayout = OldRecordLayout::kVersion2;
  const NetsNotTaken netsLost;
  const Section section = FindSection(in, kElementEntry);
  while (RecordHeadLeft(in, section)) {
    const int type = in.UInt16();
    if (type == static_cast<int>(RecordType::kComponent)) {
      // The length counts the 2-byte type and itself.
      const std::int64_t length = in.Int32();
      Component& component = AppendReadComponent(*this);
      const bool readWhole = component.FromBytesV2(in.Bytes(length - 6));
      GiveReadComponentId(*this, component, readWhole);
    } else if (const std::size_t size = OldRecordBodySize(type, kLayout); size != 0) {
      AddReadElement(*this, ElementFromOldRecordBody(type, in.Bytes(static_cast<std::int64_t>(size)), kLayout));
    } else if (type != static_cast<int>(RecordType::kCopperPour)) {
      // A lone 8 stands between the records of 2.0 files; any other value is
      // none of the file's records: a body read as a shorter kind leaves its
      // rest to be read as record types.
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
