/*
 * Decodes the little-endian fields of a record behind a cursor that stops at the end of the bytes.
 * RecordFieldStart or OldBodyFormOf first finds where the fields begin, and a RecordFieldReader
 * made at that offset is then read in the record's own field order, since every sequential read
 * starts where the last one stopped. Int32At looks at a fixed offset and leaves the cursor alone.
 */
#include "elements/primitive/record_fields.h"

#include <algorithm>

namespace drelk {

// The lowest byte comes first: hex 10 27 00 00 gives 10000, which Scaled turns into 1.0.
std::uint32_t RecordFieldReader::Unsigned(int width) {
  std::uint32_t bits = 0;
  for (int i = 0; i < width && position_ + i < bytes_.size(); ++i) {
    bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i);
  }
  position_ = std::min(bytes_.size(), position_ + static_cast<std::size_t>(width));
  return bits;
}

std::int32_t RecordFieldReader::Int32() { return static_cast<std::int32_t>(Unsigned(4)); }

std::int32_t RecordFieldReader::Int16() {
  // Narrowing to 16 bits before widening carries the sign: FF FF gives -1, not 65535.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Unsigned(2)));
}

int RecordFieldReader::Byte() { return static_cast<int>(Unsigned(1)); }

std::string RecordFieldReader::Text(std::int64_t count) {
  if (count < 0) {
    position_ = bytes_.size();
    return {};
  }
  const std::size_t available = bytes_.size() - position_;
  const std::size_t taken =
      static_cast<std::uint64_t>(count) < available ? static_cast<std::size_t>(count) : available;
  std::string text(bytes_.substr(position_, taken));
  // The cursor passes the whole field even when a zero byte ends the text early: "12" in a 49-byte
  // name field still moves it by 49, so the next field lines up.
  position_ += taken;
  if (const std::size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

void RecordFieldReader::Skip(std::int64_t count) {
  if (count <= 0) return;
  const std::size_t available = bytes_.size() - position_;
  position_ += static_cast<std::uint64_t>(count) < available ? static_cast<std::size_t>(count) : available;
}

std::int32_t RecordFieldReader::Int32At(std::int64_t offset) const {
  std::uint32_t bits = 0;
  const auto size = static_cast<std::int64_t>(bytes_.size());
  for (int i = 0; i < 4; ++i) {
    const std::int64_t at = offset + i;
    if (at < 0 || at >= size) continue;
    bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at)]))
            << (8 * i);
  }
  return static_cast<std::int32_t>(bits);
}

std::size_t RecordFieldStart(std::string_view bytes, RecordInput input, int recordType) {
  constexpr std::size_t kHead = 5;
  switch (input) {
    case RecordInput::kBody:
      return 0;
    case RecordInput::kWholeRecord:
      return kHead;
    case RecordInput::kGuess:
      break;
  }
  unsigned lead = 0;
  if (!bytes.empty()) lead = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() > 1) lead |= static_cast<unsigned>(static_cast<unsigned char>(bytes[1])) << 8;
  if (lead > 255) return kHead;
  // A length of 256 has a zero low byte, so lead is the type byte alone; such a record is known
  // only by its total of 261 bytes.
  if (bytes.size() <= kHead || static_cast<unsigned char>(bytes[0]) != recordType) return 0;
  const std::int32_t length = RecordFieldReader(bytes).Int32At(1);
  return length > 0 && static_cast<std::size_t>(length) == bytes.size() - kHead ? kHead : 0;
}

OldBodyForm OldBodyFormOf(std::string_view bytes, OldRecordLayout layout, std::size_t fixedSize) {
  switch (layout) {
    case OldRecordLayout::kVersion1:
      return {0, 1};
    case OldRecordLayout::kVersion2:
      return {0, 2};
    case OldRecordLayout::kBySize:
      break;
  }
  const std::size_t n = bytes.size();
  // The 6 is the 2-byte type plus a 4-byte net. For the pad's 94 bytes: 100 gives {2, 2}, 96 gives
  // {2, 1}, 94 gives {0, 1}, and a bare 2.0 body of 98 falls through to {0, 2}.
  if (n == fixedSize + 6) return {2, 2};
  if (n == fixedSize + 2) return {2, 1};
  if (n == fixedSize) return {0, 1};
  return {0, 2};
}

}  // namespace drelk
