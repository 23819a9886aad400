#pragma once

#include <cstdint>

#include "interaction/canvas_input.h"
#include "platform/native_window.h"
#include "platform/window_messages.h"

// Subclasses the drawing board 画板工作区 and turns each of its window
// messages into a canvas input call; every message still reaches the window.
namespace drelk {

class CanvasWindowHook : public CanvasInput {
 public:
  // Puts the window's own procedure back and frees the members.
  void Destroy();
  CanvasWindowHook Copy() const { return *this; }

  // Subclasses the window and gives it the focus.
  void HookWindow(WindowHandle window);
  // The same for a second window, without the focus; its messages are only
  // passed on.
  void HookSecondWindow(WindowHandle window);
  void HandleSecondWindowMessage(const WindowMessage&) {}
  // The message table; heldModifiers corrects the modifier flags (-1: not known).
  void DispatchCanvasMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam,
                             int heldModifiers = -1);
  static int SignedHighWord(std::uint32_t value) { return static_cast<std::int16_t>(value >> 16); }
  static int SignedLowWord(std::uint32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }

  WindowHandle hookedWindow = 0;
  WindowHandle secondWindow = 0;
};

extern CanvasWindowHook gCanvasWindowHook;

// 2 while Shift is held, 1 while Ctrl, 4 while Alt; their sum is the modifier
// argument of the key handlers.
extern std::int32_t gShiftDown;
extern std::int32_t gCtrlDown;
extern std::int32_t gAltDown;
// The id of the Tab hot key registered last (0 none).
extern std::int32_t gTabHotkeyId;

// The procedures the hook puts in front of the drawing board's own handling
// and of the second window's: they hand each message to gCanvasWindowHook;
// the window then handles it as before.
void CanvasWindowProc(const WindowMessage& m);
void SecondWindowProc(const WindowMessage& m);
void RestoreWindowProc(CanvasWindowHook& hook);
void RegisterTabHotkey(WindowHandle window);
void UnregisterTabHotkey(WindowHandle window);
// The notification of a hot key: the Tab hot key registered last sends Tab to
// the open command.
void OnTabHotkey(int id);

// Where the drawing board is hooked when it is attached.
void HookDrawingWindow(WindowHandle window);

}  // namespace drelk
