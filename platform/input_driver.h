#pragma once

#include "platform/native_window.h"

// Real input events sent to a window, as the window system would deliver
// them; for tests. buttons holds the mouse buttons down after the event (1
// left, 2 right, 16 middle); modifiers sums Ctrl 1, Shift 2, Alt 4.
namespace drelk {

enum class MouseAction { kPress, kRelease, kDoubleClick };

// button: 1 left, 2 right, 16 middle.
void SendMouseButton(WindowHandle window, MouseAction action, int button, int x, int y, int buttons,
                     int modifiers = 0);
void SendMouseMove(WindowHandle window, int x, int y, int buttons, int modifiers = 0);
// delta: 120 per notch away from the user.
void SendMouseWheel(WindowHandle window, int delta, int buttons, int modifiers = 0);
// A key by its virtual-key code.
void SendKey(WindowHandle window, bool press, int virtualKey, int modifiers = 0, bool autoRepeat = false);
void SendFocus(WindowHandle window, bool gained);
void SendResize(WindowHandle window, int width, int height);

}  // namespace drelk
