#include <cstdint>
#include <string>

#include "core/binary_record.h"
#include "core/board_document.h"
#include "core/net_table.h"
#include "files/board_file_format.h"
#include "files/board_file_save.h"
#include "files/storable_path.h"
#include "platform/open_files.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

using namespace board_file;

std::string ElementSection(const BoardDocument& board) {
  std::string section;
  // Placeholders and cleared elements write nothing.
  for (const BoardLayer& layer : board.layers) {
    for (const auto& element : layer.elements) section += element->ToBytes({}, nullptr, 0);
  }
  for (const auto& component : board.components) section += component->ToBytes({}, nullptr, 0);
  return section;
}

std::string UnderlaySection(const BoardDocument& board) {
  RecordWriter section;
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    const BoardLayer& entry = board.layers[static_cast<std::size_t>(layer - 1)];
    if (entry.underlayFile.empty()) continue;
    const std::string name = Utf8ToGbk(PathAsStored(entry.underlayFile));
    section.Byte(kUnderlayRecord);
    section.Byte(layer);
    section.Byte(0);
    section.Scaled(entry.underlayPosition.x);
    section.Scaled(entry.underlayPosition.y);
    section.Int32(static_cast<std::int32_t>(name.size()));
    section.Bytes(name);
  }
  return section.body();
}

}  // namespace

bool BoardFileKeepsEverything(const BoardDocument& board) {
  const ValuesRecordClips clipped;
  ElementSection(board);
  UnderlaySection(board);
  return clipped.Count() == 0;
}

bool BoardDocument::WriteBoardFile(int file) const {
  // A value the record would clip would come back elsewhere: such a board is
  // not written at all, and the old file stays.
  const ValuesRecordClips clipped;
  const std::string sections[] = {ElementSection(*this), UnderlaySection(*this), gNetTable.ToBytes()};
  if (clipped.Count() != 0) return false;

  // The whole file is laid out in memory and written in one go: header, the
  // directory of the three length fields (each offset minus 32), then each
  // section behind its length.
  RecordWriter out;
  std::string header(kHeaderV3);
  header.resize(kHeaderSize, '\0');
  out.Bytes(header);
  std::int64_t lengthField = kHeaderSize + kDirectorySize;
  for (const std::string& section : sections) {
    out.Int32(static_cast<std::int32_t>(lengthField - kHeaderSize));
    lengthField += 4 + static_cast<std::int64_t>(section.size());
  }
  out.Bytes(std::string(kDirectorySize - 3 * 4, '\0'));
  for (const std::string& section : sections) {
    out.Int32(static_cast<std::int32_t>(section.size()));
    out.Bytes(section);
  }

  const std::string& bytes = out.body();
  return SeekFile(file, 0) && WriteFileBytes(file, bytes) == static_cast<std::int64_t>(bytes.size());
}

}  // namespace drelk
