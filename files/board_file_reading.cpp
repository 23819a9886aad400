#include "files/board_file_reading.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/element_kind.h"
#include "core/net_table.h"
#include "elements/composite/component.h"
#include "elements/primitive/via.h"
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

Section ReadNetSection(BoardDocument& board, BoardFileCursor& in) {
  const Section nets = FindSection(in, kNetEntry);
  if (!gNetTable.FromBytes(in.Bytes(nets.end - nets.start))) SetBoardFileReadIncomplete(board, true);
  return nets;
}

Section ReadUnderlaySection(BoardDocument& board, BoardFileCursor& in) {
  const Section section = FindSection(in, kUnderlayEntry);
  std::array<bool, kLayerCount> named{};
  while (RecordHeadLeft(in, section)) {
    if (in.Byte() != kUnderlayRecord) {
      // The writer puts nothing between records: a damaged record, whose
      // picture and position are lost.
      SetBoardFileReadIncomplete(board, true);
      continue;
    }
    const int layer = in.Byte();
    if (layer < 1 || layer > kLayerCount) {
      // The writer names layers 1..34 only: the rest of the section is lost.
      SetBoardFileReadIncomplete(board, true);
      return section;
    }
    // The writer names each layer once; a second record would replace the
    // picture of the first.
    if (named[static_cast<std::size_t>(layer - 1)]) SetBoardFileReadIncomplete(board, true);
    named[static_cast<std::size_t>(layer - 1)] = true;
    in.Byte();
    BoardLayer& entry = board.layers[static_cast<std::size_t>(layer - 1)];
    entry.underlayPosition.x = in.Scaled();
    entry.underlayPosition.y = in.Scaled();
    // A later record for the layer moves the picture; it renames it only
    // when it names one. A picture missing on disk keeps its name, so the
    // next save does not lose it.
    const std::int32_t nameLength = in.Int32();
    if (nameLength > 0) {
      const std::string_view name = in.Bytes(nameLength);
      // No path holds a zero byte: a name length grown over the next record.
      if (name.find('\0') != std::string_view::npos) SetBoardFileReadIncomplete(board, true);
      entry.underlayFile = GbkToUtf8(name);
    }
  }
  // A name length cut short leaves the rest of its name behind, one grown
  // too long runs past the section.
  CheckSectionReadToItsEnd(board, in, section);
  return section;
}

void CheckSectionReadToItsEnd(BoardDocument& board, const BoardFileCursor& in, const Section& section) {
  if (in.position() != section.end) SetBoardFileReadIncomplete(board, true);
}

void CheckSectionsFillTheFile(BoardDocument& board, const BoardFileCursor& in, const Section& elements,
                              const Section& underlays, const Section& nets) {
  constexpr std::int64_t kLengthField = 4;
  const bool backToBack = elements.start == kHeaderSize + kDirectorySize + kLengthField &&
                          underlays.start == elements.end + kLengthField &&
                          nets.start == underlays.end + kLengthField && nets.end == in.size();
  if (!backToBack) SetBoardFileReadIncomplete(board, true);
}

namespace {


// A via spans copper layers. Another kind's body read as a via (a track's
// has a via's length) holds coordinates where the via's layers stand.
bool ValuesFitTheKind(const Element& element) {
  if (element.GetKind() != ElementKind::kVia) return true;
  const ViaRecord& via = static_cast<const Via&>(element).record;
  return IsCopperLayer(via.startLayer) && IsCopperLayer(via.endLayer);
}

// A part the board can draw: on one of its layers, with values of its kind.
bool PartStandsOnTheBoard(const Element& part) {
  return part.GetLayer() >= 1 && part.GetLayer() <= kLayerCount && ValuesFitTheKind(part);
}

}  // namespace

void AddReadElement(BoardDocument& board, std::unique_ptr<Element> element) {
  const std::int32_t id = board.NextElementId();
  const std::int32_t layer = element ? element->GetLayer() : 0;
  if (layer < 1 || layer > kLayerCount) {
    // A record left out: the file holds more than the board.
    SetBoardFileReadIncomplete(board, true);
    return;
  }
  // Kept as read, as the format has it, but the file held something else.
  if (!ValuesFitTheKind(*element)) SetBoardFileReadIncomplete(board, true);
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
  // Parts are kept as read, but one on a layer the board has not is drawn
  // nowhere: the file held something else.
  bool partsStand = PartStandsOnTheBoard(component.designator) && PartStandsOnTheBoard(component.comment);
  for (const auto& child : component.children) partsStand = partsStand && PartStandsOnTheBoard(*child);
  if (!partsStand) SetBoardFileReadIncomplete(board, true);
}

}  // namespace drelk::board_file
