#pragma once
// Library files built byte by byte from the file layout, never by the
// library's own writer.

#include <cstdint>
#include <string>
#include <vector>

namespace drelk::test {

struct LibraryEntryBytes {
  std::string name;  // raw name field bytes (at most 12)
  std::int32_t length = 0;
  std::int32_t offset = 0;
};

inline void PutLe32(std::string& bytes, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
}

inline std::int32_t GetLe32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
  return static_cast<std::int32_t>(value);
}

// Header text, 16 + (32 - text) zero bytes, 3000 entries; entries[k] goes
// into entry k; then the bodies appended in order.
inline std::string LibraryBytes(const std::string& header, const std::vector<LibraryEntryBytes>& entries,
                                const std::string& bodies = {}) {
  std::string bytes(32 + 3000 * 32, '\0');
  bytes.replace(0, header.size(), header);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::size_t at = 32 + 32 * k;
    bytes.replace(at, entries[k].name.size(), entries[k].name);
    PutLe32(bytes, at + 12, entries[k].length);
    PutLe32(bytes, at + 16, entries[k].offset);
  }
  return bytes + bodies;
}

// A current-format record: type byte, int32 length, data.
inline std::string Record(int type, const std::string& data) {
  std::string out(1, static_cast<char>(type));
  std::string length(4, '\0');
  PutLe32(length, 0, static_cast<std::int32_t>(data.size()));
  return out + length + data;
}

}  // namespace drelk::test
