#include "elements/composite/text_element_record.h"

#include <algorithm>

#include "core/binary_record.h"
#include "core/element_kind.h"

namespace drelk {

namespace {

constexpr std::size_t kRecordHeadSize = 5;
constexpr std::size_t kOldTextBytes = 32;

// Up to count bytes, fewer when the input ends early, none for a negative
// count; the text ends at the first zero byte.
std::string ReadTextBytes(RecordReader& reader, std::int64_t count) {
  std::string bytes;
  if (count <= 0) return bytes;
  const auto available = static_cast<std::int64_t>(reader.remaining());
  reader.Bytes(std::min(count, available), bytes);
  if (const std::size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  return bytes;
}

// A whole record starts with the type byte and the length of the rest. Its
// first two bytes read as more than 255 unless the length's low byte is 0,
// which the length check below still recognises; a body starts with a layer.
bool IsWholeRecord(std::string_view bytes) {
  // Shorter than a record head it can only be a (damaged) body.
  if (bytes.size() < kRecordHeadSize) return false;
  const unsigned first = static_cast<unsigned char>(bytes[0]) |
                         (static_cast<unsigned>(static_cast<unsigned char>(bytes[1])) << 8);
  if (first > 255) return true;
  if (bytes[0] != static_cast<char>(RecordType::kText)) return false;
  RecordReader head(bytes.substr(1, 4));
  std::int32_t length = 0;
  head.Int32(length);
  return length >= 0 && static_cast<std::size_t>(length) == bytes.size() - kRecordHeadSize;
}

}  // namespace

TextElementRecord TextElementRecord::Read(std::string_view bytes) {
  RecordReader reader(IsWholeRecord(bytes) ? bytes.substr(kRecordHeadSize) : bytes);
  TextElementRecord record;
  reader.Int32(record.layer);
  reader.Scaled(record.x);
  reader.Scaled(record.y);
  reader.Scaled(record.height);
  reader.Scaled(record.strokeWidth);
  reader.Scaled(record.rotation);
  reader.Byte(record.fontKind);
  reader.Byte(record.mirror);
  std::int32_t textLength = 0;
  reader.Int32(textLength);
  record.text = ReadTextBytes(reader, textLength);
  return record;
}

std::string TextElementRecord::ToBytes(int* outLength) const {
  RecordWriter writer;
  writer.Int32(layer);
  writer.Scaled(x);
  writer.Scaled(y);
  writer.Scaled(height);
  writer.Scaled(strokeWidth);
  writer.Scaled(rotation);
  writer.Byte(fontKind);
  writer.Byte(mirror);
  writer.Int32(static_cast<std::int32_t>(text.size()));
  writer.Bytes(text);
  return writer.Finish(static_cast<int>(RecordType::kText), outLength);
}

OldTextBody OldTextBody::Read(std::string_view bytes) {
  RecordReader reader(bytes.size() == kFieldSize ? bytes.substr(2) : bytes);
  OldTextBody body;
  int low = 0, high = 0;
  reader.Byte(low);
  reader.Byte(high);
  body.layer = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  reader.Scaled(body.x);
  reader.Scaled(body.y);
  reader.Scaled(body.height);
  reader.Scaled(body.strokeWidth);
  reader.Scaled(body.rotation);
  reader.Int32(body.fontKind);
  reader.Int32(body.mirror);
  body.text = ReadTextBytes(reader, kOldTextBytes);
  return body;
}

}  // namespace drelk
