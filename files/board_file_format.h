#pragma once

#include <cstdint>

// Layout constants of the board file.
namespace drelk::board_file {

inline constexpr const char* kHeaderV1 = "DRELK FILE 1 VERSION 1.0";
inline constexpr const char* kHeaderV2 = "DRELK FILE 1 VERSION 2.0";
inline constexpr const char* kHeaderV3 = "DRELK FILE 1 VERSION 3.0";
inline constexpr std::int64_t kHeaderSize = 32;
inline constexpr std::int64_t kDirectorySize = 32;

// Offsets of the directory entries of versions 2.0 and 3.0. An entry holds
// the offset of its section's int32 length field minus 32.
inline constexpr std::int64_t kElementEntry = 32;
inline constexpr std::int64_t kUnderlayEntry = 36;
inline constexpr std::int64_t kNetEntry = 40;

inline constexpr int kUnderlayRecord = 0x0A;
// The end of the element area of a version 1.0 file.
inline constexpr int kV1EndCode = 0xFFFF;

}  // namespace drelk::board_file
