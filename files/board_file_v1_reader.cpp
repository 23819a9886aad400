/*
 * Reads a version 1.0 board in file order: element records up to an end code, the default underlay
 * position, then underlay records to the end of the file. No directory is used, so each part
 * starts where the previous one left the cursor. An element area that does not finish with bytes
 * left after its end code stops the reading there.
 */
#include <cstdint>

#include "core/board_document.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/zoom_to_content.h"
#include "elements/element_records.h"
#include "files/board_file_cursor.h"
#include "files/board_file_format.h"
#include "files/board_file_read_state.h"
#include "files/board_file_reading.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

using namespace board_file;

// Reads the element area up to its end code; false when the file ended first.
bool ReadV1Elements(BoardDocument& board, BoardFileCursor& in) {
  constexpr OldRecordLayout kLayout = OldRecordLayout::kVersion1;
  for (;;) {
    const int type = in.UInt16();
    if (type == static_cast<int>(RecordType::kComponent)) {
      const std::int64_t length = in.Int32();
      Component& component = AppendReadComponent(board);
      // The length includes the 2-byte type and its own 4 bytes: 50 leaves a body of 44.
      const bool readWhole = component.FromBytesV1(in.Bytes(length - 6));
      GiveReadComponentId(board, component, readWhole);
    } else if (const std::size_t size = OldRecordBodySize(type, kLayout); size != 0) {
      AddReadElement(board, ElementFromOldRecordBody(type, in.Bytes(static_cast<std::int64_t>(size)), kLayout));
    }
    // Tested before the end code, so a file ending exactly on that code also returns false: no
    // position follows it.
    if (in.AtEnd()) return false;
    if (type == kV1EndCode) return true;
  }
}

// Every picture of a 1.0 file sits at the file's default position.
void ReadV1Underlays(BoardDocument& board, BoardFileCursor& in) {
  const Point origin = gSettings.underlayDefaultOrigin;
  do {
    // In a do-while, continue still runs the AtEnd test, so other values are skipped two bytes at
    // a time without looping forever.
    if (in.UInt16() != kUnderlayRecord) continue;
    in.Bytes(4);
    const int layer = in.UInt16();
    if (layer < 1 || layer > kLayerCount) return;
    in.Bytes(2);
    BoardLayer& entry = board.layers[static_cast<std::size_t>(layer - 1)];
    const std::int32_t nameLength = in.Int32();
    if (nameLength > 0) entry.underlayFile = GbkToUtf8(in.Bytes(nameLength));
    entry.underlayPosition = origin;
  } while (!in.AtEnd());
}

void ZoomAndRepaint(const BoardDocument& board) {
  ZoomToContent(board.GetContentBounds());
  RepaintView(0, {});
}

}  // namespace

void BoardDocument::ReadBoardFileV1(int file, int markModified) {
  BoardFileCursor in = BoardFileCursor::FromFile(file, kHeaderSize);
  // A file cut before its end code keeps its elements and gets no pictures.
  if (!ReadV1Elements(*this, in)) {
    SetBoardFileReadIncomplete(*this, true);
    ZoomAndRepaint(*this);
    return;
  }
  // Must be set before ReadV1Underlays, which takes each picture's position from it.
  gSettings.underlayDefaultOrigin.x = in.Scaled();
  gSettings.underlayDefaultOrigin.y = in.Scaled();
  ReadV1Underlays(*this, in);
  if (in.RanShort()) SetBoardFileReadIncomplete(*this, true);
  if (markModified != 0) modified = 1;
  ZoomAndRepaint(*this);
}

}  // namespace drelk
