/*
 * Appends text and numbers to a fixed buffer without allocating. Everything ends in the Append
 * that takes a length, which alone writes the buffer and keeps length_ within kCapacity. The
 * buffer has no terminator, so readers need size() with data().
 */
#include "guard/fixed_text.h"

#include <cstring>

namespace drelk {

FixedText& FixedText::Append(const char* text) { return Append(text, text ? std::strlen(text) : 0); }

FixedText& FixedText::Append(const char* text, std::size_t length) {
  // Cannot wrap, as length_ never exceeds kCapacity. At length 16380, ten more bytes are cut to
  // four.
  const std::size_t room = kCapacity - length_;
  if (length > room) length = room;
  if (length > 0) std::memcpy(buffer_ + length_, text, length);
  length_ += length;
  return *this;
}

FixedText& FixedText::AppendDecimal(std::int64_t value) {
  char digits[24];
  std::size_t count = 0;
  const bool negative = value < 0;
  // Negating as unsigned also handles the smallest int64, whose magnitude has no signed form.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) Append("-", 1);
  while (count > 0) Append(&digits[--count], 1);
  return *this;
}

// Digits are collected lowest first and written in reverse: 0x1F with 4 digits gives "001F". The
// count is a minimum, so a longer value keeps all its digits.
FixedText& FixedText::AppendHex(std::uint64_t value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  char text[16];
  int count = 0;
  do {
    text[count++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0 && count < 16);
  while (count < digits && count < 16) text[count++] = '0';
  while (count > 0) Append(&text[--count], 1);
  return *this;
}

FixedText& FixedText::AppendBlanks(std::size_t count) {
  while (count-- > 0) Append(" ", 1);
  return *this;
}

}  // namespace drelk
