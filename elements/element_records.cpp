/*
 * Builds elements from binary records, choosing the class by the record's type number. A whole
 * record is first split into type and body; the body then goes to a switch that makes the element
 * and lets it read itself. The older fixed-size bodies have their own switch, which covers fewer
 * types, and a size function that gives the byte count for a type. ElementRecordEntry holds a
 * record as type and raw bytes without making an element.
 */
#include "elements/element_records.h"

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"

namespace drelk {

namespace {

// One reader call on a newly made element of class T.
template <typename T, typename Read>
std::unique_ptr<Element> ReadNew(Read read) {
  auto element = std::make_unique<T>();
  // The reader's result is dropped and the element is returned regardless. Fill and component can
  // be refused, so their cases test the result themselves instead of coming through here.
  read(*element);
  return element;
}

}  // namespace

bool ElementRecordEntry::FromRecord(std::string_view record, ElementRecordEntry& out) {
  std::string_view body;
  if (!SplitRecord(record, out.type, body)) return false;
  // The split yields a view into record; the copy lets the entry outlive the caller's bytes.
  out.body = std::string(body);
  return true;
}

std::string ElementRecordEntry::ToBytes() const {
  RecordWriter writer;
  writer.Bytes(body);
  return writer.Finish(type);
}

std::unique_ptr<Element> ElementFromRecordBody(int recordType, std::string_view body) {
  // The caller took the type and length from the frame: the bytes are a body.
  constexpr RecordInput kBody = RecordInput::kBody;
  switch (static_cast<RecordType>(recordType)) {
    case RecordType::kTrack:
      return ReadNew<Track>([&](Track& e) { e.FromBytes(body, kBody); });
    case RecordType::kPad:
      return ReadNew<Pad>([&](Pad& e) { e.FromBytes(body, kBody); });
    case RecordType::kArc:
      return ReadNew<Arc>([&](Arc& e) { e.FromBytes(body, kBody); });
    case RecordType::kVia:
      return ReadNew<Via>([&](Via& e) { e.FromBytes(body, kBody); });
    case RecordType::kFill: {
      auto fill = std::make_unique<Fill>();
      // A refused fill is freed on return, so the caller sees nullptr and not a half-read element.
      if (fill->FromBytes(body, kBody) == 0) return nullptr;
      return fill;
    }
    case RecordType::kText:
      return ReadNew<Text>([&](Text& e) { e.FromBytes(body); });
    // --- component records (J) ---
    case RecordType::kComponent: {
      auto component = std::make_unique<Component>();
      InitComponent(*component);
      if (!component->FromBytes(body)) return nullptr;
      return component;
    }
    // --- end component records ---
    case RecordType::kCopperPour:
      return ReadNew<CopperPour>([&](CopperPour& e) { e.FromBytes(body); });
    default:
      return nullptr;
  }
}

std::unique_ptr<Element> ElementFromRecord(std::string_view record) {
  int recordType = 0;
  std::string_view body;
  if (!SplitRecord(record, recordType, body)) return nullptr;
  return ElementFromRecordBody(recordType, body);
}

std::unique_ptr<Element> ElementFromOldRecordBody(int recordType, std::string_view body,
                                                  OldRecordLayout layout) {
  // Component and copper pour have no case here, so both types give nullptr, unlike in
  // ElementFromRecordBody.
  switch (static_cast<RecordType>(recordType)) {
    case RecordType::kTrack:
      return ReadNew<Track>([&](Track& e) { e.FromOldBytes(body, layout); });
    case RecordType::kPad:
      return ReadNew<Pad>([&](Pad& e) { e.FromOldBytes(body, layout); });
    case RecordType::kArc:
      return ReadNew<Arc>([&](Arc& e) { e.FromOldBytes(body, layout); });
    case RecordType::kVia:
      return ReadNew<Via>([&](Via& e) { e.FromOldBytes(body, layout); });
    case RecordType::kFill: {
      auto fill = std::make_unique<Fill>();
      if (fill->FromOldBytes(body, layout) == 0) return nullptr;
      return fill;
    }
    case RecordType::kText:
      // Text bodies have one size in both versions.
      return ReadNew<Text>([&](Text& e) { e.FromOldBytes(body); });
    default:
      return nullptr;
  }
}

// A track body is 30 bytes in version 1.0 and 30 + 4 = 34 in 2.0; a pad goes from 94 to 98, and a
// text stays at 62. Anything but kVersion1 takes the larger size. Test for 0 before stepping
// through a file by this size, or an unknown type would not advance.
std::size_t OldRecordBodySize(int recordType, OldRecordLayout layout) {
  // Version 2.0 added the net id to every body but the text's.
  const std::size_t net = layout == OldRecordLayout::kVersion1 ? 0 : 4;
  switch (static_cast<RecordType>(recordType)) {
    case RecordType::kTrack:
    case RecordType::kArc:
    case RecordType::kVia:
    case RecordType::kFill:
      return 30 + net;
    case RecordType::kPad:
      return 94 + net;
    case RecordType::kText:
      return 62;
    default:
      return 0;
  }
}

}  // namespace drelk
