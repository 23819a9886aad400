#include <algorithm>
#include <cstdint>
#include <string>

#include "core/binary_record.h"
#include "elements/composite/component.h"
#include "elements/element_records.h"
#include "platform/modal_questions.h"
#include "platform/text_codec.h"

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

void ReportBrokenRecord() {
  ShowMessage("文件格试不正确，或文件被损坏！", "错误", kMbOk | kMbIconStop);
}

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

}  // namespace

std::string Component::ToBytes(const Point&, int* outLength, int) const {
  if (!IsLive()) {
    if (outLength) *outLength = 0;
    return {};
  }
  RecordWriter writer;
  writer.Int32(GetLayer());
  writer.Scaled(properties.origin.x);
  writer.Scaled(properties.origin.y);
  writer.Scaled(properties.rotation);
  writer.Byte(properties.designatorShown != 0 ? 1 : 0);
  writer.Byte(properties.commentShown != 0 ? 1 : 0);
  const std::string pattern = Utf8ToGbk(patternName);
  writer.Int32(static_cast<std::int32_t>(pattern.size()));
  writer.Bytes(pattern);
  // A text hidden while it is edited is still part of the component.
  designator.UnmarkCleared();
  comment.UnmarkCleared();
  writer.Bytes(designator.ToBytes({}));
  writer.Bytes(comment.ToBytes({}));
  for (const auto& child : children) writer.Bytes(child->ToBytes({}, nullptr, 0));
  std::string record = writer.Finish(static_cast<int>(RecordType::kComponent));
  if (outLength) *outLength = static_cast<int>(record.size());
  return record;
}

bool Component::FromBytes(std::string_view bytes) {
  if (bytes.empty()) return false;
  LenientReader reader(bytes);
  if (static_cast<std::uint8_t>(bytes[0]) == static_cast<std::uint8_t>(RecordType::kComponent)) {
    reader.Bytes(1);
    // A whole record whose length runs past the bytes given was cut short.
    const std::int32_t length = reader.Int32();
    if (reader.CutShort() || length < 0 ||
        static_cast<std::size_t>(length) > bytes.size() - kRecordHeadSize) {
      ReportBrokenRecord();
      return false;
    }
  }
  properties.side = reader.Int32();
  properties.origin.x = reader.Scaled();
  properties.origin.y = reader.Scaled();
  properties.rotation = reader.Scaled();
  const int designatorShown = reader.Byte();
  const int commentShown = reader.Byte();
  std::string_view pattern = reader.Bytes(reader.Int32());
  pattern = pattern.substr(0, pattern.find('\0'));
  patternName = GbkToUtf8(std::string(pattern));

  reader.Byte();
  designator.FromBytes(reader.Bytes(reader.Int32()));
  designator.SetId(kPartDesignator);
  properties.designatorText = designator.GetTextRecord();
  reader.Byte();
  comment.FromBytes(reader.Bytes(reader.Int32()));
  comment.SetId(kPartComment);
  properties.commentText = comment.GetTextRecord();

  if (reader.CutShort()) {
    ReportBrokenRecord();
    return false;
  }
  // A component whose children were all hidden when it was written ends right
  // after its comment; that is a whole record, not a broken one.
  while (!reader.AtEnd()) {
    const int type = reader.Byte();
    const std::string_view body = reader.Bytes(reader.Int32());
    if (!IsChildRecordType(type) || reader.CutShort()) {
      ReportBrokenRecord();
      return false;
    }
    if (auto child = ElementFromRecordBody(type, body)) children.push_back(std::move(child));
  }

  properties.designatorShown = designatorShown == 1 ? 1 : 0;
  properties.commentShown = commentShown == 1 ? 1 : 0;
  SetIdentity(0, properties.side, ElementKind::kComponent);
  flags = 1;
  SetBounds(ComputeBounds());
  UnmarkCleared();
  return true;
}

}  // namespace drelk
