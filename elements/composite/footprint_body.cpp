#include "elements/composite/footprint_body.h"

#include "elements/composite/body_reader.h"

namespace drelk {

namespace {

// Older footprint bodies use the element sizes of board files 1.0.
std::size_t OldBodySize(int type) { return OldRecordBodySize(type, OldRecordLayout::kVersion1); }

}  // namespace

bool IsFootprintRecordType(int type) { return OldBodySize(type) != 0; }

bool FootprintBody::Read(std::string_view bytes, FootprintBody& out) {
  BodyReader reader(bytes);
  do {
    const int type = reader.Byte();
    std::string body = reader.Bytes(reader.Int32());
    if (!IsFootprintRecordType(type)) return false;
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

bool OldFootprintBody::Read(std::string_view bytes, OldFootprintBody& out) {
  BodyReader reader(bytes);
  do {
    const int type = reader.Int16();
    if (!IsFootprintRecordType(type)) return false;
    out.entries.push_back({type, reader.PaddedBytes(OldBodySize(type))});
  } while (!reader.AtEnd());
  return true;
}

}  // namespace drelk
