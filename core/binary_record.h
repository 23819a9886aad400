#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The binary element record shared by the board file, footprint bodies and
// the internal clipboard: [type byte][int32 length of the rest][body], every
// number little-endian, lengths, coordinates and angles as int32 of value
// x 10000. Values are written rounded to the nearest unit (halves away from
// zero) so that a value read from a file is written back unchanged.
namespace drelk {

// A length or angle as the record stores it.
std::int32_t ScaledRecordValue(double value);
// Whether the record stores the value as itself, to a ten-thousandth: false
// for one that is no number or lies beyond what an int32 of ten-thousandths
// holds (about 214748 either way), which the record would clip.
bool RecordKeepsValue(double value);

// Counts, while it lives, the values RecordWriter::Scaled was given that the
// record does not keep (RecordKeepsValue false): a writer that counts one
// knows its record would put something elsewhere than it is.
class ValuesRecordClips {
 public:
  ValuesRecordClips();
  ~ValuesRecordClips();
  ValuesRecordClips(const ValuesRecordClips&) = delete;
  ValuesRecordClips& operator=(const ValuesRecordClips&) = delete;
  int Count() const { return count_; }

 private:
  friend class RecordWriter;
  static void Note();
  static ValuesRecordClips* innermost_;
  int count_ = 0;
  ValuesRecordClips* outer_ = nullptr;
};

class RecordWriter {
 public:
  void Byte(int value) { body_.push_back(static_cast<char>(value & 0xFF)); }
  void Int32(std::int32_t value);
  // A length in mil or an angle in degrees.
  void Scaled(double value);
  // A coordinate relative to the origin given to the writer.
  void Coord(double value, double origin) { Scaled(value - origin); }
  void Bytes(std::string_view bytes) { body_.append(bytes); }

  const std::string& body() const { return body_; }
  // The whole record: type byte, length of the body, body.
  std::string Finish(int recordType) const;
  // The same for an element's ToBytes, which also tells the record's size
  // through outLength when given one.
  std::string Finish(int recordType, int* outLength) const;

 private:
  std::string body_;
};

// Reads fields from a byte range and never past it: a read that does not fit
// fails, leaves the value at 0 and marks the reader failed.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(int& value);
  bool Int32(std::int32_t& value);
  bool Scaled(double& value);
  // count bytes as they stand; fails for a negative count or one past the end.
  bool Bytes(std::int64_t count, std::string& out);
  bool Skip(std::int64_t count);

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool failed() const { return failed_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

// Splits a whole record into its type and body; false when the head is
// short or the length is negative or runs past the bytes given.
bool SplitRecord(std::string_view record, int& recordType, std::string_view& body);

}  // namespace drelk
