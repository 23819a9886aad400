/*
 * Packs values into binary records and reads them back. A record is one type byte, a four-byte
 * body length and the body, with integers stored lowest byte first. RecordWriter gathers the body
 * and Finish puts the header before it; SplitRecord checks the header and RecordReader takes
 * fields from bytes in the order they were written. A failed read marks the reader as failed, and
 * its later reads then fail too.
 */
#include "core/binary_record.h"

#include <cmath>

#include "platform/numeric.h"

namespace drelk {
namespace {

void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

std::int32_t Int32At(std::string_view bytes, std::size_t at) {
  std::uint32_t bits = 0;
  // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
  // higher bits.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

void RecordWriter::Int32(std::int32_t value) { AppendInt32(body_, value); }

// Four decimals survive: 1.23456 becomes 12346 and reads back as 1.2346.
std::int32_t ScaledRecordValue(double value) { return RoundToInt32(value * 10000.0); }

// The largest value that fits is 214748.3647; infinities and NaN do not fit.
bool RecordKeepsValue(double value) {
  const double scaled = std::round(value * 10000.0);
  return std::isfinite(scaled) && scaled >= -2147483648.0 && scaled <= 2147483647.0;
}

ValuesRecordClips* ValuesRecordClips::innermost_ = nullptr;

// Live counters form a stack linked through outer_, so they must be destroyed in the reverse order
// of their creation.
ValuesRecordClips::ValuesRecordClips() : outer_(innermost_) { innermost_ = this; }

ValuesRecordClips::~ValuesRecordClips() { innermost_ = outer_; }

// Adds to every live counter, so an outer one includes what its inner ones noted.
void ValuesRecordClips::Note() {
  for (ValuesRecordClips* counter = innermost_; counter != nullptr; counter = counter->outer_) ++counter->count_;
}

void RecordWriter::Scaled(double value) {
  // The value is written either way; the check only counts it, and is skipped when no counter is
  // live.
  if (ValuesRecordClips::innermost_ != nullptr && !RecordKeepsValue(value)) ValuesRecordClips::Note();
  Int32(ScaledRecordValue(value));
}

std::string RecordWriter::Finish(int recordType) const {
  std::string record;
  record.reserve(body_.size() + 5);
  record.push_back(static_cast<char>(recordType & 0xFF));
  AppendInt32(record, static_cast<std::int32_t>(body_.size()));
  record += body_;
  return record;
}

std::string RecordWriter::Finish(int recordType, int* outLength) const {
  std::string record = Finish(recordType);
  if (outLength != nullptr) *outLength = static_cast<int>(record.size());
  return record;
}

bool RecordReader::Byte(int& value) {
  value = 0;
  if (failed_ || remaining() < 1) return failed_ = true, false;
  value = static_cast<unsigned char>(bytes_[position_++]);
  return true;
}

bool RecordReader::Int32(std::int32_t& value) {
  value = 0;
  if (failed_ || remaining() < 4) return failed_ = true, false;
  value = Int32At(bytes_, position_);
  position_ += 4;
  return true;
}

bool RecordReader::Scaled(double& value) {
  std::int32_t raw = 0;
  const bool ok = Int32(raw);
  value = raw / 10000.0;
  return ok;
}

bool RecordReader::Bytes(std::int64_t count, std::string& out) {
  out.clear();
  if (failed_ || count < 0 || static_cast<std::uint64_t>(count) > remaining()) return failed_ = true, false;
  out.assign(bytes_.substr(position_, static_cast<std::size_t>(count)));
  position_ += static_cast<std::size_t>(count);
  return true;
}

bool RecordReader::Skip(std::int64_t count) {
  if (failed_ || count < 0 || static_cast<std::uint64_t>(count) > remaining()) return failed_ = true, false;
  position_ += static_cast<std::size_t>(count);
  return true;
}

bool SplitRecord(std::string_view record, int& recordType, std::string_view& body) {
  recordType = 0;
  body = {};
  if (record.size() < 5) return false;
  const std::int32_t length = Int32At(record, 1);
  // The size check above keeps this subtraction from wrapping. Bytes after the body are accepted
  // and left out of it.
  if (length < 0 || static_cast<std::uint64_t>(length) > record.size() - 5) return false;
  recordType = static_cast<unsigned char>(record[0]);
  body = record.substr(5, static_cast<std::size_t>(length));
  return true;
}

}  // namespace drelk
