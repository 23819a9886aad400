#include <algorithm>
#include <cstdint>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/composite/text.h"
#include "platform/text_codec.h"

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

ElementRef Text::FromBytes(std::string_view bytes) {
  RecordReader reader(IsWholeRecord(bytes) ? bytes.substr(kRecordHeadSize) : bytes);
  std::int32_t layer = 0;
  reader.Int32(layer);
  record.layer = layer;
  reader.Scaled(position.x);
  reader.Scaled(position.y);
  reader.Scaled(record.height);
  reader.Scaled(record.strokeWidth);
  reader.Scaled(record.rotation);
  int fontKind = 0;
  reader.Byte(fontKind);
  record.fontKind = fontKind;
  int mirror = 0;
  reader.Byte(mirror);
  record.mirror = mirror == 1 ? 1 : 0;
  std::int32_t length = 0;
  reader.Int32(length);
  record.text = GbkToUtf8(ReadTextBytes(reader, length));
  return FinishRead();
}

ElementRef Text::FromOldBytes(std::string_view bytes) {
  RecordReader reader(bytes.size() == kOldTextFieldSize ? bytes.substr(2) : bytes);
  int low = 0, high = 0;
  reader.Byte(low);
  reader.Byte(high);
  record.layer = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  reader.Scaled(position.x);
  reader.Scaled(position.y);
  reader.Scaled(record.height);
  reader.Scaled(record.strokeWidth);
  reader.Scaled(record.rotation);
  std::int32_t fontKind = 0;
  reader.Int32(fontKind);
  record.fontKind = fontKind;
  std::int32_t mirror = 0;
  reader.Int32(mirror);
  record.mirror = mirror == 1 ? 1 : 0;
  record.text = GbkToUtf8(ReadTextBytes(reader, kOldTextBytes));
  return FinishRead();
}

ElementRef Text::FinishRead() {
  LayOutStrokes();
  SetBounds(ComputeBox());
  SetIdentity(0, record.layer, ElementKind::kText);
  SetFlags(1);
  UnmarkCleared();
  return GetIdentity();
}

}  // namespace drelk
