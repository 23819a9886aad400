#pragma once
#include <cstdint>

namespace drelk::testing_support {

// Sizes of version 3.0 board files: the header and empty blocks, and one
// track record.
inline constexpr std::uintmax_t kEmptyBoardFile = 76;
inline constexpr std::uintmax_t kTrackRecord = 33;

}  // namespace drelk::testing_support
