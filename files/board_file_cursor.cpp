/*
 * Numbers are read through Bytes, which clips a request to what is left and advances by that much;
 * LittleEndian then builds the value from whatever bytes came.
 */
#include "files/board_file_cursor.h"

#include <algorithm>
#include <utility>

#include "platform/open_files.h"

namespace drelk {

namespace {

std::uint32_t LittleEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The unsigned char cast stops bytes from 0x80 up sign-extending into higher bits; 34 12 gives
    // 0x1234.
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return value;
}

}  // namespace

BoardFileCursor::BoardFileCursor(std::string bytes, std::int64_t position) : bytes_(std::move(bytes)) {
  Seek(position);
}

BoardFileCursor BoardFileCursor::FromFile(int file, std::int64_t position) {
  SeekFile(file, 0);
  return BoardFileCursor(ReadFileBytes(file, FileSizeOf(file)), position);
}

std::string_view BoardFileCursor::Bytes(std::int64_t count) {
  if (count <= 0) return {};
  // Tested before the early return, so a read at the very end also counts as short.
  if (count > size() - position_) ranShort_ = true;
  if (AtEnd()) return {};
  const std::int64_t take = std::min(count, size() - position_);
  const std::string_view out(bytes_.data() + position_, static_cast<std::size_t>(take));
  position_ += take;
  return out;
}

int BoardFileCursor::Byte() { return static_cast<int>(LittleEndian(Bytes(1))); }

int BoardFileCursor::UInt16() { return static_cast<int>(LittleEndian(Bytes(2))); }

std::int32_t BoardFileCursor::Int32() { return static_cast<std::int32_t>(LittleEndian(Bytes(4))); }

}  // namespace drelk
