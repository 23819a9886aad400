#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drelk {

// Reads the entries of a footprint or old component body front to back;
// bytes missing at the end read as zeros, so a body cut short never reads
// past its end.
class BodyReader {
 public:
  explicit BodyReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Remaining() const { return AtEnd() ? 0 : bytes_.size() - pos_; }
  void Skip(std::size_t count) { pos_ += std::min(count, bytes_.size() - pos_); }
  int Byte() { return AtEnd() ? 0 : static_cast<std::uint8_t>(bytes_[pos_++]); }
  std::int32_t Int16() {
    const int low = Byte();
    const int high = Byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(value);
  }
  double Scaled() { return Int32() / 10000.0; }
  // Up to count bytes: those that remain.
  std::string Bytes(std::int64_t count) {
    if (count <= 0 || AtEnd()) return {};
    const std::size_t available = bytes_.size() - pos_;
    const std::size_t take = std::min<std::size_t>(static_cast<std::uint64_t>(count), available);
    std::string out(bytes_.substr(pos_, take));
    pos_ += take;
    return out;
  }
  // Exactly count bytes: those that remain, padded with zeros.
  std::string PaddedBytes(std::size_t count) {
    std::string out = Bytes(static_cast<std::int64_t>(count));
    out.resize(count, '\0');
    return out;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace drelk
