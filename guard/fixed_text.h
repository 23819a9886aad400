#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A text built in place, without the heap, so that a fault handler can format
// reports; what does not fit is cut off.
namespace drelk {

class FixedText {
 public:
  static constexpr std::size_t kCapacity = 16 * 1024;

  void Clear() { length_ = 0; }
  FixedText& Append(const char* text);
  FixedText& Append(const char* text, std::size_t length);
  FixedText& Append(const FixedText& text) { return Append(text.data(), text.size()); }
  FixedText& AppendDecimal(std::int64_t value);
  // Upper-case hexadecimal with exactly `digits` digits (0: as many as needed).
  FixedText& AppendHex(std::uint64_t value, int digits);
  FixedText& AppendBlanks(std::size_t count);
  FixedText& EndLine() { return Append("\r\n", 2); }

  const char* data() const { return buffer_; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  std::string str() const { return std::string(buffer_, length_); }

 private:
  char buffer_[kCapacity];
  std::size_t length_ = 0;
};

}  // namespace drelk
