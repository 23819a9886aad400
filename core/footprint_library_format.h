#pragma once
// The layout of a footprint library file (".DKlib"): a 32-byte header text,
// 3000 directory entries of 32 bytes ({12-byte name, int32 body length,
// int32 body offset from the start of the file, 12 zero bytes}), then the
// bodies. An entry is named by its 1-based byte position, 33 + 32 k.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drelk {

inline constexpr std::size_t kFootprintHeaderSize = 32;
inline constexpr std::size_t kFootprintEntrySize = 32;
inline constexpr std::size_t kFootprintNameSize = 12;
inline constexpr int kFootprintDirectoryEntries = 3000;
inline constexpr std::size_t kFootprintBodiesStart =
    kFootprintHeaderSize + kFootprintEntrySize * kFootprintDirectoryEntries;
inline constexpr std::int32_t kFirstFootprintPosition = 33;
inline constexpr std::int32_t kLastFootprintPosition =
    kFirstFootprintPosition + static_cast<std::int32_t>(kFootprintEntrySize) * (kFootprintDirectoryEntries - 1);
inline constexpr std::size_t kLengthField = 12;
inline constexpr std::size_t kOffsetField = 16;

// ASCII letters a..z upper-cased; every other character unchanged.
std::string UpperCaseAscii(std::string_view text);

// The GBK bytes a writer stores for a name: upper-cased, cut to at most 12
// bytes without splitting a two-byte character.
std::string StoredFootprintName(const std::string& name);

// The byte index (0-based) of an entry's first byte.
inline std::size_t EntryIndex(std::int32_t position) { return static_cast<std::size_t>(position - 1); }

// Little-endian int32 at a byte index; 0 for bytes beyond the buffer.
std::int32_t ReadLibraryInt32(std::string_view bytes, std::size_t at);
// Writes at a byte index inside the buffer.
void WriteLibraryInt32(std::string& bytes, std::size_t at, std::int32_t value);

// The header text: the first 32 bytes up to the first zero byte.
std::string LibraryHeaderText(std::string_view bytes);

// The name field of the entry up to its first zero byte (GBK bytes); empty
// for an entry that lies beyond the buffer.
std::string EntryNameBytes(std::string_view bytes, std::int32_t position);

// The body an entry points at; empty when its length is not positive or the
// body does not lie wholly inside the buffer.
std::string_view EntryBody(std::string_view bytes, std::int32_t position);

// An empty library: the current header text, then zeros to byte 96,032.
std::string EmptyFootprintLibraryImage();

}  // namespace drelk
