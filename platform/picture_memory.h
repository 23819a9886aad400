#pragma once

#include <cstdint>

namespace drelk {

// Caps the pixel memory one decoded picture may take, below what the system
// has free; -1 lifts the cap. The fuzz runs set it so that a tiny file
// claiming a huge picture is refused as too large rather than allocated.
void LimitPictureMemory(std::int64_t bytes);

}  // namespace drelk
