#pragma once

#include <cstdint>

// The mouse pointer on the screen. The board logic never reads the pointer
// back; it only asks for it to be shifted, so a test can install a recorder.
namespace drelk {

using PointerShiftFunction = void (*)(std::int32_t dx, std::int32_t dy);

// Shifts the pointer by (dx, dy) screen pixels through the installed function.
void ShiftMousePointer(std::int32_t dx, std::int32_t dy);
// Installs a replacement and returns the previous one; nullptr restores the
// real pointer.
PointerShiftFunction InstallPointerShift(PointerShiftFunction function);

}  // namespace drelk
