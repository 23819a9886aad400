/*
 * Turns a GUID into its braced hexadecimal text and back; the parser accepts exactly the layout
 * the formatter writes, with digits in either case.
 */
#include <cstdio>

#include "platform/gdiplus_image.h"

namespace drelk {

std::string GuidToText(const GpGuid& g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

bool GuidFromText(std::string_view text, GpGuid* guid) {
  if (guid == nullptr || text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  std::uint8_t bytes[16];
  std::size_t at = 1;
  for (int i = 0; i < 16; ++i) {
    // A dash stands at each of these offsets, counting the opening brace as 0.
    if (at == 9 || at == 14 || at == 19 || at == 24) {
      if (text[at] != '-') return false;
      ++at;
    }
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[at++];
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    bytes[i] = static_cast<std::uint8_t>(value);
  }
  // Written only after the whole text has parsed, so a rejected text leaves the target untouched.
  // The cast keeps a first byte of 0x80 or more out of an int's sign bit.
  guid->data1 = (static_cast<std::uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
  guid->data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid->data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) guid->data4[i] = bytes[8 + i];
  return true;
}

}  // namespace drelk
