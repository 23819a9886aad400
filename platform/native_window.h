#pragma once

#include <cstdint>

// Windows as the rest of the program sees them: a handle, a rectangle on the
// screen and a client size. Handle 0 stands for the screen itself.
namespace drelk {

using WindowHandle = std::uintptr_t;

struct WindowBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

bool IsWindowHandle(WindowHandle window);
// The window's frame on the screen; for handle 0 the whole screen.
bool GetWindowBox(WindowHandle window, WindowBox& box);
// The window's client area, origin (0, 0).
bool GetClientBox(WindowHandle window, WindowBox& box);
std::int32_t ScreenWidth();
std::int32_t ScreenHeight();

}  // namespace drelk
