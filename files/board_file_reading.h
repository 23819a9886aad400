#pragma once

#include <cstdint>
#include <memory>

#include "core/board_document.h"
#include "core/element.h"
#include "files/board_file_cursor.h"

// Steps the board file readers of the three versions share.
namespace drelk::board_file {

// A section found through its directory entry: the bytes from start up to
// end (exclusive); a record head may begin only below end - 4.
struct Section {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// Seeks to the section's int32 length field through the entry at
// entryOffset, reads the length and leaves the cursor at the section's first
// byte.
Section FindSection(BoardFileCursor& in, std::int64_t entryOffset);
// Whether at least one record head (five bytes) is left in the section.
inline bool RecordHeadLeft(const BoardFileCursor& in, const Section& section) {
  return !in.AtEnd() && in.position() + 4 < section.end;
}

// The net section of versions 2.0 and 3.0, merged into gNetTable; a damaged
// net block leaves the board not read whole.
Section ReadNetSection(BoardDocument& board, BoardFileCursor& in);
// The underlay section of versions 2.0 and 3.0. A byte of no record, a layer
// named twice, a name holding a zero byte or records that do not end with
// the section leave the board not read whole.
Section ReadUnderlaySection(BoardDocument& board, BoardFileCursor& in);
// A section whose records did not end at its end (one running past it, or
// bytes too few for a record left over) had a damaged record or length: the
// board is not read whole.
void CheckSectionReadToItsEnd(BoardDocument& board, const BoardFileCursor& in, const Section& section);
// The writer puts the three sections back to back behind the directory and
// ends the file with the net section: a directory entry or section length
// that says otherwise leaves bytes unread or reads some twice.
void CheckSectionsFillTheFile(BoardDocument& board, const BoardFileCursor& in, const Section& elements,
                              const Section& underlays, const Section& nets);

// Gives the element read a fresh id and files it behind the elements of its
// layer; one outside 1..34 (or none, for a record no element came of) is
// dropped, its id used up all the same, and the board was not read whole. A
// via whose layers are no copper layers is filed, but the board was not read
// whole either.
void AddReadElement(BoardDocument& board, std::unique_ptr<Element> element);
// Appends a new component to the component list and returns it; the reader
// fills it, then GiveReadComponentId with what the component reader said. A
// part outside layers 1..34, or a via part whose layers are no copper
// layers, leaves the board not read whole.
Component& AppendReadComponent(BoardDocument& board);
void GiveReadComponentId(BoardDocument& board, Component& component, bool readWhole);

}  // namespace drelk::board_file
