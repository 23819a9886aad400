#pragma once

#include <cstdint>

#include "platform/native_window.h"

// The mouse pointer on the screen. The board logic never reads the pointer
// back; it only asks for it to be shifted, so a test can install a recorder.
namespace drelk {

using PointerShiftFunction = void (*)(std::int32_t dx, std::int32_t dy);

// Shifts the pointer by (dx, dy) screen pixels through the installed function.
void ShiftMousePointer(std::int32_t dx, std::int32_t dy);
// Installs a replacement and returns the previous one; nullptr restores the
// real pointer.
PointerShiftFunction InstallPointerShift(PointerShiftFunction function);

// Moves the pointer onto a client point of the window (through the installed
// shift function, so a test sees the move).
void MovePointerToClientPoint(WindowHandle window, std::int32_t x, std::int32_t y);

// Mouse capture: while captured, the window gets the mouse events wherever the
// pointer is.
void CaptureMouse(WindowHandle window);
void ReleaseMouseCapture();
// The window holding the capture; 0 when none.
WindowHandle MouseCaptureWindow();

// The system's default sound.
void Beep();
using BeepFunction = void (*)();
// Installs a replacement and returns the previous one; nullptr restores the real beep.
BeepFunction InstallBeep(BeepFunction function);

}  // namespace drelk
