#include "elements/composite/footprint_body.h"

#include <algorithm>
#include <cstdint>

#include "core/element_kind.h"
#include "elements/composite/body_reader.h"
#include "elements/record_body_fit.h"

namespace drelk {

namespace {

// Older footprint bodies use the element sizes of board files 1.0.
std::size_t OldBodySize(int type) { return OldRecordBodySize(type, OldRecordLayout::kVersion1); }

constexpr std::size_t kRecordHeadSize = 5;  // type byte and int32 length

bool IsLayerOfTheBoard(std::int32_t layer) { return layer >= 1 && layer <= kLayerCount; }

std::int32_t Int32At(std::string_view body, std::size_t at) {
  BodyReader reader(body.substr(std::min(at, body.size())));
  return reader.Int32();
}

std::int32_t Int16At(std::string_view body, std::size_t at) {
  BodyReader reader(body.substr(std::min(at, body.size())));
  return reader.Int16();
}

// Whether the layers a footprint child's body names lie on the board: a via
// spans its start and end copper layer (behind its centre, diameter and
// hole), as the board file wants it, every other child starts with its own
// layer. The older bodies hold the layer as an int16.
bool NamesBoardLayers(int type, std::string_view body, bool currentForm) {
  if (type == static_cast<int>(RecordType::kVia)) {
    const std::size_t at = currentForm ? 16 : 18;
    return IsCopperLayer(Int32At(body, at)) && IsCopperLayer(Int32At(body, at + 4));
  }
  return IsLayerOfTheBoard(currentForm ? Int32At(body, 0) : Int16At(body, 0));
}

}  // namespace

bool IsFootprintRecordType(int type) { return OldBodySize(type) != 0; }

bool FootprintBody::Read(std::string_view bytes, FootprintBody& out) {
  BodyReader reader(bytes);
  do {
    // A record whose head or body runs past the entry was cut short: its
    // missing bytes would read as zeros and move or lose its element.
    if (reader.Remaining() < kRecordHeadSize) return false;
    const int type = reader.Byte();
    const std::int32_t length = reader.Int32();
    if (!IsFootprintRecordType(type)) return false;
    if (length < 0 || static_cast<std::size_t>(length) > reader.Remaining()) return false;
    std::string body = reader.Bytes(length);
    // A count inside the body that does not fit its length (a pad's name, a
    // text's string) would read the rest of the element from the wrong place.
    if (!RecordBodyFitsType(type, body) || !NamesBoardLayers(type, body, true)) return false;
    out.records.push_back({type, std::move(body)});
  } while (!reader.AtEnd());
  return true;
}

std::string FootprintBody::ToBytes() const {
  std::string bytes;
  for (const ElementRecordEntry& record : records) bytes += record.ToBytes();
  return bytes;
}

bool FootprintBodyReadsWhole(std::string_view bytes, bool currentForm) {
  if (currentForm) {
    FootprintBody body;
    return FootprintBody::Read(bytes, body);
  }
  OldFootprintBody body;
  return OldFootprintBody::Read(bytes, body);
}

bool FootprintBodyFramesWhole(std::string_view bytes, bool currentForm) {
  if (bytes.empty()) return false;
  BodyReader reader(bytes);
  while (!reader.AtEnd()) {
    if (currentForm) {
      if (reader.Remaining() < kRecordHeadSize) return false;
      reader.Byte();
      const std::int32_t length = reader.Int32();
      if (length < 0 || static_cast<std::size_t>(length) > reader.Remaining()) return false;
      reader.Skip(static_cast<std::size_t>(length));
      continue;
    }
    if (reader.Remaining() < 2) return false;
    // An older entry of a type no reader knows has no size to end at.
    const std::size_t size = OldBodySize(reader.Int16());
    if (size == 0 || reader.Remaining() < size) return false;
    reader.Skip(size);
  }
  return true;
}

bool OldFootprintBody::Read(std::string_view bytes, OldFootprintBody& out) {
  BodyReader reader(bytes);
  do {
    if (reader.Remaining() < 2) return false;
    const int type = reader.Int16();
    if (!IsFootprintRecordType(type)) return false;
    if (reader.Remaining() < OldBodySize(type)) return false;
    std::string body = reader.Bytes(static_cast<std::int64_t>(OldBodySize(type)));
    if (!NamesBoardLayers(type, body, false)) return false;
    out.entries.push_back({type, std::move(body)});
  } while (!reader.AtEnd());
  return true;
}

}  // namespace drelk
