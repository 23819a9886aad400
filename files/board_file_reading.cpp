#include "files/board_file_reading.h"

#include <string>
#include <utility>

#include "core/net_table.h"
#include "files/board_file_format.h"
#include "files/board_file_read_state.h"
#include "platform/text_codec.h"

namespace drelk::board_file {

Section FindSection(BoardFileCursor& in, std::int64_t entryOffset) {
  in.Seek(entryOffset);
  const std::int64_t lengthField = static_cast<std::int64_t>(in.Int32()) + kHeaderSize;
  in.Seek(lengthField);
  const std::int32_t length = in.Int32();
  const Section section{lengthField + 4, lengthField + 4 + length};
  if (length < 0 || section.end > in.size()) in.NoteShort();
  return section;
}

void ReadNetSection(BoardFileCursor& in) {
  const Section nets = FindSection(in, kNetEntry);
  gNetTable.FromBytes(in.Bytes(nets.end - nets.start));
}

void ReadUnderlaySection(BoardDocument& board, BoardFileCursor& in) {
  const Section section = FindSection(in, kUnderlayEntry);
  while (RecordHeadLeft(in, section)) {
    if (in.Byte() != kUnderlayRecord) continue;
    const int layer = in.Byte();
    if (layer < 1 || layer > kLayerCount) {
      // The writer names layers 1..34 only: the rest of the section is lost.
      SetBoardFileReadIncomplete(board, true);
      return;
    }
    in.Byte();
    BoardLayer& entry = board.layers[static_cast<std::size_t>(layer - 1)];
    entry.underlayPosition.x = in.Scaled();
    entry.underlayPosition.y = in.Scaled();
    // A later record for the layer moves the picture; it renames it only
    // when it names one. A picture missing on disk keeps its name, so the
    // next save does not lose it.
    const std::int32_t nameLength = in.Int32();
    if (nameLength > 0) entry.underlayFile = GbkToUtf8(in.Bytes(nameLength));
  }
}

void AddReadElement(BoardDocument& board, std::unique_ptr<Element> element) {
  const std::int32_t id = board.NextElementId();
  const std::int32_t layer = element ? element->GetLayer() : 0;
  if (layer < 1 || layer > kLayerCount) {
    // A record left out: the file holds more than the board.
    SetBoardFileReadIncomplete(board, true);
    return;
  }
  element->SetId(id);
  board.layers[static_cast<std::size_t>(layer - 1)].elements.push_back(std::move(element));
}

Component& AppendReadComponent(BoardDocument& board) {
  auto component = std::make_unique<Component>();
  InitComponent(*component);
  board.components.push_back(std::move(component));
  return *board.components.back();
}

void GiveReadComponentId(BoardDocument& board, Component& component, bool readWhole) {
  component.SetId(board.NextElementId());
  // Kept in the list, but not live, it is left out of the next save.
  if (!readWhole) SetBoardFileReadIncomplete(board, true);
}

}  // namespace drelk::board_file
