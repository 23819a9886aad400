#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "elements/primitive/record_input.h"

namespace drelk {

// Reads the fields of a primitive's record in order and never outside the
// bytes given: a field that runs past the end is made of the bytes that
// remain, zero-extended, and a field wholly past the end reads 0.
class RecordFieldReader {
 public:
  explicit RecordFieldReader(std::string_view bytes, std::size_t start = 0)
      : bytes_(bytes), position_(start < bytes.size() ? start : bytes.size()) {}

  std::int32_t Int32();
  std::int32_t Int16();  // signed
  int Byte();
  double Scaled() { return Int32() / 10000.0; }
  // A field of count bytes taken as text: the bytes that exist, up to the
  // first zero byte. A negative count is a damaged record: it and every later
  // field read empty or 0.
  std::string Text(std::int64_t count);
  void Skip(std::int64_t count);
  // An int32 at a fixed offset, which may lie partly or wholly outside the
  // bytes (those count as zero); the position is not moved.
  std::int32_t Int32At(std::int64_t offset) const;

 private:
  std::uint32_t Unsigned(int width);

  std::string_view bytes_;
  std::size_t position_ = 0;
};

// Where the fields of a binary record start: 0 for a bare body, 5 behind the
// type byte and length of a whole record. kGuess takes the first two bytes as
// an unsigned 16-bit number: above 255 they are a type byte and the low byte
// of a length (a body starts with its layer, 1..34). When that number is small
// a whole record is still recognised by its type byte and a length field that
// matches the bytes given exactly (a pad record with a long name).
std::size_t RecordFieldStart(std::string_view bytes, RecordInput input, int recordType);

// The 2-byte type in front and the version of an old fixed-size body.
struct OldBodyForm {
  std::size_t start = 0;  // 2 with the type in front
  int version = 2;
};
// By the byte count: fixedSize + 6 is a 2.0 body with its type, fixedSize + 2
// a 1.0 body with its type, fixedSize a bare 1.0 body, anything else a bare
// 2.0 body. fixedSize is the 1.0 body size of the class.
OldBodyForm OldBodyFormOf(std::string_view bytes, OldRecordLayout layout, std::size_t fixedSize);

}  // namespace drelk
