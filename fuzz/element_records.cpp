// The binary element records: the first byte picks the reader, the rest is
// its input. Every element read is written again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/board_document.h"
#include "core/clipboard_record.h"
#include "core/net_table.h"
#include "elements/composite/component.h"
#include "elements/element_records.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace drelk;

enum Reader : std::uint8_t {
  kWholeRecord,      // the record dispatcher on type, length and body
  kRecordBody,       // the dispatcher on a body; the next byte is the type
  kOldBody,          // fixed-size bodies of versions 1.0 and 2.0; next: type, layout
  kNetBlock,         // the board file's net block
  kClipboard,        // component records pasted from the internal clipboard
  kComponentV2,      // old component bodies
  kComponentV1,
  kFootprintBody,    // footprint library bodies, current and old
  kOldFootprintBody,
  kReaderCount,
};

void WriteAgain(const std::unique_ptr<Element>& element) {
  if (element) (void)element->ToBytes();
}

void ReadComponent(std::string_view bytes, Reader reader) {
  Component component;
  InitComponent(component);
  ComponentProperties given;
  given.side = 1;
  given.designatorShown = 1;
  given.commentShown = 1;
  switch (reader) {
    case kComponentV2: component.FromBytesV2(bytes); break;
    case kComponentV1: component.FromBytesV1(bytes); break;
    case kFootprintBody: component.FromLibraryBytes(given, "FUZZ", bytes); break;
    default: component.FromOldLibraryBytes(given, "FUZZ", bytes); break;
  }
  (void)component.ToBytes();
  std::string body;
  component.BodyToBytes(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto reader = static_cast<Reader>(data[0] % kReaderCount);
  const int type = data[1];
  const auto layout = static_cast<OldRecordLayout>(data[2] % 3);
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  switch (reader) {
    case kWholeRecord: WriteAgain(ElementFromRecord(rest)); break;
    case kRecordBody: WriteAgain(ElementFromRecordBody(type, rest.substr(1))); break;
    case kOldBody: WriteAgain(ElementFromOldRecordBody(type, rest.substr(2), layout)); break;
    case kNetBlock:
      gNetTable.Clear();
      gNetTable.FromBytes(rest);
      (void)gNetTable.ToBytes();
      break;
    case kClipboard:
      gBoard.ClearBoard();
      gNetTable.Clear();
      gClipboard.ClearElements();
      gClipboard.componentBytes.assign(rest);
      gBoard.PasteClipboard({100.0, 100.0}, 90.0, 1, 0);
      break;
    default: ReadComponent(rest, reader); break;
  }
  return 0;
}
