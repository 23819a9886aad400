#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A board file held in memory and read as the file would be: positions are
// absolute, a read at the end gives the bytes that exist (none past it), and
// a number read from fewer bytes than its width is zero-extended, so damaged
// files read as zero values and never outside the buffer.
namespace drelk {

class BoardFileCursor {
 public:
  BoardFileCursor(std::string bytes, std::int64_t position);
  // The whole open file, positioned at position.
  static BoardFileCursor FromFile(int file, std::int64_t position);

  std::int64_t position() const { return position_; }
  std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
  bool AtEnd() const { return position_ >= size(); }
  // A negative offset, like one past the end, reads nothing.
  void Seek(std::int64_t offset) { position_ = offset < 0 ? size() : offset; }

  int Byte();
  int UInt16();
  std::int32_t Int32();
  double Scaled() { return Int32() / 10000.0; }
  // Up to count bytes; none for a count of 0 or less.
  std::string_view Bytes(std::int64_t count);

  // Whether a read asked for more bytes than were left, or a section was
  // found to reach past the end: the file was cut short or is damaged.
  bool RanShort() const { return ranShort_; }
  void NoteShort() { ranShort_ = true; }

 private:
  std::string bytes_;
  std::int64_t position_ = 0;
  bool ranShort_ = false;
};

}  // namespace drelk
