#pragma once

#include <cstdint>
#include <functional>

#include "platform/native_window.h"

// The input, focus, size and paint events of a window as classic window
// messages, for the one place that subclasses a window (the drawing board).
// Keys are virtual-key codes; mouse key flags are 1 left, 2 right, 4 Shift,
// 8 Ctrl, 16 middle.
namespace drelk {

enum WindowMessageId : std::uint32_t {
  kWmSize = 5,
  kWmSetFocus = 7,
  kWmKillFocus = 8,
  kWmPaint = 15,
  kWmKeyDown = 256,
  kWmKeyUp = 257,
  kWmMouseMove = 512,
  kWmLButtonDown = 513,
  kWmLButtonUp = 514,
  kWmLButtonDblClk = 515,
  kWmRButtonDown = 516,
  kWmRButtonUp = 517,
  kWmRButtonDblClk = 518,
  kWmMButtonDown = 519,
  kWmMButtonUp = 520,
  kWmMButtonDblClk = 521,
  kWmMouseWheel = 522,
};

// Mouse messages: wParam the key flags, lParam y in the high and x in the low
// word (signed 16 bits each). Wheel: wParam the delta in the high and the key
// flags in the low word. Keys: wParam the virtual key. heldModifiers is the
// sum Ctrl 1, Shift 2, Alt 4 held when the event arrived.
struct WindowMessage {
  std::uint32_t message = 0;
  std::uint32_t wParam = 0;
  std::uint32_t lParam = 0;
  int heldModifiers = 0;
};

using WindowProcedure = std::function<void(const WindowMessage&)>;

// Runs the procedure in front of the window's own handling of each message;
// the window still handles every message afterwards. Replaces a procedure
// installed earlier. False for a window that does not exist.
bool SubclassWindow(WindowHandle window, WindowProcedure procedure);
// The window handles its messages alone again.
void RestoreWindowProcedure(WindowHandle window);
// Lets the window take the keyboard focus and gives it the focus.
void SetWindowFocus(WindowHandle window);

// A hot key of the window without modifiers: while registered, the key
// pressed on that window reaches the hot-key handler with the id instead of
// the window. Every registration has a new id; 0 when it failed.
int RegisterHotKey(WindowHandle window, int virtualKey);
void UnregisterHotKey(WindowHandle window, int id);
using HotKeyHandler = std::function<void(int id)>;
// The receiver of every hot-key notification; returns the previous one.
HotKeyHandler InstallHotKeyHandler(HotKeyHandler handler);

}  // namespace drelk
