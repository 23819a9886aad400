#include "elements/composite/component_record.h"

#include <algorithm>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/record_body_fit.h"

namespace drelk {

namespace {

constexpr std::size_t kRecordHeadSize = 5;

// Reads front to back; missing bytes read as zeros and a length that runs
// past the end gets only the bytes that remain, so a record cut short ends
// in a missing child type instead of a read past the end.
class LenientReader {
 public:
  explicit LenientReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // Some read wanted more bytes than were left.
  bool CutShort() const { return cutShort_; }
  int Byte() {
    if (AtEnd()) {
      cutShort_ = true;
      return 0;
    }
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(value);
  }
  double Scaled() { return Int32() / 10000.0; }
  std::string_view Bytes(std::int32_t count) {
    const std::size_t available = bytes_.size() - pos_;
    const std::size_t take = count > 0 ? std::min<std::size_t>(count, available) : 0;
    if (count > 0 && static_cast<std::size_t>(count) > available) cutShort_ = true;
    const std::string_view out = bytes_.substr(pos_, take);
    pos_ += take;
    return out;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool cutShort_ = false;
};

bool IsChildRecordType(int type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::kTrack:
    case RecordType::kPad:
    case RecordType::kArc:
    case RecordType::kVia:
    case RecordType::kText:
    case RecordType::kFill:
      return true;
    default:
      return false;
  }
}

// The text record behind its type byte (not tested) and length; fits is
// cleared when the body is not a text's.
TextElementRecord ReadTextRecord(LenientReader& reader, bool& fits) {
  reader.Byte();
  const std::string_view body = reader.Bytes(reader.Int32());
  if (!RecordBodyFitsType(static_cast<int>(RecordType::kText), body)) fits = false;
  return TextElementRecord::Read(body);
}

}  // namespace

ComponentRecord::ReadResult ComponentRecord::Read(std::string_view bytes, ComponentRecord& out) {
  LenientReader reader(bytes);
  if (!bytes.empty() && static_cast<std::uint8_t>(bytes[0]) == static_cast<std::uint8_t>(RecordType::kComponent)) {
    reader.Bytes(1);
    // A whole record whose length runs past the bytes given was cut short.
    const std::int32_t length = reader.Int32();
    if (reader.CutShort() || length < 0 || static_cast<std::size_t>(length) > bytes.size() - kRecordHeadSize) {
      return ReadResult::kHeadBroken;
    }
  }
  out.side = reader.Int32();
  out.originX = reader.Scaled();
  out.originY = reader.Scaled();
  out.rotation = reader.Scaled();
  out.designatorShown = reader.Byte();
  out.commentShown = reader.Byte();
  const std::string_view pattern = reader.Bytes(reader.Int32());
  out.pattern = std::string(pattern.substr(0, pattern.find('\0')));
  // A length that does not fit its text would read the rest of the record
  // from the wrong place.
  bool textsFit = true;
  out.designator = ReadTextRecord(reader, textsFit);
  out.comment = ReadTextRecord(reader, textsFit);
  if (reader.CutShort() || !textsFit) return ReadResult::kTextsBroken;
  // A component whose children were all hidden when it was written ends right
  // after its comment; that is a whole record, not a broken one.
  while (!reader.AtEnd()) {
    const int type = reader.Byte();
    const std::string_view body = reader.Bytes(reader.Int32());
    // A type flipped to another child type would read the body as that one.
    if (!IsChildRecordType(type) || reader.CutShort() || !RecordBodyFitsType(type, body)) {
      return ReadResult::kChildBroken;
    }
    out.children.push_back({type, std::string(body)});
  }
  return ReadResult::kWhole;
}

std::string ComponentRecord::ToBytes(int* outLength) const {
  RecordWriter writer;
  writer.Int32(side);
  writer.Scaled(originX);
  writer.Scaled(originY);
  writer.Scaled(rotation);
  writer.Byte(designatorShown);
  writer.Byte(commentShown);
  writer.Int32(static_cast<std::int32_t>(pattern.size()));
  writer.Bytes(pattern);
  if (designator) writer.Bytes(designator->ToBytes());
  if (comment) writer.Bytes(comment->ToBytes());
  for (const ElementRecordEntry& child : children) writer.Bytes(child.ToBytes());
  return writer.Finish(static_cast<int>(RecordType::kComponent), outLength);
}

}  // namespace drelk
